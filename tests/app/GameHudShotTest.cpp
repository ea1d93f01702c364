// The HUD of the game scene as the window draws it (the score line under the health bar and the
// pause button), and a lost play led on by the panels' buttons: the game-over panel's NEXT, the
// revival offer's NO THANKS, then the result scene.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/GameUI.h"
#include "gameplay/stage/HealthBar.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Rect;

Rect RectOf(const GameObject* go) { return engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>()); }

template <class Match>
int Count(const engine::Texture2D& picture, Rect r, Match match) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (match(picture.GetPixel(x, picture.height() - 1 - y))) ++n;
    return n;
}

class GameHudShotTest : public scenetest::GameScenesTest {
protected:
    // Runs frames until `done` holds (at most `seconds`); whether it did.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }
};

TEST_F(GameHudShotTest, TheScoreLineAndThePauseButtonAreDrawnOverThePlay) {
    GameController* game = OpenTutorialGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    GameUI* ui = game->gameUI.get();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(RunUntil([&] { return game->isPlaying(); }, 10));
    game->updateScore(1234567);
    ASSERT_NE(ui->textInfo->text.find("Score:1,234,567 | Misses:0 | Accuracy:100%"), std::string::npos)
        << ui->textInfo->text;

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/hud.png", 3, picture));
    const auto light = [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const Rect line = RectOf(ui->textInfo->gameObject());
    // Two lines of white letters: many light pixels, yet most of the rectangle is the play.
    const int lit = Count(picture, line, light);
    EXPECT_GT(lit, 400) << "the score line is drawn";
    EXPECT_LT(lit, static_cast<int>(line.width * line.height) / 3);
    // Its two lines: light pixels in the upper and in the lower half.
    const Rect upper{line.x, line.y + line.height / 2, line.width, line.height / 2};
    const Rect lower{line.x, line.y, line.width, line.height / 2};
    EXPECT_GT(Count(picture, upper, light), 100);
    EXPECT_GT(Count(picture, lower, light), 100);
    // Under the health bar, not on it.
    const Rect bar = RectOf(game->healthBar->gameObject());
    EXPECT_LT(line.y + line.height, bar.y);
    // The pause button's panel with its label.
    const Rect pause = RectOf(ui->buttonPause.get());
    EXPECT_GT(Count(picture, pause, [](Color32 p) { return std::abs(p.r - 56) < 14 && std::abs(p.b - 148) < 14; }),
              static_cast<int>(pause.width * pause.height) / 2);
    EXPECT_GT(Count(picture, pause, light), 10);
}

TEST_F(GameHudShotTest, ALostPlayGoesOnThroughTheGameOverPanelAndTheRevivalOfferToTheResult) {
    PlayerProgressStore::SetGamePlayCount(1);
    GameController* game = OpenTutorialGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    ASSERT_TRUE(RunUntil([&] { return game->isPlaying(); }, 10));
    GameUI* ui = game->gameUI.get();
    ASSERT_NE(ui, nullptr);
    engine::Ref<GameController> live(game);
    game->healthBar->Decrease(game->healthBar->MAX_HEALTH, 0);
    ASSERT_TRUE(RunUntil([&] { return ui->gGameOver->activeSelf(); }, 15)) << "the game-over panel opens";
    EXPECT_EQ(game->gameState, GameState::GAME_OVER);
    // NEXT grows in after the picture's slide, then takes a tap.
    Frames(100);
    Click("BtnNext");
    EXPECT_FALSE(ui->gGameOver->activeSelf());
    ASSERT_TRUE(ui->gReplayScreen->activeSelf()) << "the first launches offer the plain revival";
    EXPECT_TRUE(PlayerProgressStore::replayScreenShown);
    Click("BtnGiveUp");
    EXPECT_FALSE(ui->gReplayScreen->activeSelf());
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == SceneController::SCENE_GAME_RESULT(); },
                         10))
        << "the lost play reaches the result scene";
}

}  // namespace
