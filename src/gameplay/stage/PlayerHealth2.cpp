/*
 * Runs a stage's extra hit counter: changes pass through Apply, which clamps, fires the matching
 * triggers and may end the game, while the start and a full recovery only fire triggers.
 */
#include "gameplay/stage/PlayerHealth2.h"

#include <algorithm>
#include <string>

#include "gameplay/controller/GameController.h"

void PlayerHealth2::Start() {
    ins = this;
    ApplyTriggers();
}

void PlayerHealth2::OnDestroy() {
    // A newer instance may have taken over ins, so only the current holder clears it.
    if (ins.raw() == this) ins = nullptr;
}

void PlayerHealth2::RecoverFull() {
    currentHealth = maxHealth;
    ApplyTriggers();
}

void PlayerHealth2::SetHP(int health) { Apply(health); }

void PlayerHealth2::Change(int delta) { Apply(currentHealth + delta); }

void PlayerHealth2::Apply(int health) {
    GameController* game = GameController::THIS.get();
    if (!game || !game->isPlaying()) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    currentHealth = std::clamp(health, 0, std::max(maxHealth, 0));
    ApplyTriggers();
    if (currentHealth < 1) game->PreGameOver();
}

void PlayerHealth2::ApplyTriggers() {
    // Both ends are inclusive and overlapping ranges all fire. Health 20 writes 19 into the label.
    for (const PlayerHealthChange& change : listHealthChangeTrigger)
        if (currentHealth >= change.minHealth && currentHealth <= change.maxHealth)
            if (DoTrigger* trigger = change.animationTrigger.get()) trigger->Trigger();
    if (engine::Text* t = txtCurrentHealth.get()) t->text = std::to_string(currentHealth - 1);
}
