#pragma once
// The two sides of a battle play: the player-character side (firstPlayer) and the
// opponent-character side (secondPlayer). Each side reports its score and the multiplier its
// hits are scored with; the battle health bar and the battle result panel read them.
#include <string>

struct BattlePlayerStats {
    // "Player 1" or "Player 2", and "P1" or "P2".
    std::string name;
    std::string shortName;
    int score = 0;
    float scoreMultiplier = 1.0f;

    BattlePlayerStats() = default;
    BattlePlayerStats(std::string longName, std::string shortLabel, int sideScore, float multiplier)
        : name(std::move(longName)), shortName(std::move(shortLabel)), score(sideScore), scoreMultiplier(multiplier) {}
};

struct BattleScorePair {
    BattlePlayerStats firstPlayer;
    BattlePlayerStats secondPlayer;

    BattleScorePair() = default;
    BattleScorePair(BattlePlayerStats first, BattlePlayerStats second)
        : firstPlayer(std::move(first)), secondPlayer(std::move(second)) {}
};
