/*
 * Turns a JSON asset into the intro list and never returns null: a failed load or parse ends in an
 * object with an empty list, so callers need to test the list alone. Load fetches the text, and
 * FromJsonText checks it.
 */
#include "frame/scenes/GameIntroDataConfig.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

std::shared_ptr<GameIntroDataConfig> GameIntroDataConfig::FromJsonText(const std::string& text,
                                                                       const std::string& origin) {
    auto config = std::make_shared<GameIntroDataConfig>();
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
    // fails the check below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const auto list = doc.is_object() ? doc.find("listGameIntroData") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        engine::Debug::LogError("GameIntroDataConfig: " + origin + " holds no intro list");
        return config;
    }
    try {
        // A key left out of an entry takes its struct default, so an entry with just a url gets 0
        // for both times; a startTime given as text throws.
        config->listGameIntroData = list->get<std::vector<GameIntroData>>();
    } catch (const nlohmann::json::exception& e) {
        // Half a list would change which intro counts as the first one: none is taken.
        engine::Debug::LogError("GameIntroDataConfig: " + origin + " has an unreadable intro: " + e.what());
        config->listGameIntroData.clear();
    }
    return config;
}

std::shared_ptr<GameIntroDataConfig> GameIntroDataConfig::Load(const std::string& resourcePath) {
    auto asset = engine::Resources::Load<engine::TextAsset>(resourcePath);
    if (!asset) return std::make_shared<GameIntroDataConfig>();
    return FromJsonText(asset->text, resourcePath);
}
