#pragma once
// MapDataConfig and MapDataConfigV2: a stage's tuning per difficulty. The first holds six
// groups of four values (easy, normal, hard, hell) that the game controller copies into its
// fields of the same names; -1 means not set. The second holds one MapConfig (opponent damage,
// its floor, the lowest start speed) per difficulty.
#include <vector>

#include "gameplay/stage/MapConfig.h"

struct MapDataConfig {
    float heroDamageReceivedRatioEasy = 0.0f;
    float heroDamageReceivedRatioNormal = 1.0f;
    float heroDamageReceivedRatioHard = 1.0f;
    float heroDamageReceivedRatioHell = 1.0f;
    float minTimeBetweenTwoNoteEasy = 0.2f;
    float minTimeBetweenTwoNoteNormal = -1.0f;
    float minTimeBetweenTwoNoteHard = -1.0f;
    float minTimeBetweenTwoNoteHell = -1.0f;
    float minTimeBetweenTwoSpecialNoteEasy = -1.0f;
    float minTimeBetweenTwoSpecialNoteNormal = -1.0f;
    float minTimeBetweenTwoSpecialNoteHard = -1.0f;
    float minTimeBetweenTwoSpecialNoteHell = -1.0f;
    float maxHealthEasy = -1.0f;
    float maxHealthNormal = -1.0f;
    float maxHealthHard = -1.0f;
    float maxHealthHell = -1.0f;
    float damageReceivedWhenMissNoteEasy = -1.0f;
    float damageReceivedWhenMissNoteNormal = -1.0f;
    float damageReceivedWhenMissNoteHard = -1.0f;
    float damageReceivedWhenMissNoteHell = -1.0f;
    float damageReceivedWhenPressWrongNoteEasy = -1.0f;
    float damageReceivedWhenPressWrongNoteNormal = -1.0f;
    float damageReceivedWhenPressWrongNoteHard = -1.0f;
    float damageReceivedWhenPressWrongNoteHell = -1.0f;
};

struct MapDataConfigV2 {
    // One per difficulty, easy first.
    std::vector<MapConfig> difficultyConfigs;

    // The entry of the current difficulty (clamped to the list; a fresh record of -1 values
    // for an empty list). On hell an entry whose enemyDamage is not set is filled in place from
    // the hell settings, so later calls return the same values.
    MapConfig GetConfigForDifficulty();
};
