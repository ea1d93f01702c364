/*
 * Reads the gacha masters from JSON and answers which of them are active at a given time. Parse
 * hands MasterFile a callback that builds one master per entry, loading its sprites on the way.
 * Most missing or mistyped fields keep a default, but a malformed reward list refuses the entry.
 * Start and end stay as text and are parsed at each window check, so a bad date shows up in the
 * log then and not at load. The active queries return copies of the masters.
 */
#include "gameplay/activity/GachaMasterCollection.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "frame/core/MasterFile.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoredDate.h"
#include "frame/ui/SettingController.h"

namespace {

using nlohmann::json;

std::string Text(const json& j, const char* key) { return MasterFile::Text(j, key); }

// An empty path means no picture and skips the resource lookup.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::TryLoad<engine::Sprite>(path);
}

GachaItem ReadItem(const json& j) {
    GachaItem item;
    // The empty id of this default item later keeps its master out of ActiveGachaMasters.
    if (!j.is_object()) return item;
    item.id = Text(j, "id");
    item.iconPath = Text(j, "icon");
    item.icon = LoadSprite(item.iconPath);
    return item;
}

// All or nothing: a non-number among the first four entries gives the fallback, not a partly read
// colour. [1, 0.5, 0] becomes (1, 0.5, 0, 1) with full alpha, and entries after the fourth are
// ignored.
engine::Color ReadColor(const json& j, engine::Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size() && i < 4; ++i) {
        if (!j[i].is_number()) return fallback;
        c[i] = j[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

GachaRewardMaster ReadReward(const json& j) {
    GachaRewardMaster r;
    r.name = Text(j, "name");
    // Anything but an object leaves the empty default, for which RewardId gives an empty text and
    // RewardNum gives 0.
    if (auto reward = j.find("reward"); reward != j.end() && reward->is_object()) r.reward = *reward;
    r.iconPath = Text(j, "icon");
    r.icon = LoadSprite(r.iconPath);
    r.customBgIconPath = Text(j, "customBgIcon");
    r.customBgIcon = LoadSprite(r.customBgIconPath);
    // The current colour goes in as the fallback, so an unreadable one leaves the white default.
    if (auto colour = j.find("customColor"); colour != j.end()) r.customColor = ReadColor(*colour, r.customColor);
    if (auto weight = j.find("weight"); weight != j.end() && weight->is_number()) r.weight = weight->get<float>();
    return r;
}

// One bound of a window: nothing when it does not read (logged).
std::optional<GameDateTime> ReadBound(const std::string& text, const char* which, const std::string& owner) {
    std::optional<GameDateTime> at = StoredDate::TryParse(text);
    if (!at) engine::Debug::LogError(owner + ": " + which + " \"" + text + "\" is not a date; inactive");
    return at;
}

}  // namespace

std::string GachaRewardMaster::RewardId() const {
    return reward.is_object() ? Text(reward, "id") : std::string();
}

int GachaRewardMaster::RewardNum() const {
    if (!reward.is_object()) return 0;
    const auto num = reward.find("num");
    // Accepts integers alone: 5 gives 5, while 5.0 is held as a floating-point number and gives 0.
    return num != reward.end() && num->is_number_integer() ? num->get<int>() : 0;
}

std::string GachaMaster::DescriptionByCurrentLanguage() const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE == 0) return description;
    const int index = SettingController::CurrentLanguage();
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // With two descriptions, index 2 falls back to the general description.
    if (index >= 0 && static_cast<std::size_t>(index) < descriptions.size()) return descriptions[index];
    return description;
}

bool GachaMaster::IsActiveAt(GameDateTime now) const {
    return IsInDateWindow(startTime, endTime, now, "Gacha " + id);
}

bool IsInDateWindow(const std::string& startTime, const std::string& endTime, GameDateTime now,
                    const std::string& owner) {
    if (!startTime.empty()) {
        const auto start = ReadBound(startTime, "startTime", owner);
        // A start equal to now is already inside the window.
        if (!start || *start > now) return false;
    }
    if (!endTime.empty()) {
        const auto end = ReadBound(endTime, "endTime", owner);
        // An end equal to now is outside. An end written as a plain day means its midnight, so
        // that day is no longer active.
        if (!end || *end <= now) return false;
    }
    return true;
}

std::vector<GachaMaster> GachaMasterCollection::ActiveGachaMasters() const {
    return ActiveGachaMasters(StoreClock::LocalNow());
}

std::vector<GachaMaster> GachaMasterCollection::ActiveGachaMasters(GameDateTime now) const {
    // The item id is tested before the window, so a master without one causes no date parsing and
    // no log.
    std::vector<GachaMaster> active;
    for (const GachaMaster& m : gachaMasters)
        if (!m.itemRequire.id.empty() && m.IsActiveAt(now)) active.push_back(m);
    return active;
}

std::shared_ptr<GachaMasterCollection> GachaMasterCollection::Parse(const std::string& text, std::string* error) {
    return MasterFile::ParseList<GachaMasterCollection>(
        text, "gachaMasters", "a gacha master", error,
        [](GachaMasterCollection& collection, const json& m, std::string& why) {
            GachaMaster master;
            master.id = Text(m, "id");
            if (auto item = m.find("itemRequire"); item != m.end()) master.itemRequire = ReadItem(*item);
            // An absent or non-integer count keeps the default of 5.
            if (auto n = m.find("numItemPerRound"); n != m.end() && n->is_number_integer())
                master.numItemPerRound = n->get<int>();
            master.description = Text(m, "description");
            // A non-text entry becomes an empty string instead of being skipped, because positions
            // are language indexes and the later ones would shift.
            if (auto list = m.find("descriptions"); list != m.end() && list->is_array())
                for (const json& d : *list)
                    master.descriptions.push_back(d.is_string() ? d.get<std::string>() : std::string());
            // A missing list is accepted and leaves the master without rewards. A value of another
            // type, or an entry that is not an object, refuses the master with the reason in
            // `why`.
            if (auto list = m.find("listRewards"); list != m.end()) {
                if (!list->is_array()) {
                    why = "\"listRewards\" of " + master.id + " is not a list";
                    return false;
                }
                for (const json& r : *list) {
                    if (!r.is_object()) {
                        why = "a reward of " + master.id + " is not an object";
                        return false;
                    }
                    master.listRewards.push_back(ReadReward(r));
                }
            }
            master.startTime = Text(m, "startTime");
            master.endTime = Text(m, "endTime");
            master.customGachaPopup = Text(m, "customGachaPopup");
            // Added last, so a refused master does not reach the collection half-read.
            collection.gachaMasters.push_back(std::move(master));
            return true;
        });
}

std::shared_ptr<GachaMasterCollection> GachaMasterCollection::Load() {
    return MasterFile::Load<GachaMasterCollection>(RESOURCE_PATH);
}
