#pragma once
// The characters of the character test mode: CharacterConfig (the packaged JSON document
// "CharacterConfig") lists CharacterData records, each with the character's id (its test
// object is "chars_test_sim/" + id), icon, one voice clip per lane (an empty slot plays the
// default instrument), the lanes' instrument offsets for every song and per song, and the songs
// it tests (the first one unlocks with the character).
//
//   {"characterData": [{"characterID": "bf", "characterIcon": "Sprites/Icons/bf",
//     "voices": ["Audio/bf0", "", "Audio/bf2", "Audio/bf3"], "commonInstOffsets": [0, 2, 0, -1],
//     "instOffsets": [{"songId": "sunrise", "instOffsets": [1, 1, 1, 1]}], "songIds": ["sunrise"]}]}
//
// Offsets are read one per lane: a list shorter than four lanes reads 0 for the missing lanes
// (logged once per list when read).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

class CharacterSongData {
public:
    std::string songId;
    std::vector<int> instOffsets;
};

class CharacterData {
public:
    static constexpr int LANE_COUNT = 4;

    std::string characterID;
    std::shared_ptr<engine::Sprite> characterIcon;
    std::vector<std::shared_ptr<engine::AudioClip>> voices;
    std::vector<int> commonInstOffsets;
    std::vector<CharacterSongData> instOffsets;
    std::vector<std::string> songIds;

    // The offsets of the first entry for the song, else commonInstOffsets.
    const std::vector<int>& GetInstOffsets(const std::string& songId) const;
    // One lane's offset for the song; 0 (logged) when the list has no value for the lane.
    int GetInstOffset(const std::string& songId, int lane) const;
};

class CharacterConfig {
public:
    static constexpr const char* RESOURCE_PATH = "CharacterConfig";

    std::vector<CharacterData> characterData;

    // The entry at index; none outside the list.
    const CharacterData* At(int index) const;

    // From the JSON text; none when it does not read, with the reason in `error`. Icons and
    // clips that cannot be loaded are left empty (logged).
    static std::shared_ptr<CharacterConfig> Parse(const std::string& text, std::string* error = nullptr);
    // The packaged document; none when it is missing or does not read (logged).
    static std::shared_ptr<CharacterConfig> Load();
};
