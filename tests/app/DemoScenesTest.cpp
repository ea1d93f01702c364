// The demo scenes the program starts with: the home screen, mode select and the game scene
// they lead to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameRegistration.h"
#include "app/GameScenesFixture.h"
#include "gameplay/stage/HealthBar.h"
#include "frame/ui/TouchEffect.h"
#include "frame/ui/UIFormat.h"
#include "gameplay/notes/TapAreaController.h"
#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/core/GameVersionInfo.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "menus/DebugList.h"
#include "menus/ListSongController.h"
#include "menus/ModeSelectController.h"
#include "menus/SongUI.h"
#include "engine/ui/RecyclingList.h"
#include "menus/NoticeForceUpdateController.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/Song.h"

using engine::SceneManager;

namespace {

class DemoScenesTest : public scenetest::GameScenesTest {};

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

TEST_F(DemoScenesTest, ALaterRunGoesToModeSelectWhereFreePlayListsTheSongsAndOneStarts) {
    PlayerProgressStore::SetGamePlayCount(1);
    ASSERT_NE(StartAtHome(), nullptr);
    FindButton("TapToPlay")->Click();
    RunFor(1.0);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "ModeSelect4");
    ModeSelectController* screen = ModeSelectController::ins.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentSubScene, "");
    // The mode buttons switch between the sub-screens, one at a time.
    FindButton("StoryModeButton")->Click();
    EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_STORY_MODE);
    FindButton("FreePlayButton")->Click();
    ASSERT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_FREE_PLAY);
    int open = 0;
    for (auto& panel : screen->subScenes) open += panel->activeSelf() ? 1 : 0;
    EXPECT_EQ(open, 1);
    EXPECT_FALSE(screen->weekSelect->activeSelf());

    // The second row's cell shows the second song; its play button starts it.
    Frames(2);
    const std::string id = LevelController::ins->listSong.at(1)->id;
    auto* list = screen->freePlayController->GetComponent<ListSongController>();
    ASSERT_NE(list, nullptr);
    engine::GameObject* cell = list->scroller->CellAt(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetComponent<SongUI>()->songID, id);
    engine::Transform* play = cell->transform()->Find("UnlockGroup/PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->gameObject()->activeInHierarchy());
    play->GetComponent<engine::Button>()->Click();
    RunFor(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_GAME());
    ASSERT_TRUE(LevelController::ins->GetCurrentSong());
    EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, id);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
}

TEST_F(DemoScenesTest, HomeShowsItsVersionHoldsTheCheatListAndEscapeAsksToQuit) {
    ASSERT_NE(StartAtHome(), nullptr);
    auto* version = engine::FindObjectOfType<GameVersionInfo>();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->gameVersionText->text, "version " + GameSettings::GAME_VERSION);
    EXPECT_TRUE(DebugList::Instance());
    // No forced update by default.
    auto* notice = engine::FindObjectOfType<NoticeForceUpdateController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->container->activeSelf());

    auto* exit = engine::FindObjectOfType<ExitGamePopup>();
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->gShow->activeSelf());
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    EXPECT_TRUE(exit->gShow->activeSelf());
    exit->btnNo->onClick.Invoke();
    EXPECT_FALSE(exit->gShow->activeSelf());
    EXPECT_FALSE(engine::Application::quitRequested());
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    exit->btnYes->onClick.Invoke();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace

namespace {

// The game scene's play field: four lane anchors across the top, the tap line low on the
// screen, the bottom and top lines outside the cameras' view, so a box travels 10 units to the
// perfect line, 1.6 s at the default box speed of 6.25.
TEST_F(DemoScenesTest, TheGameSceneLaysOutThePlayField) {
    GameController* game = OpenTutorialGame();
    ASSERT_NE(game, nullptr);
    // The loading sequence runs over a few frames.
    ASSERT_TRUE(FinishLoading(*game));

    ASSERT_EQ(game->defaulBoxPos.size(), 4u);
    const float laneX[4] = {-2.25f, -0.75f, 0.75f, 2.25f};
    for (int lane = 0; lane < 4; ++lane) {
        ASSERT_TRUE(game->defaulBoxPos[lane]) << lane;
        EXPECT_FLOAT_EQ(game->defaulBoxPos[lane]->position().x, laneX[lane]) << lane;
        EXPECT_FLOAT_EQ(game->defaulBoxPos[lane]->position().y, 6.4f) << lane;
    }
    EXPECT_EQ(game->defaulBoxPos[0]->parent()->position(), (engine::Vector3{0, 0, 0}));
    ASSERT_TRUE(game->mainCamera);
    ASSERT_TRUE(game->mapCamera);
    EXPECT_FLOAT_EQ(game->mainCamera->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(game->mapCamera->orthographicSize, 5.0f);
    // The outer lanes' tap tiles end inside the camera's width at the 540 x 960 window.
    ASSERT_TRUE(game->boxSquarePrefab);
    const BoxBase* tile = game->boxSquarePrefab->GetComponent<BoxBase>();
    ASSERT_TRUE(tile && tile->icon && tile->icon->sprite);
    const float halfTile = tile->icon->sprite->boundsSize().x * GameSettings::DEFAULT_BOX_SIZE / 2.0f;
    const float halfView = 5.0f * 540.0f / 960.0f;
    for (int lane : {0, 3}) EXPECT_LE(std::fabs(laneX[lane]) + halfTile, halfView) << lane;
    ASSERT_TRUE(game->bottom1Transform);
    ASSERT_TRUE(game->topTransform);
    EXPECT_FLOAT_EQ(game->bottomLinePosition.y, -6.5f);
    EXPECT_FLOAT_EQ(game->topLinePosition.y, 5.5f);
    ASSERT_TRUE(game->tTapArea);
    EXPECT_FLOAT_EQ(game->tTapArea->position().y, -3.6f);
    EXPECT_TRUE(game->boxsContainer);
    EXPECT_TRUE(game->background);
    EXPECT_TRUE(game->musicController);

    // The play starts at the base speed plus the chart's speed offset (the tutorial's chart
    // scrolls a tenth faster).
    ASSERT_TRUE(game->musicController->levelData);
    EXPECT_GT(game->musicController->levelData->offsetSpeed, 0.0f);
    EXPECT_FLOAT_EQ(game->boxSpeed, 6.25f + game->musicController->levelData->offsetSpeed);
    EXPECT_FLOAT_EQ(game->distanceMoving, 10.0f);
    EXPECT_FLOAT_EQ(game->timeMoving, 10.0f / game->boxSpeed);
}

TEST_F(DemoScenesTest, TheGameSceneHoldsTheTapAndLongTileTemplatesHiddenUnderTheBoxContainer) {
    GameController* game = OpenTutorialGame();
    ASSERT_NE(game, nullptr);
    // The scene's own templates, found by name (the stage's own may replace them in play).
    const auto child = [game](const std::string& name) -> engine::GameObject* {
        for (engine::Transform* t : game->boxsContainer->transform()->children())
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    };
    const engine::Ref<engine::GameObject> sceneTile = child("BoxSquare");
    const engine::Ref<engine::GameObject> sceneLongTile = child("BoxSquareLong");
    struct Case {
        engine::GameObject* tile;
        const char* name;
        bool hasHoldLine;
    };
    for (const Case& c : {Case{sceneTile.get(), "BoxSquare", false},
                          Case{sceneLongTile.get(), "BoxSquareLong", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.tile, nullptr);
        EXPECT_EQ(c.tile->name(), c.name);
        EXPECT_FALSE(c.tile->activeSelf());
        EXPECT_EQ(c.tile->transform()->parent(), game->boxsContainer->transform());
        const BoxBase* box = c.tile->GetComponent<BoxBase>();
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->icon.get(), nullptr);
        EXPECT_EQ(box->iconSpriteList.size(), 4u);
        EXPECT_EQ(box->iconSpriteListOpponent.size(), 4u);
        EXPECT_EQ(box->lineObj.get() != nullptr, c.hasHoldLine);
        EXPECT_EQ(box->lineEnd.get() != nullptr, c.hasHoldLine);
    }
    // The tutorial's stage brings note templates of its own: once loaded, those serve.
    ASSERT_TRUE(FinishLoading(*game));
    ASSERT_TRUE(game->mapData);
    EXPECT_EQ(game->boxSquarePrefab.get(), game->mapData->shortNote.get());
    EXPECT_EQ(game->boxSquareLongPrefab.get(), game->mapData->longNote.get());
    EXPECT_TRUE(sceneTile) << "the scene's templates stay";
}

TEST_F(DemoScenesTest, TheGameSceneHasTheDefaultTapAreaWithEveryLaneTriggerItsKeysTheSplashAndTheHealthBar) {
    GameController* game = OpenTutorialGame();
    ASSERT_NE(game, nullptr);
    // The loading sequence runs over a few frames; it sets the health bar up at its end. The
    // tap area shows (and takes its keys) once the play has started.
    ASSERT_TRUE(FinishLoading(*game));
    for (int frame = 0; frame < 120 && !game->isGameStarted; ++frame) Frames(1);
    ASSERT_TRUE(game->isGameStarted);
    Frames(1);
    TapAreaController* area = game->tapAreaController.get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->transform(), game->tTapArea.get());
    ASSERT_TRUE(area->animator);
    for (const bool rising : {false, true})
        for (const char* name : {"Touch", "LongTouch", "EndLongTouch", "Miss"})
            for (int lane = 0; lane < 4; ++lane) {
                const std::string trigger = TapAreaController::TriggerName(name, lane, rising);
                EXPECT_TRUE(UIFormat::HasAnimatorParameter(trigger, area->animator.get())) << trigger;
            }
    ASSERT_EQ(area->sNotesLayer1.size(), 4u);
    const float laneX[4] = {-2.25f, -0.75f, 0.75f, 2.25f};
    const std::vector<engine::Vector2> points = area->LaneScreenPoints();
    ASSERT_EQ(points.size(), 4u);
    for (int lane = 0; lane < 4; ++lane) {
        ASSERT_TRUE(area->sNotesLayer1[lane]) << lane;
        EXPECT_NEAR(area->sNotesLayer1[lane]->transform()->position().x, laneX[lane], 1e-5) << lane;
        EXPECT_NEAR(area->sNotesLayer1[lane]->transform()->position().y, -3.6f, 1e-5) << lane;
        engine::Vector2 bound;
        ASSERT_TRUE(engine::Input::TryGetKeyBinding(TapAreaController::LANE_KEYS[lane], bound)) << lane;
        EXPECT_EQ(bound, points[lane]) << lane;
        ASSERT_TRUE(engine::Input::TryGetKeyBinding(TapAreaController::LANE_ARROW_KEYS[lane], bound)) << lane;
        EXPECT_EQ(bound, points[lane]) << lane;
    }
    // The splash template waits hidden under the controller, pooled by its id.
    engine::GameObject* splash = game->touchEffectPrefab.get();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_EQ(splash->transform()->parent(), game->transform());
    ASSERT_NE(splash->GetComponent<TouchEffect>(), nullptr);
    EXPECT_GT(splash->GetComponent<TouchEffect>()->time, 0.0f);
    // The health bar was set up for the play.
    ASSERT_TRUE(game->healthBar);
    EXPECT_FLOAT_EQ(game->healthBar->MAX_HEALTH, static_cast<float>(GameSettings::MAX_HEALTH));
    EXPECT_FLOAT_EQ(game->healthBar->currentHealth, GameSettings::MAX_HEALTH / 2.0f);
}

}  // namespace
