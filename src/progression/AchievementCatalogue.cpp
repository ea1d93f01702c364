// The packaged achievement catalogue: a JSON data asset, read leniently. Every achievement and
// filter is a record named by its "type"; a missing field keeps its default, a field of the
// wrong kind is ignored. An achievement whose record (or one of its filters) cannot be read is
// left out with a load error naming the reason; the others still load.
//   {"allAchievements": [
//     {"type": "GeneralAchievement", "id": "a1", "title": "...", "content": "...", "contents": ["..."],
//      "icon": "<sprite path>", "usedSongOrWeekSprite": false, "show": true, "rewards": [<reward>],
//      "filters": [{"type": "MissFilter", "totalMiss": 0, "compareModes": 0}]}]}
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"
#include "progression/Achievement.h"
#include "progression/AchievementFilters.h"

using nlohmann::json;

namespace {

// Carries the reason for giving up an entry from however deep in nested filters up to Parse, which
// turns it into one load error. It does not derive from std::exception, so a handler for that type
// would not catch it.
struct ReadError {
    std::string why;
};

// The type of the field picks, at compile time, which JSON kind is accepted. The kind is checked
// before get<>, so a mismatch leaves the field alone instead of throwing a JSON exception.
template <class T>
void Read(const json& j, const char* key, T& field) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->get<std::string>();
    } else if constexpr (std::is_floating_point_v<T>) {
        // Takes whole numbers too, so both 95 and 95.5 are read.
        if (it->is_number()) field = it->get<T>();
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored in the catalogue as plain integers, so renumbering or reordering an
        // enum's values changes what existing data means.
        if (it->is_number_integer()) field = static_cast<T>(it->get<int>());
    } else {
        // A number written with a fraction is not an integer to the parser: 3 is read, while 3.0
        // leaves the default.
        if (it->is_number_integer()) field = it->get<T>();
    }
}

// Declared ahead because the two readers below call it and it calls them in turn, for filters that
// hold other filters.
FilterPtr ReadFilter(const json& j);

template <class T>
std::shared_ptr<T> ReadTyped(const json& j, const char* key) {
    const auto it = j.find(key);
    // An absent filter is allowed and gives null, so the caller has to supply a default or accept
    // null.
    if (it == j.end() || !it->is_object()) return nullptr;
    // A filter that is present but of another type is an error: a MissFilter record under
    // "weekFilter" casts to null and throws, and the whole achievement is left out.
    auto filter = std::dynamic_pointer_cast<T>(ReadFilter(*it));
    if (!filter) throw ReadError{std::string("\"") + key + "\" is not a filter of the expected type"};
    return filter;
}

std::vector<FilterPtr> ReadFilters(const json& j, const char* key) {
    std::vector<FilterPtr> out;
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    // An entry that cannot be read throws out of the loop instead of being skipped; otherwise the
    // achievement would load with one condition fewer and be easier to complete.
    for (const json& entry : *it) out.push_back(ReadFilter(entry));
    return out;
}

// `value` is expected to be a field of `filter` itself; it is passed separately because each
// threshold filter names its number differently, while "compareModes" is common to them.
template <class T>
void ReadThreshold(const json& j, T& filter, const char* key, int& value) {
    Read(j, key, value);
    Read(j, "compareModes", filter.compareModes);
}

// Each branch fills the concrete type through its own pointer and then hands it to `made`, through
// which the shared name is read at the end. A record without a type falls through to the
// unknown-type error.
FilterPtr ReadFilter(const json& j) {
    if (!j.is_object()) throw ReadError{"a filter is not an object"};
    std::string type;
    Read(j, "type", type);
    FilterPtr made;
    if (type == "MissFilter") {
        auto f = std::make_shared<MissFilter>();
        ReadThreshold(j, *f, "totalMiss", f->totalMiss);
        made = f;
    } else if (type == "CoolFilter") {
        auto f = std::make_shared<CoolFilter>();
        ReadThreshold(j, *f, "cool", f->cool);
        made = f;
    } else if (type == "GoodFilter") {
        auto f = std::make_shared<GoodFilter>();
        ReadThreshold(j, *f, "good", f->good);
        made = f;
    } else if (type == "PerfectFilter") {
        auto f = std::make_shared<PerfectFilter>();
        ReadThreshold(j, *f, "perfect", f->perfect);
        made = f;
    } else if (type == "ScoreFilter") {
        auto f = std::make_shared<ScoreFilter>();
        ReadThreshold(j, *f, "score", f->score);
        made = f;
    } else if (type == "AccuracyFilter") {
        auto f = std::make_shared<AccuracyFilter>();
        Read(j, "accuracy", f->accuracy);
        Read(j, "compareModes", f->compareModes);
        made = f;
    } else if (type == "TopPercentFilter") {
        auto f = std::make_shared<TopPercentFilter>();
        Read(j, "rating", f->rating);
        made = f;
    } else if (type == "MaxTopPercentFilter") {
        made = std::make_shared<MaxTopPercentFilter>();
    } else if (type == "ActionEventFilter") {
        auto f = std::make_shared<ActionEventFilter>();
        Read(j, "eventId", f->eventId);
        made = f;
    } else if (type == "DifficultyModeFilter") {
        auto f = std::make_shared<DifficultyModeFilter>();
        Read(j, "difficultMode", f->difficultMode);
        made = f;
    } else if (type == "GameModeFilter") {
        auto f = std::make_shared<GameModeFilter>();
        Read(j, "gameMode", f->gameMode);
        Read(j, "playedInMode", f->playedInMode);
        made = f;
    } else if (type == "LimitLaneFilter") {
        auto f = std::make_shared<LimitLaneFilter>();
        Read(j, "limitLane", f->limitLane);
        made = f;
    } else if (type == "PlayAtDayOfWeekFilter") {
        auto f = std::make_shared<PlayAtDayOfWeekFilter>();
        Read(j, "dayOfWeek", f->dayOfWeek);
        Read(j, "fromHour", f->fromHour);
        Read(j, "toHour", f->toHour);
        made = f;
    } else if (type == "SongFilter") {
        auto f = std::make_shared<SongFilter>();
        Read(j, "targetSpecificSong", f->targetSpecificSong);
        Read(j, "songIndex", f->songIndex);
        Read(j, "songId", f->songId);
        made = f;
    } else if (type == "WeekFilter") {
        auto f = std::make_shared<WeekFilter>();
        Read(j, "week", f->week);
        Read(j, "weekId", f->weekId);
        Read(j, "useWeekId", f->useWeekId);
        made = f;
    } else if (type == "StoryModeWeekFilter") {
        auto f = std::make_shared<StoryModeWeekFilter>();
        f->weekFilter = ReadTyped<WeekFilter>(j, "weekFilter");
        f->missFilter = ReadTyped<MissFilter>(j, "missFilter");
        // After these two lines neither part is null: a missing week filter becomes a default one,
        // and a missing miss filter becomes one without a limit.
        if (!f->weekFilter) f->weekFilter = std::make_shared<WeekFilter>();
        if (!f->missFilter) f->missFilter = MissFilter::UnlimitMissFilter();
        made = f;
    } else if (type == "VolatineCountableFilter" || type == "NoneVolatineCountableFilter") {
        // Both countable kinds take the same fields, so only the class created differs and the
        // rest is read through their common base.
        std::shared_ptr<BaseCountableFilter> f;
        if (type == "VolatineCountableFilter")
            f = std::make_shared<VolatineCountableFilter>();
        else
            f = std::make_shared<NoneVolatineCountableFilter>();
        Read(j, "count", f->count);
        Read(j, "compareModes", f->compareModes);
        // Targets are full filter records and may nest further; an unreadable one at any depth
        // rejects the whole achievement.
        f->targets = ReadFilters(j, "targets");
        made = f;
    } else if (type == "MultipleFilter") {
        auto f = std::make_shared<MultipleFilter>();
        Read(j, "conditionMode", f->conditionMode);
        f->targets = ReadFilters(j, "targets");
        made = f;
    } else if (type == "CombinedFilter") {
        auto f = std::make_shared<CombinedFilter>();
        f->filters = ReadFilters(j, "filters");
        made = f;
    } else if (type == "OrFilter") {
        auto f = std::make_shared<OrFilter>();
        // Each group has to be a CombinedFilter, even for a single condition: a bare MissFilter
        // here is refused, while a CombinedFilter whose "filters" holds that MissFilter is
        // accepted.
        for (const FilterPtr& group : ReadFilters(j, "orCollection")) {
            auto combined = std::dynamic_pointer_cast<CombinedFilter>(group);
            if (!combined) throw ReadError{"an or-group is not a CombinedFilter"};
            f->orCollection.push_back(combined);
        }
        made = f;
    } else {
        throw ReadError{"unknown filter type \"" + type + "\""};
    }
    // Safe to dereference: each known type has set `made`, and an unknown one has already thrown.
    Read(j, "name", made->name);
    return made;
}

std::shared_ptr<BaseAchievement> ReadAchievement(const json& j) {
    if (!j.is_object()) throw ReadError{"an achievement is not an object"};
    std::string type;
    Read(j, "type", type);
    std::shared_ptr<BaseAchievement> made;
    if (type == "GeneralAchievement") {
        auto a = std::make_shared<GeneralAchievement>();
        Read(j, "show", a->show);
        made = a;
    } else if (type == "HiddenAchievement") {
        made = std::make_shared<HiddenAchievement>();
    } else if (type == "LostGameAchievement") {
        auto a = std::make_shared<LostGameAchievement>();
        Read(j, "show", a->show);
        made = a;
    } else if (type == "ChallengeAchievement") {
        auto a = std::make_shared<ChallengeAchievement>();
        // Stays null when the record has no song filter; SongId and KeyworkFilters check for that.
        a->songFilter = ReadTyped<SongFilter>(j, "songFilter");
        Read(j, "difficultMode", a->difficultMode);
        // Entries that are not integers are skipped, so [0, "x", 2] gives two modes. If none
        // remain, GameModes answers with FreePlay.
        if (auto modes = j.find("gameModes"); modes != j.end() && modes->is_array())
            for (const json& m : *modes)
                if (m.is_number_integer()) a->gameModes.push_back(static_cast<GameMode>(m.get<int>()));
        made = a;
    } else {
        throw ReadError{"unknown achievement type \"" + type + "\""};
    }
    Read(j, "id", made->id);
    // The id is required because the stores record completion under it. A missing id and one that
    // is not a string both end here, since Read leaves the field empty for them.
    if (made->id.empty()) throw ReadError{"an achievement has no id"};
    Read(j, "title", made->title);
    Read(j, "content", made->content);
    Read(j, "usedSongOrWeekSprite", made->usedSongOrWeekSprite);
    // The position in this list is the language index, so an entry that is not a string becomes a
    // blank instead of being skipped: in ["a", null, "c"] the third text has to stay at index 2
    // for ContentByLanguage.
    if (auto contents = j.find("contents"); contents != j.end() && contents->is_array())
        for (const json& c : *contents) made->contents.push_back(c.is_string() ? c.get<std::string>() : "");
    std::string icon;
    Read(j, "icon", icon);
    if (!icon.empty()) made->icon = engine::Resources::TryLoad<engine::Sprite>(icon);
    if (auto rewards = j.find("rewards"); rewards != j.end() && rewards->is_array())
        for (const json& r : *rewards) {
            std::string why;
            // Stricter than the plain fields: one unreadable reward rejects the achievement, so it
            // is never offered with part of its rewards missing.
            if (auto reward = RewardData::FromJson(r, &why))
                made->rewards.push_back(std::move(reward));
            else
                throw ReadError{"a reward does not read: " + why};
        }
    made->filters = ReadFilters(j, "filters");
    return made;
}

}  // namespace

// Always returns a collection, empty or partial on failure, never null. Callers learn of problems
// through `errors`, if they pass it, and the log.
std::shared_ptr<AchievementCollection> AchievementCollection::Parse(const std::string& text,
                                                                    std::vector<std::string>* errors) {
    auto collection = std::make_shared<AchievementCollection>();
    auto fail = [&](const std::string& why) {
        if (errors) errors->push_back(why);
        engine::Debug::LogError("Achievements: " + why);
    };
    const json doc = engine::JsonText::Parse(text);
    // A discarded value is how the JSON library marks text it could not parse without throwing.
    if (doc.is_discarded() || !doc.is_object()) {
        fail("not a JSON object");
        return collection;
    }
    const auto list = doc.find("allAchievements");
    // A document without the list is simply an empty catalogue and reports nothing, unlike a list
    // of the wrong kind below.
    if (list == doc.end()) return collection;
    if (!list->is_array()) {
        fail("\"allAchievements\" is not a list");
        return collection;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // Worked out before the entry is read, so the error can name it even when reading fails
        // early. An entry without a string id is named by its position from zero: the third one is
        // "#2".
        std::string id = entry.is_object() && entry.contains("id") && entry["id"].is_string()
                             ? entry["id"].get<std::string>()
                             : "#" + std::to_string(i);
        // The try block sits inside the loop so that a bad entry costs only itself. The push
        // happens after ReadAchievement has returned, so no half-read achievement enters the
        // collection.
        try {
            collection->allAchievements.push_back(ReadAchievement(entry));
        } catch (const ReadError& e) {
            fail("achievement " + id + " is left out: " + e.why);
        }
    }
    return collection;
}

std::shared_ptr<AchievementCollection> AchievementCollection::Load() {
    const auto asset = engine::Resources::TryLoad<engine::TextAsset>(RESOURCE_PATH);
    if (!asset) {
        engine::Debug::LogError(std::string("Achievements: no catalogue at ") + RESOURCE_PATH);
        // Even an empty collection is usable: AllAchievements still lists the mode-unlock
        // achievements, which do not come from the asset.
        return std::make_shared<AchievementCollection>();
    }
    // No error list is passed, so entries left out here show up only in the log.
    return Parse(asset->text);
}
