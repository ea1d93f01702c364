// The judging and scoring core on its own: judgements from a touch's song time and the tile's,
// the reach of the hit tests and the pass test in time, points, counts, combo and accuracy over
// sequences of judgements, and the health those sequences leave. No scene is built, except in
// the last test, which checks that the controller's judging steps give what the core gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/judging/Judging.h"
#include "gameplay/notes/BoxBase.h"
#include "support/PlayField.h"

namespace {

using judging::Tally;

constexpr float kTapSize = 1.6f;  // the tap tile's size as the settings give it
constexpr float kMaxWindow = 2.0f;
constexpr float kWideRatio = 1.5f;

const char* Name(JudgeResult r) { return judging::JudgementName(r); }

// ------------------------------------------------------------------ judgement from times

struct TouchCase {
    const char* name;
    double touch;  // song time of the touch
    double tile;   // song time the tile reaches the line
    float speed;
    float baseSpeed;
    bool rising;
    float perfectY;
    JudgeResult expected;
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class JudgeTouchTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(JudgeTouchTest, ByTheTouchsTimeTheTilesAndTheSpeed) {
    const TouchCase& c = GetParam();
    const float window = judging::JudgeWindow(judging::SpeedRate(c.speed, c.baseSpeed), kMaxWindow);
    const JudgeResult r = judging::JudgeTouch(c.perfectY, c.speed, c.rising, window, c.touch, c.tile);
    EXPECT_STREQ(Name(r), Name(c.expected));
}

// At the base speed of 8 units a second the window is 1 unit: PERFECT within 62.5 ms, GOOD
// within 93.75 ms, COOL within 112.5 ms. Up to twice the base speed the window grows with the
// speed, so the bands keep their length in time; beyond, the window is capped at 2 units and the
// bands shorten.
INSTANTIATE_TEST_SUITE_P(
    Bands, JudgeTouchTest,
    ::testing::Values(
        TouchCase{"OnTime", 2.0, 2.0, 8, 8, false, 0, JudgeResult::PERFECT},
        TouchCase{"LateOnThePerfectBound", 2.0625, 2.0, 8, 8, false, 0, JudgeResult::PERFECT},
        TouchCase{"EarlyOnThePerfectBound", 1.9375, 2.0, 8, 8, false, 0, JudgeResult::PERFECT},
        TouchCase{"JustPastPerfect", 2.063, 2.0, 8, 8, false, 0, JudgeResult::GOOD},
        TouchCase{"EarlyOnTheGoodBound", 1.90625, 2.0, 8, 8, false, 0, JudgeResult::GOOD},
        TouchCase{"LateWithinCool", 2.112, 2.0, 8, 8, false, 0, JudgeResult::COOL},
        TouchCase{"EarlyWithinCool", 1.888, 2.0, 8, 8, false, 0, JudgeResult::COOL},
        TouchCase{"LatePastCool", 2.113, 2.0, 8, 8, false, 0, JudgeResult::BAD},
        TouchCase{"FarTooEarly", 1.5, 2.0, 8, 8, false, 0, JudgeResult::BAD},
        // The line where the game has it, and rising tiles: the same bands.
        TouchCase{"LineBelowTheMiddle", 2.06, 2.0, 8, 8, false, -3.6f, JudgeResult::PERFECT},
        TouchCase{"LineBelowTheMiddleGood", 2.09, 2.0, 8, 8, false, -3.6f, JudgeResult::GOOD},
        TouchCase{"RisingLate", 2.0625, 2.0, 8, 8, true, -3.6f, JudgeResult::PERFECT},
        TouchCase{"RisingEarlyCool", 1.9, 2.0, 8, 8, true, -3.6f, JudgeResult::COOL},
        // Half the base speed: half the window, the same times.
        TouchCase{"HalfSpeedPerfectBound", 2.0625, 2.0, 4, 8, false, 0, JudgeResult::PERFECT},
        TouchCase{"HalfSpeedPastPerfect", 2.064, 2.0, 4, 8, false, 0, JudgeResult::GOOD},
        // Twice the base speed: the cap is reached, still the same times.
        TouchCase{"DoubleSpeedPerfectBound", 2.0625, 2.0, 16, 8, false, 0, JudgeResult::PERFECT},
        TouchCase{"DoubleSpeedPastPerfect", 2.064, 2.0, 16, 8, false, 0, JudgeResult::GOOD},
        // Three times the base speed: the window stays 2 units, PERFECT within 41.7 ms.
        TouchCase{"TripleSpeedWithinPerfect", 2.04, 2.0, 24, 8, false, 0, JudgeResult::PERFECT},
        TouchCase{"TripleSpeedPastPerfect", 2.045, 2.0, 24, 8, false, 0, JudgeResult::GOOD},
        TouchCase{"TripleSpeedOnTheGoodBound", 2.0625, 2.0, 24, 8, false, 0, JudgeResult::GOOD},
        TouchCase{"TripleSpeedPastCool", 2.08, 2.0, 24, 8, false, 0, JudgeResult::BAD},
        // Without a base speed the window is nothing: only a touch on the very moment is PERFECT.
        TouchCase{"NoBaseSpeedOnTime", 2.0, 2.0, 8, 0, false, 0, JudgeResult::PERFECT},
        TouchCase{"NoBaseSpeedOneMsOff", 2.001, 2.0, 8, 0, false, 0, JudgeResult::BAD}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JudgingCore, DistanceBandsAreInclusiveAndANonNumberIsBad) {
    struct Case {
        float distance;
        float window;
        JudgeResult expected;
    };
    const std::vector<Case> cases = {
        {0.5f, 1.0f, JudgeResult::PERFECT},   {-0.5f, 1.0f, JudgeResult::PERFECT},
        {0.5001f, 1.0f, JudgeResult::GOOD},   {-0.75f, 1.0f, JudgeResult::GOOD},
        {0.76f, 1.0f, JudgeResult::COOL},     {0.9f, 1.0f, JudgeResult::COOL},
        {-0.91f, 1.0f, JudgeResult::BAD},     {1.0f, 2.0f, JudgeResult::PERFECT},
        {1.8f, 2.0f, JudgeResult::COOL},      {0.0f, 0.0f, JudgeResult::PERFECT},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, JudgeResult::BAD},
        {std::numeric_limits<float>::infinity(), 2.0f, JudgeResult::BAD},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Name(judging::JudgeDistance(c.distance, c.window)), Name(c.expected))
            << c.distance << " in a window of " << c.window;
}

TEST(JudgingCore, TheWindowFollowsTheSpeedRateUpToItsCap) {
    struct Case {
        float speed, base, window;
    };
    for (const Case& c : std::vector<Case>{{8, 8, 1}, {12, 8, 1.5f}, {16, 8, 2}, {24, 8, 2}, {4, 8, 0.5f}, {8, 0, 0}})
        EXPECT_FLOAT_EQ(judging::JudgeWindow(judging::SpeedRate(c.speed, c.base), kMaxWindow), c.window)
            << c.speed << " over " << c.base;
}

TEST(JudgingCore, ATilesPlaceFollowsItsArrivalAndTheScrollDirection) {
    // One second before its arrival a tile is a second's travel above a falling line, below a
    // rising one; after its arrival it has gone past.
    EXPECT_FLOAT_EQ(judging::TileYAt(-3.6f, 7.0f, false, 2.0, 1.0), 3.4f);
    EXPECT_FLOAT_EQ(judging::TileYAt(-3.6f, 7.0f, true, 2.0, 1.0), -10.6f);
    EXPECT_FLOAT_EQ(judging::TileYAt(-3.6f, 7.0f, false, 2.0, 2.5), -7.1f);
    EXPECT_FLOAT_EQ(judging::TileYAt(-3.6f, 7.0f, false, 2.0, 2.0), -3.6f);
    // Moved back by the time since the touch: higher for a falling tile, lower for a rising one.
    EXPECT_FLOAT_EQ(judging::TileYBefore(0.0f, 7.0f, false, 0.1), 0.7f);
    EXPECT_FLOAT_EQ(judging::TileYBefore(0.0f, 7.0f, true, 0.1), -0.7f);
}

TEST(JudgingCore, TheTimingTextIsTheOffsetInMillisecondsCutTowardZero) {
    EXPECT_DOUBLE_EQ(judging::HitOffset(2.03, 2.0), 2.03 - 2.0);
    EXPECT_EQ(judging::TimingText(judging::HitOffset(2.0, 2.0)), "0ms");
    EXPECT_EQ(judging::TimingText(0.0123456), "12.34ms");
    EXPECT_EQ(judging::TimingText(-0.0123456), "-12.34ms");
    EXPECT_EQ(judging::TimingText(0.25), "250ms");
}

TEST(JudgingCore, TheTimingTextReadsAsAStreamWritesTheCutOffset) {
    // Six significant digits, the exponent form for large and tiny values, and the special
    // values as a stream spells them.
    const double inf = std::numeric_limits<double>::infinity();
    for (double offset : {0.0, -0.0, 0.00001, -0.00001, 0.000123456, 0.0123456, -0.0123456, 0.25, 1.0, 3.999999,
                          12.3456789, -98.7654321, 1234.5678, 1e6, -1e9, 1e-9, 123456789.0, inf, -inf,
                          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::lowest()}) {
        std::ostringstream expected;
        expected << std::trunc(offset * 100000.0) / 100.0 << "ms";
        EXPECT_EQ(judging::TimingText(offset), expected.str()) << offset;
    }
}

// ------------------------------------------------------------------ the hit tests in time

// Where a touch on the line at `offset` seconds from a tap tile's arrival reaches it, at 8
// units a second (window 1, widened reach 1.5 units).
struct Reach {
    bool exact;
    bool wide;
};
Reach TapReachAt(double offset, bool isLong = false, float sizeY = kTapSize) {
    const float p = -3.6f;
    const float speed = 8.0f;
    const float window = 1.0f;
    const float y = judging::TileYAt(p, speed, false, 2.0, 2.0 + offset);
    const float extent = judging::TopExtent(sizeY, kTapSize);
    return {judging::OnTileExact(0.0f, p, 0.0f, y, extent, kTapSize, false),
            judging::OnTileWide(0.0f, p, 0.0f, y, extent, kWideRatio * window, isLong)};
}

TEST(JudgingCore, AnExactHitSpansTheTileAndTheWidenedOneItsReachBeyond) {
    struct Case {
        const char* name;
        double offset;
        bool exact;
        bool wide;
    };
    // The tap tile reaches 0.8 units either side of its anchor: 100 ms at 8 units a second.
    // The widened test reaches from 1.5 units below the anchor (187.5 ms early) to 1.5 units
    // above the tile's top (287.5 ms late).
    const std::vector<Case> cases = {
        {"OnTime", 0.0, true, true},          {"EarlyWithinTheTile", -0.09, true, true},
        {"LateWithinTheTile", 0.09, true, true}, {"EarlyPastTheTile", -0.11, false, true},
        {"EarlyWithinTheReach", -0.18, false, true}, {"EarlyPastTheReach", -0.19, false, false},
        {"LateWithinTheReach", 0.28, false, true},   {"LatePastTheReach", 0.29, false, false},
    };
    for (const Case& c : cases) {
        const Reach r = TapReachAt(c.offset);
        EXPECT_EQ(r.exact, c.exact) << c.name;
        EXPECT_EQ(r.wide, c.wide) << c.name;
    }
    // A long tile of 6 units reaches 5.2 above its anchor and gets no widened reach above it.
    EXPECT_TRUE(TapReachAt(0.64, true, 6.0f).exact);
    EXPECT_FALSE(TapReachAt(0.66, true, 6.0f).exact);
    EXPECT_FALSE(TapReachAt(0.66, true, 6.0f).wide);
    EXPECT_TRUE(TapReachAt(-0.18, true, 6.0f).wide) << "the reach below stays";
}

TEST(JudgingCore, TheLaneWidthAndAHoldAboveTheLine) {
    const float extent = judging::TopExtent(kTapSize, kTapSize);
    EXPECT_TRUE(judging::OnTileExact(0.79f, 0.0f, 0.0f, 0.0f, extent, kTapSize, false));
    EXPECT_FALSE(judging::OnTileExact(0.8f, 0.0f, 0.0f, 0.0f, extent, kTapSize, false));
    EXPECT_TRUE(judging::OnTileWide(-1.09f, 0.0f, 0.0f, 0.0f, extent, 1.5f, false));
    EXPECT_FALSE(judging::OnTileWide(-1.1f, 0.0f, 0.0f, 0.0f, extent, 1.5f, false));
    // A held long tile still above the line keeps its hold; a fresh press there misses it.
    const float longExtent = judging::TopExtent(6.0f, kTapSize);
    EXPECT_FLOAT_EQ(longExtent, 5.2f);
    EXPECT_TRUE(judging::OnTileExact(0.0f, -3.6f, 0.0f, -2.0f, longExtent, kTapSize, true));
    EXPECT_FALSE(judging::OnTileExact(0.0f, -3.6f, 0.0f, -2.0f, longExtent, kTapSize, false));
}

TEST(JudgingCore, ATilePassesTheTouchAreaOnceItsLengthAndTheReachAreBelowTheLine) {
    struct Case {
        const char* name;
        double offset;  // seconds after the tile's arrival
        float length;  // what the tile must take past the line above its anchor
        float speed;
        bool passed;
    };
    // The line at 0, the window 1, the reach 1.5: a tile of length 1.5 passes once its anchor is
    // more than 3 units below the line, 375 ms late at 8 units a second.
    const std::vector<Case> cases = {
        {"OnTime", 0.0, 1.5f, 8, false},
        {"ExactlyAtTheEdge", 0.375, 1.5f, 8, false},
        {"JustPast", 0.376, 1.5f, 8, true},
        {"EarlyNeverPassed", -1.0, 1.5f, 8, false},
        {"ALongerTilePassesLater", 0.376, 6.0f, 8, false},
        {"ALongerTilePassed", 0.94, 6.0f, 8, true},
        {"SlowerTilesPassLater", 0.376, 1.5f, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(judging::PassedTouchAreaAt(0.0f, c.speed, false, 1.0f, kWideRatio, c.length, 2.0 + c.offset, 2.0),
                  c.passed)
            << c.name;
}

TEST(JudgingCore, LinePredicatesIncludeTheirBounds) {
    EXPECT_TRUE(judging::NearLine(-2.1f, -3.6f, 1.5f));
    EXPECT_TRUE(judging::NearLine(-5.1f, -3.6f, 1.5f));
    EXPECT_FALSE(judging::NearLine(-2.0f, -3.6f, 1.5f));
    EXPECT_FALSE(judging::NearLine(-5.2f, -3.6f, 1.5f));
    EXPECT_TRUE(judging::ReachedLine(-3.6f, -3.6f));
    EXPECT_TRUE(judging::ReachedLine(-5.0f, -3.6f));
    EXPECT_FALSE(judging::ReachedLine(-3.5f, -3.6f));
}

// ------------------------------------------------------------------ points

TEST(JudgingCore, PointsByJudgementComboDifficultyHoldAndBoost) {
    const judging::TouchScores scores;
    struct Case {
        const char* name;
        JudgeResult judgement;
        int combo;
        int difficulty;
        bool isLong;
        float held;
        float boost;
        int expected;
    };
    const std::vector<Case> cases = {
        {"PerfectTapCombo1Normal", JudgeResult::PERFECT, 1, 1, false, 0, 1, 5},
        {"PerfectTapCombo10Hard", JudgeResult::PERFECT, 10, 2, false, 0, 1, 15},
        {"GoodTapEasy", JudgeResult::GOOD, 7, 0, false, 0, 1, 3},
        {"CoolTapHell", JudgeResult::COOL, 7, 3, false, 0, 1, 5},
        {"BadTapEasyStillScoresOne", JudgeResult::BAD, 3, 0, false, 0, 1, 1},
        {"BoostedPerfectTapCutTowardZero", JudgeResult::PERFECT, 1, 1, false, 0, 1.5f, 7},
        {"GoodLongHeld3_3Easy", JudgeResult::GOOD, 4, 0, true, 3.3f, 1, 5},
        {"PerfectLongHeldExactlyTwoSizes", JudgeResult::PERFECT, 2, 1, true, 3.2f, 1, 7},
        {"LongNeverHeld", JudgeResult::BAD, 0, 0, true, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const int bonus = judging::TouchedBonus(c.judgement, c.combo, scores);
        const int points = c.isLong ? judging::LongPoints(c.held, bonus, c.difficulty, kTapSize)
                                    : judging::TapPoints(bonus, c.difficulty, c.boost);
        EXPECT_EQ(points, c.expected) << c.name;
    }
    // The judgements' own points are the play's to change.
    EXPECT_EQ(judging::TouchedBonus(JudgeResult::PERFECT, 4, {10, 5, 2}), 13);
    EXPECT_EQ(judging::TouchedBonus(JudgeResult::COOL, 4, {10, 5, 2}), 2);
}

TEST(JudgingCore, HoldUnitsBoostedPointsAndNotesPerTile) {
    struct Units {
        float distance;
        int maxUnits;
        int expected;
    };
    for (const Units& c : std::vector<Units>{{6.0f, 3, 2}, {20.0f, 3, 3}, {0.0f, 3, 1}, {1.6f, 3, 1},
                                             {3.3f, 3, 2}, {20.0f, 0, 1}, {20.0f, 5, 5}})
        EXPECT_EQ(judging::HoldUnits(c.distance, kTapSize, c.maxUnits), c.expected)
            << c.distance << " up to " << c.maxUnits;
    EXPECT_EQ(judging::BoostedPoints(5, 1.5f), 7);
    EXPECT_EQ(judging::BoostedPoints(3, 2.0f), 6);
    EXPECT_EQ(judging::BoostedPoints(-5, 1.5f), -7) << "toward zero";
    EXPECT_EQ(judging::BoostedPoints(5, 1.0f), 5);
    EXPECT_EQ(judging::TouchedNotes(false, 30.0f, kTapSize), 1);
    EXPECT_EQ(judging::TouchedNotes(true, 3.3f, kTapSize), 3);
    EXPECT_EQ(judging::TouchedNotes(true, 0.0f, kTapSize), 0);
}

// ------------------------------------------------------------------ sequences of judgements

// A play of tap tiles as the controller runs it: each judged tile is counted, then scored as
// its touch ends (so a PERFECT's combo includes the tile itself); 'M' is a missed tile.
struct PlayedSequence {
    Tally tally;
    int score = 0;
    int tiles = 0;
};
PlayedSequence Play(const std::string& sequence, int difficulty, float boost = 1.0f) {
    PlayedSequence play;
    for (char c : sequence) {
        ++play.tiles;
        if (c == 'M') {
            play.tally.Miss();
            continue;
        }
        const JudgeResult r = c == 'P'   ? JudgeResult::PERFECT
                              : c == 'G' ? JudgeResult::GOOD
                              : c == 'C' ? JudgeResult::COOL
                                         : JudgeResult::BAD;
        play.tally.Count(r);
        play.score += judging::TapPoints(judging::TouchedBonus(r, play.tally.combo, {}), difficulty, boost);
    }
    return play;
}

struct SequenceCase {
    const char* name;
    const char* sequence;
    int difficulty;
    float boost;
    int score;
    int combo;
    int maxCombo;
    float accuracy;
    int topPercent;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class JudgementSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(JudgementSequenceTest, GivesScoreComboAccuracyAndTopPercent) {
    const SequenceCase& c = GetParam();
    const PlayedSequence play = Play(c.sequence, c.difficulty, c.boost);
    EXPECT_EQ(play.score, c.score);
    EXPECT_EQ(play.tally.combo, c.combo);
    EXPECT_EQ(play.tally.maxCombo, c.maxCombo);
    EXPECT_FLOAT_EQ(play.tally.Accuracy(), c.accuracy);
    EXPECT_EQ(play.tally.TopPercent(play.tiles), c.topPercent);
    const std::string s = c.sequence;
    EXPECT_EQ(play.tally.perfect + play.tally.good + play.tally.cool + play.tally.bad + play.tally.miss,
              static_cast<int>(s.size()));
    EXPECT_EQ(play.tally.miss, static_cast<int>(std::count(s.begin(), s.end(), 'M')));
}

// Normal difficulty adds 1: a PERFECT tap is worth its combo + 4, GOOD 4, COOL 3, BAD 2.
INSTANTIATE_TEST_SUITE_P(
    Plays, JudgementSequenceTest,
    ::testing::Values(SequenceCase{"NothingJudged", "", 1, 1, 0, 0, 0, 100.0f, 1},
                      SequenceCase{"FourPerfects", "PPPP", 1, 1, 26, 4, 4, 100.0f, 1},
                      SequenceCase{"AMissEndsTheCombo", "PPMP", 1, 1, 16, 1, 2, 75.0f, 12},
                      SequenceCase{"BadKeepsTheCombo", "PBP", 1, 1, 14, 3, 3, 75.0f, 16},
                      SequenceCase{"NoPerfectAtAll", "GCBM", 1, 1, 9, 0, 3, 37.5f, 99},
                      SequenceCase{"TwoThirdsPerfect", "PGP", 1, 1, 16, 3, 3, 91.66f, 1},
                      SequenceCase{"OnlyMisses", "MMM", 1, 1, 0, 0, 0, 0.0f, 99},
                      SequenceCase{"HardAddsTwo", "PP", 2, 1, 13, 2, 2, 100.0f, 1},
                      SequenceCase{"ABoostCutsEachTileTowardZero", "PP", 1, 1.5f, 16, 2, 2, 100.0f, 1},
                      SequenceCase{"TheComboStartsAgainAfterAMiss", "PPPMPP", 1, 1, 29, 2, 3, 83.33f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JudgingCore, TopPercentCountsThePerfectShareOfTilesThatLeftTheScreen) {
    Tally tally;
    for (int i = 0; i < 4; ++i) tally.Count(JudgeResult::GOOD);
    EXPECT_EQ(tally.TopPercent(4), 50) << "200 - 2 x 75";
    EXPECT_EQ(tally.TopPercent(0), 50) << "no tile left the screen: no PERFECT share";
    tally = Tally{};
    tally.Count(JudgeResult::PERFECT);
    EXPECT_EQ(tally.TopPercent(0), 1) << "200 - 200, never below 1";
    tally.Count(JudgeResult::COOL);
    EXPECT_EQ(tally.TopPercent(2), 25) << "200 - 2 x 75 - 50 / 2";
}

// ------------------------------------------------------------------ health over a sequence

// Health after each event of a sequence as the controller's steps apply them, on a bar of 30
// with one step a hit: 'P' a player hit (+1 step), 'M' a missed tap tile, 'L' a missed long tile
// of 6 units, 'W' a wrong tap of 2.7, 'O' an opponent hit of 3 with a floor of 5.
float HealthAfter(float health, const std::string& sequence, float missDamage = 0.0f, float ratio = 1.0f) {
    constexpr float kMax = 30.0f;
    for (char c : sequence) {
        switch (c) {
            case 'P': health = judging::HealthAfterGain(health, ratio, 1, kMax); break;
            case 'M':
                health = judging::HealthAfterLoss(health, judging::MissDamage(missDamage, false, 1), 0, kMax);
                break;
            case 'L':
                health = judging::HealthAfterLoss(
                    health, judging::MissDamage(missDamage, true, judging::HoldUnits(6.0f, kTapSize, 3)), 0, kMax);
                break;
            case 'W': health = judging::HealthAfterLoss(health, judging::WrongTapDamage(2.7f), 0, kMax); break;
            case 'O': health = judging::HealthAfterLoss(health, 3.0f, 5, kMax); break;
        }
    }
    return health;
}

TEST(JudgingCore, HealthOverSequencesOfJudgements) {
    struct Case {
        const char* name;
        float start;
        const char* sequence;
        float missDamage;
        float ratio;
        float expected;
    };
    const std::vector<Case> cases = {
        {"HitsGainOneStepEach", 20, "PPP", 0, 1, 23},
        {"HitsStopAtTheTop", 29.5f, "PP", 0, 1, 30},
        {"HalfSteps", 20, "PPP", 0, 0.5f, 21.5f},
        {"ATapMissCostsOne", 20, "M", 0, 1, 19},
        {"ALongMissCostsItsHoldUnits", 20, "L", 0, 1, 18},
        {"TheStagesMissDamageCutTowardZero", 20, "ML", 2.9f, 1, 16},
        {"AWrongTapDropsTheFraction", 20, "W", 0, 1, 18},
        {"MixedPlay", 20, "PMWPLP", 0, 1, 18},
        {"TheLastHealthGoes", 1, "M", 0, 1, 0},
        {"NeverBelowZero", 1, "L", 0, 1, 0},
        {"TheOpponentStopsAtItsFloor", 6, "O", 0, 1, 5},
        {"TheFloorNeverRaisesHealth", 4, "O", 0, 1, 4},
        {"AMissGoesBelowTheOpponentsFloor", 6, "OM", 0, 1, 4},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HealthAfter(c.start, c.sequence, c.missDamage, c.ratio), c.expected) << c.name;
}

TEST(JudgingCore, HoldsEarnHealthForEveryUnitBeyondTheFirst) {
    struct Case {
        float held;
        float ratio;
        int units;
        int gain;
    };
    for (const Case& c : std::vector<Case>{{1.6f, 1, 0, 0}, {6.0f, 1, 1, 1}, {20.0f, 1, 2, 2}, {20.0f, 1.5f, 2, 3},
                                           {20.0f, 0.4f, 2, 0}}) {
        const int units = judging::HoldBonusUnits(judging::HoldUnits(c.held, kTapSize, 3));
        EXPECT_EQ(units, c.units) << c.held;
        EXPECT_EQ(judging::HoldHealthGain(units, c.ratio), c.gain) << c.held << " at " << c.ratio;
    }
    // The gain goes to the bar as a negative loss: it stops at the top, whatever the floor.
    EXPECT_FLOAT_EQ(judging::HealthAfterLoss(29.0f, -2.0f, 5, 30.0f), 30.0f);
    EXPECT_FLOAT_EQ(judging::HealthAfterLoss(10.0f, -2.0f, 0, 30.0f), 12.0f);
    // A bar without a maximum holds nothing.
    EXPECT_FLOAT_EQ(judging::HealthAfterGain(0.0f, 1.0f, 3, -5.0f), 0.0f);
}

// ------------------------------------------------------------------ the controller agrees

// A controller whose touch moment the test sets, as its touch handling does for each touch.
class MomentGame : public GameController {
public:
    JudgeResult JudgeAt(BoxBase* box, double songTime) {
        touchMomentSet_ = true;
        touchSongTime_ = songTime;
        const JudgeResult r = JudgeTouchedBox(box);
        touchMomentSet_ = false;
        return r;
    }
    bool PassedAt(BoxBase* box, double songTime) {
        touchMomentSet_ = true;
        touchSongTime_ = songTime;
        const bool passed = IsBoxPassTouchArea(box);
        touchMomentSet_ = false;
        return passed;
    }
};

class JudgingCoreSceneTest : public testsupport::PlayFieldTest<MomentGame> {};

TEST_F(JudgingCoreSceneTest, TheControllersJudgementOfATileIsTheCoresJudgementOfItsTimes) {
    using namespace testsupport::playfield;
    game->gameState = GameState::PLAYING;
    game->leadInTime = 100.0f;
    BoxBaseData note;
    note.start_time = 1.0f;
    note.note_id = 1;
    note.mustHitSection = true;
    BoxBase* box = game->SpawnBox(note, 1.0f, 0.0f, GameSettings::DEFAULT_BOX_SIZE, true, 1, false, true, "", 0);
    ASSERT_NE(box, nullptr);
    const double arrival = static_cast<double>(box->noteStartTime) + game->GetNoteTimeOffset();
    const float p = game->GetPerfectAreaPosition(false).y;
    int judged[4] = {0, 0, 0, 0};
    int passed = 0;
    for (float rate : {0.5f, 1.0f, 1.5f, 2.0f, 3.0f}) {
        game->ChangeSpeed(kBase * rate);
        const float window = judging::JudgeWindow(judging::SpeedRate(game->boxSpeed, game->baseBoxSpeed),
                                                  GameSettings::MAX_MULTI_TOUCH_AREA);
        EXPECT_FLOAT_EQ(game->GetJudgeWindow(), window) << rate;
        for (int ms = -400; ms <= 400; ms += 5) {
            const double t = arrival + ms / 1000.0;
            const JudgeResult expected = judging::JudgeTouch(p, game->boxSpeed, false, window, t, arrival);
            EXPECT_STREQ(Name(game->JudgeAt(box, t)), Name(expected)) << rate << "x, " << ms << " ms";
            ++judged[static_cast<int>(expected)];
            const bool gone = judging::PassedTouchAreaAt(
                p, game->boxSpeed, false, window, GameSettings::BOX_TOUCH_OFFSET,
                judging::PassLength(box->sizeY, GameSettings::DEFAULT_BOX_SIZE), t, arrival);
            EXPECT_EQ(game->PassedAt(box, t), gone) << rate << "x, " << ms << " ms";
            if (gone) ++passed;
        }
    }
    for (int count : judged) EXPECT_GT(count, 0) << "every judgement was reached";
    EXPECT_GT(passed, 0) << "late touches found the tile gone";
}

}  // namespace
