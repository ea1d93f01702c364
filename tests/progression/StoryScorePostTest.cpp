// The story-mode leaderboard post: it goes only for a song of a week above 0 whose play ranked in
// the top 5 percent (no leaderboard holds a fetched top list in this build), and the game-over
// panel runs it when it starts in story mode only.
#include "progression/StoryScorePost.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/screens/GameOverController.h"
#include "progression/RegisterProgression.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Drives the posting rule and the game-over hook against a hand-made level state. The fixture
// publishes a LevelController through the static ins, and Play puts one song and a rank where
// ShouldPost looks for them. The first test calls the rule directly; the second replaces the hook
// with a counter and lets real panels start.
class StoryScorePostTest : public testsupport::EngineTest {
protected:
    LevelController* level = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* levelObject = GameObject::Create("level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        LevelController::ins = level;
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        EngineTest::TearDown();
    }
    // Replaces the whole song list, so index 0 is the current song. The rank lives in a singleton
    // and outlasts the call, which is why both values are set together for each case.
    void Play(int week, int topPercent) {
        auto song = std::make_shared<Song>("s", "s", "Song", "Singer", true, false, true, false);
        song->week = week;
        level->listSong = {song};
        level->currentSongId = 0;
        DataTransaction::Instance()->topPercent = topPercent;
    }
};

TEST_F(StoryScorePostTest, OnlyARankedPlayOfAWeekAboveZeroPosts) {
    struct Case {
        int week, topPercent;
        bool posts;
    };
    // Top 5 still posts and top 6 does not, so the limit is inclusive. Week 0 is refused even at
    // top 1.
    for (const Case& c : {Case{1, 5, true}, Case{1, 1, true}, Case{1, 6, false}, Case{0, 1, false}, Case{3, 40, false}}) {
        SCOPED_TRACE("week " + std::to_string(c.week) + ", top " + std::to_string(c.topPercent));
        Play(c.week, c.topPercent);
        EXPECT_EQ(StoryScorePost::ShouldPost(), c.posts);
    }
    level->listSong.clear();
    EXPECT_FALSE(StoryScorePost::ShouldPost()) << "no current song";
}

TEST_F(StoryScorePostTest, TheGameOverPanelAsksForThePostInStoryModeOnly) {
    RegisterProgression();
    ASSERT_TRUE(GameOverController::storyModeScorePost) << "the progression layer hands the post over";
    const auto installed = GameOverController::storyModeScorePost;
    int asked = 0;
    // The counter is a local captured by reference, so the installed hook must be put back before
    // the test returns.
    GameOverController::storyModeScorePost = [&asked] { ++asked; };
    level->gameMode = GameMode::FreePlay;
    GameObject::Create("free")->AddComponent<GameOverController>();
    Frames(1);
    EXPECT_EQ(asked, 0);
    level->gameMode = GameMode::StoryMode;
    GameObject::Create("story")->AddComponent<GameOverController>();
    Frames(1);
    // The free-play panel still exists here, so a count of 1 also shows that it does not ask later
    // when the mode changes.
    EXPECT_EQ(asked, 1);
    GameOverController::storyModeScorePost = installed;
}

}  // namespace
