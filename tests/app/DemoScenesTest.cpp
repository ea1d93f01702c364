// The demo scenes the program starts with: the home screen, mode select and the game scene
// they lead to.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScenes.h"
#include "engine/GameObject.h"
#include "engine/Mixer.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "frame/CommonPopup.h"
#include "frame/GameSettings.h"
#include "frame/HomeController.h"
#include "frame/PlayerProgressStore.h"
#include "frame/SceneController.h"
#include "gameplay/GameController.h"
#include "menus/ModeSelectController.h"
#include "services/RemoteConfigService.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using engine::SceneManager;

namespace {

class DemoScenesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        RemoteConfigService::Reset();
        SceneController::ResetSceneNamesForTests();
        PlayerProgressStore::isFirstHomeBoot = true;
        PlayerProgressStore::isPlayingTutorial = false;
        LevelController::ins = nullptr;
        app::RegisterGameScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
        PlayerProgressStore::isFirstHomeBoot = true;
        RemoteConfigService::Reset();
    }

    // Starts the program's first scene and runs until the home boot has finished.
    HomeController* StartAtHome() {
        SceneManager::LoadScene(app::StartSceneName());
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            HomeController* home = engine::FindObjectOfType<HomeController>();
            if (home && home->isBootFinished) return home;
        }
        return nullptr;
    }
    static engine::Button* FindButton(const std::string& name) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
};

TEST_F(DemoScenesTest, TheFirstRunStartsAtHomeAndATapOpensTheGameScene) {
    EXPECT_EQ(app::StartSceneName(), "Home");
    HomeController* home = StartAtHome();
    ASSERT_NE(home, nullptr) << "the home boot did not finish within ten seconds";
    EXPECT_TRUE(CommonPopup::ins);
    EXPECT_EQ(home->sceneToLoad, SceneController::SCENE_GAME());

    engine::Button* tap = FindButton("TapToPlay");
    ASSERT_NE(tap, nullptr);
    tap->Click();
    RunFor(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    EXPECT_TRUE(GameController::THIS);
}

TEST_F(DemoScenesTest, ALaterRunGoesToModeSelectWhereASongButtonStartsThatSong) {
    PlayerProgressStore::SetGamePlayCount(1);
    ASSERT_NE(StartAtHome(), nullptr);
    FindButton("TapToPlay")->Click();
    RunFor(1.0);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "ModeSelect4");
    ModeSelectController* screen = ModeSelectController::ins.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_FREE_PLAY);
    // The tabs switch between the two sub-screens.
    FindButton("StoryTab")->Click();
    EXPECT_FALSE(screen->subScenes[0]->activeSelf());
    EXPECT_TRUE(screen->subScenes[1]->activeSelf());
    FindButton("FreePlayTab")->Click();
    EXPECT_TRUE(screen->subScenes[0]->activeSelf());
    EXPECT_FALSE(screen->subScenes[1]->activeSelf());

    const std::string id = LevelController::ins->listSong.at(1)->id;
    engine::Button* song = FindButton("Song " + id);
    ASSERT_NE(song, nullptr);
    song->Click();
    RunFor(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    ASSERT_TRUE(LevelController::ins->GetCurrentSong());
    EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, id);
}

}  // namespace
