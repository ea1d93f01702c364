/*
 * Checks when the scheduler resumes a coroutine for each kind of wait, and what ends one early.
 * Small routines write to counters and lists owned by the test, and a host component made by the
 * fixture starts them. StartCoroutine runs a routine up to its first wait at once; from then on it
 * moves only as Frames or RunFor steps the world, so the tests count frames to pin down the moment
 * of resuming. Some routines are instead pumped by hand through MoveNext and Current, without the
 * scheduler looking at their values directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

Routine WaitThenMark(float seconds, bool realtime, int* marks) {
    if (realtime)
        co_yield WaitForSecondsRealtime{seconds};
    else
        co_yield WaitForSeconds{seconds};
    ++*marks;
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child-start");
    co_yield nullptr;
    log->push_back("child-end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent-start");
    co_yield Child(log);
    log->push_back("parent-end");
}

Routine Yields(int count) {
    for (int i = 0; i < count; ++i) co_yield RoutineValue{i * 10};
}

Routine ThrowsAfterAFrame() {
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

// Counts before it yields, so starting it already gives 1 and each later frame adds one. It never
// ends by itself, and the int must outlive it.
Routine Counter(int* n) {
    for (;;) {
        ++*n;
        co_yield nullptr;
    }
}

// The operation is taken by value, so the suspended coroutine keeps its own share of it.
Routine WaitForOp(std::shared_ptr<AsyncOperation> op, bool* done) {
    co_yield op;
    *done = true;
}

class RoutineTest : public testsupport::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

}  // namespace

// After two seconds at time scale zero only the realtime wait is over. The scaled one still has
// its full second to go, which the 1.1 s after the scale is restored cover with a small margin.
TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    int scaled = 0, real = 0;
    Time::setTimeScale(0);
    host->StartCoroutine(WaitThenMark(1.0f, false, &scaled));
    host->StartCoroutine(WaitThenMark(1.0f, true, &real));
    RunFor(2.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::setTimeScale(1);
    RunFor(1.1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, ZeroWaitResumesOnNextStepNeverInsideStart) {
    int marks = 0;
    host->StartCoroutine(WaitThenMark(0.0f, false, &marks));
    EXPECT_EQ(marks, 0);
    Frames(1);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, SecondsWaitEndsOnTheFrameItsTimeIsReached) {
    int marks = 0;
    host->StartCoroutine(WaitThenMark(0.5f, false, &marks));
    // Half a second is 30 frames of 1/60 s: after 29 the clock stands at about 0.483 s, and the
    // next frame reaches 0.5.
    Frames(29);
    EXPECT_EQ(marks, 0);
    Frames(1);
    EXPECT_EQ(marks, 1);
}

// The child starts inside the same StartCoroutine call, without a frame in between, and the parent
// goes on in the very frame in which the child ends.
TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<std::string> log;
    host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

// Both counters stand at 1 after the start. Deactivating ends the first routine at once, and
// activating the host again does not revive it. Destroy takes effect at the end of the frame, so
// the second counter still gets one step and stops at 2.
TEST_F(RoutineTest, HostDeactivatedOrDestroyedNeverResumes) {
    int a = 0, b = 0;
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    host->StartCoroutine(Counter(&a));
    other->StartCoroutine(Counter(&b));
    EXPECT_EQ(a, 1);
    host->gameObject()->SetActive(false);
    Object::Destroy(other->gameObject());
    Frames(3);
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(a, 1) << "deactivation stops the routine for good";
    EXPECT_EQ(b, 2) << "a destroyed host's routine runs until the end of that frame only";
    EXPECT_EQ(World::Get().scheduler().runningCount(), 0u);
}

// A refused start gives an empty handle and one logged error, and not even the part before the
// first yield runs.
TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    LogCapture log;
    int n = 0;
    host->gameObject()->SetActive(false);
    auto h = host->StartCoroutine(Counter(&n));
    EXPECT_FALSE(h);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, StopByHandle) {
    int n = 0;
    auto h = host->StartCoroutine(Counter(&n));
    Frames(2);
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    // One count from the start and two from the frames; the two frames after the stop add nothing.
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, ThrowingRoutineIsStoppedAndLoggedOthersGoOn) {
    LogCapture log;
    int n = 0;
    host->StartCoroutine(ThrowsAfterAFrame());
    host->StartCoroutine(Counter(&n));
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    // One count from the start and three from the frames, so the frame in which the other routine
    // threw was not lost either.
    EXPECT_EQ(n, 4);
}

// No host or scheduler takes part: MoveNext runs to the next yield and returns false at the end,
// and Current gives a pointer to the value just yielded, here 0, 10 and 20.
TEST_F(RoutineTest, YieldedValuesAreReadableWhenPumpedByHand) {
    Routine r = Yields(3);
    std::vector<int> seen;
    while (r.MoveNext()) seen.push_back(*r.Current<int>());
    EXPECT_EQ(seen, (std::vector<int>{0, 10, 20}));
}

namespace {

// Steps the inner routine by hand and waits whatever it waits, as the loaders that look at each
// value themselves do; the values it hands out are collected.
Routine PumpByHand(Routine inner, std::vector<int>* values) {
    while (inner.MoveNext()) {
        // Current gives null when the inner routine stopped at something other than an int, such
        // as a wait, so only real values are collected.
        if (const int* v = inner.Current<int>()) values->push_back(*v);
        // Hands the inner routine's present wait on to the scheduler. A plain co_yield nullptr
        // here would resume after one frame and cut a half-second wait short.
        co_yield WaitAs{inner};
    }
}

Routine WaitsOfEveryKind(bool* flag, std::vector<std::string>* log) {
    co_yield WaitForSeconds{0.5f};
    log->push_back("seconds");
    co_yield WaitForSecondsRealtime{0.25f};
    log->push_back("realtime");
    co_yield WaitUntil{[flag] { return *flag; }};
    log->push_back("until");
    co_yield RoutineValue{7};
    co_yield Child(log);
    log->push_back("after-child");
}

}  // namespace

TEST_F(RoutineTest, ARoutinePumpingAnotherByHandWaitsWhatTheOtherWaits) {
    bool flag = false;
    std::vector<std::string> log;
    std::vector<int> values;
    host->StartCoroutine(PumpByHand(WaitsOfEveryKind(&flag, &log), &values));
    Frames(29);
    EXPECT_TRUE(log.empty()) << "the half second is waited, not one frame";
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"seconds"}));
    // The realtime wait of 0.25 s takes 15 frames: nothing new after 14, and the entry appears
    // with the next one.
    Frames(14);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "realtime");
    Frames(5);
    EXPECT_EQ(log.back(), "realtime") << "the condition holds it";
    flag = true;
    Frames(1);
    EXPECT_EQ(log.back(), "until");
    // Enough frames for the yielded 7 and for the child, which itself waits a frame between its
    // two entries.
    Frames(3);
    EXPECT_EQ(values, (std::vector<int>{7}));
    // The nested routine moved over to the pumping one and ran to its end.
    EXPECT_EQ(log, (std::vector<std::string>{"seconds", "realtime", "until", "child-start", "child-end", "after-child"}));
}

// The operation is finished from outside the routine, which notices it on the next frame; until
// then no number of frames lets it go on.
TEST_F(RoutineTest, WaitsForAsyncOperationAndCondition) {
    auto op = std::make_shared<AsyncOperation>();
    bool done = false;
    host->StartCoroutine(WaitForOp(op, &done));
    Frames(3);
    EXPECT_FALSE(done);
    op->Finish();
    Frames(1);
    EXPECT_TRUE(done);
}

namespace {

// A plain number is no wait: yielding one does not compile; the waits and results do.
template <class T>
concept Yieldable = requires(Routine::promise_type p, T v) { p.yield_value(std::move(v)); };
// These are checked while compiling. Refusing bare numbers catches code that yields 0.5f and
// expects a half-second wait; a number meant as a result has to be wrapped in RoutineValue.
static_assert(!Yieldable<int>, "co_yield 1 must not compile");
static_assert(!Yieldable<float>, "co_yield 0.5f must not compile");
static_assert(!Yieldable<double>);
static_assert(!Yieldable<bool>);
static_assert(Yieldable<std::nullptr_t>);
static_assert(Yieldable<WaitForSeconds>);
static_assert(Yieldable<WaitForFixedUpdate>);
static_assert(Yieldable<RoutineValue<int>>);
static_assert(Yieldable<std::string>, "a result record is still a value");

// Records each phase it resumes in with the frame and the scaled time it sees.
struct Mark {
    std::string what;
    int frame;
    double time;
    bool inFixed;
};

// Waits for the two phases one after the other, so both marks can fall into a single frame: the
// fixed step comes first and the end of the frame closes it.
Routine MarkAfter(std::vector<Mark>* marks) {
    co_yield WaitForFixedUpdate{};
    marks->push_back({"fixed", Time::frameCount(), Time::timeAsDouble(), Time::inFixedTimeStep()});
    co_yield WaitForEndOfFrame{};
    marks->push_back({"end", Time::frameCount(), Time::timeAsDouble(), Time::inFixedTimeStep()});
}

// One flag drives both waits: setting it ends the first and at the same time makes the second
// hold, until it is cleared again.
Routine UntilThenWhile(const bool* flag, std::vector<std::string>* log) {
    WaitUntil up{[flag] { return *flag; }};
    co_yield up;
    log->push_back("up");
    WaitWhile held{[flag] { return *flag; }};
    co_yield held;
    log->push_back("down");
}

// Reads the clock from inside FixedUpdate and Update.
class FixedClockReader : public Component {
public:
    std::vector<double> fixedTimes, frameTimes;
    std::vector<float> fixedDeltas;
    void FixedUpdate() override {
        fixedTimes.push_back(Time::timeAsDouble());
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { frameTimes.push_back(Time::timeAsDouble()); }
};

class LateLogger : public Component {
public:
    // Must be set before the first frame, since LateUpdate writes through it without a check.
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
};

Routine EndOfFrameAfterLateUpdate(std::vector<std::string>* log) {
    co_yield WaitForEndOfFrame{};
    log->push_back("end-of-frame");
}

}  // namespace

TEST_F(RoutineTest, UntilAndWhileResumeOnTheFrameTheirConditionTurns) {
    bool flag = false;
    std::vector<std::string> log;
    host->StartCoroutine(UntilThenWhile(&flag, &log));
    Frames(5);
    EXPECT_TRUE(log.empty()) << "waits until the flag is set";
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"up"}));
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"up"})) << "waits while the flag stays set";
    flag = false;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"up", "down"}));
}

TEST_F(RoutineTest, FixedUpdateAndEndOfFrameWaitsResumeInTheirPhases) {
    std::vector<Mark> marks;
    Time::setFixedDeltaTime(0.02f);
    host->StartCoroutine(MarkAfter(&marks));
    // 1/60 s frames: the first fixed step (0.02 s) falls into the second frame.
    Frames(1);
    EXPECT_TRUE(marks.empty());
    Frames(1);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].what, "fixed");
    EXPECT_TRUE(marks[0].inFixed);
    EXPECT_NEAR(marks[0].time, 0.02, 1e-6) << "the fixed step's time, not the frame's";
    EXPECT_EQ(marks[1].what, "end");
    EXPECT_EQ(marks[1].frame, marks[0].frame) << "the end of the same frame";
    EXPECT_FALSE(marks[1].inFixed);
    // The end-of-frame mark sees the frame's own time, two frames of 1/60 s or about 0.033 s,
    // while the fixed mark of the same frame saw 0.02.
    EXPECT_NEAR(marks[1].time, 2.0 / 60.0, 1e-6);

    // The end-of-frame wait resumes after every LateUpdate of the frame.
    std::vector<std::string> log;
    auto* late = GameObject::Create("late")->AddComponent<LateLogger>();
    late->log = &log;
    // This frame lets the new component start; its entry is then cleared, so the list holds only
    // the frame in which the routine waits too.
    Frames(1);
    log.clear();
    host->StartCoroutine(EndOfFrameAfterLateUpdate(&log));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST_F(RoutineTest, InsideFixedUpdateTimeIsTheFixedStepsTime) {
    Time::setFixedDeltaTime(0.02f);
    auto* reader = GameObject::Create("reader")->AddComponent<FixedClockReader>();
    Frames(1);  // Start
    reader->fixedTimes.clear();
    // One frame of 0.1 s holds five fixed steps; each sees its own time, 0.02 s apart.
    Frames(1, 0.1);
    ASSERT_GE(reader->fixedTimes.size(), 5u);
    for (std::size_t i = 1; i < reader->fixedTimes.size(); ++i)
        EXPECT_NEAR(reader->fixedTimes[i] - reader->fixedTimes[i - 1], 0.02, 1e-6);
    // The last fixed step may not run ahead of the frame's clock nor lag it by a whole step. Here
    // the frame ends at about 0.117 s and the fifth step stands at 0.10, while a sixth at 0.12
    // would be too early.
    EXPECT_LE(reader->fixedTimes.back(), reader->frameTimes.back() + 1e-9);
    EXPECT_GT(reader->fixedTimes.back(), reader->frameTimes.back() - 0.02);
    // Inside FixedUpdate, deltaTime gives the fixed step, even in a frame that lasted 0.1 s.
    for (float d : reader->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
}
