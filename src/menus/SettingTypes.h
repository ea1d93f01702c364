#pragma once
// The prefab registrations of the note-delay screens, the tap-area layout chooser, the music
// note marks and the landscape song row, with the operations their templates bind. Part of
// RegisterMenus; registers once per process.
void RegisterSettingTypes();
