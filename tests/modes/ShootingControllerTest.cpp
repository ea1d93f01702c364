// The shooting controller on a hand-made play field: the reach of its two sight tests, the
// moment a shot is judged at, holds kept and released by the sight, a play without a gun, and
// the coin rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "modes/shooting/GunController.h"
#include "modes/shooting/RegisterShootingMode.h"
#include "modes/shooting/ShottingGameController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"
#include "support/PlayField.h"

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;

namespace {

using namespace testsupport::playfield;
constexpr double kFrame = 1.0 / 60.0;

// The shooting controller with a song clock the test sets and a load that only marks it done.
class TimedShooting : public ShottingGameController {
public:
    double clock = 0.0;
    double SongClock() const override { return clock; }
    engine::Routine LoadGameRoutine(std::shared_ptr<Song>) override {
        isGameLoaded = true;
        co_return;
    }
};

class ShootingControllerTest : public testsupport::PlayFieldTest<TimedShooting> {
protected:
    LevelController* level = nullptr;
    engine::Camera* camera = nullptr;
    GunController* gun = nullptr;
    float P = 0.0f;

    void SetUp() override {
        PlayFieldTest::SetUp();
        RegisterShootingTypes();
        level = GameObject::Create("level")->AddComponent<LevelController>();
        LevelController::ins = level;
        level->gameDifficultMode = Difficulty::normal;
        auto* cameraObject = GameObject::Create("camera");
        cameraObject->transform()->setPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        game->mainCamera = camera;
        game->topLinePosition = {0, kAnchorY, 0};
        game->bottomLinePosition = {0, -8.0f, 0};
        game->mapData = GameObject::Create("map")->AddComponent<MapData>();
        auto* bar = GameObject::Create("health")->AddComponent<HealthBar>();
        bar->MAX_HEALTH = 30;
        bar->currentHealth = 20;
        game->healthBar = bar;
        game->gameState = GameState::PLAYING;
        game->leadInTime = 100.0f;
        Frames(1);
        game->ChangeSpeed(kBase);
        P = game->GetPerfectAreaPosition(false).y;
        gun = MakeGun();
        game->gun = gun;
    }
    // A gun as the packaged ones are made: a sight on the perfect line and a barrel.
    GunController* MakeGun() {
        GameObject* root = GameObject::Create("gun");
        auto* g = root->AddComponent<GunController>();
        GameObject* sight = GameObject::Create("Sight");
        sight->transform()->SetParent(root->transform(), false);
        GameObject* barrel = GameObject::Create("Barrel");
        barrel->transform()->SetParent(root->transform(), false);
        g->gunSightTrans = sight->transform();
        g->gunTrans = barrel->transform();
        Frames(1);
        sight->transform()->setPosition({0, P, 0});
        return g;
    }
    float L() const { return game->GetNoteTimeOffset(); }
    BoxBase* Box(float start, int lane, float length = 0.0f) {
        BoxBaseData note;
        note.start_time = start;
        note.note_id = lane;
        note.mustHitSection = true;
        note.length = length;
        const float size = std::max(GameSettings::DEFAULT_BOX_SIZE, length * game->boxSpeed);
        BoxBase* box = game->SpawnBox(note, start, length, size, true, lane, false, true, "", 0);
        Place(box);
        return box;
    }
    void Place(BoxBase* box) {
        const double y = P + game->boxSpeed * (box->noteStartTime + L() - game->clock);
        box->transform()->setPosition({kLaneX[box->lane], static_cast<float>(y), 0.0f});
        box->boxPosition = box->transform()->position();
    }
    engine::Vector2 Screen(float x, float y) {
        const engine::Vector3 s = camera->WorldToScreenPoint({x, y, 0.0f});
        return {s.x, s.y};
    }
    // A touch of finger 0 at the screen point, stamped at that song time; the next frame delivers it.
    void Inject(TouchPhase phase, engine::Vector2 screen, double songTime) {
        const double frameClock = engine::Time::state().unscaledTime + kFrame;
        Input::InjectTouch({0, phase, screen, frameClock - (game->clock - songTime)});
    }
};

// ------------------------------------------------------------------ the two sight tests

struct ReachCase {
    const char* name;
    float speedRate;  // of the base speed
    float sizeY;      // the box's height
    float dx, dy;     // the sight's offset from the box
    bool exact, tolerant;
};

class SightReachTest : public ShootingControllerTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SightReachTest, TheSightReachesABoxWithinItsBounds) {
    const ReachCase& c = GetParam();
    game->boxSpeed = kBase * c.speedRate;
    auto* box = GameObject::Create("box")->AddComponent<BoxBase>();
    box->sizeY = c.sizeY;
    box->transform()->setPosition({1.0f, 0.5f, 0.0f});
    gun->gunSightTrans->setPosition({1.0f + c.dx, 0.5f + c.dy, 0.0f});
    EXPECT_EQ(game->IsBoxUnderSight(box), c.exact);
    EXPECT_EQ(game->IsBoxNearSight(box), c.tolerant);
}

INSTANTIATE_TEST_SUITE_P(
    Reach, SightReachTest,
    ::testing::Values(
        // Exact: 0.79 either side, 0.8 below, max(0.8, height) above.
        ReachCase{"ExactRightEdge", 1, 0, 0.79f, 0, true, true}, ReachCase{"ExactLeftEdge", 1, 0, -0.79f, 0, true, true},
        ReachCase{"PastTheSide", 1, 0, 0.81f, 0, false, true},
        ReachCase{"ExactBelow", 1, 0, 0, -0.79f, true, false}, ReachCase{"PastBelow", 1, 0, 0, -0.81f, false, false},
        ReachCase{"ExactAboveShort", 1, 0, 0, 0.79f, true, false},
        ReachCase{"PastAboveShort", 1, 0, 0, 0.81f, false, false},
        ReachCase{"AlongALongBox", 1, 3, 0, 2.99f, true, true}, ReachCase{"PastALongBox", 1, 3, 0, 3.01f, false, false},
        // Tolerant at the base speed: 0.3 more at the sides, 0.3 below and above a short box.
        ReachCase{"TolerantSideAtBase", 1, 0, 1.08f, 0, false, true},
        ReachCase{"PastTolerantSideAtBase", 1, 0, 1.10f, 0, false, false},
        ReachCase{"TolerantBelowAtBase", 1, 0, 0, -0.29f, true, true},
        ReachCase{"PastTolerantBelowAtBase", 1, 0, 0, -0.31f, true, false},
        // Twice the base speed: 0.6.
        ReachCase{"TolerantSideAtTwice", 2, 0, 1.38f, 0, false, true},
        ReachCase{"PastTolerantSideAtTwice", 2, 0, 1.40f, 0, false, false},
        // From 10/3 of the base speed on, capped at 1.
        ReachCase{"TolerantSideAtTenThirds", 10.0f / 3.0f, 0, 1.78f, 0, false, true},
        ReachCase{"TolerantSideAtFiveTimes", 5, 0, 1.78f, 0.99f, false, true},
        ReachCase{"PastTolerantSideAtFiveTimes", 5, 0, 1.80f, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShootingControllerTest, TheTolerantReachFollowsTheSpeedUpToOne) {
    const struct {
        float rate, reach;
    } cases[] = {{0, 0}, {1, 0.3f}, {2, 0.6f}, {10.0f / 3.0f, 1.0f}, {6, 1.0f}};
    for (const auto& c : cases) {
        game->boxSpeed = kBase * c.rate;
        EXPECT_NEAR(game->SightReach(), c.reach, 1e-5f) << "at " << c.rate << " times the base speed";
    }
}

// ------------------------------------------------------------------ the moment of a shot

struct MomentCase {
    const char* name;
    double downAt;    // the finger goes down, relative to the box's arrival
    double frameAt;   // the frame that handles it, relative to the arrival
    float dx;         // the sight's offset from the box's lane
    float distance;   // where the box is judged: the perfect line minus its y
};

class ShotMomentTest : public ShootingControllerTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(ShotMomentTest, AShotIsJudgedAtTheLaterOfTheTouchAndTheBoxComingWithinReach) {
    const MomentCase& c = GetParam();
    const float start = 2.0f;
    const double arrival = start + L();
    game->clock = arrival + c.frameAt;
    BoxBase* box = Box(start, 1);
    gun->PlaceSightAtWorldX(kLaneX[1] + c.dx);
    Inject(TouchPhase::Began, Screen(kLaneX[1] + c.dx, P), arrival + c.downAt);
    Frames(1, kFrame);
    ASSERT_TRUE(box->isTouched);
    EXPECT_NEAR(box->touchDistance, c.distance, 1e-3f);
    EXPECT_EQ(game->shots, 1);
    EXPECT_EQ(game->perfectCount + game->goodCount + game->coolCount + game->badCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ShotMomentTest,
    ::testing::Values(
        // The finger came down on the line's moment, the frame is later: judged on the line.
        MomentCase{"DownOnTheArrival", 0.0, 0.05, 0, 0.0f},
        // The finger was down before; the box came within the exact reach (0.8 above the line).
        MomentCase{"BoxCameUnderTheSight", -0.5, -0.05, 0, -0.8f},
        // The finger came down after the box was within reach: judged at the touch.
        MomentCase{"DownAfterTheBoxCame", -0.02, 0.03, 0, -0.125f},
        // Off the lane by 1 unit, only the tolerant test reaches it: 0.3 above the line.
        MomentCase{"BoxCameNearTheSight", -0.5, -0.01, 1.0f, -0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ holds

TEST_F(ShootingControllerTest, AHeldLongBoxStaysHeldUntilTheSightLeavesIt) {
    const float start = 2.0f;
    game->clock = start + L();
    BoxBase* box = Box(start, 0, 1.0f);
    ASSERT_TRUE(box->IsLongNote());
    gun->PlaceSightAtWorldX(kLaneX[0]);
    const engine::Vector2 down = Screen(kLaneX[0], P);
    Inject(TouchPhase::Began, down, game->clock);
    Frames(1, kFrame);
    ASSERT_TRUE(box->canTouchLong);
    EXPECT_TRUE(gun->IsLooping()) << "a held box shoots in a loop";
    // Still: held.
    for (int i = 0; i < 3; ++i) {
        game->clock += kFrame;
        Place(box);
        Frames(1, kFrame);
    }
    EXPECT_FALSE(box->isTouchEnded);
    // A drag of a quarter of the screen moves the sight 3 units (span 6, twice over): off the box.
    const float quarter = static_cast<float>(engine::Screen::width()) / 4.0f;
    Inject(TouchPhase::Moved, {down.x + quarter, down.y}, game->clock);
    Frames(1, kFrame);
    EXPECT_GT(gun->gunSightTrans->position().x, kLaneX[0] + 2.0f);
    EXPECT_TRUE(box->isTouchEnded);
    EXPECT_FALSE(gun->IsLooping());
}

TEST_F(ShootingControllerTest, LiftingTheFingerReleasesTheHeldBox) {
    const float start = 2.0f;
    game->clock = start + L();
    BoxBase* box = Box(start, 2, 1.0f);
    gun->PlaceSightAtWorldX(kLaneX[2]);
    const engine::Vector2 at = Screen(kLaneX[2], P);
    Inject(TouchPhase::Began, at, game->clock);
    Frames(1, kFrame);
    ASSERT_TRUE(box->canTouchLong);
    Inject(TouchPhase::Ended, at, game->clock);
    Frames(1, kFrame);
    EXPECT_TRUE(box->isTouchEnded);
}

TEST_F(ShootingControllerTest, TheOpponentsAndHiddenBoxesAreNeverShot) {
    const float start = 2.0f;
    game->clock = start + L();
    BoxBase* hidden = Box(start, 1);
    hidden->isShowNote = false;
    BoxBaseData note;
    note.start_time = start;
    note.note_id = 1;
    BoxBase* opponent = game->SpawnBox(note, start, 0, GameSettings::DEFAULT_BOX_SIZE, false, 1, false, true, "", 0);
    Place(opponent);
    gun->PlaceSightAtWorldX(kLaneX[1]);
    Inject(TouchPhase::Began, Screen(kLaneX[1], P), game->clock);
    Frames(1, kFrame);
    EXPECT_FALSE(hidden->isTouched);
    EXPECT_EQ(game->shots, 0);
}

// ------------------------------------------------------------------ the gun

TEST_F(ShootingControllerTest, WithoutAGunTemplateThePlayHasNoGunAndShootsNothing) {
    engine::Object::Destroy(gun->gameObject());
    game->gun = nullptr;
    Frames(1);
    PlayerProgressStore::currentGunId() = "no-such-gun";
    EXPECT_EQ(game->CreateGun(), nullptr);
    const float start = 2.0f;
    game->clock = start + L();
    BoxBase* box = Box(start, 1);
    Inject(TouchPhase::Began, Screen(kLaneX[1], P), game->clock);
    Frames(1, kFrame);
    EXPECT_FALSE(box->isTouched);
    EXPECT_EQ(game->shots, 0);
}

TEST_F(ShootingControllerTest, TheCurrentGunIsCreatedWithLimitsFromTheCamera) {
    camera->orthographicSize = 5.0f;
    PlayerProgressStore::currentGunId() = "gun-2";
    GunController* made = game->CreateGun();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gunID, "gun-2");
    EXPECT_FLOAT_EQ(made->sightMinX, -2.5f);
    EXPECT_FLOAT_EQ(made->sightMaxX, 2.5f);
    EXPECT_FLOAT_EQ(made->gunSightTrans->position().y, game->tapAreaPositionY);
}

// ------------------------------------------------------------------ coins

TEST_F(ShootingControllerTest, CoinsAreTheSongsBonusOrFiveOnAWinAndNoneOnALoss) {
    const struct {
        PlayOutcome outcome;
        int songBonus;
        int coins;
    } cases[] = {{PlayOutcome::WIN, -1, 5}, {PlayOutcome::WIN, 9, 9}, {PlayOutcome::LOSE, -1, 0}, {PlayOutcome::LOSE, 9, 0}};
    for (const auto& c : cases) {
        auto song = std::make_shared<Song>();
        song->id = "s";
        song->numCoinBonusNormal = c.songBonus;
        level->listSong = {song};
        level->currentSongId = 0;
        EXPECT_EQ(game->ComputeCoinBonus(c.outcome), c.coins)
            << (c.outcome == PlayOutcome::WIN ? "win" : "loss") << " with a song bonus of " << c.songBonus;
    }
}

}  // namespace
