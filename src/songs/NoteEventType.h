#pragma once
// The kinds of note events the dispatcher routes, and the actions a listener item can ask the
// game controller for. The value names are also their text forms (logs, stage data).
#include <optional>
#include <string>

enum class NoteEventType : int {
    GENERATE_NOTE = 0,
    TOUCHED_NOTE = 1,
    DATA_MUSIC_TRIGGER = 2,
    MISS_NOTE = 3,
    NONE = 4,
};

enum class NoteEventTriggerType : int {
    None = 0,
    Add_Camera_Zoom = 1,
    Play_Animation = 2,
    Change_Character = 3,
    Lyric = 4,
    Screen_Shake = 5,
    Change_Scroll_Speed = 6,
    Add_Map_Zoom = 7,
    Set_Cam_Zoom = 8,
};

// "GENERATE_NOTE", "Change_Character"...; a value outside the enumeration gives its number.
std::string ToString(NoteEventType type);
std::string ToString(NoteEventTriggerType type);

// The trigger type whose name is exactly `name` (letter case counts); none for any other text.
std::optional<NoteEventTriggerType> ParseNoteEventTriggerType(const std::string& name);
