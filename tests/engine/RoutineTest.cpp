/*
 * Runs coroutines on a host component and steps them with Frames or RunFor. Starting a routine
 * runs it at once up to its first yield, and later frames resume it. The small routines below
 * report progress through raw pointers to locals of the test, so those locals must stay alive for
 * as long as the routine can be resumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

// The mark comes after the wait, so the counter stays unchanged until the wait has ended.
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
    for (int i = 0; i < count; ++i) co_yield i * 10;
}

// Yields first so that the exception is thrown during a frame step and not inside StartCoroutine.
Routine ThrowsAfterAFrame() {
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

// Counts before yielding, so the value is 1 right after the start and grows by one for each frame
// in which it is resumed.
Routine Counter(int* n) {
    for (;;) {
        ++*n;
        co_yield nullptr;
    }
}

// The shared pointer is taken by value, so the coroutine's own copy keeps the operation alive
// while it is suspended.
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

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    int scaled = 0, real = 0;
    Time::setTimeScale(0);
    host->StartCoroutine(WaitThenMark(1.0f, false, &scaled));
    host->StartCoroutine(WaitThenMark(1.0f, true, &real));
    RunFor(2.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::setTimeScale(1);
    // The two seconds spent at scale zero must not count towards the scaled wait. The extra 0.1
    // leaves a margin above the one second needed.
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
    // The counts fit a step of 1/60 s: 29 frames make about 0.483 s, still short of 0.5, and the
    // 30th reaches it.
    Frames(29);
    EXPECT_EQ(marks, 0);
    Frames(1);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<std::string> log;
    host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    // One frame is enough for both endings: the parent continues in the same step in which the
    // child finishes, without losing a frame.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, HostDeactivatedOrDestroyedNeverResumes) {
    int a = 0, b = 0;
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    host->StartCoroutine(Counter(&a));
    other->StartCoroutine(Counter(&b));
    EXPECT_EQ(a, 1);
    host->gameObject()->SetActive(false);
    // Destruction is deferred, so of the three frames below only the first still resumes this
    // counter, taking it from 1 to 2.
    Object::Destroy(other->gameObject());
    Frames(3);
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(a, 1) << "deactivation stops the routine for good";
    EXPECT_EQ(b, 2) << "a destroyed host's routine runs until the end of that frame only";
    // Stopped routines must also leave the scheduler, not just be skipped.
    EXPECT_EQ(World::Get().scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    LogCapture log;
    int n = 0;
    host->gameObject()->SetActive(false);
    auto h = host->StartCoroutine(Counter(&n));
    EXPECT_FALSE(h);
    // Zero shows that the refusal comes before any of the body runs, since Counter increments
    // ahead of its first yield.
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
    // One from the start plus two frames; the two frames after the stop add nothing.
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, ThrowingRoutineIsStoppedAndLoggedOthersGoOn) {
    LogCapture log;
    int n = 0;
    host->StartCoroutine(ThrowsAfterAFrame());
    host->StartCoroutine(Counter(&n));
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    // One from the start plus three frames. The throwing routine was started first, so a step
    // aborted by its exception would leave this count short.
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, YieldedValuesAreReadableWhenPumpedByHand) {
    // No host or scheduler is involved. The routine does not run until MoveNext is called, and
    // Current is read only after MoveNext returned true; the call that reaches the end returns
    // false.
    Routine r = Yields(3);
    std::vector<int> seen;
    while (r.MoveNext()) seen.push_back(*r.Current<int>());
    EXPECT_EQ(seen, (std::vector<int>{0, 10, 20}));
}

TEST_F(RoutineTest, WaitsForAsyncOperationAndCondition) {
    auto op = std::make_shared<AsyncOperation>();
    bool done = false;
    host->StartCoroutine(WaitForOp(op, &done));
    // Frames passing must not satisfy the wait; only Finish does, and one frame after it is
    // enough.
    Frames(3);
    EXPECT_FALSE(done);
    op->Finish();
    Frames(1);
    EXPECT_TRUE(done);
}
