/*
 * Tests the level state's current game mode against a configured list and can invert the answer.
 */
#include "progression/ObjectEnableByGameModeCondition.h"

#include <algorithm>

#include "songs/LevelController.h"

bool ObjectEnableByGameModeCondition::IsEnabled() const {
    const LevelController* level = LevelController::ins;
    const bool inList = level != nullptr && !level->isDestroyed() &&
                        std::find(gameModes.begin(), gameModes.end(), level->gameMode) != gameModes.end();
    // An empty list therefore never holds, or holds in each mode when `notInMode` is set.
    return notInMode ? !inList : inList;
}
