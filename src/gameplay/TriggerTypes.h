#pragma once
// Prefab loaders of the music-timed, animation and key triggers. Part of RegisterGameplay;
// registers once per process.
void RegisterTriggerTypes();
