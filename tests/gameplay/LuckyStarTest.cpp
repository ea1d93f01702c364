// The lucky stars on a play field: dropped by health losses, falling down the lanes and
// changing lane with the beats, taken by a tap at the line before it can count as a wrong tap,
// flying to the health bar's end; the bought star handed out when play resumes, standing at the
// bar's end until its sprite is tapped; and the packaged templates of both.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "frame/FrameTypes.h"
#include "frame/core/BoostState.h"
#include "frame/ui/ScreenParts.h"
#include "gameplay/OnTapSprite.h"
#include "gameplay/RegisterGameplay.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/assists/LuckyItemScene.h"
#include "gameplay/assists/LuckyStarBoostItem.h"
#include "gameplay/assists/LuckyStarItem.h"
#include "gameplay/assists/LuckyStarItemController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/SongTypes.h"
#include "support/EngineFixture.h"
#include "support/PlayField.h"

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector3;

namespace {

using namespace testsupport::playfield;
// The step handed to Frames() where a test has to know exactly how far a star moves in one frame.
constexpr double kFrame = 1.0 / 60.0;
// The bar's rectangle on the screen: 400 x 40 pixels, centred, its middle 60 pixels below the top.
constexpr float kBarWidth = 400.0f;
// SetUp() places the bar with it and BarEnd() computes from it, so the expected positions follow
// when it changes.
constexpr float kBarFromTop = 60.0f;

// A controller whose song clock the test sets.
class TimedGame : public GameController {
public:
    // Stands still unless a test sets it. Set it before BoxOnScreen(), which derives the note's
    // start time from it.
    double clock = 0.0;
    double SongClock() const override { return clock; }
    // Left empty so that a wrong tap costs health and counts as a miss without the stage needing
    // any touch effects.
    void PlayTouchAnimMiss(int, bool) override {}
    engine::Routine LoadGameRoutine(std::shared_ptr<Song>) override {
        isGameLoaded = true;
        co_return;
    }
};

// A game in play with a camera, a health bar at 20 of 30, and one star controller that grants each
// request as long as no limit is set. The fixtures below build on it and change single values, so
// a new default here reaches all of them.
class LuckyStarTest : public testsupport::PlayFieldTest<TimedGame> {
protected:
    HealthBar* bar = nullptr;
    engine::Camera* camera = nullptr;
    LuckyItemManager* manager = nullptr;
    LuckyStarItemController* stars = nullptr;

    void SetUp() override {
        PlayFieldTest::SetUp();
        // The packaged templates hold these types.
        RegisterFrameTypes();
        RegisterSongTypes();
        RegisterGameplayTypes();
        LevelController::ins = GameObject::Create("level")->AddComponent<LevelController>();
        LevelController::ins->gameDifficultMode = Difficulty::normal;
        auto* cameraObject = GameObject::Create("camera");
        cameraObject->transform()->setPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        game->mainCamera = camera;
        game->topLinePosition = {0, kAnchorY, 0};
        game->bottomLinePosition = {0, -8.0f, 0};
        game->mapData = GameObject::Create("map")->AddComponent<MapData>();

        GameObject* barObject = screenparts::CreateRect("bar", nullptr, {kBarWidth, 40.0f}, {0, 0});
        auto* rect = barObject->GetComponent<engine::RectTransform>();
        // Both anchors sit at the middle of the top edge, so the negative offset in the next call
        // moves the bar down from there.
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->setAnchoredPosition({0, -kBarFromTop});
        bar = barObject->AddComponent<HealthBar>();
        game->healthBar = bar;

        game->gameState = GameState::PLAYING;
        // Far longer than the few seconds a test runs.
        game->leadInTime = 100.0f;
        game->currentTimeMusic = 0.0f;
        // The speed and the health are set after this frame, so nothing the new components write
        // when they start can replace them.
        Frames(1);
        game->ChangeSpeed(kBase);
        bar->MAX_HEALTH = 30;
        bar->currentHealth = 20;

        manager = GameObject::Create("lucky items")->AddComponent<LuckyItemManager>();
        stars = GameObject::Create("lucky stars")->AddComponent<LuckyStarItemController>();
        stars->itemInfo.type = LuckyItemType::LuckyStar;
        stars->itemInfo.timeActivating = 5.0f;
        stars->itemInfo.scoreBoostRate = 0.5f;
        // The star's chance depends on the health. With the same 100 at each level, Drop() works
        // at any health a test sets.
        stars->probability_hp1 = stars->probability_hp2 = stars->probability_hp3 = 100;
        auto* original = GameObject::Create("star")->AddComponent<LuckyStarItem>();
        // Two ticks to a lane change: one tick alone must do nothing, the second one moves the
        // star.
        original->numBpmChangeLane = 2;
        // The template itself must neither fall nor take a tap; only its copies do.
        original->gameObject()->SetActive(false);
        stars->itemInfo.itemPrefab = original;
        manager->luckyItemsController.emplace_back(stars);
        // Fixed draws: the lanes the stars take are the same in every run.
        stars->random.seed(3);
    }
    void TearDown() override {
        // The time scale is global, and the test of the standing game leaves it at 0. It goes back
        // to 1 here even when a test stops at a failed assertion.
        engine::Time::setTimeScale(1.0f);
        PlayFieldTest::TearDown();
    }

    // A star put out and started (one frame: it registers and takes its speed).
    LuckyStarItem* Drop() {
        // Returns the last entry of the list. That is the star just put out when a new copy was
        // made, or when the list holds a single star that was reused. With several ended stars in
        // the list it could be a different one. Null means that no star has been made.
        manager->GenerateLuckyItem(LuckyItemType::LuckyStar);
        if (stars->items.empty()) return nullptr;
        auto* star = dynamic_cast<LuckyStarItem*>(stars->items.back().get());
        Frames(1, kFrame);
        return star;
    }
    // Places a started star on a lane at a height (the frame's place), straight down.
    static void Put(LuckyStarItem* star, int lane, float y) {
        star->lane = lane;
        star->targetX = kLaneX[lane];
        star->velocity.x = 0.0f;
        star->transform()->setPosition({kLaneX[lane], y, 0.0f});
    }
    // The bar's right end in the world as the camera sees it at depth 110.
    Vector3 BarEnd() const {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        return camera->ScreenToWorldPoint({w / 2 + kBarWidth / 2, h - kBarFromTop, 110.0f});
    }
    // A player box on lane 3, on screen but far from the line: a tap that reaches no box while
    // it is there is a wrong tap.
    void BoxOnScreen() {
        // At y 2 at the song clock: 5.6 units above the line.
        const float start = static_cast<float>(game->clock) - game->GetNoteTimeOffset() + 5.6f / game->boxSpeed;
        BoxBaseData note;
        note.note_id = 3;
        note.mustHitSection = true;
        note.start_time = start;
        BoxBase* box = game->SpawnBox(note, start, 0.0f, 1.6f, true, 3, false, true, "", 0);
        // The box keeps its place in `boxPosition` as well as in the transform, so both are
        // brought to the same point.
        box->transform()->setPosition({kLaneX[3], 2.0f, 0.0f});
        box->boxPosition = box->transform()->position();
    }
    // Turns a point of the play field (z 0) into the pixels a touch is reported in. Going through
    // the camera keeps the taps right for any screen size.
    engine::Vector2 Screen(float x, float y) const {
        const Vector3 s = camera->WorldToScreenPoint({x, y, 0.0f});
        return {s.x, s.y};
    }
    // A tap at the line on a lane, `age` seconds before the frame that handles it.
    void TapLine(int lane, double age = 0.0) {
        // The time the next frame will show. With the clock at 10.0 the frame runs at 10.0167, and
        // an age of 0.2 stamps the touch 9.8167.
        const double frameClock = engine::Time::state().unscaledTime + kFrame;
        Input::InjectTouch({0, TouchPhase::Began, Screen(kLaneX[lane], kTapY), frameClock - age});
        Frames(1, kFrame);
        // The finger is lifted in a frame of its own, so the next tap with the same finger id
        // begins anew. A call therefore takes two frames, and a star goes on moving during both.
        Input::InjectTouch({0, TouchPhase::Ended, Screen(kLaneX[lane], kTapY), engine::Time::state().unscaledTime + kFrame});
        Frames(1, kFrame);
    }
};

// ------------------------------------------------------------------ the chance of a star

struct HealthChanceCase {
    const char* name;
    float health;  // of 30
    int expected;
};

class StarChanceTest : public LuckyStarTest, public ::testing::WithParamInterface<HealthChanceCase> {};

TEST_P(StarChanceTest, TheChanceGrowsAsTheHealthFallsPastTheThresholds) {
    // The thresholds are percentages of the full health, not health points. The three chances
    // differ, so the answer shows which level was chosen.
    stars->percentHp1 = 60;
    stars->percentHp2 = 30;
    stars->probability_hp1 = 2;
    stars->probability_hp2 = 5;
    stars->probability_hp3 = 10;
    bar->currentHealth = GetParam().health;
    EXPECT_EQ(stars->GetProbability(), GetParam().expected);
}

// A threshold belongs to the lower level. 18.3 of 30 is 61 percent and keeps the first chance,
// while 18 is exactly 60 percent and takes the second. In the same way 9.3 is 31 percent and 9 is
// exactly 30.
INSTANTIATE_TEST_SUITE_P(Health, StarChanceTest,
                         ::testing::Values(HealthChanceCase{"Full", 30.0f, 2}, HealthChanceCase{"JustAbove60", 18.3f, 2},
                                           HealthChanceCase{"Exactly60", 18.0f, 5},
                                           HealthChanceCase{"JustAbove30", 9.3f, 5},
                                           HealthChanceCase{"Exactly30", 9.0f, 10}, HealthChanceCase{"Empty", 0.0f, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case answers with a chance of 0. The second one also keeps the percentage from being a
// division by a full health of 0.
TEST_F(LuckyStarTest, WithoutAHealthBarNoStarComes) {
    game->healthBar = nullptr;
    EXPECT_EQ(stars->GetProbability(), 0);
    game->healthBar = bar;
    bar->MAX_HEALTH = 0;
    EXPECT_EQ(stars->GetProbability(), 0) << "a bar of no full health counts as none";
}

// ------------------------------------------------------------------ health losses drop stars

TEST_F(LuckyStarTest, OnlyARealLossDropsAStar) {
    game->DecreaseHP(0.0f, 0);
    // A negative loss is a gain: the health goes from 20 to 22, which the last check of this test
    // counts on.
    game->DecreaseHP(-2.0f, 0);
    EXPECT_TRUE(stars->items.empty()) << "no loss, no star";
    // The spared loss is tried with a chance of 100, so the undying time, here 3 seconds ahead,
    // has to be what keeps the star away.
    game->unDyingEndTime = game->GetCurrentTimePlay() + 3.0f;
    game->DecreaseHP(2.0f, 0);
    EXPECT_TRUE(stars->items.empty()) << "a loss the undying time spares drops none";
    game->unDyingEndTime = 0.0f;
    game->DecreaseHP(2.0f, 0);
    ASSERT_EQ(stars->items.size(), 1u);
    EXPECT_TRUE(stars->items[0]->isStarted);
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f) << "raised by 2, then lowered by 2 once";
}

TEST_F(LuckyStarTest, AfterOneStarOfAtMostOneNoneFollowsEvenWhenItHasFallenOut) {
    stars->itemInfo.numberItemMax = 1;
    LuckyStarItem* star = Drop();
    ASSERT_NE(star, nullptr);
    // The fall from 10 to -10 at 12.5 units a second takes 1.6 s, so after 2 s the star is gone.
    RunFor(2.0);
    EXPECT_FALSE(star->isStarted) << "it fell out below the screen";
    // The chance is still 100 and the fallen star would be free for reuse. The limit of one is
    // what leaves the misses without a star.
    for (int i = 0; i < 4; ++i) game->MissNote(0, 1, "");
    EXPECT_EQ(stars->generatedCount, 1);
    EXPECT_FALSE(star->isStarted);
    EXPECT_FALSE(star->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ the fall

TEST_F(LuckyStarTest, AStarFallsAtTwiceTheBoxSpeedItFoundAndEndsBelowTheScreen) {
    // The speed is raised before the star is dropped, because the star reads it once when it
    // starts. Twice 6.25 x 1.5 makes the 18.75 units a second it keeps.
    game->ChangeSpeed(kBase * 1.5f);
    LuckyStarItem* star = Drop();
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->velocity.y, -2.0f * kBase * 1.5f);
    EXPECT_FLOAT_EQ(star->transform()->position().x, kLaneX[star->lane]) << "on its lane's spawn anchor";
    // Drop() has already run one frame, so the star is at 10 - 18.75 / 60 = 9.6875 and no longer
    // at its starting height.
    EXPECT_NEAR(star->transform()->position().y, 10.0f + star->velocity.y * kFrame, 1e-4);
    bool ticks = false;
    // The star enters itself in the music controller's list when it starts. Without that entry no
    // beat would reach it and it would stay on its lane.
    for (const auto& listener : music->listTick) ticks = ticks || listener.get() == star->gameObject();
    EXPECT_TRUE(ticks) << "it ticks with the music controller";
    game->ChangeSpeed(kBase);
    EXPECT_FLOAT_EQ(star->velocity.y, -2.0f * kBase * 1.5f) << "later speed changes do not reach it";
    // From 10 to -10 at 18.75 units a second: about 1.07 s.
    RunFor(1.0);
    // From 9.6875 one second takes it to about -9.06, still above -10. Another 0.1 s takes it to
    // about -10.94, past the end.
    EXPECT_TRUE(star->isStarted);
    RunFor(0.1);
    EXPECT_FALSE(star->isStarted);
    EXPECT_FALSE(star->gameObject()->activeSelf());
}

// `to` holds the lanes the star may go to from `from`. `sideways` tells whether it also moves
// there or only changes its lane number.
struct LaneCase {
    const char* name;
    GameMode mode;
    int from;
    std::set<int> to;
    bool sideways;
};

class LaneChangeTest : public LuckyStarTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneChangeTest, EveryFewBeatsTheStarChangesLane) {
    const LaneCase& c = GetParam();
    std::set<int> seen;
    // An inner lane has two ways to go, and twelve rounds are enough for both to come up. The seed
    // set in SetUp() makes the draws the same in each run.
    for (int round = 0; round < 12; ++round) {
        LuckyStarItem* star = Drop();
        ASSERT_NE(star, nullptr);
        // Set on the copy that is out, not on the template, and before the ticks that read it.
        star->gameMode = c.mode;
        // High enough for the whole round: 0.6 s at 12.5 units a second are 7.5 units, so the star
        // does not fall out before the checks.
        Put(star, c.from, 8.0f);
        // One call is one beat, and 120 is the tempo passed along. The first beat only raises
        // `beatCount`; the second reaches 2, changes the lane and sets the count back to 0.
        music->TickAll(120);
        EXPECT_EQ(star->lane, c.from) << "one beat of two";
        music->TickAll(120);
        EXPECT_EQ(star->beatCount, 0);
        ASSERT_TRUE(c.to.count(star->lane)) << "to lane " << star->lane;
        seen.insert(star->lane);
        if (!c.sideways) {
            EXPECT_FLOAT_EQ(star->velocity.x, 0.0f);
            // Six frames are 0.1 s. A star sliding at 3 units a second would be 0.3 units off its
            // old place by then.
            Frames(6, kFrame);
            EXPECT_FLOAT_EQ(star->transform()->position().x, kLaneX[c.from]) << "the number changes, not the place";
        } else {
            // The sign follows the lane numbers, as higher lanes lie further to the right.
            const float direction = star->lane > c.from ? 1.0f : -1.0f;
            EXPECT_FLOAT_EQ(star->velocity.x, 3.0f * direction);
            EXPECT_FLOAT_EQ(star->targetX, kLaneX[star->lane]);
            // 1.6 units at 3 a second: there in about 0.53 s, and it stops there.
            RunFor(0.6);
            EXPECT_FLOAT_EQ(star->velocity.x, 0.0f);
            // The star may stop up to a step away from the lane's middle, and a step is 3 / 60 =
            // 0.05 units.
            EXPECT_NEAR(star->transform()->position().x, kLaneX[star->lane], 0.06f);
        }
        // Ending the star frees it for reuse, so the next round gets the same object again. The
        // first tick then also shows that no beat was left over from the round before.
        star->End();
    }
    EXPECT_EQ(seen, c.to) << "every lane it may go to comes up";
}

// An edge lane has one neighbour, an inner lane two. In the landscape modes the lanes form the
// pairs 0 and 1, 2 and 3, and a star stays within its pair.
INSTANTIATE_TEST_SUITE_P(
    Lanes, LaneChangeTest,
    ::testing::Values(LaneCase{"LeftEdgeInwards", GameMode::FreePlay, 0, {1}, true},
                      LaneCase{"RightEdgeInwards", GameMode::FreePlay, 3, {2}, true},
                      LaneCase{"InnerEitherWay", GameMode::FreePlay, 1, {0, 2}, true},
                      LaneCase{"LandscapePairsSwap", GameMode::FreePlayLandscape, 2, {3}, false},
                      LaneCase{"RisingLandscapePairsSwap", GameMode::FreePlayNoteUpLandscape, 1, {0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ the tap

struct StarTapCase {
    const char* name;
    bool star;
    float health;
    int misses;
};

class StarTapTest : public LuckyStarTest, public ::testing::WithParamInterface<StarTapCase> {};

TEST_P(StarTapTest, AStarAtTheLineTakesATapThatWouldBeAWrongTap) {
    const StarTapCase& c = GetParam();
    game->damageReceivedWhenPressWrongNote = 2.0f;
    // The clock comes first, as BoxOnScreen() reads it. The box is needed in both cases: with
    // nothing on screen the tap would not count as wrong, and the two could not be told apart.
    game->clock = 1.0;
    BoxOnScreen();
    LuckyStarItem* star = nullptr;
    if (c.star) {
        star = Drop();
        ASSERT_NE(star, nullptr);
        // One unit above the line and falling about 0.21 units in the frame that handles the tap,
        // so well within reach. The tap is on lane 1, away from the box on lane 3.
        Put(star, 1, kTapY + 1.0f);
    }
    TapLine(1);
    EXPECT_FLOAT_EQ(bar->currentHealth, c.health);
    EXPECT_EQ(game->missCount, c.misses);
    if (star) {
        EXPECT_TRUE(star->isActivated);
        EXPECT_FALSE(star->isStarted) << "it stopped falling";
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, StarTapTest,
                         ::testing::Values(StarTapCase{"NoStarWrongTap", false, 18.0f, 1},
                                           StarTapCase{"StarTakesIt", true, 20.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyStarTest, ATappedStarFliesToTheBarsEndInHalfASecondAndPulsesThere) {
    LuckyStarItem* star = Drop();
    ASSERT_NE(star, nullptr);
    Put(star, 2, kTapY);
    TapLine(2);
    ASSERT_TRUE(star->isActivated);
    const Vector3 end = BarEnd();
    // Half a unit to the right of the bar's end. The depth is 110 itself, not the z that BarEnd()
    // returns.
    const Vector3 target{end.x + 0.5f, end.y, 110.0f};
    // Halfway through the flight. The check asks only for a clear rise, so it does not tie the
    // test to one curve of motion.
    RunFor(0.25);
    EXPECT_GT(star->transform()->position().y, kTapY + 0.5f) << "on its way";
    RunFor(0.25);
    const Vector3 p = star->transform()->position();
    EXPECT_NEAR(p.x, target.x, 1e-3);
    EXPECT_NEAR(p.y, target.y, 1e-3);
    EXPECT_NEAR(p.z, target.z, 1e-3);
    // Half its size, then it pulses: 0.7 after 0.2 s, 0.5 again after 0.4 s, and on (a frame
    // moves the scale by 1/60).
    constexpr float kTwoFrames = 0.035f;
    // The scale moves 0.2 in 0.2 s, or about 0.017 a frame, and two frames make 0.033. That covers
    // the frames TapLine() has used up before the runs are counted.
    EXPECT_NEAR(star->transform()->localScale().x, 0.5f, kTwoFrames);
    RunFor(0.2);
    EXPECT_NEAR(star->transform()->localScale().x, 0.7f, kTwoFrames);
    RunFor(0.2);
    EXPECT_NEAR(star->transform()->localScale().x, 0.5f, kTwoFrames);
    RunFor(0.2);
    EXPECT_NEAR(star->transform()->localScale().x, 0.7f, kTwoFrames);
    EXPECT_NEAR(star->transform()->position().x, target.x, 1e-3) << "it stays by the bar";
}

TEST_F(LuckyStarTest, InAChallengeTheStarStopsLowerByTheBar) {
    LuckyStarItem* star = Drop();
    ASSERT_NE(star, nullptr);
    // The mode has to be set before OnActivate(), which starts the flight. The star is activated
    // directly, so this test needs no tap in reach.
    star->gameMode = GameMode::Challenge;
    star->OnActivate();
    // The flight takes 0.5 s; the rest makes sure that its last step has been made.
    RunFor(0.55);
    EXPECT_NEAR(star->transform()->position().y, BarEnd().y - 0.8f, 1e-3);
    EXPECT_NEAR(star->transform()->position().x, BarEnd().x + 0.5f, 1e-3);
}

// The height is the same as in the usual layout, but the star stops 1.5 units past the bar's end
// instead of 0.5.
TEST_F(LuckyStarTest, InTheLandscapeLayoutsTheStarStopsFurtherRight) {
    LuckyStarItem* star = Drop();
    ASSERT_NE(star, nullptr);
    star->gameMode = GameMode::FreePlayLandscape;
    star->OnActivate();
    RunFor(0.55);
    EXPECT_NEAR(star->transform()->position().x, BarEnd().x + 1.5f, 1e-3);
    EXPECT_NEAR(star->transform()->position().y, BarEnd().y, 1e-3);
}

TEST_F(LuckyStarTest, WhileAStarAndAnotherItemAreActiveAGainOfThreeAddsSix) {
    LuckyStarItem* star = Drop();
    ASSERT_NE(star, nullptr);
    Put(star, 0, kTapY - 0.5f);
    TapLine(0);
    ASSERT_TRUE(star->isActivated);
    // The first star no longer falls but is still active, so it is not free for reuse and the
    // request has to make a second copy.
    LuckyStarItem* second = Drop();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, star) << "the active star is not put out again";
    second->OnActivate();
    game->updateScore(10);
    game->AddScore(3);
    // Two active rates of 0.5 make a multiplier of 2, so the gain of 3 counts as 6. The 10 given
    // before it goes in unchanged: 10 + 6 = 16.
    EXPECT_EQ(game->score, 16);
}

// A tap is tested where the star was at the touch's moment, not where the frame finds it.
struct TouchMomentCase {
    const char* name;
    float yAtFrame;  // above the line, at the frame that handles the touch
    bool taken;
};

class StarTouchMomentTest : public LuckyStarTest, public ::testing::WithParamInterface<TouchMomentCase> {};

TEST_P(StarTouchMomentTest, TheTapTestReadsTheStarsPlaceAtTheTouch) {
    const TouchMomentCase& c = GetParam();
    game->damageReceivedWhenPressWrongNote = 2.0f;
    game->clock = 1.0;
    BoxOnScreen();
    LuckyStarItem* star = Drop();
    ASSERT_NE(star, nullptr);
    // 0.2 s before the handling frame the star was 2.5 units higher (12.5 units a second); the
    // frame that handles the touch moves it one frame further down.
    const float fall = -star->velocity.y;
    const double age = 0.2;
    // Set one frame's fall too high, 12.5 / 60 = 0.208 units, which the handling frame takes away
    // again. The star is then exactly at `yAtFrame` when the touch is tested.
    Put(star, 1, kTapY + c.yAtFrame + fall * static_cast<float>(kFrame));
    TapLine(1, age);
    EXPECT_EQ(star->isActivated, c.taken);
    // A tap the star does not take goes on as a wrong tap and costs 2 health, so the bar confirms
    // the result from the other side.
    EXPECT_FLOAT_EQ(bar->currentHealth, c.taken ? 20.0f : 18.0f);
}

// With a reach of 2 units the two cases give opposite answers for the two moments, so a test that
// read the star's place at the frame would fail both.
INSTANTIATE_TEST_SUITE_P(Moments, StarTouchMomentTest,
                         ::testing::Values(
                             // Now 2.2 below the line (out of reach), then 0.3 above it.
                             TouchMomentCase{"PassedSinceButInReachThen", -2.2f, true},
                             // Now 0.5 above the line (in reach), then 3.0 above it.
                             TouchMomentCase{"InReachNowButNotThen", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyStarTest, TheStarsEffectLastsItsRealSecondsThroughAStandingGame) {
    LuckyStarItem* star = Drop();
    ASSERT_NE(star, nullptr);
    Put(star, 1, kTapY);
    TapLine(1);
    ASSERT_TRUE(star->isActivated);
    // The game is paused and its time stands still as well, so neither way of stopping the play
    // may stretch the effect.
    game->PauseGame();
    engine::Time::setTimeScale(0.0f);
    RunFor(4.5);
    EXPECT_TRUE(star->IsActivating());
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.5f);
    // 4.5 + 0.6 = 5.1 s, just past the 5 seconds the star is given.
    RunFor(0.6);
    EXPECT_FALSE(star->IsActivating()) << "5 s of real time, the pause included";
    EXPECT_FALSE(star->gameObject()->activeSelf()) << "it hides when its time is over";
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.0f);
}

// ------------------------------------------------------------------ the bought star

class LuckyStarBoostTest : public LuckyStarTest {
protected:
    LuckyItemController* boosts = nullptr;
    LuckyStarBoostItem* original = nullptr;

    void SetUp() override {
        LuckyStarTest::SetUp();
        boosts = GameObject::Create("bought stars")->AddComponent<LuckyItemController>();
        boosts->itemInfo.type = LuckyItemType::LuckyStarItemBoost;
        boosts->itemInfo.probabilityActive = 100;
        // One star for a purchase, and it always comes. With this limit the first entry is the
        // only one, which Item() relies on.
        boosts->itemInfo.numberItemMax = 1;
        boosts->itemInfo.timeActivating = 5.0f;
        boosts->itemInfo.scoreBoostRate = 0.5f;
        const auto prefab = engine::Resources::TryLoad<engine::Prefab>("Prefabs/LuckyStarBoost");
        ASSERT_TRUE(prefab);
        GameObject* made = engine::Instantiate(*prefab);
        ASSERT_NE(made, nullptr);
        // Hidden before it becomes the template, so that it neither shows nor takes taps next to
        // its copy.
        made->SetActive(false);
        original = made->GetComponent<LuckyStarBoostItem>();
        ASSERT_NE(original, nullptr);
        boosts->itemInfo.itemPrefab = original;
        manager->luckyItemsController.emplace_back(boosts);
    }
    LuckyStarBoostItem* Item() const {
        return boosts->items.empty() ? nullptr : dynamic_cast<LuckyStarBoostItem*>(boosts->items[0].get());
    }
    // An unset reference counts as not shown. The check looks at the whole hierarchy, so an icon
    // under a hidden parent is not shown either.
    static bool Shown(const engine::Ref<engine::SpriteRenderer>& r) { return r && r->gameObject()->activeInHierarchy(); }
};

TEST_F(LuckyStarBoostTest, TheBoughtStarIsHandedOutOnceWhenPlayResumes) {
    // This flag is all that links the purchase to the play. ResumeMapMedia() reads it, asks the
    // manager for the star and clears it.
    BoostState::SetActive(BoostType::LuckyStar, true);
    game->ResumeMapMedia();
    EXPECT_FALSE(BoostState::IsActive(BoostType::LuckyStar)) << "handed out, no longer pending";
    ASSERT_NE(Item(), nullptr);
    EXPECT_TRUE(Item()->isStarted);
    // Resuming happens after each pause. The flag is down by now, so a second resume must not
    // bring another star.
    game->ResumeMapMedia();
    EXPECT_EQ(boosts->items.size(), 1u);
    EXPECT_EQ(boosts->generatedCount, 1);
    EXPECT_TRUE(stars->items.empty()) << "no falling star comes with it";
}

TEST_F(LuckyStarBoostTest, WithoutAManagerTheBoughtStarStaysPending) {
    // The controller sits on an object of its own and outlives the manager, so its list can still
    // be read below.
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    BoostState::SetActive(BoostType::LuckyStar, true);
    game->ResumeMapMedia();
    // The flag is cleared only when the star could be handed out. Otherwise the purchase would be
    // lost without a star.
    EXPECT_TRUE(BoostState::IsActive(BoostType::LuckyStar));
    EXPECT_TRUE(boosts->items.empty());
}

TEST_F(LuckyStarBoostTest, ItStandsAtTheBarsEndBlinkingWithAHandThatPointsTenTimes) {
    manager->GenerateLuckyItem(LuckyItemType::LuckyStarItemBoost);
    LuckyStarBoostItem* item = Item();
    ASSERT_NE(item, nullptr);
    const Vector3 end = BarEnd();
    // Checked before a frame has run: the bought star is put in its place at once and does not fly
    // there. Unlike the falling star, it keeps the z that BarEnd() gives.
    EXPECT_NEAR(item->transform()->position().x, end.x + 0.5f, 1e-4);
    EXPECT_NEAR(item->transform()->position().y, end.y, 1e-4);
    EXPECT_NEAR(item->transform()->position().z, end.z, 1e-4);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 0.5f);
    // The state of waiting: dark icon and hand shown, lit icon hidden, sprite open to taps.
    EXPECT_FALSE(Shown(item->iconOn));
    EXPECT_TRUE(Shown(item->iconOff));
    EXPECT_TRUE(Shown(item->iconHand));
    ASSERT_TRUE(item->onTapSprite);
    EXPECT_TRUE(item->onTapSprite->enabled());
    // The dark icon fades from 1 to 0.5 in one second and back in the next. The extra 0.02 s keeps
    // the check just past the turning point.
    RunFor(1.02);
    EXPECT_NEAR(item->iconOff->color.a, 0.5f, 0.03f);
    RunFor(1.0);
    EXPECT_NEAR(item->iconOff->color.a, 1.0f, 0.03f);
    // Ten times down to -0.5 and -0.8 in 0.3 s each: 6 s, then the hand goes.
    RunFor(3.9);
    // 1.02 + 1.0 + 3.9 = 5.92 s is just short of the hand's 6 seconds, and the next 0.2 s pass
    // them.
    EXPECT_TRUE(Shown(item->iconHand));
    RunFor(0.2);
    EXPECT_FALSE(Shown(item->iconHand));
    EXPECT_TRUE(item->isStarted) << "still waiting for its tap";
}

TEST_F(LuckyStarBoostTest, InTheTarnwickFreePlayItStandsLower) {
    // Set on the template before the request. The copy takes the mode over and reads it when it is
    // put in place.
    original->gameMode = GameMode::TarnwickFreePlay;
    manager->GenerateLuckyItem(LuckyItemType::LuckyStarItemBoost);
    ASSERT_NE(Item(), nullptr);
    EXPECT_NEAR(Item()->transform()->position().y, BarEnd().y - 0.8f, 1e-4);
}

TEST_F(LuckyStarBoostTest, ATapOnItsSpriteLightsItUntilItsTimeIsOver) {
    manager->GenerateLuckyItem(LuckyItemType::LuckyStarItemBoost);
    LuckyStarBoostItem* item = Item();
    ASSERT_NE(item, nullptr);
    // One frame for the new copy to start before a touch reaches it.
    Frames(1, kFrame);
    const Vector3 at = camera->WorldToScreenPoint(item->transform()->position());
    const double now = engine::Time::state().unscaledTime + kFrame;
    // The tap goes to the item's own place on the screen, so it is the sprite that has to catch
    // it, not the test at the line that the falling stars use.
    Input::InjectTouch({0, TouchPhase::Began, {at.x, at.y}, now});
    Frames(1, kFrame);
    EXPECT_TRUE(item->isActivated) << "the template binds its sprite's tap to the item";
    EXPECT_TRUE(Shown(item->iconOn));
    EXPECT_FALSE(Shown(item->iconOff));
    EXPECT_FALSE(Shown(item->iconHand));
    // With its tap handler off, a further tap on the lit star does nothing.
    EXPECT_FALSE(item->onTapSprite->enabled());
    EXPECT_FALSE(item->isStarted);
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.5f);
    Input::InjectTouch({0, TouchPhase::Ended, {at.x, at.y}, engine::Time::state().unscaledTime + kFrame});
    RunFor(0.2);
    EXPECT_NEAR(item->transform()->localScale().x, 0.7f, 0.03f) << "it pulses";
    // Together with the 0.2 s before it this passes the 5 seconds of the effect, after which the
    // star hides itself.
    RunFor(5.0);
    EXPECT_FALSE(item->IsActivating());
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f) << "a tap at the top of the screen costs nothing";
}

// ------------------------------------------------------------------ the game scene's items

TEST_F(LuckyStarTest, TheSceneItemsAreAStarControllerAndABoughtStarControllerWithTheirTemplates) {
    // The fixture's manager has to go first, so that `ins` can only be the one CreateLuckyItems()
    // makes.
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    LuckyItemManager* made = CreateLuckyItems(GameMode::FreePlayLandscape);
    ASSERT_EQ(LuckyItemManager::ins.get(), made);
    // The derived type matters: it is the one that takes its chance from the health. A plain
    // controller in its place would ignore the thresholds.
    auto* starController = dynamic_cast<LuckyStarItemController*>(made->GetListLuckyItemsByType(LuckyItemType::LuckyStar));
    ASSERT_NE(starController, nullptr);
    auto* star = dynamic_cast<LuckyStarItem*>(starController->itemInfo.itemPrefab.get());
    ASSERT_NE(star, nullptr) << "the packaged star template";
    EXPECT_FALSE(star->gameObject()->activeSelf());
    // The mode passed in has to reach the template, because the copies take it from there and
    // choose their lane changes and their place by the bar with it.
    EXPECT_EQ(star->gameMode, GameMode::FreePlayLandscape);
    EXPECT_GT(star->numBpmChangeLane, 0);
    EXPECT_TRUE(star->activateSoundEff) << "its sound is packaged";
    LuckyItemController* boostController = made->GetListLuckyItemsByType(LuckyItemType::LuckyStarItemBoost);
    ASSERT_NE(boostController, nullptr);
    auto* boost = dynamic_cast<LuckyStarBoostItem*>(boostController->itemInfo.itemPrefab.get());
    ASSERT_NE(boost, nullptr);
    EXPECT_TRUE(boost->iconOn && boost->iconOff && boost->iconHand && boost->onTapSprite);
    EXPECT_TRUE(boost->GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(boostController->itemInfo.probabilityActive, 100) << "a bought star always comes";

    // A copy put out refers to its own icons, not the template's.
    made->GenerateLuckyItem(LuckyItemType::LuckyStarItemBoost);
    ASSERT_EQ(boostController->items.size(), 1u);
    auto* copy = dynamic_cast<LuckyStarBoostItem*>(boostController->items[0].get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, boost);
    // When a template is copied, references to its own parts have to turn to the parts of the
    // copy. If they did not, a tap would light the icons of the hidden template.
    EXPECT_EQ(copy->iconOn->transform()->parent(), copy->transform());
    EXPECT_EQ(copy->onTapSprite->gameObject(), copy->gameObject());
}

TEST_F(LuckyStarTest, AManagerTemplateWiresItsControllersAndTheirItemTemplates) {
    using nlohmann::json;
    engine::Object::Destroy(manager->gameObject());
    Frames(1);
    // Here the type is given by its name and for the bought star by its number, 1. Both spellings
    // have to load, as they do for `gameMode` further down.
    const json starInfo = {{"type", "LuckyStar"},          {"numberItemMax", 2},
                           {"timeActivating", 4.5},        {"itemPrefab", {{"ref", "Stars/Star"}, {"component", "LuckyStarItem"}}},
                           {"scoreBoostRate", 0.25},       {"isNotLoseHpWhenTouchWrong", true}};
    const json boostInfo = {{"type", 1},
                            {"probabilityActive", 100},
                            {"isNotLoseHPWhenMissNote", true},
                            {"itemPrefab", {{"ref", "Boosts/Boost"}, {"component", "LuckyStarBoostItem"}}}};
    // References are paths from the root, such as "Stars/Star", with the component wanted there.
    // The manager names its controllers before the children that hold them, so references can be
    // resolved only once the whole tree is built.
    const json tree = {
        {"name", "LuckyItemManager"},
        {"components",
         json::array({{{"type", "LuckyItemManager"},
                       {"luckyItemsController",
                        {{{"ref", "Boosts"}, {"component", "LuckyItemController"}},
                         {{"ref", "Stars"}, {"component", "LuckyStarItemController"}}}}}})},
        {"children",
         json::array(
             {{{"name", "Stars"},
               {"components", json::array({{{"type", "LuckyStarItemController"},
                                            {"itemInfo", starInfo},
                                            {"percentHp1", 70},
                                            {"percentHp2", 40},
                                            {"probability_hp3", 25}}})},
               {"children", json::array({{{"name", "Star"},
                                          {"active", false},
                                          {"components", json::array({{{"type", "LuckyStarItem"},
                                                                       {"speedRate", 3},
                                                                       {"numBpmChangeLane", 6},
                                                                       {"speedChangeLane", 4.5},
                                                                       {"defaultPosY", 8},
                                                                       {"offsetTouchX", 1.5},
                                                                       {"gameMode", "Challenge"}}})}}})}},
              {{"name", "Boosts"},
               {"components", json::array({{{"type", "LuckyItemController"}, {"itemInfo", boostInfo}}})},
               {"children", json::array({{{"name", "Boost"},
                                          {"active", false},
                                          {"components", json::array({{{"type", "LuckyStarBoostItem"},
                                                                       {"gameMode", 4},
                                                                       {"offsetTouchY", 0.75}}})}}})}}})}};
    GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(tree, "Prefabs/lucky"));
    ASSERT_NE(made, nullptr);
    auto* loaded = made->GetComponent<LuckyItemManager>();
    ASSERT_NE(loaded, nullptr);
    // No frame has run since the template was built, so the manager has to announce itself while
    // it is being created.
    EXPECT_EQ(LuckyItemManager::ins.get(), loaded);
    ASSERT_EQ(loaded->luckyItemsController.size(), 2u);
    // The list puts Boosts first although Stars is the first child: the order is that of the list,
    // not of the tree.
    LuckyItemController* boost = loaded->luckyItemsController[0].get();
    auto* star = dynamic_cast<LuckyStarItemController*>(loaded->luckyItemsController[1].get());
    ASSERT_NE(boost, nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(loaded->GetListLuckyItemsByType(LuckyItemType::LuckyStar), star);
    EXPECT_EQ(star->itemInfo.numberItemMax, 2);
    EXPECT_FLOAT_EQ(star->itemInfo.timeActivating, 4.5f);
    EXPECT_FLOAT_EQ(star->itemInfo.scoreBoostRate, 0.25f);
    EXPECT_TRUE(star->itemInfo.isNotLoseHpWhenTouchWrong);
    // Left out of the template, so it stays false. The two protections are set apart from each
    // other, and one must not bring the other along.
    EXPECT_FALSE(star->itemInfo.isNotLoseHPWhenMissNote);
    EXPECT_EQ(star->percentHp1, 70);
    EXPECT_EQ(star->percentHp2, 40);
    EXPECT_EQ(star->probability_hp1, 2) << "unset: the default";
    EXPECT_EQ(star->probability_hp3, 25);
    auto* starItem = dynamic_cast<LuckyStarItem*>(star->itemInfo.itemPrefab.get());
    ASSERT_NE(starItem, nullptr);
    EXPECT_FLOAT_EQ(starItem->speedRate, 3.0f);
    EXPECT_EQ(starItem->numBpmChangeLane, 6);
    EXPECT_FLOAT_EQ(starItem->speedChangeLane, 4.5f);
    EXPECT_FLOAT_EQ(starItem->defaultPosY, 8.0f);
    EXPECT_FLOAT_EQ(starItem->offsetTouchX, 1.5f);
    EXPECT_EQ(starItem->gameMode, GameMode::Challenge);
    EXPECT_EQ(boost->ItemType(), LuckyItemType::LuckyStarItemBoost);
    EXPECT_EQ(boost->itemInfo.probabilityActive, 100);
    EXPECT_TRUE(boost->itemInfo.isNotLoseHPWhenMissNote);
    auto* boostItem = dynamic_cast<LuckyStarBoostItem*>(boost->itemInfo.itemPrefab.get());
    ASSERT_NE(boostItem, nullptr);
    // Given as the number 4 in the template.
    EXPECT_EQ(boostItem->gameMode, GameMode::TarnwickFreePlay);
    EXPECT_FLOAT_EQ(boostItem->offsetTouchY, 0.75f);
}

}  // namespace
