// A profile's very first launch: the home screen's tap goes straight into the tutorial song as
// its guided lesson, which freezes on the first note nobody taps.
#include <gtest/gtest.h>

#include "app/GameScenesFixture.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/assists/TutorialController.h"
#include "gameplay/controller/GameController.h"
#include "menus/HomeController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

class FirstLaunchTutorialTest : public scenetest::GameScenesTest {
protected:
    void TearDown() override {
        GameSettings::ResetToDefaults();
        PlayerProgressStore::isPlayingTutorial = false;
        GameScenesTest::TearDown();
    }
    // Taps the home screen once its boot is done; the game controller of the scene it led to.
    GameController* TapHome() {
        HomeController* home = StartAtHome();
        if (!home) return nullptr;
        home->EnterGame();
        for (int i = 0; i < 300 && !GameController::THIS; ++i) Frames(1);
        return GameController::THIS.get();
    }
};

TEST_F(FirstLaunchTutorialTest, TheFirstHomeTapPlaysTheTutorialLessonUpToItsFirstFreeze) {
    ASSERT_EQ(PlayerProgressStore::GetGamePlayCount(), 0) << "a fresh profile";
    GameController* game = TapHome();
    ASSERT_NE(game, nullptr) << "the first launch goes straight into a song";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    ASSERT_NE(LevelController::ins, nullptr);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
    EXPECT_TRUE(PlayerProgressStore::isPlayingTutorial);
    ASSERT_TRUE(FinishLoading(*game));
    EXPECT_EQ(game->songID, Song::TutorialId);
    ASSERT_NE(game->GetComponent<TutorialController>(), nullptr) << "the lesson runs on the song";
    for (int i = 0; i < 15 * 60 && game->gameState != GameState::PAUSE_TUTORIAL; ++i) Frames(1);
    ASSERT_EQ(game->gameState, GameState::PAUSE_TUTORIAL) << "nobody taps: the lesson freezes";
    ASSERT_EQ(TutorialController::ShownSteps.size(), 1u);
    EXPECT_EQ(TutorialController::ShownSteps[0].step, "tap");
}

// The second launch's tap goes to mode select: the lesson is for the first one only.
TEST_F(FirstLaunchTutorialTest, ALaterLaunchsTapGoesToModeSelect) {
    PlayerProgressStore::SetGamePlayCount(1);
    HomeController* home = StartAtHome();
    ASSERT_NE(home, nullptr);
    home->EnterGame();
    Frames(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ModeSelect4");
    EXPECT_FALSE(PlayerProgressStore::isPlayingTutorial);
    EXPECT_EQ(GameController::THIS.get(), nullptr);
}

}  // namespace
