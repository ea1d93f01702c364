/*
 * Checks the game controller in its role as a scene's screen controller, above all that a reload
 * goes to the game scene of the mode and not to the active scene. The fixture registers two small
 * scenes whose builders run when SceneManager loads them, and a counter in the game scene's
 * builder tells real loads apart. Frames must pass after a load or reload before its result is
 * read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

class GameControllerSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        gameBuilds = 0;
        // A game scene without music: the controller's play never starts, the screen part works.
        SceneManager::RegisterScene(SceneController::SCENE_GAME(), [](const engine::Scene&) {
            ++gameBuilds;
            GameObject::Create("GameController")->AddComponent<GameController>();
        });
        SceneManager::RegisterScene("GameSceneMenu", [](const engine::Scene&) { GameObject::Create("menu"); });
    }
    // Static, because the scene builder captures nothing and could not reach a member of the
    // fixture object.
    static inline int gameBuilds = 0;
};

TEST_F(GameControllerSceneTest, TheGameControllerIsTheScenesScreenController) {
    SceneManager::LoadScene(SceneController::SCENE_GAME());
    Frames(2);
    auto* game = GameController::THIS.get();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameObject()->GetComponent<SceneController>(), game);
}

TEST_F(GameControllerSceneTest, ReloadSceneStopsTheMusicAndLoadsTheGameSceneOfTheMode) {
    // Started from another scene: the game scene of the mode is loaded, not the active one.
    SceneManager::LoadScene("GameSceneMenu");
    Frames(1);
    auto* game = GameObject::Create("Stray")->AddComponent<GameController>();
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menuMusic");
    Frames(1);
    ASSERT_TRUE(audio->IsPlayingBGM());

    game->ReloadScene();
    EXPECT_FALSE(audio->IsPlayingBGM());
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    EXPECT_EQ(gameBuilds, 1);

    // Goes through THIS because the load has built a new controller; the earlier pointer belongs
    // to the scene that was replaced.
    GameController::THIS->ReloadScene();
    Frames(2);
    EXPECT_EQ(gameBuilds, 2);
}

}  // namespace
