/*
 * Checks when the world calls a component's hooks, and how destruction, hierarchy and searches
 * behave around them. Small components append each hook they get to one shared list, and the tests
 * step the world frame by frame and compare that list, in order, with what they expect. Since the
 * list outlives a single test, it has to be cleared before each script. The later tests look at
 * the objects directly: references after a destruction, sibling order, world positions and
 * searches by type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by the recording components and the tests, which also push marks of their own such as
// "-added-" to show what ran before and after a step.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<name>.<hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    std::string id;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override {
        if (logUpdates) g_calls.push_back(id + ".Update");
    }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    // Set to false where the per-frame entries would only get in the way, as when a test looks at
    // the last call.
    bool logUpdates = true;
};

// The object is asked to go before its first OnEnable; the hooks recorded here show that neither
// OnEnable nor Start follows, only OnDestroy.
class DestroysSelfInAwake : public Component {
public:
    void Awake() override {
        g_calls.push_back("d.Awake");
        Object::Destroy(gameObject());
    }
    void OnEnable() override { g_calls.push_back("d.OnEnable"); }
    void Start() override { g_calls.push_back("d.Start"); }
    void OnDestroy() override { g_calls.push_back("d.OnDestroy"); }
};

class DestroysOther : public Component {
public:
    GameObject* victim = nullptr;
    void Update() override {
        if (victim) Object::Destroy(victim);
        // Cleared so that the destruction is asked for once and no pointer to a dead object is
        // used in the next frame.
        victim = nullptr;
    }
};

class Throws : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

// The expected list is compared whole, so an extra, missing or misplaced call fails the case.
struct LifecycleCase {
    const char* name;
    std::function<void(LifecycleTest&)> script;
    std::vector<std::string> expected;
};

}  // namespace

TEST_F(LifecycleTest, OrdersAcrossCommonSituations) {
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(1.0 / 60);
    };
    std::vector<LifecycleCase> cases = {
        {"added to an active object",
         [&](LifecycleTest&) {
             auto* go = GameObject::Create("a");
             go->AddComponent<Recorder>();
             // The mark falls after Awake and OnEnable, which run inside AddComponent, and before
             // Start, which waits for the first frame.
             g_calls.push_back("-added-");
             frames(2);
         },
         {"r.Awake", "r.OnEnable", "-added-", "r.Start", "r.Update", "r.Update"}},
        {"added to an inactive object, activated later",
         [&](LifecycleTest&) {
             auto* go = GameObject::Create("a");
             go->SetActive(false);
             go->AddComponent<Recorder>();
             frames(1);
             g_calls.push_back("-activate-");
             // In the expected list the mark comes first: neither adding the component nor a frame
             // on the inactive object called a hook.
             go->SetActive(true);
             frames(1);
         },
         {"-activate-", "r.Awake", "r.OnEnable", "r.Start", "r.Update"}},
        {"deactivated and reactivated",
         [&](LifecycleTest&) {
             auto* go = GameObject::Create("a");
             go->AddComponent<Recorder>();
             frames(1);
             go->SetActive(false);
             frames(1);
             // Coming back brings OnEnable again, but Awake and Start are not repeated.
             go->SetActive(true);
             frames(1);
         },
         {"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable", "r.OnEnable", "r.Update"}},
        {"component disabled: no updates, Start waits",
         [&](LifecycleTest&) {
             auto* go = GameObject::Create("a");
             auto* r = go->AddComponent<Recorder>();
             // Disabled before its first frame, the component has had Awake but not Start; Start
             // comes in the first frame after it is enabled again.
             r->setEnabled(false);
             frames(1);
             r->setEnabled(true);
             frames(1);
         },
         {"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update"}},
        {"child of an inactive parent",
         [&](LifecycleTest&) {
             auto* parent = GameObject::Create("p");
             parent->SetActive(false);
             auto* child = GameObject::Create("c");
             // Parenting comes before AddComponent: the child itself is active, so on its own it
             // would get Awake at once.
             child->transform()->SetParent(parent->transform());
             child->AddComponent<Recorder>("c");
             frames(1);
             parent->SetActive(true);
             frames(1);
         },
         {"c.Awake", "c.OnEnable", "c.Start", "c.Update"}},
        {"destroyed in Awake",
         [&](LifecycleTest&) {
             auto* go = GameObject::Create("a");
             go->AddComponent<DestroysSelfInAwake>();
             frames(2);
         },
         {"d.Awake", "d.OnDestroy"}},
        {"destroyed during another component's Update",
         [&](LifecycleTest&) {
             auto* killer = GameObject::Create("k")->AddComponent<DestroysOther>();
             auto* go = GameObject::Create("v");
             go->AddComponent<Recorder>("v");
             // The victim gets its Start but no Update: the killer's Update comes first, and an
             // object marked for destruction is passed over for the rest of the frame.
             killer->victim = go;
             frames(2);
         },
         {"v.Awake", "v.OnEnable", "v.Start", "v.OnDisable", "v.OnDestroy"}},
    };
    for (auto& c : cases) {
        World::Get().Reset();
        // Cleared after the reset, not before, so that nothing recorded while the previous case's
        // objects are taken down leaks into this one.
        g_calls.clear();
        c.script(*this);
        EXPECT_EQ(g_calls, c.expected) << c.name;
    }
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsReadEmpty) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->logUpdates = false;
    Ref<GameObject> ref(go);
    Ref<Recorder> cref(r);
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(GameObject::Find("a"), go);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    // Reaching through an emptied Ref throws instead of touching the destroyed component.
    EXPECT_THROW(cref->id, MissingReferenceError);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->logUpdates = false;
    Object::Destroy(r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_EQ(g_calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersKeepRunning) {
    LogCapture log;
    GameObject::Create("t")->AddComponent<Throws>();
    GameObject::Create("r")->AddComponent<Recorder>();
    Frames(2);
    // One exception in each of the two frames: a component that throws is not switched off and
    // gets its next Update.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 2);
}

TEST_F(LifecycleTest, HierarchyFindAndSiblingOrder) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* deep = GameObject::Create("deep");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    deep->transform()->SetParent(b->transform());
    EXPECT_EQ(root->transform()->Find("b/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("missing"), nullptr);
    // Moves a from index 0 to 1, so b becomes the first child.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    b->SetActive(false);
    // Hiding b hides what is below it without changing the child's own flag.
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_TRUE(deep->activeSelf());
    EXPECT_EQ(root->transform()->Find("b/deep"), deep->transform()) << "inactive children are still found";
}

TEST_F(LifecycleTest, WorldPositionFollowsParent) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalScale({2, 2, 1});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->setLocalPosition({1, 1, 0});
    // The parent's scale applies to the local offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_FLOAT_EQ(child->transform()->position().x, 12);
    EXPECT_FLOAT_EQ(child->transform()->position().y, 2);
    // A quarter turn about z takes the scaled offset (2, 2) to (-2, 2), so the child lands at (10
    // - 2, 2) = (8, 2).
    parent->transform()->setEulerAngles({0, 0, 90});
    EXPECT_NEAR(child->transform()->position().x, 8, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
    // With true the world position is kept when the parent goes; the old local position alone
    // would put x at 1.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().x, 8, 1e-4);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    auto* b = GameObject::Create("b");
    b->AddComponent<Recorder>();
    // b's component stays enabled; its inactive object alone keeps it out of the plain search.
    b->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Recorder>()->gameObject(), a);
}
