// Touch files played into a headless play: a file generated for a chart's player notes reaches
// the play event by event, each in the first frame whose song clock has reached its time and
// stamped so that its song time is that time, at several frame rates; points and moves arrive
// where the file puts them; the summary says who played; a refused file or one given with bot
// play plays nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "app/TouchFileGenerator.h"
#include "app/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

using app::ScriptedTouch;
using app::TouchScript;
using engine::TouchPhase;

// One touch event as the play saw it, with the frame's clocks and where its lanes were.
struct SeenTouch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    double stamp = 0;
    engine::Vector3 world{};
};

struct SeenFrame {
    double now = 0;
    bool started = false;
    double songClock = 0;
    std::vector<float> laneX;
    float perfectY = 0;
    std::vector<SeenTouch> touches;
};

// Records every frame of a play, at the end of the frame's updates.
class FrameRecorder {
public:
    FrameRecorder() {
        hook_ = engine::World::Get().AddHook(engine::FramePhase::LateUpdate, [this] { Take(); });
    }
    ~FrameRecorder() { engine::World::Get().RemoveHook(hook_); }
    const std::vector<SeenFrame>& frames() const { return frames_; }

private:
    void Take() {
        SeenFrame f;
        f.now = engine::Time::state().unscaledTime;
        GameController* game = GameController::THIS.get();
        f.started = game && game->isGameStarted;
        if (game) {
            f.songClock = game->SongClock();
            for (const auto& anchor : game->defaulBoxPos) f.laneX.push_back(anchor ? anchor->position().x : NAN);
            f.perfectY = game->GetPerfectAreaPosition(false).y;
        }
        const engine::Camera* camera = game && game->mainCamera ? game->mainCamera.get() : engine::Camera::main();
        for (const engine::Touch& t : engine::Input::touches()) {
            if (t.phase == TouchPhase::Stationary) continue;
            const engine::Vector3 screen{t.position.x, t.position.y, 0};
            f.touches.push_back({t.fingerId, t.phase, t.timestamp, camera ? camera->ScreenToWorldPoint(screen) : screen});
        }
        frames_.push_back(std::move(f));
    }

    int hook_ = -1;
    std::vector<SeenFrame> frames_;
};

TouchPhase PhaseOf(ScriptedTouch::Kind kind) {
    return kind == ScriptedTouch::Kind::Down ? TouchPhase::Began
           : kind == ScriptedTouch::Kind::Move ? TouchPhase::Moved
                                               : TouchPhase::Ended;
}

class ScriptedTouchPlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
    // Everything a run left behind goes, as between two runs of the program.
    static void FreshProcess() {
        engine::PlayerPrefs::DiscardAndClose();
        engine::ProcessReset::RunAll();
        LevelController::ins = nullptr;
    }
    TouchScript WriteAndLoad(const std::string& text) {
        const std::string path = dataDir() + "/play.touches";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return TouchScript::Load(path);
    }

    // Every delivered event is the script's next one, arrives in the first started frame whose
    // song clock has reached its time, reads back its time as clock - (frame clock - stamp),
    // and lies where the script says. Returns how many were delivered.
    static size_t CheckDelivery(const TouchScript& script, const std::vector<SeenFrame>& frames) {
        const std::vector<ScriptedTouch>& events = script.events();
        size_t next = 0;
        double clockBefore = -std::numeric_limits<double>::infinity();
        double lastClock = clockBefore;
        for (size_t i = 0; i < frames.size(); ++i) {
            const SeenFrame& f = frames[i];
            for (const SeenTouch& seen : f.touches) {
                EXPECT_LT(next, events.size()) << "frame " << i << ": a touch the script does not have";
                if (next >= events.size()) return next;
                const ScriptedTouch& e = events[next++];
                SCOPED_TRACE("line " + std::to_string(e.line) + " at " + std::to_string(e.time) + " s, frame " +
                             std::to_string(i));
                EXPECT_TRUE(f.started);
                EXPECT_EQ(seen.finger, e.finger);
                EXPECT_EQ(seen.phase, PhaseOf(e.kind));
                EXPECT_NEAR(f.songClock - (f.now - seen.stamp), e.time, 1e-9);
                EXPECT_LE(seen.stamp, f.now + 1e-12);
                EXPECT_GE(f.songClock, e.time);
                EXPECT_LT(clockBefore, e.time) << "the frame before had reached it already";
                const float x = e.lane >= 0 && static_cast<size_t>(e.lane) < f.laneX.size() ? f.laneX[e.lane] : e.point.x;
                const float y = e.lane >= 0 ? f.perfectY : e.point.y;
                EXPECT_NEAR(seen.world.x, x, 1e-4);
                EXPECT_NEAR(seen.world.y, y, 1e-4);
            }
            if (f.started) {
                clockBefore = f.songClock;
                lastClock = f.songClock;
            }
        }
        // Nothing the clock reached was held back.
        size_t due = 0;
        for (const ScriptedTouch& e : events) due += e.time <= lastClock ? 1 : 0;
        EXPECT_EQ(next, due);
        return next;
    }
};

class ScriptedTouchFrameRateTest : public ScriptedTouchPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScriptedTouchFrameRateTest, AGeneratedFileReachesThePlayAtItsSongTimes) {
    const int fps = GetParam();
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    // Late by 30 ms: most touches fall between two frames.
    const app::GeneratedTouches made = app::GenerateTouchesForChart(options, 30.0);
    ASSERT_EQ(made.exitCode, 0) << made.error;
    ASSERT_FALSE(made.script.events().empty());
    const std::string text = made.script.ToText();
    FreshProcess();

    const TouchScript script = WriteAndLoad(text);
    ASSERT_TRUE(script.ok()) << script.error();
    ASSERT_EQ(script.events().size(), made.script.events().size());
    options.touches = script;
    options.framesPerSecond = fps;
    FrameRecorder recorder;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.songEnded);

    const size_t delivered = CheckDelivery(script, recorder.frames());
    EXPECT_EQ(static_cast<size_t>(summary.touchEventsDelivered), delivered);
    EXPECT_EQ(static_cast<size_t>(summary.touchEvents), script.events().size());
    // The chart's notes all arrive before its music ends, and so do their touches.
    EXPECT_EQ(delivered, script.events().size());
    const nlohmann::json j = summary.ToJson();
    EXPECT_EQ(j.at("input"), "touches");
    EXPECT_EQ(j.at("fps").get<double>(), fps);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ScriptedTouchFrameRateTest, ::testing::Values(30, 60, 240),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

// A point and a move, and a down, a move and an up of one finger within one frame, arrive in
// order where the file says.
TEST_F(ScriptedTouchPlayTest, PointsAndMovesArriveWhereTheFileSays) {
    const TouchScript script = WriteAndLoad(
        "3.0    0 down -1.5,-2.0\n"
        "3.004  0 move 1\n"
        "3.5    0 move 0.25,-4.75\n"
        "3.6    0 up   0.25,-4.75\n"
        "4.0001 1 down 3\n"
        "4.0002 1 move 2\n"
        "4.0003 1 up   2\n");
    ASSERT_TRUE(script.ok()) << script.error();
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.touches = script;
    options.maxFrames = 600;
    FrameRecorder recorder;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_EQ(CheckDelivery(script, recorder.frames()), script.events().size());
    // The last three share a frame: 0.3 ms apart at 60 frames a second.
    bool together = false;
    for (const SeenFrame& f : recorder.frames()) together = together || f.touches.size() == 3;
    EXPECT_TRUE(together);
}

TEST_F(ScriptedTouchPlayTest, TheSummarySaysWhoPlayedAndAtWhatFrameRate) {
    const struct {
        bool bot;
        bool touches;
        const char* input;
    } cases[] = {{true, false, "bot"}, {false, true, "touches"}, {false, false, "none"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        FreshProcess();
        app::HeadlessPlayOptions options;
        options.songId = "tutorial";
        options.bot = c.bot;
        if (c.touches) options.touches = TouchScript::Parse("0.5 0 down 1\n0.55 0 up 1\n", "few.touches");
        options.framesPerSecond = 120;
        options.maxFrames = 200;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        const nlohmann::json j = nlohmann::json::parse(summary.ToJson().dump());
        EXPECT_EQ(j.at("input"), c.input);
        EXPECT_EQ(j.at("fps").get<double>(), 120.0);
        EXPECT_EQ(j.contains("touchEventsDelivered"), c.touches);
        EXPECT_NE(summary.ToText().find(std::string("input: ") + c.input), std::string::npos) << summary.ToText();
        EXPECT_NE(summary.ToText().find(", 120 fps"), std::string::npos) << summary.ToText();
    }
}

TEST_F(ScriptedTouchPlayTest, ARefusedFileOrOneWithBotPlayPlaysNothing) {
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.touches = TouchScript::Parse("1 0 down 0\n2 0 down 1\n", "twice.touches");
    app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 2);
    EXPECT_EQ(summary.error.rfind("twice.touches:2: ", 0), 0u) << summary.error;
    EXPECT_EQ(summary.frames, 0);

    options.touches = TouchScript::Parse("1 0 down 0\n", "good.touches");
    options.bot = true;
    summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 2);
    EXPECT_NE(summary.error.find("cannot be combined"), std::string::npos) << summary.error;
    EXPECT_EQ(summary.frames, 0);
}

// A generated battle file puts each board's notes on its own board's line (top-board touches
// above the middle of the screen, on fingers of their own), and played back it hits every note
// of both sides with the same notes, score and battle figures at any frame rate.
TEST_F(ScriptedTouchPlayTest, ABattleFilePlaysBothBoardsAlikeAtEveryFrameRate) {
    app::HeadlessPlayOptions options;
    options.songId = "sunrise";
    options.mode = "TwoBrakkan";
    const app::GeneratedTouches made = app::GenerateTouchesForChart(options, 10.0);
    ASSERT_EQ(made.exitCode, 0) << made.error;
    int top = 0, bottom = 0;
    for (const ScriptedTouch& e : made.script.events()) {
        ASSERT_EQ(e.lane, -1) << "battle touches are points";
        if (e.point.y > 0) {
            ++top;
            EXPECT_GE(e.finger, (TouchScript::MaxFinger + 1) / 2);
        } else {
            ++bottom;
            EXPECT_LT(e.finger, (TouchScript::MaxFinger + 1) / 2);
        }
    }
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
    const std::string text = made.script.ToText();
    nlohmann::json first;
    for (int fps : {30, 60, 240}) {
        SCOPED_TRACE(fps);
        FreshProcess();
        const TouchScript script = WriteAndLoad(text);
        ASSERT_TRUE(script.ok()) << script.error();
        options.touches = script;
        options.framesPerSecond = fps;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        ASSERT_TRUE(summary.battle.is_object());
        const nlohmann::json& battle = summary.battle;
        EXPECT_EQ(battle.at("firstPlayer").at("missCount"), 0);
        EXPECT_EQ(battle.at("secondPlayer").at("missCount"), 0);
        EXPECT_EQ(static_cast<int>(summary.notes.size()), summary.notesInChart);
        const nlohmann::json figures = {{"notes", summary.notes}, {"score", summary.score}, {"battle", battle}};
        if (first.is_null()) first = figures;
        else EXPECT_EQ(figures, first);
    }
}

}  // namespace
