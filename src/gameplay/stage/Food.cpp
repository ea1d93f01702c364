/*
 * Turns a ".food" file into a Food and registers that loader with the engine's resource lookup.
 */
#include "gameplay/stage/Food.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Resources.h"

namespace {

std::shared_ptr<Food> LoadFoodFile(const std::string& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value instead of a throw, so
    // it shares the logged exit below with a root that is not an object.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("Resources: food " + file + " is not a JSON object");
        return nullptr;
    }
    auto food = std::make_shared<Food>();
    const std::size_t slash = path.find_last_of('/');
    // "foods/cake" gives "cake"; a path without a slash is taken whole.
    food->name = slash == std::string::npos ? path : path.substr(slash + 1);
    engine::fields::Read(j, "health", food->health);
    engine::fields::Read(j, "weight", food->weight);
    engine::fields::ReadColor(j, "color", food->color);
    if (const auto image = j.find("foodImage"); image != j.end() && image->is_string() && !image->get<std::string>().empty())
        food->foodImage = engine::Resources::TryLoad<engine::Sprite>(image->get<std::string>());
    return food;
}

}  // namespace

void Food::RegisterResourceType() {
    // A function-local static is initialised once, so repeated calls register the loader a single
    // time.
    static const bool registered = [] {
        engine::Resources::RegisterType<Food>({".food"}, LoadFoodFile);
        return true;
    }();
    (void)registered;
}
