#pragma once
// The menus' registrations: the home and mode-select scenes, the notice, support, settings and
// cheat-list component types with their field loaders and operations, and the menus'
// process-wide resets (the new-version notice, the note theme list, the song list's ids).
// Registers once per process reset: calling it again before the next
// engine::ProcessReset::RunAll() does nothing; after it, the scenes are registered again
// (component types stay registered for the whole process). src/app calls it in layer order.
#include "menus/MenuScenes.h"

// `hooks` are what the menu scenes take from the program (the run's objects, the settings
// screen); a missing one is skipped.
void RegisterMenus(const MenuHooks& hooks = {});
// The folder's component types alone, without its scenes (tests that build templates).
void RegisterMenusTypes();
// The folder's process-wide resets alone (the reset path of tests that build no scene).
void RegisterMenusResets();
