#pragma once
// LevelDataContext: what chart loading needs from the level state: whether one exists, the
// difficulty (which of a stage's charts, and whether same-row notes are thinned), the game mode
// (where packaged charts live) and whether the characters are swapped (which side is the
// player's). LevelData takes it explicitly so charts can be loaded without a level state.
#include "frame/core/GameMode.h"

struct LevelDataContext {
    bool hasLevelState = false;
    Difficulty gameDifficultMode = Difficulty::normal;
    GameMode gameMode = GameMode::FreePlay;
    bool isSwapCharacter = false;

    // The values of the live level state (LevelController::ins); the defaults when none exists.
    static LevelDataContext FromLevelController();
};
