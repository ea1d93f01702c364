#pragma once
// The game scene's lucky items: a manager with a lucky-star controller and a controller of the
// bought lucky star, their item templates copied hidden from the packaged ones
// ("Prefabs/LuckyStar", "Prefabs/LuckyStarBoost"). A template the build lacks leaves its
// controller without one; it logs that once when it is first asked for an item.
#include "frame/core/GameMode.h"

class LuckyItemManager;

LuckyItemManager* CreateLuckyItems(GameMode mode);
