/*
 * Picks the star's chance from the health left, in bands whose upper limit belongs to the lower
 * band.
 */
#include "gameplay/assists/LuckyStarItemController.h"

#include "gameplay/controller/GameController.h"
#include "gameplay/stage/HealthBar.h"

int LuckyStarItemController::GetProbability() {
    const GameController* game = GameController::THIS.get();
    const HealthBar* bar = game ? game->healthBar.get() : nullptr;
    if (!bar || !(bar->MAX_HEALTH > 0.0f)) return 0;
    const float p = bar->currentHealth * 100.0f / bar->MAX_HEALTH;
    // With limits 60 and 30, health 45 of 100 gives probability_hp2, and so does exactly 60.
    if (p > static_cast<float>(percentHp1)) return probability_hp1;
    if (p > static_cast<float>(percentHp2)) return probability_hp2;
    return probability_hp3;
}
