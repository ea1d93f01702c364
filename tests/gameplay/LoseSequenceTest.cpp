// The lose step after the health ran out: the stage's lose animations behind the HUD, the first
// launch's lose dialog joining them, the older skip hiding the end and lose lists, and the
// game-over panel the sequence ends on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "frame/FrameTypes.h"
#include "frame/core/GameSettings.h"
#include "gameplay/RegisterGameplay.h"
#include "songs/SongTypes.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/Dialog.h"
#include "gameplay/screens/GameOverController.h"
#include "gameplay/screens/GameUI.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "songs/LevelController.h"
#include "support/PlayField.h"

using engine::GameObject;

namespace {

// A controller whose load only marks it loaded.
class LoseGame : public GameController {
public:
    // The coroutine ends in its first step without a suspension, and the song it is handed is
    // never read, so a test can start the game with no song data.
    engine::Routine LoadGameRoutine(std::shared_ptr<Song>) override {
        isGameLoaded = true;
        co_return;
    }
};

// Builds the parts the lose step touches (level, map, health bar, HUD, game-over panel) around the
// `game` of the base fixture. SetUp() leaves the game in GAME_OVER, so a test calls the lose step
// itself and need not run the health down first.
class LoseSequenceTest : public testsupport::PlayFieldTest<LoseGame> {
protected:
    LevelController* level = nullptr;
    MapData* map = nullptr;
    GameUI* ui = nullptr;
    GameObject* gameOverPanel = nullptr;

    void SetUp() override {
        PlayFieldTest::SetUp();
        // The packaged dialog's components.
        RegisterFrameTypes();
        RegisterSongTypes();
        RegisterGameplayTypes();
        level = GameObject::Create("level")->AddComponent<LevelController>();
        LevelController::ins = level;
        level->gameMode = GameMode::FreePlay;
        map = GameObject::Create("map")->AddComponent<MapData>();
        game->mapData = map;
        game->healthBar = GameObject::Create("health")->AddComponent<HealthBar>();
        ui = GameObject::Create("hud")->AddComponent<GameUI>();
        ui->gButtonSkip = GameObject::Create("skip");
        // The skip button and the game-over panel both start hidden. A later activeSelf() of true
        // can then come only from the sequence under test.
        ui->gButtonSkip->SetActive(false);
        gameOverPanel = GameObject::Create("gameOver");
        gameOverPanel->SetActive(false);
        gameOverPanel->AddComponent<GameOverController>();
        ui->gGameOver = gameOverPanel;
        game->gameUI = ui;
        // This frame runs before the state turns to GAME_OVER, so no frame has passed in the lose
        // state when a test begins.
        Frames(1);
        game->gameState = GameState::GAME_OVER;
    }
    void TearDown() override {
        // `ins` is static and outlives the test. It is cleared before the base fixture tears down,
        // so the next test cannot find this level through it.
        LevelController::ins = nullptr;
        PlayFieldTest::TearDown();
    }
    // Hangs a hidden, empty object under the map and enters it in the lose list. Call it before
    // PlayLoseAnimations(): an empty list sends the game straight to the panel.
    GameObject* LoseAnimation(const std::string& name) {
        GameObject* animation = GameObject::Create(name);
        animation->transform()->SetParent(map->transform());
        animation->SetActive(false);
        map->listLoseAnimation.emplace_back(animation);
        return animation;
    }
};

TEST_F(LoseSequenceTest, TheLoseAnimationsPlayBehindTheHudThenTheGameOverPanelOpens) {
    LoseAnimation("fall");
    game->PlayLoseAnimations();
    EXPECT_FALSE(game->isAnimationDone);
    EXPECT_TRUE(ui->gButtonSkip->activeSelf()) << "the HUD gave way to the animations";
    EXPECT_EQ(game->gameOverShownCount, 0);
    // LOADING_ANIM_TIME bounds the wait for the plain animation object; the extra 0.1 s gives the
    // last frame step room to cross that bound.
    RunFor(GameSettings::LOADING_ANIM_TIME + 0.1);
    EXPECT_TRUE(game->isAnimationDone);
    EXPECT_EQ(game->gameOverShownCount, 1);
    EXPECT_TRUE(gameOverPanel->activeSelf());
}

TEST_F(LoseSequenceTest, WithoutLoseAnimationsTheGameOverPanelOpensAtOnce) {
    // No frame runs between this call and the checks, so the panel has to open within the call
    // itself.
    game->PlayLoseAnimations();
    EXPECT_EQ(game->gameOverShownCount, 1);
    EXPECT_TRUE(gameOverPanel->activeSelf());
    EXPECT_FALSE(ui->gButtonSkip->activeSelf());
}

TEST_F(LoseSequenceTest, TheFirstLaunchsLoseDialogJoinsTheLoseAnimationsOnce) {
    // The flag is static too. The call below takes it back to false, which keeps the dialog from
    // joining a second time and leaves nothing behind for later tests.
    PlayerProgressStore::isPlayingTutorial = true;
    game->PlayLoseAnimations();
    ASSERT_EQ(map->listLoseAnimation.size(), 1u);
    GameObject* dialog = map->listLoseAnimation[0].get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetComponent<Dialog>(), nullptr);
    EXPECT_EQ(dialog->transform()->parent(), map->transform());
    EXPECT_FALSE(PlayerProgressStore::isPlayingTutorial);
    EXPECT_TRUE(game->isTutorialDialogShown);
    RunFor(0.3);
    EXPECT_TRUE(dialog->activeSelf()) << "the dialog plays after the delay";
    // Its own lines, in its own text box.
    const Dialog* lines = dialog->GetComponent<Dialog>();
    ASSERT_TRUE(lines->dialogText);
    EXPECT_EQ(lines->lineIndex, 0);
    // Three seconds let enough of the line appear to include the word looked for. Only that
    // fragment is compared, so the rest of the wording may change.
    RunFor(3.0);
    EXPECT_NE(lines->dialogText->text.find("breath"), std::string::npos) << lines->dialogText->text;
    // Skipping ends the sequence and hides what it showed; the first launch's play goes home,
    // not to the game-over panel.
    game->SkipAnimationOld();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(game->isAnimationDone);
    EXPECT_EQ(game->gameOverShownCount, 0);
    EXPECT_FALSE(gameOverPanel->activeSelf());
}

TEST_F(LoseSequenceTest, TheOlderSkipHidesTheEndAndLoseLists) {
    GameObject* lose = LoseAnimation("lose");
    // Shown by hand, because the sequence is never started here: the skip has to hide both lists
    // whatever state the play is in.
    lose->SetActive(true);
    GameObject* end = GameObject::Create("end");
    map->listEndAnimation.emplace_back(end);
    game->SkipAnimationOld();
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_FALSE(end->activeSelf());
    EXPECT_FALSE(ui->gButtonSkip->activeSelf());
}

}  // namespace
