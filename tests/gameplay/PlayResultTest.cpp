// The play result record: its fresh state, the pressed lanes and its text form.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/screens/PlayResult.h"

namespace {

TEST(PlayResultTest, AFreshRecordIsAWinWithNothingCounted) {
    PlayResult result;
    EXPECT_TRUE(result.isWin);
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.missCount, 0);
    EXPECT_TRUE(result.pressedLanes.empty());
    EXPECT_EQ(result.CountPressedLanes(), 0);
}

TEST(PlayResultTest, PressedLanesAreListedOnceInTheOrderFirstMet) {
    PlayResult result;
    for (int lane : {2, 2, 0, 2}) result.AddPressedLane(lane);
    EXPECT_EQ(result.pressedLanes, (std::vector<int>{2, 0}));
    EXPECT_EQ(result.CountPressedLanes(), 2);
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
    EXPECT_EQ(text.rfind("accuracy: 87.5, miss 3, rating 12, date ", 0), 0u) << text;
    const std::string tail =
        ", difficulty hard, week 2, game mode FreePlay, clear week True, song id sunrise, pressed lane 1, try week False";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

}  // namespace
