// The landscape controller on a hand-made field with two tap areas side by side: only the
// player's own lanes press the line (0.79 from an anchor does, 0.8 does not), the other area
// never does and the notes of each side fall over their own area; the 16:9 camera fit with its
// limits; the end of a song straight to the result; the second area's lanes laid over its
// anchors, or a log line when it has no tap-area component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameMode.h"
#include "gameplay/notes/TapAreaController.h"
#include "modes/landscape/LandscapeGameController.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "support/PlayField.h"

namespace {

// Calls the landscape controller's methods directly on a field with two sets of lane anchors,
// without playing a song. PlayFieldTest supplies the first set, and the fixture copies it this far
// to the right as the second. The shared LevelController's isSelectTapArea1 decides which set
// belongs to the player, and both the press tests and the note positions follow it. The shift must
// keep the two sets further apart than the press reach, or a touch meant for one area could press
// a lane of the other.
constexpr float kSecondShift = 9.0f;

// Counts the wins in place of the real result flow, so a test can see that the end of a song
// reached WinGame and how many times.
class WinCountingLandscape : public LandscapeGameController {
public:
    int wins = 0;
    void WinGame() override { ++wins; }
};

class LandscapeGameControllerTest : public testsupport::PlayFieldTest<WinCountingLandscape> {
protected:
    LevelController* level = nullptr;
    void SetUp() override {
        PlayFieldTest::SetUp();
        engine::GameObject* levelObject = engine::GameObject::Create("LevelController");
        // The component is added while its object is inactive, so the object becomes active only
        // after level has been assigned.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        levelObject->SetActive(true);
        // The copies keep the order of the originals, so one index means the same lane in both
        // lists.
        for (const auto& anchor : game->defaulBoxPos) {
            engine::GameObject* second = engine::GameObject::Create("lane 2");
            engine::Vector3 p = anchor->position();
            p.x += kSecondShift;
            second->transform()->setPosition(p);
            game->defaultBoxPos2.emplace_back(second->transform());
        }
    }
    // The screen size and LevelController::ins are global and outlive the fixture. Left alone, the
    // last size of the camera test and a pointer to this test's level would carry over into the
    // next test.
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        LevelController::ins = nullptr;
        PlayFieldTest::TearDown();
    }
    float FirstX(int lane) const { return game->defaulBoxPos[static_cast<std::size_t>(lane)]->position().x; }
    float SecondX(int lane) const { return game->defaultBoxPos2[static_cast<std::size_t>(lane)]->position().x; }
};

TEST_F(LandscapeGameControllerTest, OnlyThePlayersOwnLanesPressTheLine) {
    struct Case {
        bool choseFirst;
        float dx;
        bool onSecond;
        // The expected lane, or -1 when the touch must press nothing.
        int lane;
    };
    const Case cases[] = {
        {true, 0.0f, false, 2},   {true, 0.79f, false, 2},  {true, -0.79f, false, 2}, {true, 0.8f, false, -1},
        {true, -0.8f, false, -1}, {true, 0.0f, true, -1},   {false, 0.0f, true, 1},   {false, 0.79f, true, 1},
        {false, 0.8f, true, -1},  {false, 0.0f, false, -1},
    };
    for (const Case& c : cases) {
        level->isSelectTapArea1 = c.choseFirst;
        // A miss has no lane of its own, so its touch is placed around lane 2. That lane has
        // neighbours on both sides, so a touch 0.8 away must stay out of their reach too.
        const int anchorLane = c.lane >= 0 ? c.lane : 2;
        const float x = (c.onSecond ? SecondX(anchorLane) : FirstX(anchorLane)) + c.dx;
        SCOPED_TRACE(std::string(c.choseFirst ? "area 1" : "area 2") + " chosen, touch " + std::to_string(c.dx) +
                     " from an anchor of area " + (c.onSecond ? "2" : "1"));
        EXPECT_EQ(game->GetLanePress(x, false), c.lane);
        EXPECT_EQ(game->IsPressLine(x, -2.7f), c.lane >= 0);
        EXPECT_FALSE(game->IsPressLine(x, 0.5f)) << "the upper half is never the tap zone";
    }
}

TEST_F(LandscapeGameControllerTest, EachSidesNotesFallOverItsOwnArea) {
    for (bool choseFirst : {true, false}) {
        level->isSelectTapArea1 = choseFirst;
        const auto& mine = game->GetDefaultBoxPos(false, false);
        const auto& theirs = game->GetDefaultBoxPos(true, true);
        // Addresses are compared, so the controller must hand out the very list it holds; a copy
        // with equal positions would fail.
        EXPECT_EQ(&mine, choseFirst ? &game->defaulBoxPos : &game->defaultBoxPos2);
        EXPECT_EQ(&theirs, choseFirst ? &game->defaultBoxPos2 : &game->defaulBoxPos);
        EXPECT_EQ(game->UsesFirstTapArea(false), choseFirst);
        EXPECT_EQ(game->UsesFirstTapArea(true), !choseFirst);
    }
    EXPECT_TRUE(game->UsesSecondBoxContainer());
    EXPECT_FLOAT_EQ(game->CalculateTapAreaPositionY(), -2.7f);
}

TEST_F(LandscapeGameControllerTest, TheCameraFitsSixteenByNineWithinItsLimits) {
    engine::Camera* camera = engine::GameObject::Create("main")->AddComponent<engine::Camera>();
    engine::Camera* stage = engine::GameObject::Create("stage")->AddComponent<engine::Camera>();
    game->mainCamera = camera;
    game->mapCamera = stage;
    struct Case {
        int width, height;
        float size, expected, stageExpected;
    };
    // The fitted size is size * (16/9) / aspect, and the main camera's is then held between 3.5
    // and 10. At 4000x500 the aspect is 8, so 5 becomes 1.11: the stage camera keeps that and the
    // main one gets 3.5. At 540x960 the result is 15.8, held at 10 for the main camera.
    const Case cases[] = {
        {1000, 500, 5.0f, 5.0f * 1.7777778f / 2.0f, 5.0f * 1.7777778f / 2.0f},  // 4.44
        {960, 540, 5.0f, 5.0f, 5.0f},
        {4000, 500, 5.0f, 3.5f, 5.0f * 1.7777778f / 8.0f},   // very wide: held at 3.5
        {540, 960, 5.0f, 10.0f, 5.0f * 1.7777778f / 0.5625f},  // narrow: held at 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        // SetupCameras overwrites these sizes, so each case sets them again. Otherwise the 4.44 of
        // the first case would feed the second, which expects 5.
        camera->orthographicSize = c.size;
        stage->orthographicSize = c.size;
        // No case produces 1.25 as a stage size, so recording the refitted size here would show.
        game->defaultMapCameraSize = 1.25f;
        game->SetupCameras();
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-3);
        EXPECT_NEAR(game->mainCameraSize, c.expected, 1e-3);
        EXPECT_NEAR(stage->orthographicSize, c.stageExpected, 1e-3) << "the stage camera is not held";
        EXPECT_FLOAT_EQ(game->defaultMapCameraSize, 1.25f) << "the refitted stage size is not recorded";
        EXPECT_FLOAT_EQ(game->tapAreaPositionY, -2.7f);
    }
}

TEST_F(LandscapeGameControllerTest, TheEndOfASongGoesStraightToTheResultInEveryMode) {
    engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // With no manager at all, the lack of an interstitial would prove nothing.
    ASSERT_TRUE(AdsManager::ins);
    int expected = 0;
    for (GameMode mode : {GameMode::FreePlayLandscape, GameMode::FreePlay, GameMode::StoryMode}) {
        level->gameMode = mode;
        // Cleared for each mode so that the call itself has to set it. No frame runs before the
        // checks, so the win must come within the call, and exactly once: the total goes 1, 2, 3.
        game->isAnimationDone = false;
        game->FinishAfterEndAnimations();
        EXPECT_EQ(game->wins, ++expected) << ToString(mode) << ": no interstitial first";
        EXPECT_TRUE(game->isAnimationDone);
    }
}

TEST_F(LandscapeGameControllerTest, TheSecondAreasLanesLieOverItsAnchorsOrItsMissingScriptIsLogged) {
    game->tapAreaPositionY = -2.7f;
    engine::GameObject* bare = engine::GameObject::Create("bare area");
    game->tTapArea2 = bare->transform();
    // Logging is on for both captures below, so that the missing line in the second one means it
    // was not written rather than suppressed.
    GameLog::SetEnabled(true);
    {
        // Each capture lives in its own block around one call, so the message from the bare area
        // cannot reach the second check.
        engine::LogCapture log;
        game->PlaceSecondAreaLanes();
        EXPECT_TRUE(log.Contains(LandscapeGameController::MISSING_TAP_AREA_SCRIPT));
    }
    // The area is moved to the tap line even when its lanes cannot be laid.
    EXPECT_FLOAT_EQ(bare->transform()->position().y, -2.7f);

    engine::GameObject* area = engine::GameObject::Create("area");
    // Starts well away from -2.7, so the final height proves that the area was moved.
    area->transform()->setPosition({0, 3.8f, 0});
    auto* controller = area->AddComponent<TapAreaController>();
    std::vector<engine::Transform*> layer1, layer2;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* sprite = engine::GameObject::Create("lane sprite");
        sprite->transform()->SetParent(area->transform(), false);
        // The sprites start 0.1 apart, unlike the anchors, so the lanes must really be laid out
        // again. The y of 0.25 shows whether anything but x was changed.
        sprite->transform()->setLocalPosition({static_cast<float>(i) * 0.1f, 0.25f, 0});
        auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
        (i < 4 ? controller->sNotesLayer1 : controller->sNotesLayer2).emplace_back(renderer);
        (i < 4 ? layer1 : layer2).push_back(sprite->transform());
    }
    game->tTapArea2 = area->transform();
    {
        engine::LogCapture log;
        game->PlaceSecondAreaLanes();
        EXPECT_FALSE(log.Contains(LandscapeGameController::MISSING_TAP_AREA_SCRIPT));
    }
    GameLog::SetEnabled(false);
    EXPECT_FLOAT_EQ(area->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(area->transform()->position().y, -2.7f);
    // Sprites 0 to 3 fill the first layer and 4 to 7 the second, so sprite 4 is lane 0 of layer 2
    // and must share its x with sprite 0.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(layer1[static_cast<std::size_t>(i)]->position().x, SecondX(i));
        EXPECT_FLOAT_EQ(layer2[static_cast<std::size_t>(i)]->position().x, SecondX(i));
        EXPECT_FLOAT_EQ(layer1[static_cast<std::size_t>(i)]->localPosition().y, 0.25f) << "y stays";
    }
}

}  // namespace
