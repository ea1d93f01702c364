/*
 * Turns a JSON text asset into a list of character records and answers lookups on them, chiefly
 * the instrument offset for a song and lane. Load fetches the asset and hands its text to Parse,
 * which builds the whole list before returning it. Structural errors in the list, its entries or
 * their offsets reject the entire document, while an icon or voice that does not load costs only a
 * warning. Offset lists of unusual length are accepted at parse time, because the lookup checks
 * the lane again on each call.
 */
#include "gameplay/stage/CharacterConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

// The first entry with a matching song id wins, even when its list is empty; the common list
// serves only songs without an entry. The result refers to a vector inside this object, so it must
// not outlive it.
const std::vector<int>& CharacterData::GetInstOffsets(const std::string& songId) const {
    for (const CharacterSongData& entry : instOffsets)
        if (entry.songId == songId) return entry.instOffsets;
    return commonInstOffsets;
}

// The lane is checked against the chosen list's real length. With offsets {3, 5}, lane 1 gives 5,
// while lane 2 or -1 logs a warning and gives 0.
int CharacterData::GetInstOffset(const std::string& songId, int lane) const {
    const std::vector<int>& offsets = GetInstOffsets(songId);
    if (lane >= 0 && lane < static_cast<int>(offsets.size())) return offsets[static_cast<std::size_t>(lane)];
    engine::Debug::LogWarning("CharacterData " + engine::Debug::Printable(characterID) + ": no instrument offset for lane " +
                              std::to_string(lane) + " of song " + engine::Debug::Printable(songId) + "; 0 is used");
    return 0;
}

// The pointer leads into the vector, so it holds only while the config lives and its list is not
// changed.
const CharacterData* CharacterConfig::At(int index) const {
    if (index < 0 || index >= static_cast<int>(characterData.size())) return nullptr;
    return &characterData[static_cast<std::size_t>(index)];
}

namespace {

using nlohmann::json;

// A missing key counts as success and leaves `out` untouched. On failure `out` may already hold
// the values before the bad one, so the caller has to drop it.
bool ReadInts(const json& j, const char* key, std::vector<int>& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (const json& v : *it) {
        // A number written as 2.0 is refused too, since the parser stores it as floating point.
        if (!v.is_number_integer()) {
            error = std::string("\"") + key + "\" holds a value that is no whole number";
            return false;
        }
        out.push_back(v.get<int>());
    }
    return true;
}

std::string Text(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<CharacterConfig> CharacterConfig::Parse(const std::string& text, std::string* error) {
    std::string why;
    // `error` may be null, so the reason is written only when the caller asked for it.
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return std::shared_ptr<CharacterConfig>();
    };
    // The `false` turns exceptions off: malformed text comes back as a discarded value, tested
    // next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto config = std::make_shared<CharacterConfig>();
    const auto list = doc.find("characterData");
    // An object without the list is a valid, empty config, not an error.
    if (list == doc.end()) return config;
    if (!list->is_array()) return fail("\"characterData\" is not a list");
    for (const json& entry : *list) {
        if (!entry.is_object()) return fail("a character is not an object");
        CharacterData data;
        data.characterID = Text(entry, "characterID");
        if (const std::string icon = Text(entry, "characterIcon"); !icon.empty()) {
            data.characterIcon = engine::Resources::TryLoad<engine::Sprite>(icon);
            if (!data.characterIcon) engine::Debug::LogWarning("CharacterConfig: no icon " + engine::Debug::Printable(icon));
        }
        if (auto voices = entry.find("voices"); voices != entry.end() && voices->is_array())
            for (const json& v : *voices) {
                const std::string path = v.is_string() ? v.get<std::string>() : std::string();
                std::shared_ptr<engine::AudioClip> clip;
                if (!path.empty()) {
                    clip = engine::Resources::TryLoad<engine::AudioClip>(path);
                    if (!clip) engine::Debug::LogWarning("CharacterConfig: no voice " + engine::Debug::Printable(path));
                }
                // A null clip is stored as well, so later voices keep their index from the file.
                data.voices.push_back(std::move(clip));
            }
        if (!ReadInts(entry, "commonInstOffsets", data.commonInstOffsets, why)) return fail(why);
        if (auto songs = entry.find("instOffsets"); songs != entry.end()) {
            if (!songs->is_array()) return fail("\"instOffsets\" is not a list");
            for (const json& s : *songs) {
                if (!s.is_object()) return fail("a song's offsets are not an object");
                CharacterSongData song;
                song.songId = Text(s, "songId");
                if (!ReadInts(s, "instOffsets", song.instOffsets, why)) return fail(why);
                data.instOffsets.push_back(std::move(song));
            }
        }
        if (auto ids = entry.find("songIds"); ids != entry.end() && ids->is_array())
            for (const json& id : *ids)
                if (id.is_string()) data.songIds.push_back(id.get<std::string>());
        // An empty list draws no warning. One with two offsets does, and GetInstOffset then gives
        // 0 for lanes 2 and 3.
        auto shortList = [&](const std::vector<int>& offsets, const std::string& what) {
            if (!offsets.empty() && offsets.size() < static_cast<std::size_t>(CharacterData::LANE_COUNT))
                engine::Debug::LogWarning("CharacterConfig: " + engine::Debug::Printable(data.characterID) + " " + what +
                                          " has " + std::to_string(offsets.size()) +
                                          " offsets for 4 lanes; the missing lanes read 0");
        };
        shortList(data.commonInstOffsets, "commonInstOffsets");
        for (const CharacterSongData& s : data.instOffsets) shortList(s.instOffsets, "instOffsets of " + s.songId);
        config->characterData.push_back(std::move(data));
    }
    return config;
}

// Null means either that the asset was not found, which is not logged here, or that it did not
// parse, which is.
std::shared_ptr<CharacterConfig> CharacterConfig::Load() {
    const auto asset = engine::Resources::TryLoad<engine::TextAsset>(RESOURCE_PATH);
    if (!asset) return nullptr;
    std::string error;
    auto config = Parse(asset->text, &error);
    if (!config) engine::Debug::LogError(std::string(RESOURCE_PATH) + " does not read: " + error);
    return config;
}
