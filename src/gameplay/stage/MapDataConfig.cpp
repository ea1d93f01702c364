/*
 * Picks the tuning record for the difficulty being played and hands back a copy; on hell, gaps are
 * first filled from the global settings.
 */
#include "gameplay/stage/MapDataConfig.h"

#include <algorithm>

#include "frame/core/GameSettings.h"
#include "songs/LevelController.h"

namespace {

// enemyDamage alone decides: once it is set nothing is filled, and while it is -1 the other two
// fields are overwritten even if they were set.
void FillFromHellSettings(MapConfig& config) {
    if (config.enemyDamage != -1.0f) return;
    config.enemyDamage = static_cast<float>(GameSettings::HELL_ENEMY_DAMAGE);
    config.minHPRemainWhenEnemyDamage = GameSettings::HELL_MIN_HP_REMAIN;
    config.minSpeed = static_cast<float>(GameSettings::HELL_MIN_SPEED);
}

}  // namespace

MapConfig MapDataConfigV2::GetConfigForDifficulty() {
    const Difficulty difficulty = LevelController::ins ? LevelController::ins->gameDifficultMode : Difficulty::normal;
    MapConfig fresh;
    MapConfig* chosen = &fresh;
    if (!difficultyConfigs.empty()) {
        const int last = static_cast<int>(difficultyConfigs.size()) - 1;
        // With two entries, a difficulty value of 3 is clamped to index 1, the last one.
        chosen = &difficultyConfigs[static_cast<size_t>(std::clamp(static_cast<int>(difficulty), 0, last))];
    }
    if (difficulty == Difficulty::hell) FillFromHellSettings(*chosen);
    return *chosen;
}
