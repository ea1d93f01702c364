#pragma once
// The game's process-wide state, registered with the engine's reset path (engine::ProcessReset):
// every folder's own resets (the settings holder, the running game controller and its switches,
// the scene singletons' instances, the static flags and lists the screens keep, the service
// addresses tests point elsewhere), lowest folder first. The singleton bases register their own
// instances on first use.

// Registers every reset function of the game. Harmless to call more than once.
void RegisterGameResets();
