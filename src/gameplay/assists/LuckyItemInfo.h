#pragma once
// The kinds of lucky item and the record a scene sets on each item controller: how many items it
// may make, the chance of one, how long an activated item lasts, and what it grants while it
// lasts (a score multiplier share and protections from health loss).
#include "engine/core/Object.h"

class LuckyItem;

enum class LuckyItemType { LuckyStar = 0, LuckyStarItemBoost = 1 };

struct LuckyItemInfo {
    LuckyItemType type = LuckyItemType::LuckyStar;
    // Most items the controller may make in one scene; -1 for no limit.
    int numberItemMax = -1;
    // Chance in percent (0-100) that a request makes an item.
    int probabilityActive = 0;
    // Seconds of real time an activated item stays active.
    float timeActivating = 0.0f;
    engine::Ref<LuckyItem> itemPrefab;
    // Added to the score multiplier while an item is active.
    float scoreBoostRate = 0.0f;
    // While active, wrong taps cost no health.
    bool isNotLoseHpWhenTouchWrong = false;
    // While active, the game controller's health loss does nothing (misses and wrong taps alike).
    bool isNotLoseHPWhenMissNote = false;
};
