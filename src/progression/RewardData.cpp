#include "progression/RewardData.h"

#include <nlohmann/json.hpp>

std::string RewardData::Description() const { return description; }

std::shared_ptr<RewardData> RewardData::FromJson(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "reward is not an object";
        return nullptr;
    }
    return std::make_shared<RewardData>();
}
