/*
 * Scores a two-sided battle in three steps: a chart is weighed into one multiplier per side, each
 * hit adds its judgement points times that multiplier, and the two scores are compared on request.
 * The side with the lighter notes gets the larger multiplier. The stored outcome is not refreshed
 * by later hits, so DecideWinner has to run after the last one.
 */
#include "gameplay/BattleScorePair.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelData.h"

const char* ToString(BattleOutcome outcome) {
    switch (outcome) {
        case BattleOutcome::FirstPlayerWin: return "FirstPlayerWin";
        case BattleOutcome::SecondPlayerWin: return "SecondPlayerWin";
        case BattleOutcome::Draw: break;
    }
    return "Draw";
}

// ---------------------------------------------------------------- the chart's weights

namespace {

float LiveOrBaseSpeed() {
    // A controller whose speed is not yet positive is passed over. Long notes weigh more at higher
    // speeds, so the moment a summary is made can change its multipliers.
    if (const GameController* game = GameController::THIS.get(); game && game->boxSpeed > 0.0f) return game->boxSpeed;
    return GameSettings::DEFAULT_BOX_SPEED;
}

}  // namespace

float BattleLevelSummary::RoundTwoDecimals(float value) {
    // The float's own decimal value, rounded half away from zero (std::round) at two places.
    return static_cast<float>(std::round(static_cast<double>(value) * 100.0) / 100.0);
}

int BattleLevelSummary::NoteWeight(float length, float speed, float boxSize) {
    // Raising the length to at least one box makes a note of zero length weigh 1. A note of 1.5 at
    // speed 4 scales to 6; with a box size of 2.5 that is 2.4 boxes, so weight 3, provided 6
    // reaches the single-note size.
    const float scaled = std::max(length * speed, boxSize);
    if (scaled < GameController::DEFAULT_BOX_SIZE_OF_NOTE_SINGLE || boxSize <= 0.0f) return 1;
    return static_cast<int>(std::ceil(scaled / boxSize));
}

BattleLevelSummary::BattleLevelSummary(const LevelData& chart) : BattleLevelSummary(chart, LiveOrBaseSpeed()) {}

// Only a pointer to the chart is kept, so the chart must outlive every use of levelData.
BattleLevelSummary::BattleLevelSummary(const LevelData& chart, float speed) : levelData(&chart) {
    const float boxSize = GameSettings::DEFAULT_BOX_SIZE;
    for (const BoxBaseData& note : chart.boxes) {
        const int weight = NoteWeight(note.length, speed, boxSize);
        totalWeightedNotes += weight;
        ++allNotes;
        if (note.mustHitSection) {
            playerWeightedNotes += weight;
            ++playerNotes;
        } else {
            opponentWeightedNotes += weight;
            ++opponentNotes;
        }
    }
    // A chart without notes has no shares: both sides keep 1.00 rather than a division by zero.
    if (totalWeightedNotes <= 0) {
        playerScoreMultiplier = opponentScoreMultiplier = 1.0f;
        return;
    }
    // With weights of 30 for the player and 10 for the opponent, the player gets 10 * 2 / 40 = 0.5
    // and the opponent 1.5, and 30 * 0.5 equals 10 * 1.5.
    playerScoreMultiplier =
        RoundTwoDecimals(static_cast<float>(opponentWeightedNotes) * 2.0f / static_cast<float>(totalWeightedNotes));
    // Taken from the rounded value, not computed from the weights, so the pair still adds up to 2:
    // weights 2 and 1 give 0.67 and 1.33.
    opponentScoreMultiplier = RoundTwoDecimals(2.0f - playerScoreMultiplier);
}

// ---------------------------------------------------------------- one side

std::string BattlePlayerStats::NewGuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> digit(0, 15);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // The dashes go in before digits 8, 12, 16 and 20, which makes 36 characters in all.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        unsigned d = digit(generator);
        if (i == 12) d = 4;                  // version 4: random
        if (i == 16) d = 8 + (d & 3);        // the variant bits 10xx
        text += hex[d];
    }
    return text;
}

// Only construction makes a new id; a copied record carries the same one.
BattlePlayerStats::BattlePlayerStats() : id(NewGuid()) {}

BattlePlayerStats::BattlePlayerStats(std::string longName, std::string shortLabel, int weightedNotes, int notes,
                                     std::shared_ptr<engine::Sprite> sideIcon, float multiplier)
    : id(NewGuid()),
      name(std::move(longName)),
      shortName(std::move(shortLabel)),
      icon(std::move(sideIcon)),
      totalNotes(weightedNotes),
      noteCount(notes),
      // A side without notes has nothing to share the base over.
      noteScore(weightedNotes > 0 ? static_cast<float>(GameSettings::SCORE_SCALE) / static_cast<float>(weightedNotes)
                                  : 0.0f),
      scoreMultiplier(multiplier) {}

BattlePlayerStats::BattlePlayerStats(std::string longName, std::string shortLabel, int sideScore, float multiplier)
    : id(NewGuid()), name(std::move(longName)), shortName(std::move(shortLabel)), score(sideScore),
      scoreMultiplier(multiplier) {}

// Only PERFECT grows with the combo, and the cap stops that growth on long runs.
int BattlePlayerStats::Points(JudgeResult judgement, int comboNow) {
    switch (judgement) {
        case JudgeResult::PERFECT:
            return GameController::SCORE_TOUCHED_PERFECT + std::min(comboNow, GameSettings::MAX_COMBO_BONUS);
        case JudgeResult::GOOD: return GameController::SCORE_TOUCHED_GOOD;
        case JudgeResult::COOL:
        case JudgeResult::BAD: return GameController::SCORE_TOUCHED_COOL;
    }
    return 0;
}

void BattlePlayerStats::RecordHit(int touchedPieces, JudgeResult judgement) {
    hitCount += touchedPieces;
    // The combo steps before Points reads it, so a hit counts towards its own bonus. It steps once
    // per call however many pieces were touched, and the pieces do not affect the score.
    ++combo;
    switch (judgement) {
        case JudgeResult::PERFECT: ++perfectCount; break;
        case JudgeResult::GOOD: ++goodCount; break;
        case JudgeResult::COOL: ++coolCount; break;
        case JudgeResult::BAD: ++badCount; break;
    }
    // A GOOD is worth 2: at multiplier 1.25 the product 2.5 rounds to 2, while at 1.75 the product
    // 3.5 rounds to 4.
    const float product = scoreMultiplier * static_cast<float>(Points(judgement, combo));
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    score += static_cast<int>(std::nearbyintf(product));
}

void BattlePlayerStats::RegisterMiss() {
    combo = 0;
    ++missCount;
    // A miss before the first hit leaves -1 here, so readers must accept a negative count. The
    // score is untouched.
    --hitCount;
}

std::string BattlePlayerStats::ToText() const {
    char value[32];
    // %g keeps six significant digits and drops trailing zeros, so 1234.5678 prints as 1234.57.
    std::snprintf(value, sizeof value, "%g", static_cast<double>(noteScore));
    return "miss: " + std::to_string(missCount) + ", hit: " + std::to_string(hitCount) +
           ", perfect: " + std::to_string(perfectCount) + ", total notes: " + std::to_string(totalNotes) +
           ", note score: " + value;
}

// ---------------------------------------------------------------- the pair

BattleOutcome BattleScorePair::DecideWinner() {
    // Only the scores count; hits, misses and combos do not break a tie.
    if (firstPlayer.score == secondPlayer.score) outcome = BattleOutcome::Draw;
    else if (firstPlayer.score < secondPlayer.score) outcome = BattleOutcome::SecondPlayerWin;
    else outcome = BattleOutcome::FirstPlayerWin;
    return outcome;
}
