/*
 * Adds food lists to the resource system: a file is parsed as JSON and the foods it names are
 * loaded with it.
 */
#include "modes/food/FoodList.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {

std::shared_ptr<FoodList> LoadFoodListFile(const std::string& file, const std::string& /*path*/) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed JSON comes back as a discarded value, so it ends in a
    // logged error and null.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("Resources: food list " + file + " is not a JSON object");
        return nullptr;
    }
    auto foods = std::make_shared<FoodList>();
    if (const auto list = j.find("list"); list != j.end() && list->is_array())
        for (const nlohmann::json& entry : *list) {
            // Entries that are not strings and foods that do not load are skipped, so the result
            // may be shorter than the file's list.
            if (!entry.is_string()) continue;
            if (auto food = engine::Resources::Load<Food>(entry.get<std::string>()))
                foods->list.push_back(std::move(food));
        }
    return foods;
}

}  // namespace

void FoodList::RegisterResourceType() {
    // Loading a list loads Food assets, so their type is registered here too.
    Food::RegisterResourceType();
    static const bool registered = [] {
        engine::Resources::RegisterType<FoodList>({".foods"}, LoadFoodListFile);
        return true;
    }();
    (void)registered;
}
