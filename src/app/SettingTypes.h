#pragma once
// The prefab registrations of the settings screen, the note-delay screens, the tap-area layout
// chooser and the frame-rate text, with the operations their templates bind. Part of
// RegisterGameTypes.

namespace app {

void RegisterSettingTypes();

}  // namespace app
