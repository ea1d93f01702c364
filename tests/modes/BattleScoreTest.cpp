// The battle's score records: the chart's weights and multipliers, one side's hits and misses,
// and the pair's outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"
#include "gameplay/BattleScorePair.h"
#include "songs/LevelData.h"
#include "support/EngineFixture.h"

namespace {

// Checks the score records from the bottom up: the weights and multipliers of a chart, one side's
// score, and the pair that compares two sides. Charts are built from plain note lists, so the
// expected numbers can be worked out by hand.
class BattleScoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scores use global game settings, so each test starts from their defaults.
        GameSettings::ResetToDefaults();
    }
    // A chart of tap notes (length 0: weight 1 each) for both sides, plus given long notes.
    LevelData& Chart(int playerTaps, int opponentTaps, const std::vector<std::pair<float, bool>>& longNotes = {}) {
        auto* chart = engine::GameObject::Create("Chart")->AddComponent<LevelData>();
        // The second argument says whose note it is: true for the player, false for the opponent.
        // The pairs in longNotes use the same flag.
        auto add = [chart](float length, bool player) {
            BoxBaseData note;
            note.length = length;
            note.mustHitSection = player;
            chart->boxes.push_back(note);
        };
        for (int i = 0; i < playerTaps; ++i) add(0.0f, true);
        for (int i = 0; i < opponentTaps; ++i) add(0.0f, false);
        for (const auto& [length, player] : longNotes) add(length, player);
        return *chart;
    }
};

TEST_F(BattleScoreTest, MultipliersAreTheOtherSidesShareDoubled) {
    struct Case {
        int player, opponent;
        float playerMultiplier, opponentMultiplier;
    };
    for (const Case& c : {Case{60, 40, 0.80f, 1.20f}, Case{10, 0, 0.00f, 2.00f}, Case{0, 7, 2.00f, 0.00f},
                          Case{1, 2, 1.33f, 0.67f}, Case{2, 1, 0.67f, 1.33f}, Case{5, 5, 1.00f, 1.00f}}) {
        SCOPED_TRACE(std::to_string(c.player) + " / " + std::to_string(c.opponent));
        // For 60 and 40 notes the player gets 2 x 40 / 100 = 0.80 and the opponent 2 x 60 / 100 =
        // 1.20, so the side with fewer notes earns more for each. A side that has all the notes
        // gets 0.
        const BattleLevelSummary s(Chart(c.player, c.opponent), 6.25f);
        EXPECT_EQ(s.totalWeightedNotes, c.player + c.opponent);
        EXPECT_EQ(s.playerNotes, c.player);
        EXPECT_EQ(s.opponentNotes, c.opponent);
        // The multipliers are rounded to two decimals: for 1 and 2 notes, 2 x 2 / 3 = 1.3333 has
        // to come out as 1.33, which this comparison would not accept unrounded.
        EXPECT_FLOAT_EQ(s.playerScoreMultiplier, c.playerMultiplier);
        EXPECT_FLOAT_EQ(s.opponentScoreMultiplier, c.opponentMultiplier);
        EXPECT_NEAR(s.playerScoreMultiplier + s.opponentScoreMultiplier, 2.0f, 1e-5);
    }
}

TEST_F(BattleScoreTest, LongNotesWeighTheBoxSizesTheyCover) {
    // At 6.25 units a second and box size 1.6: 0.2 s is 1.25 units (short: 1), 0.5 s is 3.125
    // (long: ceil(1.95) = 2), 1 s is 6.25 (ceil(3.9) = 4); 0.4 s is 2.5, still short.
    struct Case {
        float length;
        int weight;
    };
    for (const Case& c : {Case{0.2f, 1}, Case{0.4f, 1}, Case{0.5f, 2}, Case{1.0f, 4}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(BattleLevelSummary::NoteWeight(c.length, 6.25f, 1.6f), c.weight);
    }
    // The player has two taps of weight 1 and a 0.5 s note of weight 2, together 4. The opponent's
    // single 1 s note weighs 4 as well, so the multipliers are even although the note counts are 3
    // and 1.
    const BattleLevelSummary s(Chart(2, 0, {{1.0f, false}, {0.5f, true}}), 6.25f);
    EXPECT_EQ(s.playerWeightedNotes, 4);
    EXPECT_EQ(s.opponentWeightedNotes, 4);
    // Counts notes and not weights: two taps plus two long notes.
    EXPECT_EQ(s.allNotes, 4);
    EXPECT_FLOAT_EQ(s.playerScoreMultiplier, 1.0f);
}

TEST_F(BattleScoreTest, AnEmptyChartGivesEvenMultipliersAndNoNoteScore) {
    // With no notes the share would be 0 / 0, so both sides get the neutral 1 instead.
    const BattleLevelSummary s(Chart(0, 0), 6.25f);
    EXPECT_EQ(s.totalWeightedNotes, 0);
    EXPECT_FLOAT_EQ(s.playerScoreMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(s.opponentScoreMultiplier, 1.0f);
    const BattlePlayerStats side("Player 1", "P1", s.playerWeightedNotes, s.playerNotes, nullptr,
                                 s.playerScoreMultiplier);
    // A side without notes gets 0 and not the result of a division by zero, which would spread
    // into every later sum.
    EXPECT_EQ(side.noteScore, 0.0f);
    EXPECT_TRUE(std::isfinite(side.noteScore));
    const BattlePlayerStats some("Player 2", "P2", 40, 40, nullptr, 1.0f);
    // Otherwise the scale is divided by the side's weighted notes, 40 here.
    EXPECT_FLOAT_EQ(some.noteScore, static_cast<float>(GameSettings::SCORE_SCALE) / 40.0f);
}

TEST_F(BattleScoreTest, PerfectsAddTheComboUpToTheCapAndAMissResetsIt) {
    BattlePlayerStats side("Player 1", "P1", 10, 10, nullptr, 1.0f);
    // A miss takes one off hitCount with no floor at 0, so a miss before any hit leaves -1.
    side.RegisterMiss();
    EXPECT_EQ(side.hitCount, -1) << "an opening miss";
    std::vector<int> gained;
    for (int i = 0; i < 7; ++i) {
        const int before = side.score;
        side.RecordHit(1, JudgeResult::PERFECT);
        gained.push_back(side.score - before);
    }
    // A perfect is worth 4 plus the combo before the hit, and that bonus stops at 4: 4 + 0, 4 + 1
    // and so on up to 4 + 4 = 8.
    EXPECT_EQ(gained, (std::vector<int>{4, 5, 6, 7, 8, 8, 8}));
    // Only the bonus is capped. The combo itself goes on counting.
    EXPECT_EQ(side.combo, 7);
    side.RegisterMiss();
    EXPECT_EQ(side.combo, 0);
    side.RecordHit(1, JudgeResult::PERFECT);
    // The seven hits add up to 46. The miss cleared the combo, so the next perfect is worth a bare
    // 4 again.
    EXPECT_EQ(side.score, 46 + 4);
    EXPECT_EQ(side.missCount, 2);
    EXPECT_EQ(side.perfectCount, 8);
    EXPECT_EQ(side.hitCount, -1 + 7 - 1 + 1);
}

TEST_F(BattleScoreTest, JudgementsScoreTheirPointsTimesTheMultiplierRoundedToEven) {
    struct Case {
        JudgeResult judgement;
        float multiplier;
        int points;
    };
    // GOOD is 2, COOL and BAD 1; 2.4 -> 2, 2.5 -> 2 (even), 3.5 -> 4 (even), 0.5 -> 0, 1.5 -> 2.
    for (const Case& c : {Case{JudgeResult::GOOD, 1.2f, 2}, Case{JudgeResult::GOOD, 1.25f, 2},
                          Case{JudgeResult::GOOD, 1.75f, 4}, Case{JudgeResult::COOL, 0.5f, 0},
                          Case{JudgeResult::BAD, 1.5f, 2}, Case{JudgeResult::BAD, 1.0f, 1},
                          Case{JudgeResult::COOL, 2.0f, 2}, Case{JudgeResult::PERFECT, 0.0f, 0}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.judgement)) + " x " + std::to_string(c.multiplier));
        // A new side for each case, so that the score comes from this one hit and no combo is
        // carried over.
        BattlePlayerStats side("Player 1", "P1", 10, 10, nullptr, c.multiplier);
        side.RecordHit(1, c.judgement);
        EXPECT_EQ(side.score, c.points);
        EXPECT_EQ(side.combo, 1) << "every judgement, BAD included, counts in the combo";
    }
    BattlePlayerStats side("Player 1", "P1", 10, 10, nullptr, 1.0f);
    // The first argument is the number of touched pieces. It adds 3 to hitCount, but the judgement
    // counts once, so badCount rises by 1 only.
    side.RecordHit(3, JudgeResult::BAD);
    side.RecordHit(1, JudgeResult::GOOD);
    side.RecordHit(1, JudgeResult::COOL);
    EXPECT_EQ(side.badCount, 1);
    EXPECT_EQ(side.goodCount, 1);
    EXPECT_EQ(side.coolCount, 1);
    EXPECT_EQ(side.hitCount, 5) << "touched pieces";
}

TEST_F(BattleScoreTest, ThePairForwardsToItsSidesAndDecidesTheWinner) {
    BattleScorePair pair(BattlePlayerStats("Player 1", "P1", 4, 4, nullptr, 1.0f),
                         BattlePlayerStats("Player 2", "P2", 4, 4, nullptr, 1.0f));
    EXPECT_EQ(pair.DecideWinner(), BattleOutcome::Draw) << "nobody touched anything";
    pair.RecordHitSecond(1, JudgeResult::GOOD);
    EXPECT_EQ(pair.secondPlayer.score, 2);
    EXPECT_EQ(pair.firstPlayer.score, 0);
    EXPECT_EQ(pair.DecideWinner(), BattleOutcome::SecondPlayerWin);
    EXPECT_EQ(pair.Outcome(), BattleOutcome::SecondPlayerWin);
    // The first side's perfect earns 4 against the second side's 2, so asking again has to turn
    // the result around.
    pair.RecordHitFirst(1, JudgeResult::PERFECT);
    EXPECT_EQ(pair.DecideWinner(), BattleOutcome::FirstPlayerWin);
    pair.RegisterMissFirst();
    // The combo had been cleared by the miss, so this hit brings it back to 1.
    pair.RecordHitFirst(1, JudgeResult::COOL);
    EXPECT_EQ(pair.firstPlayer.combo, 1);
    EXPECT_EQ(pair.secondPlayer.combo, 1) << "a miss on one side leaves the other's combo";
    // The hit count is 1 after a hit, a miss and a hit: 1 - 1 + 1. The text shows this net value,
    // not the two touches.
    EXPECT_EQ(pair.firstPlayer.ToText(), "miss: 1, hit: 1, perfect: 1, total notes: 4, note score: 50");
}

TEST_F(BattleScoreTest, EachRecordGetsItsOwnGuid) {
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        const BattlePlayerStats side;
        // A GUID in text form has 32 hexadecimal digits and 4 hyphens. Position 8 holds the first
        // hyphen, and position 14 holds the version digit, where 4 means a random GUID.
        ASSERT_EQ(side.id.size(), 36u);
        EXPECT_EQ(side.id[8], '-');
        EXPECT_EQ(side.id[14], '4');
        ids.insert(side.id);
    }
    // The set drops duplicates, so a size of 20 means that all twenty ids differ.
    EXPECT_EQ(ids.size(), 20u);
}

}  // namespace
