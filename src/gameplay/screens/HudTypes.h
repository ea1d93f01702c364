#pragma once
// Prefab loaders of the in-game HUD and its panels (GameUI, IntroData, the value-change
// handlers, GameOverController). Part of RegisterGameplay; registers once per process.
void RegisterHudTypes();
