/*
 * Converts the three enumerations to names by position, since a value's number is its index in a
 * name table. One template reads a table forwards and another searches it backwards; the public
 * functions only pick the table. Note directions are only turned into text.
 */
#include "frame/core/GameMode.h"

#include <array>

namespace {

// Indexed by the enumeration's value.
constexpr std::array<std::string_view, GameModeCount> kGameModeNames{
    "FreePlay",
    "StoryMode",
    "EventMode",
    "Challenge",
    "TarnwickFreePlay",
    "FreePlayShottingGame",
    "CharacterTest",
    "FreePlayNoteUp",
    "StoryModeNoteUp",
    "TwoBrakkan",
    "Food",
    "CharacterTestV2",
    "FreePlayLandscape",
    "FreePlayNoteUpLandscape",
};

// The order must follow the values: index 3 is hell.
constexpr std::array<std::string_view, 4> kDifficultyNames{"easy", "normal", "hard", "hell"};

constexpr std::array<std::string_view, 2> kNoteDirectionNames{"UP_TO_DOWN", "DOWN_TO_UP"};

template <class Enum, std::size_t N>
std::string NameOf(Enum value, const std::array<std::string_view, N>& names) {
    const auto index = static_cast<int32_t>(value);
    // A negative index is refused before the unsigned cast; 20 with 14 names becomes "20".
    if (index >= 0 && static_cast<std::size_t>(index) < N) return std::string(names[index]);
    return std::to_string(index);
}

template <class Enum, std::size_t N>
std::optional<Enum> ValueOf(std::string_view name, const std::array<std::string_view, N>& names) {
    // The match is exact and case-sensitive; number text such as "20" from NameOf is not read
    // back.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

} // namespace

std::string ToString(GameMode mode) { return NameOf(mode, kGameModeNames); }
std::string ToString(Difficulty difficulty) { return NameOf(difficulty, kDifficultyNames); }
std::string ToString(NoteDirection direction) { return NameOf(direction, kNoteDirectionNames); }

std::optional<GameMode> GameModeFromString(std::string_view name) {
    return ValueOf<GameMode>(name, kGameModeNames);
}

std::optional<Difficulty> DifficultyFromString(std::string_view name) {
    return ValueOf<Difficulty>(name, kDifficultyNames);
}
