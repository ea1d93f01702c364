// Touch input: delivery in time order by the frame that reaches each moment, several events
// of one finger in a frame, Stationary fingers, injected taps, and the SDL event mapping
// (per-event stamps, fingers beside the mouse), fed SDL_Event structs without a window. The
// mouse: buttons and pointer by frame, the SDL mapping, and the touch-support switch.
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlGameClock.h"
#include "engine/input/SdlInput.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class InputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL's clocks tied so that SDL millisecond 0 is game-clock 0.
        SdlGameClock::StartAt(0, 1000, 0.0);
    }

    static std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> out;
        for (const Touch& t : Input::touches()) out.push_back(t.phase);
        return out;
    }

    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, Uint32 ms, float x = 0.5f, float y = 0.5f) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.timestamp = ms;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, Uint32 ms, int x, int y, Uint32 which = 0, Uint8 button = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        if (type == SDL_MOUSEMOTION) {
            e.motion.timestamp = ms;
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.timestamp = ms;
            e.button.which = which;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

TEST_F(InputTest, EventsArriveInTimeOrderInTheFrameThatReachesThem) {
    // Injected out of order: 30 ms, then 5 ms, then 20 ms.
    Input::InjectTouch({1, TouchPhase::Began, {1, 1}, 0.030, {}});
    Input::InjectTouch({2, TouchPhase::Began, {2, 2}, 0.005, {}});
    Input::InjectTouch({3, TouchPhase::Began, {3, 3}, 0.020, {}});
    Frames(1);  // the clock is at 16.7 ms
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 0.005);
    Frames(1);  // 33.3 ms: the other two, in time order, after finger 2's Stationary entry
    std::vector<int> ids;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) ids.push_back(t.fingerId);
    EXPECT_EQ(ids, (std::vector<int>{3, 1}));
}

TEST_F(InputTest, SeveralEventsOfOneFingerInAFrameAreAllDelivered) {
    Input::InjectTouch({4, TouchPhase::Began, {10, 10}, 0.002, {}});
    Input::InjectTouch({4, TouchPhase::Moved, {14, 13}, 0.006, {}});
    Input::InjectTouch({4, TouchPhase::Ended, {15, 13}, 0.012, {}});
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaPosition.x, 4.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaPosition.y, 3.0f);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "an ended finger is not reported again";
}

TEST_F(InputTest, AHeldFingerIsStationaryAtTheFramesTime) {
    Input::InjectTouch({7, TouchPhase::Began, {5, 5}, 0.001, {}});
    Frames(3);
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch& held = Input::GetTouch(0);
    EXPECT_EQ(held.phase, TouchPhase::Stationary);
    EXPECT_DOUBLE_EQ(held.timestamp, Time::state().unscaledTime);
    EXPECT_FLOAT_EQ(held.position.x, 5.0f);
}

TEST_F(InputTest, AnInjectedTapBeginsAndEndsInTheFramesOfItsMoments) {
    Input::InjectTap(0, {50, 60}, 0.010, 0.040);
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary}));
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
    EXPECT_DOUBLE_EQ(Input::GetTouch(0).timestamp, 0.040);
}

// Events 7 ms apart stay 7 ms apart though they are polled before different frames, at 60
// or at 20 frames a second.
TEST_F(InputTest, SdlEventsKeepTheirOwnMomentsWhateverTheFrameRate) {
    for (const double delta : {kFrame, 1.0 / 20.0}) {
        SCOPED_TRACE(testing::Message() << "frame of " << delta << " s");
        World::Get().Reset();
        SdlInput input;
        Frames(1, delta);
        const Uint32 first = static_cast<Uint32>(Time::state().unscaledTime * 1000.0) + 1;
        const double frameTime = Time::state().unscaledTime + delta;
        std::vector<double> stamps;
        auto collect = [&] {
            for (const Touch& t : Input::touches())
                if (t.phase != TouchPhase::Stationary) stamps.push_back(t.timestamp);
        };
        // The press is polled before one frame, the release only before the next.
        input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, first, 100, 200), 540, 960, frameTime);
        Frames(1, delta);
        collect();
        input.Handle(Mouse(SDL_MOUSEBUTTONUP, first + 7, 100, 200), 540, 960, frameTime + delta);
        for (int f = 0; f < 2; ++f) {
            Frames(1, delta);
            collect();
        }
        ASSERT_EQ(stamps.size(), 2u);
        EXPECT_NEAR(stamps[1] - stamps[0], 0.007, 1e-9);
        EXPECT_NEAR(stamps[0], first / 1000.0, 1e-9);
    }
}

// The same through SDL's own event queue, as the window's loop reads it: an event added with
// a stamp 7 ms after the previous one reaches Input 7 ms later, though a frame of 50 ms lies
// between their polls.
TEST_F(InputTest, EventsThroughSdlsQueueReachInputAsFarApartAsTheirStamps) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlInput input;
    constexpr double delta = 0.050;
    auto pollAll = [&](double frameTime) {
        SDL_Event e;
        int handled = 0;
        while (SDL_PollEvent(&e))
            if (input.Handle(e, 540, 960, frameTime)) ++handled;
        return handled;
    };
    pollAll(0);  // whatever SDL queued at start-up
    std::vector<double> stamps;
    const Uint32 pressMs = 40;
    SDL_Event press = Mouse(SDL_MOUSEBUTTONDOWN, pressMs, 100, 200);
    ASSERT_EQ(SDL_PeepEvents(&press, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1) << SDL_GetError();
    EXPECT_EQ(pollAll(delta), 1);
    Frames(1, delta);
    for (const Touch& t : Input::touches()) stamps.push_back(t.timestamp);
    SDL_Event release = Mouse(SDL_MOUSEBUTTONUP, pressMs + 7, 100, 200);
    ASSERT_EQ(SDL_PeepEvents(&release, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1) << SDL_GetError();
    EXPECT_EQ(pollAll(2 * delta), 1);
    Frames(1, delta);
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Ended) stamps.push_back(t.timestamp);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_NEAR(stamps[0], 0.040, 1e-9);
    EXPECT_NEAR(stamps[1] - stamps[0], 0.007, 1e-9);
}

TEST_F(InputTest, TwoFingersDownAtOnceAreTwoTouchesBesideTheMouse) {
    SdlInput input;
    const double frameTime = kFrame;
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1, 10, 20), 540, 960, frameTime);
    input.Handle(Finger(SDL_FINGERDOWN, 901, 2, 0.25f, 0.75f), 540, 960, frameTime);
    input.Handle(Finger(SDL_FINGERDOWN, 902, 2, 0.75f, 0.25f), 540, 960, frameTime);
    // SDL's mouse copy of a touch is not a third finger.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 2, 135, 720, SDL_TOUCH_MOUSEID), 540, 960, frameTime);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x, 135.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.y, 240.0f);  // y up on the engine's screen

    // The first finger lifts and a new one lands: it takes the freed id, the other keeps its own.
    input.Handle(Finger(SDL_FINGERUP, 901, 20), 540, 960, 2 * kFrame);
    input.Handle(Finger(SDL_FINGERMOTION, 902, 21, 0.8f, 0.25f), 540, 960, 2 * kFrame);
    input.Handle(Finger(SDL_FINGERDOWN, 903, 22), 540, 960, 2 * kFrame);
    // Motion of a finger whose press was never seen is dropped.
    input.Handle(Finger(SDL_FINGERMOTION, 999, 23), 540, 960, 2 * kFrame);
    Frames(1);
    std::vector<std::pair<int, TouchPhase>> seen;
    for (const Touch& t : Input::touches()) seen.emplace_back(t.fingerId, t.phase);
    const std::vector<std::pair<int, TouchPhase>> expected{
        {1, TouchPhase::Ended}, {2, TouchPhase::Moved}, {1, TouchPhase::Began}, {0, TouchPhase::Stationary}};
    EXPECT_EQ(seen, expected);
}


SDL_Event Key(Uint32 type, SDL_Keycode key, Uint32 ms, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.timestamp = ms;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(InputTest, ABoundKeyIsATouchAtItsPointStampedWithTheKeyEvent) {
    SdlInput input;
    Input::BindKey("d", {135, 100});
    Input::BindKey("left", {405, 100});
    const double frameTime = 0.1;
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 40, 10, 20), 540, 960, frameTime);
    input.Handle(Key(SDL_KEYDOWN, SDLK_d, 43), 540, 960, frameTime);
    input.Handle(Key(SDL_KEYDOWN, SDLK_d, 60, true), 540, 960, frameTime);  // held: repeats are no new touch
    input.Handle(Key(SDL_KEYDOWN, SDLK_LEFT, 70), 540, 960, frameTime);
    input.Handle(Key(SDL_KEYUP, SDLK_d, 80), 540, 960, frameTime);
    std::vector<Touch> seen;
    for (int i = 0; i < 7; ++i) {  // past 0.1 s
        Frames(1);
        for (const Touch& t : Input::touches())
            if (t.phase != TouchPhase::Stationary) seen.push_back(t);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].fingerId, 0);
    EXPECT_EQ(seen[1].fingerId, Input::KeyFingerBase);
    EXPECT_EQ(seen[1].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].position, (Vector2{135, 100}));
    EXPECT_NEAR(seen[1].timestamp - seen[0].timestamp, 0.003, 1e-9);
    EXPECT_EQ(seen[2].fingerId, Input::KeyFingerBase + 1);
    EXPECT_EQ(seen[2].position, (Vector2{405, 100}));
    EXPECT_EQ(seen[3].fingerId, Input::KeyFingerBase);
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_NEAR(seen[3].timestamp, 0.080, 1e-9);
    // An unbound key stays a key; a released finger id is free again.
    input.Handle(Key(SDL_KEYDOWN, SDLK_SPACE, 110), 540, 960, 0.2);
    input.Handle(Key(SDL_KEYDOWN, SDLK_d, 111), 540, 960, 0.2);
    bool space = false, d = false, again = false;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        space |= Input::GetKeyDown("space");
        d |= Input::GetKeyDown("d");
        for (const Touch& t : Input::touches())
            again |= t.phase == TouchPhase::Began && t.fingerId == Input::KeyFingerBase;
    }
    EXPECT_TRUE(space);
    EXPECT_FALSE(d);
    EXPECT_TRUE(again);
    Input::UnbindKey("d");
    EXPECT_FALSE(Input::IsKeyBound("d"));
    EXPECT_TRUE(Input::IsKeyBound("left"));
}

TEST_F(InputTest, AnUnboundKeysReleaseIsSeenForOneFrameAfterItsPress) {
    SdlInput input;
    Input::BindKey("j", {300, 100});
    input.Handle(Key(SDL_KEYDOWN, SDLK_LEFT, 5), 540, 960, kFrame);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("left"));
    EXPECT_FALSE(Input::GetKeyUp("left"));
    input.Handle(Key(SDL_KEYUP, SDLK_LEFT, 20), 540, 960, 2 * kFrame);
    input.Handle(Key(SDL_KEYDOWN, SDLK_j, 21), 540, 960, 2 * kFrame);
    input.Handle(Key(SDL_KEYUP, SDLK_j, 22), 540, 960, 2 * kFrame);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("left"));
    EXPECT_TRUE(Input::GetKeyUp("left"));
    EXPECT_FALSE(Input::GetKeyUp("j")) << "a bound key is a touch, not a key";
    EXPECT_FALSE(Input::GetKeyUp("right"));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp("left")) << "one frame only";
}

TEST_F(InputTest, LosingTheFocusCancelsEveryHeldTouch) {
    SdlInput input;
    Input::BindKey("j", {300, 100});
    input.Handle(Finger(SDL_FINGERDOWN, 901, 5), 540, 960, kFrame);
    input.Handle(Key(SDL_KEYDOWN, SDLK_j, 6), 540, 960, kFrame);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // A mouse press still queued when the focus goes is cancelled too.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 10, 20), 540, 960, 2 * kFrame);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.timestamp = 25;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(input.Handle(focus, 540, 960, 2 * kFrame));  // the host still sees the window event
    Frames(1);
    int canceled = 0;
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Canceled) continue;
        ++canceled;
        EXPECT_NEAR(t.timestamp, 0.025, 1e-9);
    }
    EXPECT_EQ(canceled, 3);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // The release that comes after the focus is back ends nothing.
    input.Handle(Finger(SDL_FINGERUP, 901, 40), 540, 960, 3 * kFrame);
    input.Handle(Key(SDL_KEYUP, SDLK_j, 41), 540, 960, 3 * kFrame);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// A frame script is asked with each frame's clock before the frame's events are taken: what it
// queues, stamped up to that clock, arrives in the same frame with its own stamp. Reset ends it.
TEST_F(InputTest, AFrameScriptQueuesEventsThatTheSameFrameDelivers) {
    std::vector<double> asked;
    Input::SetFrameScript([&asked](double now) {
        asked.push_back(now);
        if (asked.size() == 2) Input::InjectTouch({5, TouchPhase::Began, {8, 9}, now - 0.004, {}});
        if (asked.size() == 3) Input::InjectTouch({5, TouchPhase::Ended, {8, 9}, now, {}});
    });
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).timestamp, 2 * kFrame - 0.004, 1e-12);
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
    ASSERT_EQ(asked.size(), 3u);
    for (size_t i = 0; i < asked.size(); ++i) EXPECT_NEAR(asked[i], (i + 1) * kFrame, 1e-12);

    Input::Reset();
    Frames(2);
    EXPECT_EQ(asked.size(), 3u) << "a reset input has no script";
}

// Added frame scripts play beside the frame script, after it and in the order they were added;
// a removed one is no longer asked, and a handle from before a reset removes nothing later.
TEST_F(InputTest, AddedFrameScriptsAreAskedBesideTheFrameScriptInOrder) {
    std::vector<std::string> asked;
    Input::SetFrameScript([&asked](double) { asked.push_back("set"); });
    const int first = Input::AddFrameScript([&asked](double) { asked.push_back("first"); });
    const int second = Input::AddFrameScript([&asked](double now) {
        asked.push_back("second");
        Input::InjectTouch({7, TouchPhase::Began, {1, 2}, now, {}});
    });
    EXPECT_NE(first, second);
    Frames(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"set", "first", "second"}));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    Input::RemoveFrameScript(first);
    asked.clear();
    Frames(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"set", "second"}));

    Input::Reset();
    const int later = Input::AddFrameScript([&asked](double) { asked.push_back("later"); });
    Input::RemoveFrameScript(second);  // stale: gone with the reset
    asked.clear();
    Frames(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"later"}));
    Input::RemoveFrameScript(later);
}

struct MouseSeen {
    bool down, held, up;
    float x;
    double stamp;
};
MouseSeen SeeMouse(int button = 0) {
    return {Input::GetMouseButtonDown(button), Input::GetMouseButton(button), Input::GetMouseButtonUp(button),
            Input::mousePosition().x, Input::mouseTimestamp()};
}

TEST_F(InputTest, MouseButtonsGoDownStayHeldAndComeUpInTheFramesOfTheirMoments) {
    // Frames end at 16.7, 33.3, 50 and 66.7 ms.
    Input::InjectMouseButton(0, true, {10, 20}, 0.005);
    Input::InjectMouseMove({30, 20}, 0.020);
    Input::InjectMouseButton(0, false, {40, 20}, 0.045);
    Input::InjectClick(0, {70, 20}, 0.052, 0.060);  // pressed and released within one frame
    std::vector<MouseSeen> seen;
    for (int f = 0; f < 5; ++f) {
        Frames(1);
        seen.push_back(SeeMouse());
    }
    const double fifth = 5 * kFrame;  // no event in that frame: its own time
    const std::vector<MouseSeen> expected{
        {true, true, false, 10, 0.005},
        {false, true, false, 30, 0.020},
        {false, false, true, 40, 0.045},
        {true, false, true, 70, 0.060},
        {false, false, false, 70, fifth},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].down, expected[i].down);
        EXPECT_EQ(seen[i].held, expected[i].held);
        EXPECT_EQ(seen[i].up, expected[i].up);
        EXPECT_FLOAT_EQ(seen[i].x, expected[i].x);
        EXPECT_NEAR(seen[i].stamp, expected[i].stamp, 1e-9);
    }
    // Other buttons were never touched; buttons outside the three are never down.
    for (int button : {1, 2, 3, -1}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(Input::GetMouseButton(button) || Input::GetMouseButtonDown(button) ||
                     Input::GetMouseButtonUp(button));
    }
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse state is not a touch";
}

TEST_F(InputTest, ARepeatedPressOrAReleaseWithoutPressChangesNothing) {
    Input::InjectMouseButton(1, false, {5, 5}, 0.001);  // not held: ignored
    Input::InjectMouseButton(1, true, {5, 5}, 0.002);
    Input::InjectMouseButton(1, true, {6, 6}, 0.003);  // held already: ignored
    Input::InjectMouseButton(7, true, {9, 9}, 0.004);  // no such button
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 5.0f);
    Input::InjectMouseButton(1, false, {5, 5}, 0.020);
    Input::InjectMouseButton(1, false, {5, 5}, 0.021);  // released already: ignored
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    Input::InjectMouseButton(1, true, {8, 8}, 0.040);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1)) << "a new press after the release counts";
}

TEST_F(InputTest, SdlMouseEventsFeedTheMouseStateWithTheirButtonsAndMoments) {
    SdlInput input;
    struct Case {
        Uint8 sdlButton;
        int button;
    };
    for (const Case c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}}) {
        SCOPED_TRACE(c.button);
        World::Get().Reset();
        input.Reset();
        input.Handle(Mouse(SDL_MOUSEMOTION, 2, 50, 900), 540, 960, kFrame);  // no button held: a move
        input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 100, 960 - 300, 0, c.sdlButton), 540, 960, kFrame);
        // A copy SDL makes of a touch is not the mouse.
        input.Handle(Mouse(SDL_MOUSEMOTION, 9, 400, 400, SDL_TOUCH_MOUSEID), 540, 960, kFrame);
        Frames(1);
        EXPECT_TRUE(Input::GetMouseButtonDown(c.button));
        EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
        EXPECT_FLOAT_EQ(Input::mousePosition().y, 300.0f);  // y up on the engine's screen
        EXPECT_NEAR(Input::mouseTimestamp(), 0.005, 1e-9);
        input.Handle(Mouse(SDL_MOUSEBUTTONUP, 25, 120, 960 - 310, 0, c.sdlButton), 540, 960, 2 * kFrame);
        Frames(1);
        EXPECT_TRUE(Input::GetMouseButtonUp(c.button));
        EXPECT_FALSE(Input::GetMouseButton(c.button));
        EXPECT_NEAR(Input::mouseTimestamp(), 0.025, 1e-9);
    }
    // A pointer move without a button reaches the mouse state, not the touches.
    input.Handle(Mouse(SDL_MOUSEMOTION, 40, 200, 960 - 100), 540, 960, 3 * kFrame);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(SdlInput::MouseButton(SDL_BUTTON_X1), -1);
}

TEST_F(InputTest, TheWheelAddsUpUntilTheNextFrameAndReadsZeroAfter) {
    SdlInput input;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    input.HandleAt(e, 540, 960, 0.001);
    input.HandleAt(e, 540, 960, 0.002);
    // A natural-scrolling wheel reports its turns flipped.
    e.wheel.y = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.HandleAt(e, 540, 960, 0.003);
    // Wheel turns SDL makes of touches are not the mouse.
    e.wheel.which = SDL_TOUCH_MOUSEID;
    input.HandleAt(e, 540, 960, 0.004);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -3);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
}

TEST_F(InputTest, LosingTheFocusReleasesTheHeldMouseButtons) {
    SdlInput input;
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 10, 20, 0, SDL_BUTTON_LEFT), 540, 960, kFrame);
    Frames(1);
    ASSERT_TRUE(Input::GetMouseButton(0));
    input.CancelAll(0.030);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_NEAR(Input::mouseTimestamp(), 0.030, 1e-9);
    // The release that comes later is one of a button not held.
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 40, 10, 20, 0, SDL_BUTTON_LEFT), 540, 960, 3 * kFrame);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Reads the touch-support switch in a frame, as the game would.
class SupportReader : public Component {
public:
    std::vector<bool> seen;
    void Update() override { seen.push_back(Input::touchSupported()); }
};

TEST_F(InputTest, TheHostSaysWhetherTouchIsSupportedAndAResetSaysYesAgain) {
    EXPECT_TRUE(Input::touchSupported());
    auto* reader = GameObject::Create("reader")->AddComponent<SupportReader>();
    HeadlessOptions options;
    options.maxFrames = 2;
    options.touchSupported = false;
    EXPECT_EQ(HeadlessHost::Run(options), 2);
    EXPECT_EQ(reader->seen, (std::vector<bool>{false, false}));
    options.touchSupported = true;
    HeadlessHost::Run(options);
    EXPECT_EQ(reader->seen.back(), true);

    Input::SetTouchSupported(false);
    EXPECT_FALSE(Input::touchSupported());
    World::Get().Reset();
    EXPECT_TRUE(Input::touchSupported());
}

TEST_F(InputTest, AFrameScriptMayClickTheMouseInTheFrameItIsAskedFor) {
    int asked = 0;
    Input::SetFrameScript([&asked](double now) {
        if (++asked == 2) Input::InjectClick(0, {12, 34}, now - 0.010, now - 0.002);
    });
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_NEAR(Input::mouseTimestamp(), 2 * kFrame - 0.002, 1e-12);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 34.0f);
}

}  // namespace
