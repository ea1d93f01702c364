// The game controller's loading sequence: the failed stage download, the camera fit and the
// distance a box travels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/UI.h"
#include "frame/CommonPopup.h"
#include "frame/GameSettings.h"
#include "frame/SceneLoading.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

using testsupport::DesignEvents;

// A controller that records its calls of the home and reset steps.
class RecordingGame : public GameController {
public:
    // Both overrides only count and never call the base versions, so the real steps do not run and
    // a test can check how often the controller asked for them.
    int homeCalls = 0;
    int resetStatsCalls = 0;
    void GoToHome() override { ++homeCalls; }
    void ResetPlayStats() override { ++resetStatsCalls; }
};

class GameLoadingTest : public testsupport::EngineTest {
protected:
    // Static pointers and settings outlive a single test, so they are cleared here before a test
    // creates its own controller.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        GameController::THIS = nullptr;
        LevelController::ins = nullptr;
    }
    // The camera test changes the screen size, so 540x960 is put back for whichever test runs
    // next.
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
    }

    // The position is set after parenting and is local, so it is relative to the parent. With a
    // null parent the object stays at the root, where local and world positions agree.
    static engine::Transform* Child(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->setLocalPosition(at);
        return go->transform();
    }

    // The component sits on the root and only the container is deactivated, so the popup starts
    // closed while its own object stays active.
    static CommonPopup* CreatePopup() {
        GameObject* root = GameObject::Create("CommonPopup");
        auto* popup = root->AddComponent<CommonPopup>();
        GameObject* container = GameObject::Create("Container");
        container->transform()->SetParent(root->transform(), false);
        popup->container = container;
        GameObject* message = GameObject::Create("Message");
        message->transform()->SetParent(container->transform(), false);
        popup->messageText = message->AddComponent<engine::Text>();
        container->SetActive(false);
        return popup;
    }
};

TEST_F(GameLoadingTest, AFailedStageWithoutTheScenesDialogGoesHomeAndReportsTheSong) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    // Without a popup the controller has to take its fallback path, which is what this test is
    // about.
    ASSERT_FALSE(CommonPopup::ins);
    Song song;
    song.id = "lost-7";
    engine::LogCapture log;
    game->OnSongDownloadFailed(song);
    Frames(1);
    EXPECT_EQ(game->homeCalls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map is not found from downloaded asset lost-7"));
    // Calling back() on an empty vector is undefined, so the test stops here if no event was
    // written.
    ASSERT_FALSE(DesignEvents(dataDir()).empty());
    EXPECT_EQ(DesignEvents(dataDir()).back(), "DownloadSongFail:lost-7");
    EXPECT_EQ(game->gameState, GameState::PREPARING);
}

TEST_F(GameLoadingTest, AFailedStageWithTheScenesDialogEndsTheOverlayAndShowsThePopup) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    CommonPopup* popup = CreatePopup();
    SceneLoading* overlay = SceneLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    overlay->StartLoading();
    Frames(1);
    // Proves that the overlay was showing. Otherwise the later check that it is hidden could pass
    // without the failure handler having ended anything.
    ASSERT_TRUE(overlay->bg->activeSelf());
    Song song;
    song.id = "lost-8";
    engine::LogCapture log;
    game->OnSongDownloadFailed(song);
    RunFor(1.0);
    EXPECT_EQ(game->homeCalls, 0);
    EXPECT_FALSE(overlay->bg->activeSelf());
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_NE(popup->messageText->text.find("sId: lost-8"), std::string::npos) << popup->messageText->text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map is not found from downloaded asset lost-8"));
    // Sent once, by the popup.
    EXPECT_EQ(DesignEvents(dataDir()), std::vector<std::string>{"DownloadSongFail:lost-8"});
    EXPECT_EQ(game->gameState, GameState::PREPARING);
}

TEST_F(GameLoadingTest, TheMainCameraKeepsTheDesignWidthWithinItsLimits) {
    // The expected size is 5 * 0.5625 / aspect, held between 3.5 and 10. At 720x960 that is 2.8125
    // / 0.75 = 3.75; at 240x960 it is 11.25, cut to 10; at 960x960 it is 2.8125, raised to 3.5.
    struct Case {
        int width, height;
        float expected;
    };
    // 9:16, 3:4, aspect 0.25 (clamped to 10) and aspect 1 (clamped to 3.5).
    for (const Case c : {Case{540, 960, 5.0f}, Case{720, 960, 3.75f}, Case{240, 960, 10.0f}, Case{960, 960, 3.5f}}) {
        engine::Screen::SetSize(c.width, c.height);
        auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
        auto* main = GameObject::Create("main")->AddComponent<engine::Camera>();
        auto* map = GameObject::Create("map")->AddComponent<engine::Camera>();
        // The two cameras start at different sizes, so mixing them up would show in the results.
        main->orthographicSize = 5.0f;
        map->orthographicSize = 4.0f;
        game->mainCamera = main;
        game->mapCamera = map;
        // The line's height scales with the limited main size: -6 becomes -4.5 at size 3.75 and
        // -12 at size 10.
        game->bottom1Transform = Child("bottom", nullptr, {0, -6, 0});
        // The cast comes before the division; in integers 540 / 960 would be 0.
        const float aspect = static_cast<float>(c.width) / c.height;

        game->SetupCameras();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(main->orthographicSize, c.expected);
        EXPECT_FLOAT_EQ(game->mainCameraSize, c.expected);
        // The stage camera is not limited.
        EXPECT_FLOAT_EQ(map->orthographicSize, 4.0f * 0.5625f / aspect);
        // The default is the fitted size, not the initial 4. At 240x960 that is 4 * 0.5625 / 0.25
        // = 9.
        EXPECT_FLOAT_EQ(game->defaultMapCameraSize, map->orthographicSize);
        // The lines follow the new size.
        EXPECT_FLOAT_EQ(game->bottom1Transform->localPosition().y, -6.0f * c.expected / 5.0f);
        // Each case has a fresh controller, so the count starts at zero and one setup must give
        // exactly one reset.
        EXPECT_EQ(game->resetStatsCalls, 1);
        engine::Object::Destroy(game->gameObject());
        engine::Object::Destroy(main->gameObject());
        engine::Object::Destroy(map->gameObject());
        Frames(1);
    }
}

TEST_F(GameLoadingTest, TheStageScaleIsTakenAsTheDefaultMapScale) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    game->mainCamera = GameObject::Create("main")->AddComponent<engine::Camera>();
    GameObject* stage = GameObject::Create("stage");
    // X and y differ so that the checks can tell which axis feeds the zoom scale: it is x, while
    // the default scale keeps its own y.
    stage->transform()->setLocalScale({1.25f, 1.5f, 1});
    game->mapData = stage->AddComponent<MapData>();
    game->SetupCameras();
    EXPECT_FLOAT_EQ(game->mapZoomScale, 1.25f);
    EXPECT_FLOAT_EQ(game->defaultMapScale.y, 1.5f);
}

TEST_F(GameLoadingTest, TheDistanceMovingRunsFromTheAnchorsLocalHeightToThePerfectArea) {
    auto* game = GameObject::Create("game")->AddComponent<RecordingGame>();
    // The anchors' parent is raised: the anchor's own (local) height is what counts.
    engine::Transform* anchors = Child("anchors", nullptr, {0, 1.0f, 0});
    // The local height 6.4 gives 6.4 - (-3.6) = 10. The world height, 7.4 under the raised parent,
    // would give 11.
    game->defaulBoxPos.emplace_back(Child("lane0", anchors, {-2.4f, 6.4f, 0}));
    game->tTapArea = Child("tap", nullptr, {0, -3.6f, 0});
    // This must come before the distance is computed, since it supplies the perfect area that the
    // anchor is measured against.
    game->UsePrimaryTapAreaAsPerfectArea();
    engine::LogCapture log;
    game->ComputeDistanceMoving();
    EXPECT_FLOAT_EQ(game->distanceMoving, 10.0f);
    EXPECT_TRUE(log.Contains("distanceMoving :: 10"));

    // A perfect area above the anchor gives the same positive distance.
    game->tTapArea->setLocalPosition({0, 8.4f, 0});
    // Now 6.4 - 8.4 = -2, and the result is its magnitude. The perfect area is not chosen again,
    // so the controller must read the tap transform's current position and not one stored earlier.
    game->ComputeDistanceMoving();
    EXPECT_FLOAT_EQ(game->distanceMoving, 2.0f);
}

}  // namespace
