// The world's per-step lists: only components that override a hook are walked for it, objects
// that are not active cost nothing, and a list changed during its walk gives the same calls as
// a walk over every component would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Plain : public Component {};

class Updater : public Component {
public:
    std::string id = "u";
    // Run by this component's Update before it records itself.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
        g_calls.push_back(id + ".Update");
    }
};
// Overrides nothing itself: the base's Update still runs.
class DerivedUpdater : public Updater {};

class LateOnly : public Component {
public:
    void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};
class FixedOnly : public Component {
public:
    void FixedUpdate() override { g_calls.push_back("fixed.FixedUpdate"); }
};
// An empty override is still an override (unless the linker folds it into the base's).
class StartOnly : public Component {
public:
    void Start() override { g_calls.push_back("start.Start"); }
};

class StepListTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    static World::StepListSizes Sizes() { return World::Get().stepListSizes(); }
    static int Count(const std::string& call) {
        return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call));
    }
};

TEST_F(StepListTest, EachHookListsOnlyTheComponentsThatOverrideIt) {
    auto* go = GameObject::Create("o");
    go->AddComponent<Plain>();
    go->AddComponent<Updater>()->id = "base";
    go->AddComponent<DerivedUpdater>()->id = "derived";
    go->AddComponent<LateOnly>();
    go->AddComponent<FixedOnly>();
    go->AddComponent<StartOnly>();
    // Before the first frame every enabled component waits for its Start.
    EXPECT_EQ(Sizes().start, 6u);
    Frames(1);
    const auto sizes = Sizes();
    EXPECT_EQ(sizes.start, 0u);
    EXPECT_EQ(sizes.update, 2u);
    EXPECT_EQ(sizes.lateUpdate, 1u);
    EXPECT_EQ(sizes.fixedUpdate, 1u);
    EXPECT_EQ(Count("start.Start"), 1);
    EXPECT_EQ(Count("base.Update"), 1);
    EXPECT_EQ(Count("derived.Update"), 1);
    EXPECT_EQ(Count("late.LateUpdate"), 1);
    // Every component has started, the plain one too.
    for (auto& c : go->components()) {
        if (c.get() != go->transform()) {
            EXPECT_TRUE(c->started()) << c->typeName();
        }
    }
    Frames(3);
    EXPECT_EQ(Count("derived.Update"), 4);
    EXPECT_EQ(Count("late.LateUpdate"), 4);
    // 4 frames of 1/60 s hold 3 fixed steps of 0.02 s; the first may come before Start.
    EXPECT_GE(Count("fixed.FixedUpdate"), 2);
}

TEST_F(StepListTest, InactivePooledObjectsAreOnNoListUntilTheyComeBack) {
    std::vector<GameObject*> pool;
    for (int i = 0; i < 50; ++i) {
        pool.push_back(GameObject::Create("tile"));
        pool.back()->AddComponent<Updater>()->id = "tile";
        pool.back()->AddComponent<LateOnly>();
    }
    Frames(1);
    EXPECT_EQ(Sizes().update, 50u);
    for (auto* go : pool) go->SetActive(false);
    Frames(1);
    EXPECT_EQ(Sizes().update, 0u);
    EXPECT_EQ(Sizes().lateUpdate, 0u);
    EXPECT_EQ(Sizes().start, 0u);
    g_calls.clear();
    Frames(5);
    EXPECT_TRUE(g_calls.empty());
    // A disabled component on an active object is off the lists too.
    pool[0]->SetActive(true);
    pool[0]->GetComponent<LateOnly>()->setEnabled(false);
    Frames(1);
    EXPECT_EQ(Count("tile.Update"), 1);
    EXPECT_EQ(Count("late.LateUpdate"), 0);
    EXPECT_EQ(Sizes().lateUpdate, 0u);
    // Destroyed ones leave for good.
    for (auto* go : pool) Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(Sizes().update, 0u);
    EXPECT_EQ(Sizes().start, 0u);
}

// Components enabled or disabled by an earlier one's Update in the same walk: one behind the
// walk's place is called this frame, one already passed next frame, one turned off is not.
TEST_F(StepListTest, ChangesDuringAWalkFollowTheHostsOrder) {
    auto* go = GameObject::Create("o");
    auto* first = go->AddComponent<Updater>();
    first->id = "first";
    auto* driver = go->AddComponent<Updater>();
    driver->id = "driver";
    auto* later = go->AddComponent<Updater>();
    later->id = "later";
    auto* victim = go->AddComponent<Updater>();
    victim->id = "victim";
    Frames(1);  // all started
    first->setEnabled(false);
    later->setEnabled(false);
    Frames(1);
    g_calls.clear();
    driver->onUpdate = [&] {
        first->setEnabled(true);
        later->setEnabled(true);
        victim->setEnabled(false);
        // Added during the walk: waits for the next frame.
        go->AddComponent<Updater>()->id = "added";
    };
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"driver.Update", "later.Update"}));
    driver->onUpdate = nullptr;
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Update", "driver.Update", "later.Update", "added.Update"}));
}

// Engine hooks changed while hooks run: one added waits for the next run, one removed still
// runs this time (as in a run over the list as it was) and never again, and one that removes
// itself finishes its call; an exception in one hook leaves the others running.
TEST_F(StepListTest, HooksChangedWhileHooksRunTakeEffectAtTheNextRun) {
    World& world = World::Get();
    std::vector<int> ids(4, 0);
    int added = 0;
    ids[0] = world.AddHook(FramePhase::Update, [&] {
        g_calls.push_back("a");
        if (added++ == 0)
            ids[3] = world.AddHook(FramePhase::Update, [] { g_calls.push_back("d"); });
        world.RemoveHook(ids[1]);
    });
    ids[1] = world.AddHook(FramePhase::Update, [&] { g_calls.push_back("b"); });
    ids[2] = world.AddHook(FramePhase::Update, [&] {
        std::string name = "c";
        world.RemoveHook(ids[2]);
        g_calls.push_back(name + "!");
        throw std::runtime_error("a failing hook");
    });
    const int late = world.AddHook(FramePhase::LateUpdate, [] { g_calls.push_back("late"); });
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c!", "late"}));
    g_calls.clear();
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "d", "late", "a", "d", "late"}));
    for (int id : {ids[0], ids[3], late}) world.RemoveHook(id);
    g_calls.clear();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
}

// A hook added or removed by a hook of another phase counts from that phase's next run: one
// added to a later phase of the same frame runs in it, one removed from an earlier phase is
// gone from the next frame on.
TEST_F(StepListTest, HooksChangedFromAnotherPhaseCountFromThatPhasesNextRun) {
    World& world = World::Get();
    int fixed = -1, late = -1, endOfFrame = -1;
    bool added = false;
    const int update = world.AddHook(FramePhase::Update, [&] {
        g_calls.push_back("update");
        if (added) return;
        added = true;
        late = world.AddHook(FramePhase::LateUpdate, [] { g_calls.push_back("late"); });
        endOfFrame = world.AddHook(FramePhase::EndOfFrame, [&] {
            g_calls.push_back("end");
            world.RemoveHook(fixed);
        });
    });
    fixed = world.AddHook(FramePhase::FixedStep, [] { g_calls.push_back("fixed"); });
    Frames(1, 0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed", "update", "late", "end"}));
    g_calls.clear();
    Frames(1, 0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update", "late", "end"}));
    for (int id : {update, late, endOfFrame}) world.RemoveHook(id);
}

}  // namespace
