#pragma once
// MasterFile: the packaged master-data files that are a JSON object holding one list of entry
// objects (the gacha masters, the login bonuses). ParseList reads such a text into a new
// collection; Load reads the packaged text asset through the collection's own Parse.
//
//   return MasterFile::ParseList<Collection>(text, "gachaMasters", "a gacha master", error,
//       [](Collection& c, const nlohmann::json& entry, std::string& why) { ...; return true; });
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

class MasterFile {
public:
    // The text at `key` of an object; "" when it is absent or no text.
    static std::string Text(const nlohmann::json& j, const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    // A new collection, with `readEntry(collection, entry, why)` called for each entry of the
    // list `listKey` in order; a missing list reads as an empty collection. Null, with *error
    // (when given) saying why, for a text that is no JSON object, a `listKey` that is no list,
    // an entry that is no object (`entryName` names it: "a gacha master is not an object"),
    // or an entry `readEntry` refuses (false, with its reason in `why`).
    template <class Collection, class ReadEntry>
    static std::shared_ptr<Collection> ParseList(const std::string& text, const char* listKey, const char* entryName,
                                                 std::string* error, ReadEntry readEntry) {
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        auto fail = [&](const std::string& why) {
            if (error) *error = why;
            return std::shared_ptr<Collection>();
        };
        if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
        auto collection = std::make_shared<Collection>();
        const auto list = doc.find(listKey);
        if (list == doc.end()) return collection;
        if (!list->is_array()) return fail(std::string("\"") + listKey + "\" is not a list");
        for (const nlohmann::json& entry : *list) {
            if (!entry.is_object()) return fail(std::string(entryName) + " is not an object");
            std::string why;
            if (!readEntry(*collection, entry, why)) return fail(why);
        }
        return collection;
    }

    // Collection::Parse of the packaged text asset at `path`; null when there is none, or when
    // it does not read (logged with the reason).
    template <class Collection>
    static std::shared_ptr<Collection> Load(const char* path) {
        const auto asset = engine::Resources::TryLoad<engine::TextAsset>(path);
        if (!asset) return nullptr;
        std::string error;
        auto collection = Collection::Parse(asset->text, &error);
        if (!collection) engine::Debug::LogError(std::string(path) + " does not read: " + error);
        return collection;
    }
};
