#pragma once
// The game modes, difficulties and note directions. The names of the game modes are part of
// stored keys ("WeekUnlock-" + week id + "-" + "StoryMode"), so ToString gives them exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class GameMode : int32_t {
    FreePlay = 0,
    StoryMode = 1,
    EventMode = 2,
    Challenge = 3,
    TarnwickFreePlay = 4,
    FreePlayShottingGame = 5,
    CharacterTest = 6,
    FreePlayNoteUp = 7,
    StoryModeNoteUp = 8,
    TwoBrakkan = 9,
    Food = 10,
    CharacterTestV2 = 11,
    FreePlayLandscape = 12,
    FreePlayNoteUpLandscape = 13,
};

// Number of game modes; the values run from 0 to GameModeCount - 1.
inline constexpr int32_t GameModeCount = 14;

enum class Difficulty : int32_t {
    easy = 0,
    normal = 1,
    hard = 2,
    hell = 3,
};

enum class NoteDirection : int32_t {
    UP_TO_DOWN = 0,
    DOWN_TO_UP = 1,
};

// The value's name ("FreePlay", "hard", "DOWN_TO_UP"). A value outside the enumeration gives its
// number as text, so a key built from it still names it uniquely.
std::string ToString(GameMode mode);
std::string ToString(Difficulty difficulty);
std::string ToString(NoteDirection direction);

// The value with exactly this name; empty for any other text.
std::optional<GameMode> GameModeFromString(std::string_view name);
std::optional<Difficulty> DifficultyFromString(std::string_view name);
