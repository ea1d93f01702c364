// The play result record: its fresh state, the pressed lanes, its text form and the battle
// record; the result hand-over's values before any play.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "frame/stores/StoredDate.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/screens/PlayResult.h"
#include "gameplay/screens/TwoBrakkanPlayResult.h"
#include "support/EngineFixture.h"

namespace {

// A fresh record already counts as a win, so code that fills one in after a lost play has to clear
// isWin itself. The pressed lanes start as an empty list, which is counted as 0.
TEST(PlayResultTest, AFreshRecordIsAWinWithNothingCounted) {
    PlayResult result;
    EXPECT_TRUE(result.isWin);
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.missCount, 0);
    EXPECT_TRUE(result.pressedLanes.empty());
    EXPECT_EQ(result.CountPressedLanes(), 0);
}

TEST(PlayResultTest, PressedLanesAreListedOnceInTheOrderFirstMet) {
    // Both sequences meet lane 2 first and lane 0 second, so both must give {2, 0}. Sorting would
    // give {0, 2}, and dropping only neighbouring repeats would turn the first sequence into {2,
    // 0, 2}.
    for (const std::vector<int>& presses : {std::vector<int>{2, 2, 0, 2}, std::vector<int>{2, 2, 2, 0}}) {
        PlayResult result;
        for (int lane : presses) result.AddPressedLane(lane);
        EXPECT_EQ(result.pressedLanes, (std::vector<int>{2, 0}));
        EXPECT_EQ(result.CountPressedLanes(), 2);
    }
}

TEST(PlayResultTest, TheModeIsSetAndReadBack) {
    PlayResult result;
    result.SetGameMode(GameMode::StoryMode);
    EXPECT_EQ(result.GetGameMode(), GameMode::StoryMode);
}

TEST(PlayResultTest, TheTextFormNamesEveryFigure) {
    PlayResult result;
    result.accuracy = 87.5f;
    result.missCount = 3;
    result.rating = 12;
    result.difficulty = Difficulty::hard;
    result.week = 2;
    result.songId = "sunrise";
    result.isClearWeek = true;
    result.AddPressedLane(1);
    const std::string text = result.ToString();
    // rfind with position 0 can match only at the very start, which makes this a prefix check. The
    // text between the prefix and the tail is the date, which is not set here and so is not
    // compared.
    EXPECT_EQ(text.rfind("accuracy: 87.5, miss 3, rating 12, date ", 0), 0u) << text;
    // The game mode and the try week flag are not set above, so the tail also pins their defaults,
    // FreePlay and False.
    const std::string tail =
        ", difficulty hard, week 2, game mode FreePlay, clear week True, song id sunrise, pressed lane 1, try week False";
    // The sizes are unsigned, so a text shorter than the tail would make the subtraction below
    // wrap round and substr throw. The assertion ends the test before that.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

TEST(PlayResultTest, TheTextFormGivesTheDateAndTheAccuracyInFull) {
    struct Case {
        float accuracy;
        const char* accuracyText;
    };
    // The accuracy is a percentage with two decimals (two PERFECT and one GOOD give 91.66): it
    // is written so, also where the float holds it a hair below the figure (0.29f is
    // 0.28999999); a value with more digits is cut to two.
    for (const Case& c : {Case{100.0f, "100"}, Case{91.66f, "91.66"}, Case{275.0f / 3.0f, "91.66"},
                          Case{87.5f, "87.5"}, Case{0.29f, "0.29"}, Case{0.05f, "0.05"}, Case{0.0f, "0"}}) {
        SCOPED_TRACE(c.accuracyText);
        PlayResult result;
        // 275/3 is 91.666..., which rounding would show as 91.67 while the cut gives 91.66. A bare
        // cut of 0.29f would give 0.28, so both cases are needed to pin the rule.
        result.accuracy = c.accuracy;
        // The arguments run year, month, day, hour, minute, second, while the text puts the month
        // first and pads to two digits: 3 and 7 become 03/07/2026.
        result.date = StoredDate::Make(2026, 3, 7, 9, 5, 2);
        result.difficulty = Difficulty::hell;
        result.SetGameMode(GameMode::StoryMode);
        result.isTryWeek = true;
        result.songId = "finale";
        // Four presses touch three different lanes, so a total of all presses, 4, would fail the
        // expected text.
        for (int lane : {3, 0, 3, 1}) result.AddPressedLane(lane);
        EXPECT_EQ(result.ToString(), std::string("accuracy: ") + c.accuracyText +
                                         ", miss 0, rating 0, date 03/07/2026 09:05:02, difficulty hell, week 0, "
                                         "game mode StoryMode, clear week False, song id finale, pressed lane 3, "
                                         "try week True");
    }
}

TEST(PlayResultTest, TheBattleRecordAlwaysReportsTheBattleMode) {
    TwoBrakkanPlayResult battle;
    EXPECT_TRUE(battle.isWin);
    battle.SetGameMode(GameMode::FreePlay);
    EXPECT_EQ(battle.gameMode, GameMode::FreePlay);
    // The number itself is pinned as well as the name, so reordering the enumerators of GameMode
    // breaks this test.
    EXPECT_EQ(static_cast<int>(battle.GetGameMode()), 9);
    // Reading through the base type proves that the getter is virtual. The text must also take the
    // mode from that getter, since the gameMode field still holds FreePlay.
    const PlayResult& asRecord = battle;
    EXPECT_EQ(asRecord.GetGameMode(), GameMode::TwoBrakkan);
    EXPECT_NE(asRecord.ToString().find(", game mode TwoBrakkan,"), std::string::npos) << asRecord.ToString();
}

class DataTransactionTest : public testsupport::EngineTest {};

// Nothing is written before these reads, so values left over from another test would make it fail.
// Unlike PlayResult, the hand-over starts as a loss, and xCoinTimes is the one number here that
// starts at 1.
TEST_F(DataTransactionTest, AFreshHandOverReadsAsALostPlayWithNothingWon) {
    const DataTransaction* fresh = DataTransaction::Instance();
    EXPECT_FALSE(fresh->IsWin());
    EXPECT_EQ(fresh->gameResult, PlayOutcome::LOSE);
    EXPECT_EQ(fresh->xCoinTimes, 1);
    EXPECT_EQ(fresh->coinBonus, 0);
    EXPECT_FLOAT_EQ(fresh->gameAccuracy, 0.0f);
    EXPECT_EQ(fresh->topPercent, 0);
    for (int count : {fresh->perfectCount, fresh->goodCount, fresh->coolCount, fresh->badCount, fresh->missCount,
                      fresh->totalDisk})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(fresh->matchRecorder, nullptr);
    EXPECT_EQ(fresh->onBrokeChallengeContext, nullptr);
    EXPECT_EQ(fresh->onFinishedSongActivity, nullptr);
    EXPECT_EQ(fresh->twoBrakkanGamePlay, nullptr);
    EXPECT_TRUE(fresh->listGachaItemRewards.empty());
}

TEST_F(DataTransactionTest, OnlyTheWinningOutcomeIsAWinAndTheValuesOutliveTheScene) {
    DataTransaction* hand = DataTransaction::Instance();
    for (PlayOutcome outcome : {PlayOutcome::WIN, PlayOutcome::LOSE, PlayOutcome::CHALLENGE_BROKEN}) {
        hand->gameResult = outcome;
        EXPECT_EQ(hand->IsWin(), outcome == PlayOutcome::WIN);
    }
    // The loop leaves CHALLENGE_BROKEN behind, so the win is set again before the scene changes.
    hand->gameResult = PlayOutcome::WIN;
    hand->totalDisk = 4;
    // The scene's builder is empty, so nothing in the new scene can refill the hand-over: the win
    // and the 4 read below must be the values written here.
    engine::SceneManager::RegisterScene("NextScene", [](const engine::Scene&) {});
    engine::SceneManager::LoadScene("NextScene");
    Frames(2);
    EXPECT_EQ(DataTransaction::Instance(), hand);
    EXPECT_TRUE(DataTransaction::Instance()->IsWin());
    EXPECT_EQ(DataTransaction::Instance()->totalDisk, 4);
}

}  // namespace
