#pragma once
// Prefab loaders of the game-over screen's revival panels (ReplayGame, RewardFullAutoShow). Part
// of RegisterGameplay; registers once per process.
void RegisterRevivalPanelTypes();
