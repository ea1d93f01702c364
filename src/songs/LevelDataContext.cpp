/*
 * Takes a snapshot: later changes in the level controller do not reach a context already built,
 * and hasLevelState tells real values from defaults.
 */
#include "songs/LevelDataContext.h"

#include "songs/LevelController.h"

LevelDataContext LevelDataContext::FromLevelController() {
    LevelDataContext context;
    const LevelController* level = LevelController::ins;
    if (!level) return context;
    context.hasLevelState = true;
    context.gameDifficultMode = level->gameDifficultMode;
    context.gameMode = level->gameMode;
    context.isSwapCharacter = level->isSwapCharacter;
    return context;
}
