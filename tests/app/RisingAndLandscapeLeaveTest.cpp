// Leaving a rising-note or a landscape play for the menus: the rising play always goes to mode
// select, also when an event scene is set; the landscape play goes to mode select too while the
// build has no landscape song-list scene, and turns the screen back upright first.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"

namespace {

class RisingAndLandscapeLeaveTest : public scenetest::GameScenesTest {
protected:
    void TearDown() override {
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        GameScenesTest::TearDown();
    }
};

TEST_F(RisingAndLandscapeLeaveTest, LeavingThePlayGoesToModeSelect) {
    struct Case {
        GameMode mode;
        const char* eventScene;
    };
    const Case cases[] = {
        {GameMode::FreePlayNoteUp, ""},
        {GameMode::FreePlayNoteUp, "Home"},
        {GameMode::StoryModeNoteUp, ""},
        {GameMode::FreePlayLandscape, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode) + std::string(" with event scene '") + c.eventScene + "'");
        LevelController* level = LevelController::ins;
        if (!level) level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->PrepareStartGame(c.mode, "sunrise", false);
        level->eventId = c.eventScene;
        const std::string scene = LevelController::GetSceneGameName();
        SceneController::SetScreenOrientation(scene);
        engine::SceneManager::LoadScene(scene);
        Frames(2);
        GameController* game = GameController::THIS.get();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name, scene);
        for (int frame = 0; frame < 240 && !game->isGameLoaded; ++frame) Frames(1);
        ASSERT_TRUE(game->isGameLoaded);
        game->GoToHome();
        for (int frame = 0; frame < 120 && engine::SceneManager::GetActiveScene().name == scene; ++frame) Frames(1);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_MODE_SELECT());
        EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
        level->eventId.clear();
    }
}

}  // namespace
