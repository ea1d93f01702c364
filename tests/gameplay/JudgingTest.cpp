// Touches on the game controller's play field: the judgement by the touch's own moment, the
// reach of the hit tests, wrong taps, points, combo and accuracy, the damage of misses and
// wrong taps, the health of hits and holds, the game over and the revival.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameSettings.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"
#include "support/PlayField.h"

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;

namespace {

using namespace testsupport::playfield;
// The injectors stamp a touch against the frame clock one such step ahead, so the Frames call
// after an injection has to pass this same step. Another step would shift the song moment at which
// the game judges the touch.
constexpr double kFrame = 1.0 / 60.0;

// A controller whose song clock the test sets.
class TimedGame : public GameController {
public:
    // Seconds of song time. Running frames does not advance it, so a test sets it before placing
    // tiles and can rely on the same value when the touch is judged.
    double clock = 0.0;
    int missAnimations = 0;
    double SongClock() const override { return clock; }
    // Counts the calls in place of playing anything. The count is kept apart from missCount
    // because some taps show the miss on the lane without being counted as one.
    void PlayTouchAnimMiss(int, bool) override { ++missAnimations; }
    // The fixture lays out lanes, pools and health by hand: the load only ties the bar's death
    // to the play, as its last step does, and marks itself done.
    engine::Routine LoadGameRoutine(std::shared_ptr<Song>) override {
        // Without this listener a bar at zero would leave the play running: the game-over test
        // reaches PreGameOver only through it.
        if (HealthBar* bar = healthBar.get()) bar->onDie.AddListener([this] { PreGameOver(); });
        isGameLoaded = true;
        // The co_return is what makes this body a coroutine; without it the function would have to
        // return a Routine object itself.
        co_return;
    }
};

// The order in a test matters: first the speed, then the clock, then the tiles, then the touch,
// then a frame. Box takes a hold's size from the current speed and its height from both speed and
// clock, so a change made afterwards leaves the tile where the old values put it.
class JudgingTest : public testsupport::PlayFieldTest<TimedGame> {
protected:
    // Null until SetUp has run; the tests change the play's health, damage and difficulty through
    // these pointers.
    HealthBar* bar = nullptr;
    MapData* map = nullptr;
    LevelController* level = nullptr;
    engine::Camera* camera = nullptr;

    // The base fixture is set up first because the steps below write through `game`. The frame is
    // run only once the bar, map, level and camera are in place, and the speed and health are
    // written after it, since that frame would overwrite them.
    void SetUp() override {
        PlayFieldTest::SetUp();
        level = GameObject::Create("level")->AddComponent<LevelController>();
        // The level is reached through this static pointer, so a difficulty or bot-play flag set
        // on `level` takes effect in the controller and the tiles.
        LevelController::ins = level;
        level->gameDifficultMode = Difficulty::normal;
        auto* cameraObject = GameObject::Create("camera");
        // The tiles lie at z 0, so the camera stands back from that plane to turn their world
        // points into screen points.
        cameraObject->transform()->setPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        game->mainCamera = camera;
        game->topLinePosition = {0, kAnchorY, 0};
        game->bottomLinePosition = {0, -8.0f, 0};

        map = GameObject::Create("map")->AddComponent<MapData>();
        game->mapData = map;
        bar = GameObject::Create("health")->AddComponent<HealthBar>();
        bar->MAX_HEALTH = 30;
        // Starting below the maximum leaves room both ways: one hit shows as 21, one missed tap
        // tile as 19.
        bar->currentHealth = 20;
        game->healthBar = bar;

        // Playing, past the lead-in, before the container starts to scroll.
        game->gameState = GameState::PLAYING;
        game->leadInTime = 100.0f;
        game->currentTimeMusic = 0.0f;
        Frames(1);
        // The first frame has started the health bar and the music controller: the test's own
        // speed and health from here.
        game->ChangeSpeed(kBase);
        bar->currentHealth = 20;
    }
    // Seconds from a note's start time to its arrival at the line. A touch at start + L() is
    // exactly on time, which is why the tests add it to nearly every moment they build.
    float L() const { return game->GetNoteTimeOffset(); }

    // A box for a note at that start on that lane, placed where it is at the song clock.
    BoxBase* Box(float start, int lane, float length = 0.0f, bool playerSide = true) {
        BoxBaseData note;
        note.start_time = start;
        note.note_id = lane;
        note.mustHitSection = playerSide;
        note.length = length;
        // A hold is as long as the distance travelled during its length, but never shorter than a
        // tap tile. One second at the base speed gives a tile of about 6.2 units.
        const float size = std::max(GameSettings::DEFAULT_BOX_SIZE, length * game->boxSpeed);
        BoxBase* box = game->SpawnBox(note, start, length, size, playerSide, lane, false, true, "", 0);
        Place(box);
        return box;
    }
    // Puts the tile at the line when the clock equals its arrival, above it before and below it
    // after. With the clock 0.2 s past the arrival at the base speed, the tile stands about 1.25
    // units below the line.
    void Place(BoxBase* box) {
        const double y = kTapY + game->boxSpeed * (box->noteStartTime + L() - game->clock);
        box->transform()->setPosition({kLaneX[box->lane], static_cast<float>(y), 0.0f});
        // The tile's own position field is given the same place, so that code reading either one
        // sees the same tile.
        box->boxPosition = box->transform()->position();
    }

    // Input takes screen points while the tests think in world units; the depth is dropped.
    engine::Vector2 Screen(float x, float y) {
        const engine::Vector3 s = camera->WorldToScreenPoint({x, y, 0.0f});
        return {s.x, s.y};
    }
    // A touch event of that finger at that world point, at that song time; the next frame
    // delivers it.
    void Inject(int finger, TouchPhase phase, float x, float y, double songTime) {
        // The clock as it will read in the frame that delivers the touch, not as it reads now.
        const double frameClock = engine::Time::state().unscaledTime + kFrame;
        // The touch is stamped as old as its song time lies behind the song clock. With the clock
        // 200 ms past the arrival and a tap meant to be 70 ms late, the stamp is 130 ms before the
        // frame, and the game works back to arrival + 70 ms. The song time should not be later
        // than the clock, or the stamp falls after the frame that delivers it.
        Input::InjectTouch({finger, phase, Screen(x, y), frameClock - (game->clock - songTime)});
    }
    // Press and release take a frame each, so a tap tile has been both judged and scored when this
    // returns. The release is stamped at the song clock, hence not before the press.
    void Tap(float x, double songTime, float y = kTapY, int finger = 0) {
        Inject(finger, TouchPhase::Began, x, y, songTime);
        Frames(1, kFrame);
        Inject(finger, TouchPhase::Ended, x, y, game->clock);
        Frames(1, kFrame);
    }
};

// ------------------------------------------------------------------ judgement at the touch's moment

struct BandCase {
    const char* name;
    // Negative is early, positive is late, measured from the tile's arrival at the line.
    double offsetMs;
    float speedRate;
    JudgeResult expected;
};

// JudgingTest carries no parameter of its own, so the parameter interface is added beside it; the
// same pattern serves the other parameterised tests below.
class JudgementBandTest : public JudgingTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(JudgementBandTest, ATapIsJudgedByItsOwnMoment) {
    const BandCase& c = GetParam();
    // Has to come before Box, which places the tile by the current speed.
    game->ChangeSpeed(kBase * c.speedRate);
    const float start = 1.0f;
    // The frame comes 200 ms after the arrival, later than the latest tap of the cases. A
    // judgement by the frame's time would be BAD in each of them, so the expected bands come out
    // only if the touch's own stamp is used.
    game->clock = start + L() + 0.2;
    BoxBase* box = Box(start, 1);
    Tap(kLaneX[1], start + L() + c.offsetMs / 1000.0);
    EXPECT_TRUE(box->isTouched);
    EXPECT_EQ(box->judgeResult, c.expected);
    // Indexed by the judgement's enum value, so the order here has to follow the JudgeResult
    // enumerators.
    const int counts[4] = {game->perfectCount, game->goodCount, game->coolCount, game->badCount};
    EXPECT_EQ(counts[static_cast<int>(c.expected)], 1);
    // Together with the line before, this shows that no second judgement was counted for the same
    // tap.
    EXPECT_EQ(game->perfectCount + game->goodCount + game->coolCount + game->badCount, 1);
    // This holds for the BAD cases too: a BAD tap still adds to the combo, and only a miss or a
    // counted wrong tap ends it.
    EXPECT_EQ(game->combo, 1);
    EXPECT_EQ(game->missCount, 0);
    ASSERT_EQ(game->playedNotes.size(), 1u);
    EXPECT_FLOAT_EQ(game->playedNotes[0].start, start);
}

// At the base speed of about 6.2 units a second and a window of 1 unit, 70 ms is 0.44 units
// (PERFECT up to 0.5), 100 ms is 0.62 (GOOD up to 0.75), 130 ms is 0.81 (COOL up to 0.9) and 150
// ms is 0.94, which is BAD.
INSTANTIATE_TEST_SUITE_P(
    Bands, JudgementBandTest,
    ::testing::Values(BandCase{"Early70", -70, 1, JudgeResult::PERFECT}, BandCase{"Late70", 70, 1, JudgeResult::PERFECT},
                      BandCase{"Early100", -100, 1, JudgeResult::GOOD}, BandCase{"Late100", 100, 1, JudgeResult::GOOD},
                      BandCase{"Early130", -130, 1, JudgeResult::COOL}, BandCase{"Late130", 130, 1, JudgeResult::COOL},
                      BandCase{"Early150", -150, 1, JudgeResult::BAD}, BandCase{"Late150", 150, 1, JudgeResult::BAD},
                      // At three times the speed the window is capped at 2 units: 70 ms is 1.31
                      // units off, past half the window.
                      BandCase{"CappedWindow", 70, 3, JudgeResult::GOOD}),
    [](const auto& info) { return std::string(info.param.name); });

// The window in units equals the speed rate until the cap: three times the base speed would ask
// for 3 units and gets 2.
TEST_F(JudgingTest, TheWindowGrowsWithTheSpeedUpToItsCap) {
    EXPECT_FLOAT_EQ(game->GetJudgeWindow(), 1.0f);
    game->ChangeSpeed(kBase * 1.5f);
    EXPECT_FLOAT_EQ(game->GetJudgeWindow(), 1.5f);
    game->ChangeSpeed(kBase * 3.0f);
    EXPECT_FLOAT_EQ(game->GetJudgeWindow(), 2.0f);
}

TEST_F(JudgingTest, TheMouseButtonPressesWhereTheHostHasNoTouch) {
    Input::SetTouchSupported(false);
    const float start = 1.0f;
    game->clock = start + L() + 0.2;
    BoxBase* box = Box(start, 2);
    const double frameClock = engine::Time::state().unscaledTime + kFrame;
    // The same conversion as in Inject, for a press 100 ms after the arrival: the clock stands 200
    // ms past it, so the stamp is 100 ms before the frame.
    const double down = frameClock - (game->clock - (start + L() + 0.1));
    // The release follows 1 ms later, so both fall into one frame. The tile must be judged and let
    // go within it, with nothing left in touchedBoxObjects.
    Input::InjectClick(0, Screen(kLaneX[2], kTapY), down, down + 0.001);
    Frames(1, kFrame);
    EXPECT_TRUE(box->isTouched);
    EXPECT_EQ(box->judgeResult, JudgeResult::GOOD) << "judged at the click's moment, 100 ms late";
    EXPECT_TRUE(game->touchedBoxObjects.empty()) << "released in the same frame";
}

// ------------------------------------------------------------------ reach

struct ReachCase {
    const char* name;
    // Sideways distance from the lane's centre in world units.
    float dx;
    bool exactOnly;
    bool opponent;
    bool found;
};

class ReachTest : public JudgingTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, ExactThenWidened) {
    const ReachCase& c = GetParam();
    // The clock is put on the tile's arrival, so height plays no part and only the sideways reach
    // decides.
    game->clock = 1.0 + L();
    BoxBase* box = Box(1.0f, 1, 0.0f, !c.opponent);
    // Such a tile answers to the exact test alone; the widened reach is refused to it.
    box->isMustTouchExactly = c.exactOnly;
    const std::vector<BoxBase*> found = game->FindBoxesAtPoint({kLaneX[1] + c.dx, 0, 0}, false, false);
    EXPECT_EQ(found.size(), c.found ? 1u : 0u);
}

// The exact reach is half the 1.6-unit tile, 0.8 to either side, and the widened one 1.1. Both
// bounds are exclusive: 0.79 and 1.09 are found, while 0.8 for an exact-only tile and 1.1 for the
// others are not.
INSTANTIATE_TEST_SUITE_P(Cases, ReachTest,
                         ::testing::Values(ReachCase{"ExactEdge", 0.79f, false, false, true},
                                           ReachCase{"ExactEdgeLeft", -0.79f, false, false, true},
                                           ReachCase{"WidenedEdge", 1.09f, false, false, true},
                                           ReachCase{"WidenedEdgeLeft", -1.09f, false, false, true},
                                           ReachCase{"ExactEdgeForExact", 0.79f, true, false, true},
                                           ReachCase{"JustPastExactForExact", -0.8f, true, false, false},
                                           ReachCase{"JustPastWidened", -1.1f, false, false, false},
                                           ReachCase{"WidenedOnlyRefusedForExact", 1.0f, true, false, false},
                                           ReachCase{"ExactForExact", 0.5f, true, false, true},
                                           ReachCase{"BeyondWidened", 1.2f, false, false, false},
                                           ReachCase{"OpponentNeverFound", 0.0f, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JudgingTest, ALongBoxWhoseEndPassedTheLineIsNotPressed) {
    game->clock = 5.0;
    BoxBase* box = Box(1.0f, 0, 0.5f);
    // A tap tile would pass through other rules and could give the same empty result, so the test
    // stops here if the tile is no hold.
    ASSERT_TRUE(box->IsLongNote());
    // A hold's top lies its size less 0.8 above its anchor, so this puts the top 0.9 units below
    // the line.
    box->transform()->setPosition({kLaneX[0], kTapY - box->sizeY - 0.1f, 0});
    EXPECT_TRUE(game->FindBoxesAtPoint({kLaneX[0], 0, 0}, false, false).empty());
}

TEST_F(JudgingTest, OverlappingBoxesOfEqualPriorityComeLowerFirst) {
    game->clock = 1.0 + L();
    // Arrives 50 ms after the other and so sits about 0.3 units higher, with both in reach. It is
    // spawned first so that the expected order cannot come from the order of creation.
    BoxBase* later = Box(1.05f, 1);
    BoxBase* sooner = Box(1.0f, 1);
    const std::vector<BoxBase*> found = game->FindBoxesAtPoint({kLaneX[1], 0, 0}, false, false);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], sooner);
    EXPECT_EQ(found[1], later);
    // A greater value moves a tile back in the list, and it is compared before the height: the
    // lower tile now comes second.
    sooner->priorityCheckTouch = 20;
    EXPECT_EQ(game->FindBoxesAtPoint({kLaneX[1], 0, 0}, false, false)[0], later);
}

TEST_F(JudgingTest, ATouchAboveTheMiddleNeitherHitsNorCosts) {
    game->clock = 1.0 + L();
    BoxBase* box = Box(1.0f, 1);
    // The tile is on this lane and exactly on time, so only the height of the tap keeps it from
    // being hit.
    Tap(kLaneX[1], game->clock, 1.0f);
    EXPECT_FALSE(box->isTouched);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f);
}

// ------------------------------------------------------------------ touches at no real point

struct ScreenPointCase {
    const char* name;
    // The touch's screen point, from the screen point of the lane 0 tile at the line.
    std::function<engine::Vector2(engine::Vector2)> point;
    // Whether the touch is handled at all; a point that is not must leave the tile, the counts and
    // the health as they were.
    bool hits;
};

// GoogleTest uses this to print a failing case by its name; otherwise it would dump the raw bytes
// of the struct, which holds a std::function.
void PrintTo(const ScreenPointCase& c, std::ostream* os) { *os << c.name; }

class ScreenPointTest : public JudgingTest, public ::testing::WithParamInterface<ScreenPointCase> {};

// The lane 0 tile sits 0.41 units inside the screen's left edge: a touch just past that edge
// would reach it, and one further out would be a wrong tap on lane 0, were either handled.
TEST_P(ScreenPointTest, OnlyPointsOnTheScreenAreHandled) {
    const ScreenPointCase& c = GetParam();
    // Gives a wrong tap a price, so that an off-screen touch taken for one would show as 19 health
    // instead of 20.
    game->damageReceivedWhenPressWrongNote = 1.0f;
    game->clock = 1.0 + L();
    BoxBase* box = Box(1.0f, 0);
    Box(1.2f, 3);
    const engine::Vector2 at = c.point(Screen(kLaneX[0], kTapY));
    const double frameClock = engine::Time::state().unscaledTime + kFrame;
    Input::InjectTouch({0, TouchPhase::Began, at, frameClock});
    Frames(1, kFrame);
    // The release is sent from the same point, so neither half of an off-screen touch may have an
    // effect.
    Input::InjectTouch({0, TouchPhase::Ended, at, frameClock + kFrame});
    Frames(1, kFrame);
    EXPECT_EQ(box->isTouched, c.hits);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_EQ(game->missAnimations, 0);
    // A hit earns one health, which separates a handled touch (21) from an ignored one (20).
    EXPECT_FLOAT_EQ(bar->currentHealth, c.hits ? 21.0f : 20.0f);
}

// NaN compares false with any bound, so a check that rejects points below 0 or beyond the width
// lets it through, while one that accepts only points inside the bounds does not.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The edge itself, x = 0, belongs to the screen; one pixel outside it does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenPointTest,
    ::testing::Values(
        ScreenPointCase{"OnTheLeftEdge", [](engine::Vector2 p) { return engine::Vector2{0.0f, p.y}; }, true},
        ScreenPointCase{"JustLeftOfTheScreen", [](engine::Vector2 p) { return engine::Vector2{-1.0f, p.y}; }, false},
        ScreenPointCase{"FarLeftOfTheScreen", [](engine::Vector2 p) { return engine::Vector2{-400.0f, p.y}; }, false},
        ScreenPointCase{"RightOfTheScreen",
                        [](engine::Vector2 p) {
                            // Taken from the current screen rather than from a fixed size, so the
                            // point stays one pixel outside whatever the width is.
                            return engine::Vector2{static_cast<float>(engine::Screen::width()) + 1.0f, p.y};
                        },
                        false},
        ScreenPointCase{"BelowTheScreen", [](engine::Vector2 p) { return engine::Vector2{p.x, -1.0f}; }, false},
        ScreenPointCase{"NotANumber", [](engine::Vector2 p) { return engine::Vector2{kNaN, p.y}; }, false},
        ScreenPointCase{"Infinite", [](engine::Vector2 p) { return engine::Vector2{p.x, -kInf}; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JudgingTest, AFingerThatLeavesTheScreenEndsItsHold) {
    game->clock = 1.0 + L();
    BoxBase* box = Box(1.0f, 0, 1.0f);
    ASSERT_TRUE(box->IsLongNote());
    Inject(0, TouchPhase::Began, kLaneX[0], kTapY, game->clock);
    Frames(1, kFrame);
    ASSERT_TRUE(box->canTouchLong);
    const double frameClock = engine::Time::state().unscaledTime + kFrame;
    // The finger is still down but has moved off the screen. That counts as letting go: the hold
    // ends, the finger's entry is removed, and no miss is charged.
    Input::InjectTouch({0, TouchPhase::Moved, {-5.0f, Screen(kLaneX[0], kTapY).y}, frameClock});
    Frames(1, kFrame);
    EXPECT_TRUE(box->isTouchEnded);
    EXPECT_TRUE(game->touchedBoxObjects.empty());
    EXPECT_EQ(game->missCount, 0);
}

TEST_F(JudgingTest, TheMouseOffTheScreenPressesNothingButItsReleaseEndsAHold) {
    Input::SetTouchSupported(false);
    game->damageReceivedWhenPressWrongNote = 1.0f;
    game->clock = 1.0 + L();
    BoxBase* box = Box(1.0f, 0);
    double frameClock = engine::Time::state().unscaledTime + kFrame;
    // Both the press and the release lie before the coming frame, so that single frame sees the
    // whole click.
    Input::InjectClick(0, {-1.0f, Screen(kLaneX[0], kTapY).y}, frameClock - 0.005, frameClock - 0.002);
    Frames(1, kFrame);
    EXPECT_FALSE(box->isTouched);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_EQ(game->missAnimations, 0);

    // Arrives 100 ms after the clock. The press below, stamped 5 ms before the frame, is thus 105
    // ms early or about 0.66 units off, still on the tile.
    BoxBase* hold = Box(1.1f, 1, 1.0f);
    frameClock = engine::Time::state().unscaledTime + kFrame;
    Input::InjectMouseButton(0, true, Screen(kLaneX[1], kTapY), frameClock - 0.005);
    Frames(1, kFrame);
    ASSERT_TRUE(hold->canTouchLong);
    frameClock = engine::Time::state().unscaledTime + kFrame;
    // Unlike a press, a release must be taken from any point. If it were dropped for being off the
    // screen, the hold would go on with no button down.
    Input::InjectMouseButton(0, false, {-50.0f, -50.0f}, frameClock - 0.005);
    Frames(1, kFrame);
    EXPECT_TRUE(hold->isTouchEnded);
    EXPECT_TRUE(game->touchedBoxObjects.empty());
}

TEST_F(JudgingTest, ATapWithNoLaneIsNeverPenalised) {
    game->damageReceivedWhenPressWrongNote = 1.0f;
    game->clock = 1.0 + L();
    Box(1.3f, 2);
    // With no lane positions GetLanePress has nothing to match and gives -1. The clearing comes
    // after Box, which has already placed its tile.
    game->defaulBoxPos.clear();
    ASSERT_EQ(game->GetLanePress(0.0f, false), -1);
    Tap(kLaneX[0], game->clock);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_EQ(game->missAnimations, 0);
    // The -1 must not be recorded as a pressed lane, nor charged as a wrong tap although a tile is
    // in play.
    EXPECT_TRUE(game->playResult->pressedLanes.empty());
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f);
}

TEST_F(JudgingTest, ReleasingNoBoxChangesNothing) {
    game->clock = 1.0 + L();
    BoxBase* box = Box(1.0f, 0, 1.0f);
    Inject(0, TouchPhase::Began, kLaneX[0], kTapY, game->clock);
    Frames(1, kFrame);
    ASSERT_TRUE(box->canTouchLong);
    // Finger 0 is the one holding the tile, so an end that went by the finger alone would release
    // it. With a null box the hold and its entry both have to stay.
    game->EndBoxTouch(nullptr, 0);
    EXPECT_FALSE(box->isTouchEnded);
    EXPECT_EQ(game->holdingBoxObject.get(), box->gameObject());
    ASSERT_EQ(game->touchedBoxObjects.size(), 1u);
    EXPECT_EQ(game->touchedBoxObjects[0].get(), box->gameObject());
}

// ------------------------------------------------------------------ wrong taps

TEST_F(JudgingTest, TheSecondFingerOfAFrameSeesTheFirstFingersHit) {
    game->clock = 1.0 + L();
    BoxBase* box = Box(1.0f, 1);
    Inject(0, TouchPhase::Began, kLaneX[1], kTapY, game->clock);
    // Delivered in the same frame on the same lane. The second touch finds the tile already hit,
    // and it must neither count as a wrong tap nor raise the combo to 2.
    Inject(1, TouchPhase::Began, kLaneX[1], kTapY, game->clock);
    Frames(1, kFrame);
    EXPECT_TRUE(box->isTouched);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_EQ(game->combo, 1);
    // A lone tap on an empty lane while the box is on screen is a wrong tap.
    Box(3.0f, 2);
    Inject(2, TouchPhase::Began, kLaneX[3], kTapY, game->clock);
    Frames(1, kFrame);
    EXPECT_EQ(game->missCount, 1);
    EXPECT_EQ(game->combo, 0);
    EXPECT_EQ(game->missAnimations, 1);
}

TEST_F(JudgingTest, WithNoOwnBoxOnScreenATapOnlyPlaysTheMissAnimation) {
    game->clock = 1.0;
    // The only tile belongs to the opponent. It cannot be hit, and it does not count as a tile the
    // player could have been aiming at, so the tap costs nothing.
    Box(1.0f, 1, 0.0f, false);
    Tap(kLaneX[1], game->clock);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_EQ(game->missAnimations, 1);
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f);
}

TEST_F(JudgingTest, WithAPassedUntouchedBoxAWrongTapCostsNothingMore) {
    game->clock = 3.0;
    game->damageReceivedWhenMissNote = 1.0f;
    // The two damages differ so that the health tells them apart: 19 is the miss alone, 16 would
    // be the wrong tap alone and 15 both.
    game->damageReceivedWhenPressWrongNote = 4.0f;
    BoxBase* passed = Box(2.0f, 0);
    // Below the line but still above the bottom line at -8, so the untouched tile has passed.
    passed->transform()->setPosition({kLaneX[0], -7.0f, 0});
    Box(3.5f, 3);
    Tap(kLaneX[2], game->clock);
    EXPECT_TRUE(passed->isTriggerMissed);
    EXPECT_EQ(game->missCount, 1) << "the passed box's miss only";
    EXPECT_FLOAT_EQ(bar->currentHealth, 19.0f);
}

// ------------------------------------------------------------------ points, combo, accuracy

struct PointsCase {
    const char* name;
    Difficulty difficulty;
    JudgeResult judgement;
    // The combo as it stands when the tile is scored, with the tile itself already counted in.
    int combo;
    float size;
    float held;
    int expected;
};

class PointsTest : public JudgingTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(PointsTest, ByJudgementComboDifficultyAndHold) {
    const PointsCase& c = GetParam();
    level->gameDifficultMode = c.difficulty;
    game->clock = 1.0;
    BoxBase* box = Box(1.0f, 0);
    // The size decides between a tap and a hold: only beyond the default size does maxHoldDistance
    // enter the points.
    box->sizeY = c.size;
    box->isJudged = true;
    box->judgeResult = c.judgement;
    box->maxHoldDistance = c.held;
    game->combo = c.combo;
    EXPECT_EQ(box->calculateScore(), c.expected);
}

// A PERFECT gives its combo + 3, and the difficulty adds 0 for easy, 1 for normal and 2 for hard:
// 1 + 3 + 1 = 5 and 10 + 3 + 2 = 15. GOOD gives 3 at any combo, and holding 3.3 units, three tile
// sizes begun, brings it to 5.
INSTANTIATE_TEST_SUITE_P(Cases, PointsTest,
                         ::testing::Values(PointsCase{"PerfectTapCombo1Normal", Difficulty::normal,
                                                      JudgeResult::PERFECT, 1, 1.6f, 0, 5},
                                           PointsCase{"PerfectTapCombo10Hard", Difficulty::hard,
                                                      JudgeResult::PERFECT, 10, 1.6f, 0, 15},
                                           PointsCase{"GoodLongHeld3_3Easy", Difficulty::easy, JudgeResult::GOOD,
                                                      4, 6.0f, 3.3f, 5},
                                           PointsCase{"BadTapEasy", Difficulty::easy, JudgeResult::BAD, 3, 1.6f,
                                                      0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lucky item manager with one active item per rate given.
LuckyItemManager* LuckyItems(const std::vector<LuckyItemInfo>& active) {
    // The tests never hand this manager to the game, which has to find it in the scene; its mere
    // creation is what switches the items on.
    auto* manager = GameObject::Create("lucky items")->AddComponent<LuckyItemManager>();
    auto* controller = GameObject::Create("lucky stars")->AddComponent<LuckyItemController>();
    manager->luckyItemsController.emplace_back(controller);
    for (const LuckyItemInfo& info : active) {
        auto* item = GameObject::Create("lucky star")->AddComponent<LuckyItem>();
        // The info goes in before the activation, which needs the duration and the rate it holds.
        item->Init(info);
        item->OnActivate();
        controller->items.emplace_back(item);
    }
    return manager;
}

// The rate is what the item adds to the normal gain: 0.5 makes 1.5 times the points, 0 leaves them
// unchanged. The flags guard wrong taps and health losses separately.
LuckyItemInfo ActiveFor(float scoreRate, bool wrongTapFree = false, bool lossFree = false) {
    LuckyItemInfo info;
    // Long enough that the item is still active after the few frames a test runs.
    info.timeActivating = 60.0f;
    info.scoreBoostRate = scoreRate;
    info.isNotLoseHpWhenTouchWrong = wrongTapFree;
    info.isNotLoseHPWhenMissNote = lossFree;
    return info;
}

struct BoostCase {
    const char* name;
    bool manager;
    std::vector<float> rates;
    int points;
    int expected;
};

class ScoreBoostTest : public JudgingTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(ScoreBoostTest, ActiveLuckyItemsMultiplyTheGainCutTowardZero) {
    const BoostCase& c = GetParam();
    if (c.manager) {
        std::vector<LuckyItemInfo> items;
        for (float rate : c.rates) items.push_back(ActiveFor(rate));
        LuckyItems(items);
    }
    // A score already there shows that the gain is added to it and that only the gain is boosted:
    // 10 and a boosted 5 give 17, since 7.5 is cut to 7.
    game->updateScore(10);
    game->AddScore(c.points);
    EXPECT_EQ(game->score, 10 + c.expected);
    EXPECT_EQ(game->playResult->score, 10 + c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreBoostTest,
                         ::testing::Values(BoostCase{"NoManager", false, {}, 5, 5},
                                           BoostCase{"NoActiveItem", true, {}, 5, 5},
                                           BoostCase{"OneAndAHalfOnFive", true, {0.5f}, 5, 7},
                                           BoostCase{"TwoItemsOnThree", true, {0.5f, 0.5f}, 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JudgingTest, ALuckyBoostedPerfectTapScoresThroughTheTouch) {
    LuckyItems({ActiveFor(0.5f)});
    const float start = 1.0f;
    game->clock = start + L() + 0.2;
    BoxBase* box = Box(start, 1);
    Tap(kLaneX[1], start + L());
    ASSERT_EQ(box->judgeResult, JudgeResult::PERFECT);
    EXPECT_EQ(game->score, 7) << "PERFECT tap, combo 1, normal: 5 points, times 1.5";
}

TEST_F(JudgingTest, BotPlayKeepsTheScoreAtZero) {
    game->updateScore(5);
    EXPECT_EQ(game->score, 5);
    EXPECT_EQ(game->playResult->score, 5);
    level->isBotPlay = true;
    // Under bot play the points are dropped, so the 5 set before remain.
    game->AddScore(7);
    EXPECT_EQ(game->score, 5);
}

struct AccuracyCase {
    int perfect, good, cool, bad, miss;
    float accuracy;
};

class AccuracyTest : public JudgingTest, public ::testing::WithParamInterface<AccuracyCase> {};

TEST_P(AccuracyTest, WeightedShareCutToTwoDecimals) {
    const AccuracyCase& c = GetParam();
    game->perfectCount = c.perfect;
    game->goodCount = c.good;
    game->coolCount = c.cool;
    game->badCount = c.bad;
    game->missCount = c.miss;
    EXPECT_FLOAT_EQ(game->GetAccuracy(), c.accuracy);
}

// PERFECT weighs 100, GOOD 75, COOL 50, BAD 25 and a miss 0, averaged over all of them. Two
// PERFECT and one GOOD give 275 / 3 = 91.666, cut to 91.66; COOL and BAD give 75 / 2 = 37.5. With
// nothing judged the accuracy is 100.
INSTANTIATE_TEST_SUITE_P(Cases, AccuracyTest,
                         ::testing::Values(AccuracyCase{0, 0, 0, 0, 0, 100.0f}, AccuracyCase{1, 0, 0, 0, 1, 50.0f},
                                           AccuracyCase{0, 1, 0, 0, 0, 75.0f}, AccuracyCase{2, 1, 0, 0, 0, 91.66f},
                                           AccuracyCase{0, 0, 1, 1, 0, 37.5f}));

TEST_F(JudgingTest, TopPercentStaysBetweenOneAndNinetyNine) {
    game->perfectCount = 1;
    game->judgedNoteCount = 1;
    // The value is 200 less twice the accuracy, less half the share of PERFECT among the tiles
    // that left the screen. One PERFECT gives 200 - 200 - 50, raised to 1; one COOL gives 200 -
    // 100 = 100, lowered to 99.
    EXPECT_EQ(game->GetTopPercent(), 1);
    game->perfectCount = 0;
    game->coolCount = 1;
    EXPECT_EQ(game->GetTopPercent(), 99);
    game->coolCount = 0;
    game->goodCount = 4;
    game->judgedNoteCount = 4;
    EXPECT_EQ(game->GetTopPercent(), 50) << "200 - 150";
}

TEST_F(JudgingTest, TimingTextIsMillisecondsCutToTwoDecimals) {
    // Cut, not rounded, and toward zero on both sides, so early and late offsets of one size show
    // the same digits.
    EXPECT_EQ(GameController::TimingText(0.012345), "12.34ms");
    EXPECT_EQ(GameController::TimingText(-0.012345), "-12.34ms");
    EXPECT_EQ(GameController::TimingText(0.0), "0ms");
}

struct TimingTextCase {
    const char* name;
    double offsetMs;
    const char* text;
};

class TimingTextTest : public JudgingTest, public ::testing::WithParamInterface<TimingTextCase> {};

// The judgement text of a tap shows the tap's own offset from the note's arrival.
TEST_P(TimingTextTest, TheJudgementTextShowsTheTapsOffset) {
    const TimingTextCase& c = GetParam();
    GameObject* holder = GameObject::Create("texts");
    GameObject* hit = GameObject::Create("hit");
    hit->transform()->SetParent(holder->transform(), false);
    auto* effect = hit->AddComponent<TextScoreBonusEffect>();
    GameObject* container = GameObject::Create("container");
    container->transform()->SetParent(hit->transform(), false);
    effect->container = container;
    GameObject* grade = GameObject::Create("perfect");
    grade->transform()->SetParent(container->transform(), false);
    // The cases are about 12 ms off, well inside PERFECT, so this is the only grade object the
    // effect needs.
    effect->gTextPerfect = grade;
    GameObject* line = GameObject::Create("text");
    line->transform()->SetParent(container->transform(), false);
    effect->mainText = line->AddComponent<engine::Text>();
    // The object is made inactive before the pool gets it, so that the active object found later
    // is one the tap brought up.
    hit->SetActive(false);
    game->textTouchEffPool = SceneObjectPool();
    game->textTouchEffPool->AddNew(hit, holder->transform());

    const float start = 1.0f;
    game->clock = start + L() + 0.1;
    Box(start, 2);
    Tap(kLaneX[2], start + L() + c.offsetMs / 1000.0);
    ASSERT_EQ(game->textTouchEffPool->activeObjects().size(), 1u);
    // Read from the pool's active list instead of from `hit`, because the object shown need not be
    // the one handed in.
    engine::GameObject* shown = game->textTouchEffPool->activeObjects()[0].get();
    ASSERT_NE(shown, nullptr);
    const auto* text = shown->GetComponent<TextScoreBonusEffect>();
    ASSERT_TRUE(text && text->mainText);
    EXPECT_EQ(text->mainText->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimingTextTest,
                         ::testing::Values(TimingTextCase{"Late", 12.345, "12.34ms"},
                                           TimingTextCase{"Early", -12.345, "-12.34ms"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ misses and health

struct MissDamageCase {
    const char* name;
    float size;
    float health;
};

class MissDamageTest : public JudgingTest, public ::testing::WithParamInterface<MissDamageCase> {};

TEST_P(MissDamageTest, HoldUnitsWithoutAStageDamage) {
    const MissDamageCase& c = GetParam();
    // With no damage set by the stage, a miss costs the tile's hold units instead.
    game->damageReceivedWhenMissNote = 0.0f;
    game->clock = 1.0;
    BoxBase* box = Box(1.0f, 0);
    // Set after the spawn, as the damage follows from the tile's size: 1.6 units count as 1, 6
    // units as 2, and 20 units stop at the cap of 3.
    box->sizeY = c.size;
    game->combo = 4;
    box->TriggerMiss();
    EXPECT_FLOAT_EQ(bar->currentHealth, c.health);
    EXPECT_EQ(game->missCount, 1);
    EXPECT_EQ(game->playResult->missCount, 1);
    EXPECT_EQ(game->combo, 0);
    ASSERT_EQ(game->playedNotes.size(), 1u);
    EXPECT_EQ(game->playedNotes[0].result, "MISS");
}

INSTANTIATE_TEST_SUITE_P(Cases, MissDamageTest,
                         ::testing::Values(MissDamageCase{"Tap", 1.6f, 19.0f}, MissDamageCase{"Long6", 6.0f, 18.0f},
                                           MissDamageCase{"Long20Capped", 20.0f, 17.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JudgingTest, AWrongTapDropsTheFractionOfItsDamage) {
    game->damageReceivedWhenPressWrongNote = 2.7f;
    game->MissPressButton(1, false);
    EXPECT_FLOAT_EQ(bar->currentHealth, 18.0f);
    EXPECT_EQ(game->missCount, 1);
    // With the boost on, the same wrong tap neither takes health nor adds to the miss count.
    BoostState::SetActive(BoostType::GhostTap, true);
    game->MissPressButton(1, false);
    EXPECT_FLOAT_EQ(bar->currentHealth, 18.0f) << "the ghost-tap boost spares it";
    EXPECT_EQ(game->missCount, 1);
}

TEST_F(JudgingTest, WithoutAProtectingItemMissesAndWrongTapsCostHealth) {
    game->damageReceivedWhenPressWrongNote = 2.0f;
    LuckyItems({ActiveFor(0.5f)});
    game->MissPressButton(1, false);
    game->MissNote(0, 1, "");
    // 2 for the wrong tap and 1 for the missed tap tile, from 20.
    EXPECT_FLOAT_EQ(bar->currentHealth, 17.0f) << "an active item that grants no protection spares nothing";
    EXPECT_EQ(game->missCount, 2);
}

TEST_F(JudgingTest, AnItemForgivingWrongTapsLeavesThemUncounted) {
    game->damageReceivedWhenPressWrongNote = 2.0f;
    game->combo = 3;
    // The item makes a wrong tap count for nothing at all, whereas the one in the next test spares
    // only the health.
    LuckyItems({ActiveFor(0.0f, true, false)});
    game->MissPressButton(1, false);
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f);
    EXPECT_EQ(game->missCount, 0);
    EXPECT_EQ(game->combo, 3);
    EXPECT_EQ(game->missAnimations, 1) << "the lane still shows the miss";
    game->MissNote(0, 1, "");
    EXPECT_FLOAT_EQ(bar->currentHealth, 19.0f) << "missed notes still cost";
}

TEST_F(JudgingTest, AnItemForgivingMissesSparesTheHealthOfEveryLossButCountsThem) {
    game->damageReceivedWhenPressWrongNote = 2.0f;
    game->combo = 3;
    LuckyItems({ActiveFor(0.0f, false, true)});
    game->MissNote(0, 1, "");
    game->MissPressButton(1, false);
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f);
    EXPECT_EQ(game->missCount, 2);
    EXPECT_EQ(game->combo, 0);
    // The opponent's hit takes this damage times the ratio, 2 x 1 here, and goes past the item's
    // guard.
    map->enemyDamage = 2.0f;
    game->heroDamageReceivedRatio = 1.0f;
    game->clock = 1.0;
    game->HandleTouchSuccessNote(Box(1.0f, 1, 0.0f, false));
    EXPECT_FLOAT_EQ(bar->currentHealth, 18.0f) << "the opponent's damage is not guarded";
}

TEST_F(JudgingTest, UndyingTimeSparesMissesButNotTheOpponentsDamage) {
    // A moment in play time, not a duration: misses before it cost no health but are still
    // counted.
    game->unDyingEndTime = game->GetCurrentTimePlay() + 3.0f;
    game->MissNote(0, 2, "");
    EXPECT_FLOAT_EQ(bar->currentHealth, 20.0f);
    EXPECT_EQ(game->missCount, 1);
    map->enemyDamage = 2.0f;
    map->minHPRemainWhenEnemyDamage = 5;
    game->heroDamageReceivedRatio = 1.0f;
    // A damage of 2 would leave 4, but the opponent's hits stop at the floor of 5 set above.
    bar->currentHealth = 6;
    game->clock = 1.0;
    BoxBase* opponent = Box(1.0f, 1, 0.0f, false);
    game->HandleTouchSuccessNote(opponent);
    EXPECT_FLOAT_EQ(bar->currentHealth, 5.0f);
}

TEST_F(JudgingTest, AHoldGrantsItsUnitsBeyondTheFirst) {
    game->clock = 1.0;
    BoxBase* box = Box(1.0f, 0, 2.0f);
    // 6.4 units held make 2 hold units, and the one beyond the first earns 1 health. The 1.0 held
    // below makes a single unit and earns nothing.
    box->maxHoldDistance = 6.4f;
    game->HandleEndTouchSuccessNote(box);
    EXPECT_FLOAT_EQ(bar->currentHealth, 21.0f);
    box->maxHoldDistance = 1.0f;
    game->HandleEndTouchSuccessNote(box);
    EXPECT_FLOAT_EQ(bar->currentHealth, 21.0f);
}

TEST_F(JudgingTest, ZeroHealthEndsThePlayOnceAndTheThirdGameOverIsFinal) {
    // More than the 20 health there is, so the bar empties and its onDie listener starts the game
    // over.
    game->damageReceivedWhenPressWrongNote = 25.0f;
    game->MissPressButton(0, false);
    EXPECT_EQ(game->gameState, GameState::GAME_OVER);
    EXPECT_EQ(game->gameOverShownCount, 1);
    game->PreGameOver();
    EXPECT_EQ(game->gameOverShownCount, 1) << "a second drop while over is ignored";
    level->numRevival = 1;
    game->CheckAndShowRevivalPopup();
    EXPECT_FALSE(game->isGameOverFinal);
    // The count of revivals already used decides: after one the player may still be revived, after
    // two the game over is final.
    level->numRevival = 2;
    game->CheckAndShowRevivalPopup();
    EXPECT_TRUE(game->isGameOverFinal);
}

// Music whose time the test sets and a seek moves.
class SeekableMusic : public MusicController {
public:
    float time = 0.0f;
    float GetCurrentTimePlay() override { return time; }
    // The seek is kept as the new time, so the test can read back how far the revival rewound.
    void SetTimePlayMusic(float seconds) override { time = seconds; }
};

struct RewindCase {
    float musicTime;
    float rewind;
};

class RevivalTest : public JudgingTest, public ::testing::WithParamInterface<RewindCase> {};

TEST_P(RevivalTest, RewindsAtMostAsFarAsTheMusicPlayed) {
    const RewindCase& c = GetParam();
    auto* seekable = GameObject::Create("seekable music")->AddComponent<SeekableMusic>();
    seekable->time = c.musicTime;
    // Replaces the play's own music, so the rewind is worked out from the time set here.
    game->musicController = seekable;
    bar->currentHealth = 0;
    game->gameState = GameState::GAME_OVER;
    // Both starting values are taken before Revival, which moves the container and the lead-in.
    const float containerBefore = game->boxsContainer->transform()->position().y;
    const float leadBefore = game->leadInTime;
    game->Revival(false);
    EXPECT_EQ(level->numRevival, 1);
    EXPECT_FLOAT_EQ(bar->currentHealth, 30.0f);
    EXPECT_NEAR(game->lastRevivalRewind, c.rewind, 1e-4);
    EXPECT_NEAR(seekable->time, c.musicTime - c.rewind, 1e-3);
    // Gives the revival's movement time to finish; the container and the lead-in are compared only
    // after it.
    RunFor(0.6);
    // The play goes back by the rewind and also by the time the movement itself takes.
    const float back = c.rewind + game->timeMoving;
    EXPECT_NEAR(game->leadInTime, leadBefore - back, 1e-3);
    // The tiles rise by the distance they travel in that time, which keeps them in step with the
    // music: a rewind of 2 s at the base speed is about 12.5 units, plus the part for the
    // movement.
    EXPECT_NEAR(game->boxsContainer->transform()->position().y - containerBefore, game->boxSpeed * back, 1e-3);
    EXPECT_NEAR(game->unDyingEndTime, game->GetCurrentTimePlay() + 3.0f, 0.1f);
}

// The rewind is 2 s at most, and less when the music has not played that long: 1.2 s in, it goes
// back 1.2 s to the start; 5 s in, it goes back to 3 s.
INSTANTIATE_TEST_SUITE_P(Cases, RevivalTest, ::testing::Values(RewindCase{1.2f, 1.2f}, RewindCase{5.0f, 2.0f}));

}  // namespace
