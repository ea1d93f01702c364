#pragma once
// The rising-note mode's registrations: its game scene "GameDownToUp" (FreePlayNoteUp and
// StoryModeNoteUp play in it). The mode records themselves are among the built-in ones.
// Registers once per process reset (src/modes/RegisterModes.cpp calls it).
void RegisterNoteUpMode();
// Builds the rising-note game scene (for tests that build it without the registry).
void BuildNoteUpGameScene();
class GameController;
namespace engine {
class GameObject;
}
// The same scene with a rising-note controller that `addController` adds to the controller's
// object; returns it, none (nothing more built) when it could not be made.
GameController* BuildNoteUpGameSceneWith(GameController* (*addController)(engine::GameObject*));
