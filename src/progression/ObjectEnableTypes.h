#pragma once
// The prefab registrations of the object enable components: the two controllers, the manager
// and the game-mode condition, with their field loaders. Part of RegisterProgression;
// registers once per process.
void RegisterObjectEnableTypes();
