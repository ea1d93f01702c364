#pragma once
// SwapCharacterSelect: the chooser of a song's second character.
#include <string>
#include <vector>

class SwapCharacterSelect {
public:
    // The songs whose second character is free from the start: the tutorial and the first song
    // after it in the story weeks of the packaged catalogue (assets/SongData.json).
    static inline const std::vector<std::string> defaultUnlockSongIds = {"tutorial", "sunrise"};
};
