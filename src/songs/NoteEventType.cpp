/*
 * Converts note event kinds and trigger types to text, and trigger names back to values. Table
 * positions stand for the enum numbers in both directions, so the order of names has to follow the
 * header's enums.
 */
#include "songs/NoteEventType.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::string_view, 5> kEventTypeNames = {"GENERATE_NOTE", "TOUCHED_NOTE", "DATA_MUSIC_TRIGGER",
                                                             "MISS_NOTE", "NONE"};

// "Lyric" sits at index 4, the value of NoteEventTriggerType::Lyric; inserting a name in the
// middle would shift each later one.
constexpr std::array<std::string_view, 9> kTriggerTypeNames = {
    "None",   "Add_Camera_Zoom", "Play_Animation",      "Change_Character", "Lyric",
    "Screen_Shake", "Change_Scroll_Speed", "Add_Map_Zoom", "Set_Cam_Zoom"};

template <std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int value) {
    // The sign is checked before the cast, since a negative value would turn into a huge index.
    if (value >= 0 && static_cast<std::size_t>(value) < N) return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

}  // namespace

std::string ToString(NoteEventType type) { return NameOf(kEventTypeNames, static_cast<int>(type)); }

std::string ToString(NoteEventTriggerType type) { return NameOf(kTriggerTypeNames, static_cast<int>(type)); }

std::optional<NoteEventTriggerType> ParseNoteEventTriggerType(const std::string& name) {
    for (std::size_t i = 0; i < kTriggerTypeNames.size(); ++i)
        if (kTriggerTypeNames[i] == name) return static_cast<NoteEventTriggerType>(i);
    return std::nullopt;
}
