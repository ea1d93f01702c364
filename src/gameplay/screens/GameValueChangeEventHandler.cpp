/*
 * Looks a value up in the entry list and raises the event of the entry that holds it; the last
 * value stored is all the range-change rule remembers between calls.
 */
#include "gameplay/screens/GameValueChangeEventHandler.h"

#include "gameplay/controller/GameController.h"
#include "gameplay/stage/HealthBar.h"

GameValueChangeEventData* GameValueChangeEventHandler::FindEntry(float v) {
    for (auto& entry : listEvents)
        if (entry.Contains(v)) return &entry;
    return nullptr;
}

void GameValueChangeEventHandler::OnGameValueChange(float v) {
    currentValue = v;
    TriggerEvent();
}

void GameValueChangeEventHandler::TriggerEvent() {
    if (GameValueChangeEventData* entry = FindEntry(currentValue)) entry->trigger.Invoke();
}

void GameValueChangeEventHandler::FireOnRangeChange(float v) {
    // The old entry is looked up before currentValue is overwritten. With ranges 0 to 0.3 and 0.3
    // to 1, going 0.5, 0.2, 0.1 fires once, at 0.2.
    const GameValueChangeEventData* before = FindEntry(currentValue);
    GameValueChangeEventData* now = FindEntry(v);
    currentValue = v;
    if (now && now != before) now->trigger.Invoke();
}

void GameAccuracyHandler::Start() {
    if (const GameController* game = GameController::THIS.get()) currentValue = game->GetAccuracy();
}

void GameHealthChangeEventHandler::Start() {
    const GameController* game = GameController::THIS.get();
    const HealthBar* bar = game ? game->healthBar.get() : nullptr;
    // Seeding the fraction keeps a first update in the starting range from firing.
    if (bar && bar->MAX_HEALTH > 0) currentValue = bar->currentHealth / bar->MAX_HEALTH;
}
