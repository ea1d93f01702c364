/*
 * Checks the ways to run an action later: coroutine factories started on a host component, a
 * shared host and a runner that makes a host for its routine. The three timed factories go through
 * the same tests by way of one table, so they must agree on zero delay, scaled time and empty
 * actions. Simulated frames drive everything, so an action can only fire when a test advances
 * time. The last tests cover the ordered object list of the update manager and the silent game
 * log.
 */
#include "frame/core/DelayedAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frame/core/BaseObjectUpdateManager.h"
#include "frame/core/GameLog.h"
#include "frame/core/RoutineFunction.h"
#include "frame/core/RoutineRunner.h"
#include "frame/core/SceneObjectUtils.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Routine;

namespace {

class Host : public engine::Component {};
class Item : public engine::Component {};

// Update does nothing here, so the list changes only through the calls the test makes.
class ItemManager : public BaseObjectUpdateManager<Item> {
public:
    void Update() override {}
};

using Factory = std::function<Routine(float, std::function<void()>)>;

struct NamedFactory {
    const char* name;
    Factory make;
};

// The lambdas give the factories one signature. SceneObjectUtils takes the action before the time,
// so its arguments are swapped here.
const std::vector<NamedFactory>& Factories() {
    static const std::vector<NamedFactory> all = {
        {"DelayedAction::DelayCall", [](float t, std::function<void()> f) { return DelayedAction::DelayCall(t, f); }},
        {"RoutineFunction::DelayCall", [](float t, std::function<void()> f) { return RoutineFunction::DelayCall(t, f); }},
        {"SceneObjectUtils::DelayCall", [](float t, std::function<void()> f) { return SceneObjectUtils::DelayCall(f, t); }},
    };
    return all;
}

// The flag is read through the pointer at every resume, so the caller's variable must outlive the
// routine.
Routine WaitForFlag(const bool* flag) {
    while (!*flag) co_yield nullptr;
}

// The co_return makes this a coroutine although it never yields, so its first step is also its
// last.
Routine EndsAtOnce(int* runs) {
    ++*runs;
    co_return;
}

class DelayedCallTest : public testsupport::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
        engine::SceneManager::RegisterScene("Empty", [](const engine::Scene&) {});
    }
};

}  // namespace

TEST_F(DelayedCallTest, ZeroDelayRunsOnTheNextStepNeverInsideTheCall) {
    std::vector<NamedFactory> cases = Factories();
    // This factory takes no delay, so the adapter drops the number and it can join the zero-delay
    // cases.
    cases.push_back({"SceneObjectUtils::NextFrameCall",
                     [](float, std::function<void()> f) { return SceneObjectUtils::NextFrameCall(f); }});
    for (const auto& c : cases) {
        int runs = 0;
        host->StartCoroutine(c.make(0.0f, [&runs] { ++runs; }));
        EXPECT_EQ(runs, 0) << c.name;
        Frames(1);
        EXPECT_EQ(runs, 1) << c.name;
        // Further frames show that the action runs once and does not repeat.
        Frames(3);
        EXPECT_EQ(runs, 1) << c.name;
    }
}

TEST_F(DelayedCallTest, SecondsAreScaledGameTime) {
    for (const auto& c : Factories()) {
        engine::Time::setTimeScale(0);
        int runs = 0;
        host->StartCoroutine(c.make(1.0f, [&runs] { ++runs; }));
        // With the time scale at 0 these three seconds count for nothing. The full 1.0 second is
        // still to wait afterwards: 0.9 is too little, and 1.1 in total is enough.
        RunFor(3.0);
        EXPECT_EQ(runs, 0) << c.name;
        engine::Time::setTimeScale(1);
        RunFor(0.9);
        EXPECT_EQ(runs, 0) << c.name;
        RunFor(0.2);
        EXPECT_EQ(runs, 1) << c.name;
    }
}

TEST_F(DelayedCallTest, NoActionWaitsAndDoesNothing) {
    engine::LogCapture log;
    for (const auto& c : Factories()) {
        // The nullptr becomes an empty std::function, and calling that would throw. The wait must
        // still finish, which the handle shows after 0.6 of 0.5 seconds.
        auto handle = host->StartCoroutine(c.make(0.5f, nullptr));
        RunFor(0.6);
        EXPECT_FALSE(handle.IsRunning()) << c.name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DelayedCallTest, DestroyedOrDeactivatedHostNeverRunsTheAction) {
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    int runs = 0;
    host->StartCoroutine(DelayedAction::DelayCall(1.0f, [&runs] { ++runs; }));
    other->StartCoroutine(DelayedAction::DelayCall(1.0f, [&runs] { ++runs; }));
    RunFor(0.5);
    engine::Object::Destroy(host->gameObject());
    // Both routines are halfway through their second. Deactivating must end the wait, not pause
    // it: after the host is active again a further full second passes, more than the half that was
    // left.
    other->gameObject()->SetActive(false);
    RunFor(1.0);
    other->gameObject()->SetActive(true);
    RunFor(1.0);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedCallTest, PlayAfterTimeRunsOnTheSharedHostAndByName) {
    RoutineFunction* rf = RoutineFunction::Instance();
    std::vector<std::string> calls;
    rf->PlayAfterTime(0.5f, [&calls] { calls.push_back("direct"); });
    // A message carries one value, so delay and action travel together in a struct. It is sent
    // second but fires first, at 0.25 against 0.5 seconds.
    rf->gameObject()->SendMessage("PlayAfterTime",
                                  RoutineFunction::PlayAfterTimeArgs{0.25f, [&calls] { calls.push_back("message"); }});
    EXPECT_TRUE(calls.empty());
    // The scene change falls inside both waits, so the shared host has to survive it.
    engine::SceneManager::LoadScene("Empty");
    RunFor(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"message"});
    RunFor(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"message", "direct"}));
}

TEST_F(DelayedCallTest, RunnerHostLivesAcrossSceneLoadsUntilItsRoutineEnds) {
    bool finish = false;
    auto handle = RoutineRunner::Start(WaitForFlag(&finish));
    EXPECT_TRUE(handle.IsRunning());
    engine::SceneManager::LoadScene("Empty");
    Frames(2);
    // The Ref turns empty once the object is destroyed, so it can be tested after the host has
    // gone.
    engine::Ref<GameObject> runner(GameObject::Find("Coroutiner"));
    ASSERT_TRUE(runner);
    finish = true;
    Frames(1);
    EXPECT_FALSE(runner);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(DelayedCallTest, RunnerHostOfARoutineThatEndsAtOnceIsStillRemoved) {
    int runs = 0;
    RoutineRunner::Start(EndsAtOnce(&runs));
    // The routine has already finished inside Start, yet its host still exists and is removed only
    // by the next frame.
    EXPECT_EQ(runs, 1);
    engine::Ref<GameObject> runner(GameObject::Find("Coroutiner"));
    ASSERT_TRUE(runner);
    Frames(1);
    EXPECT_FALSE(runner);
    EXPECT_EQ(GameObject::Find("Coroutiner"), nullptr);
}

TEST_F(DelayedCallTest, UpdateManagerKeepsOrderAndIgnoresRepeatsAndStrangers) {
    auto* manager = GameObject::Create("manager")->AddComponent<ItemManager>();
    auto* a = GameObject::Create("a")->AddComponent<Item>();
    auto* b = GameObject::Create("b")->AddComponent<Item>();
    auto* c = GameObject::Create("c")->AddComponent<Item>();
    auto listed = [manager] {
        std::vector<Item*> out;
        for (auto& r : manager->objects()) out.push_back(r.raw());
        return out;
    };
    manager->RemoveObject(a);  // nothing listed yet
    manager->AddObject(a);
    manager->AddObject(b);
    // Adding an item again neither duplicates nor moves it: the list stays a, b. Only removing it
    // first sends it to the end, as the b, c, a below shows.
    manager->AddObject(a);
    manager->AddObject(nullptr);
    EXPECT_EQ(listed(), (std::vector<Item*>{a, b}));
    manager->RemoveObject(c);
    manager->RemoveObject(nullptr);
    EXPECT_EQ(listed(), (std::vector<Item*>{a, b}));
    manager->RemoveObject(a);
    manager->AddObject(c);
    manager->AddObject(a);
    EXPECT_EQ(listed(), (std::vector<Item*>{b, c, a}));
    // A destroyed item reads as empty until removed, and can still be removed.
    engine::Object::Destroy(b);
    Frames(1);
    EXPECT_FALSE(manager->objects()[0]);
    manager->RemoveObject(b);
    EXPECT_EQ(listed(), (std::vector<Item*>{c, a}));
}

TEST_F(DelayedCallTest, GameLogTakesAnythingAndWritesNothing) {
    engine::LogCapture log;
    GameLog::Log();
    GameLog::LogError();
    GameLog::Log(nullptr);
    GameLog::LogError(nullptr);
    // A null of type const char* can select a different overload from the bare nullptr above, so
    // both are passed.
    const char* none = nullptr;
    GameLog::Log(none);
    GameLog::LogError(std::string("Not found week id: ") + "7");
    GameLog::Log("START DOWNLOAD :: ", 3, 2.5f, host);
    EXPECT_TRUE(log.lines().empty());
}
