#pragma once
// The game's process-wide state, registered once with the engine's reset path
// (engine::ProcessReset): the settings holder, the running game controller and its switches,
// the scene singletons' instances, the static flags and lists the screens keep, and the
// service addresses tests point elsewhere. The singleton bases register their own instances
// on first use.

// Registers every reset function of the game. Harmless to call more than once.
void RegisterGameResets();
