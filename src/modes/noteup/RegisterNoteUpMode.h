#pragma once
// The rising-note mode's registrations: its game scene "GameDownToUp" (FreePlayNoteUp and
// StoryModeNoteUp play in it). The mode records themselves are among the built-in ones.
// Registers once per process reset (src/modes/RegisterModes.cpp calls it).
void RegisterNoteUpMode();
// Builds the rising-note game scene (for tests that build it without the registry).
void BuildNoteUpGameScene();
