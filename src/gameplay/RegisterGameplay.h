#pragma once
// The play's registrations: the game and result scenes, the stage, note, trigger and dialogue
// component types with their field loaders, and the play's process-wide resets (the game
// controller's switches and the play singletons).
// Registers once per process reset: calling it again before the next
// engine::ProcessReset::RunAll() does nothing; after it, the scenes are registered again
// (component types stay registered for the whole process). src/app calls it in layer order.
void RegisterGameplay();
// The folder's component types alone, without its scenes (tests that build templates).
void RegisterGameplayTypes();
// The folder's process-wide resets alone (the reset path of tests that build no scene).
void RegisterGameplayResets();
