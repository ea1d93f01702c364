#pragma once
// The one place the program registers the game: every feature folder's registration function
// (its scene builders, its components' field loaders, its process-wide resets), called in
// layer order, lowest folder first, then the mode families in the order listed in
// GameRegistration.cpp. main, the headless play and the tests call RegisterAll().
#include <string>

namespace app {

// Registers every folder. Safe to call again: a second call does nothing until the next
// engine::ProcessReset::RunAll(), after which it registers the scenes again (component types
// stay registered for the whole process). False when a registration was refused (a scene name
// or a component type registered twice); each refusal is logged with the name and both folders.
bool RegisterAll();

// Every folder's component types alone, without scenes or resets, in the same order (tests
// that build templates but load no game scene). Registers once per process.
void RegisterAllTypes();

// Every folder's process-wide resets alone, in the same order (tests register them before
// their first reset).
void RegisterAllResets();

// The scene the program opens first.
const std::string& StartSceneName();

}  // namespace app
