/*
 * Reads a reward record from JSON and picks the description to show for the current language.
 * Reading is lenient: apart from a document that is not an object, a missing key or a value of the
 * wrong type leaves the field's default in place.
 */
#include "progression/RewardData.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"

std::string RewardData::Description() const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE == 0) return description;
    const int index = SettingController::CurrentLanguage();
    // The index is checked against the list, which may be shorter than the list of languages: with
    // two entries, index 1 gives the second and index 2 falls back to the plain description.
    if (index >= 0 && static_cast<std::size_t>(index) < descriptions.size()) return descriptions[index];
    return description;
}

std::shared_ptr<RewardData> RewardData::FromJson(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        // The message is written only on this path; on success the caller's string stays as it
        // was.
        if (error) *error = "a reward must be a JSON object";
        return nullptr;
    }
    auto r = std::make_shared<RewardData>();
    // Writes to the field only when the key holds a string, so a title given as the number 5
    // leaves the title empty.
    auto text = [&](const char* key, std::string& into) {
        if (const auto it = j.find(key); it != j.end() && it->is_string()) into = it->get<std::string>();
    };
    text("id", r->id);
    // Any stored number is kept: an unknown kind is read as it is and ignored when granted.
    if (const auto it = j.find("rewardType"); it != j.end() && it->is_number_integer())
        r->rewardType = static_cast<::RewardType>(it->get<int>());
    // Only integers count: 2.5 or "50" leaves num at 0.
    if (const auto it = j.find("num"); it != j.end() && it->is_number_integer()) r->num = it->get<int>();
    text("title", r->title);
    text("description", r->description);
    // Entries that are not strings are left out and later ones move up: from ["a", 3, "b"] the
    // string "b" lands at index 1.
    if (const auto it = j.find("descriptions"); it != j.end() && it->is_array())
        for (const auto& d : *it)
            if (d.is_string()) r->descriptions.push_back(d.get<std::string>());
    text("specialRewardId", r->specialRewardId);
    std::string icon;
    text("icon", icon);
    if (!icon.empty()) r->icon = engine::Resources::TryLoad<engine::Sprite>(icon);
    return r;
}
