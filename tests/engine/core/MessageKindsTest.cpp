// Operations by name and argument kind, animation events with an explicit kind, the
// asynchronous resource load with its progress, the release of unheld resources, and the
// position and scale shakes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Each overload writes its own kind in front of the value, so the recorded text shows which one a
// message reached, not merely that some call arrived.
class KindReceiver : public engine::Component {
public:
    std::vector<std::string> calls;
    void Take(int v) { calls.push_back("int " + std::to_string(v)); }
    // Ten times the value, cut to an int, keeps one decimal without the long form of
    // std::to_string: 2.5 becomes "float 25" and 1.5 becomes "float 15".
    void Take(float v) { calls.push_back("float " + std::to_string(static_cast<int>(v * 10))); }
    void Take(const std::string& v) { calls.push_back("string " + v); }
    // The path is recorded even when no object was found, so a reference that names nothing in the
    // scene still shows what it asked for, as in "object none Audio/nothing".
    void Take(const engine::ObjectReference& v) {
        calls.push_back("object " + (v.object ? v.object->name() : std::string("none")) + " " + v.path);
    }
    void OnlyFloat(float v) { calls.push_back("only " + std::to_string(static_cast<int>(v))); }
};

// SetUp calls this before each test, but the static's initializer runs once per process, so the
// operations are registered a single time.
void RegisterReceiver() {
    static const bool once = [] {
        using T = KindReceiver;
        // The cast picks one overload, since &T::Take alone is ambiguous. The int version has to
        // stay first: a message without an argument is expected to go to the first operation of
        // the name, as "int 0".
        engine::Messages::Register<T, int>("KindTestTake", static_cast<void (T::*)(int)>(&T::Take));
        engine::Messages::Register<T, float>("KindTestTake", static_cast<void (T::*)(float)>(&T::Take));
        engine::Messages::Register<T, const std::string&>("KindTestTake",
                                                          static_cast<void (T::*)(const std::string&)>(&T::Take));
        engine::Messages::Register<T, const engine::ObjectReference&>(
            "KindTestTake", static_cast<void (T::*)(const engine::ObjectReference&)>(&T::Take));
        // This name has a single kind on purpose, so an int sent to it can only arrive by
        // conversion.
        engine::Messages::Register<T, float>("KindTestOnlyFloat", &T::OnlyFloat);
        return true;
    }();
    (void)once;
}

class MessageKindsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterReceiver();
    }
};

// Sends one argument of each kind to the same name and compares the recorded text, then covers the
// two cases without an exact match: no argument at all, and an int for an operation that takes a
// float.
TEST_F(MessageKindsTest, EachKindReachesItsOwnOperationAndOthersAreConverted) {
    GameObject* go = GameObject::Create("receiver");
    auto* r = go->AddComponent<KindReceiver>();
    GameObject* target = GameObject::Create("marker");
    struct Case {
        std::any arg;
        const char* name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, "KindTestTake", "int 0"},
        {2.5f, "KindTestTake", "float 25"},
        {std::string("hi"), "KindTestTake", "string hi"},
        {engine::ObjectReference{target, "marker"}, "KindTestTake", "object marker marker"},
        // No argument: the first operation of the name, with the kind's zero.
        {std::any(), "KindTestTake", "int 0"},
        // A name with one operation converts an int to its float.
        {7, "KindTestOnlyFloat", "only 7"},
    };
    for (const Case& c : cases) {
        r->calls.clear();
        go->SendMessage(c.name, c.arg, engine::SendMessageOptions::DontRequireReceiver);
        // Exactly one call means the argument was not also handed to the other overloads. It is an
        // ASSERT because the next line reads calls[0], which an empty list does not have.
        ASSERT_EQ(r->calls.size(), 1u) << c.expected;
        EXPECT_EQ(r->calls[0], c.expected);
    }
}

// A declared kind must decide the overload even when its value is zero or empty: an int 0, a float
// 0 and an empty string each reach their own Take instead of passing for a missing argument. The
// event without a kind goes by the field it carries, so 1.5 gives "float 15", and the kind "none"
// behaves like a message without an argument.
TEST_F(MessageKindsTest, AnimationEventsSendTheirDeclaredKindAndAnIntZero) {
    GameObject* go = GameObject::Create("receiver");
    auto* r = go->AddComponent<KindReceiver>();
    GameObject* child = GameObject::Create("cam-marker");
    // The event at 0.4 names this child, so it must exist before the animator plays; the name in
    // the event at 0.5 matches no object and arrives with a null object.
    child->transform()->SetParent(go->transform(), false);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Parse(R"({"states": [{"name": "s", "length": 1, "events": [
        {"time": 0.1, "function": "KindTestTake", "kind": "int", "int": 0},
        {"time": 0.2, "function": "KindTestTake", "kind": "float", "float": 0},
        {"time": 0.3, "function": "KindTestTake", "kind": "string", "string": ""},
        {"time": 0.4, "function": "KindTestTake", "kind": "object", "object": "cam-marker"},
        {"time": 0.5, "function": "KindTestTake", "kind": "object", "object": "Audio/nothing"},
        {"time": 0.6, "function": "KindTestTake", "float": 1.5},
        {"time": 0.7, "function": "KindTestTake", "kind": "none"}]}]})"));
    animator->Play("s");
    // At 1/60 s a frame this is about 1.17 s, past the end of the one-second state. Were the state
    // to loop, the event at 0.1 would fire again at 1.1 s and add an eighth call.
    Frames(70);
    const std::vector<std::string> expected = {"int 0",          "float 0",      "string ",
                                               "object cam-marker cam-marker", "object none Audio/nothing",
                                               "float 15",       "int 0"};
    EXPECT_EQ(r->calls, expected);
}

// Points the resource loader at a temporary folder with two small text files, and puts the former
// path back afterwards so that later tests do not look in a deleted folder.
class ResourceRequestTest : public testsupport::EngineTest {
protected:
    std::unique_ptr<testsupport::TempDir> assets;
    std::string original;
    void SetUp() override {
        EngineTest::SetUp();
        original = engine::Application::streamingAssetsPath();
        assets = std::make_unique<testsupport::TempDir>();
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before anything loads it.
        std::ofstream(assets->path() + "/note.txt") << "hello";
        std::ofstream(assets->path() + "/other.txt") << "world";
        engine::Application::SetStreamingAssetsPath(assets->path());
        // Empties the cache of what earlier tests loaded; the counts below rely on starting from
        // zero.
        engine::Resources::UnloadAll();
    }
    // Undoes SetUp in reverse. The folder itself goes later, when the fixture's assets member is
    // destroyed.
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::Application::SetStreamingAssetsPath(original);
        EngineTest::TearDown();
    }
};

TEST_F(ResourceRequestTest, AnAsynchronousLoadReportsProgressAndFinishesInALaterFrame) {
    auto request = engine::Resources::LoadAsync<engine::TextAsset>("note");
    EXPECT_FALSE(request->isDone());
    EXPECT_FLOAT_EQ(request->progress(), 0.0f);
    std::vector<float> seen;
    // The bound of five frames makes a request that never finishes fail at the ASSERT below
    // instead of hanging the run.
    for (int i = 0; i < 5 && !request->isDone(); ++i) {
        Frames(1);
        seen.push_back(request->progress());
    }
    ASSERT_TRUE(request->isDone());
    // More than one entry means the load was not done after its first frame, and that first entry
    // must lie strictly between 0 and 1, so progress is reported along the way.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_LT(seen.front(), 1.0f);
    ASSERT_TRUE(request->asset<engine::TextAsset>());
    EXPECT_EQ(request->asset<engine::TextAsset>()->text, "hello");
    // Cached as a synchronous load would be.
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("note"), request->asset<engine::TextAsset>());

    // A name without a file still finishes, with a null asset; code that waits for isDone would
    // otherwise wait forever.
    auto missing = engine::Resources::LoadAsync<engine::TextAsset>("absent");
    Frames(3);
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset<engine::TextAsset>());
}

TEST_F(ResourceRequestTest, UnloadingUnusedAssetsKeepsWhatIsHeld) {
    auto held = engine::Resources::Load<engine::TextAsset>("note");
    // The result is dropped at once, leaving the cache as the only holder, which makes this the
    // one asset to release.
    engine::Resources::Load<engine::TextAsset>("other");
    ASSERT_EQ(engine::Resources::CachedCount(), 2);
    // Starts at a value no count can have, so a call that leaves it unwritten is noticed.
    int released = -1;
    auto op = engine::Resources::UnloadUnusedAssets(&released);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(released, 1);
    EXPECT_EQ(engine::Resources::CachedCount(), 1);
    // Compares the pointers: the held asset must still come from the cache, not be read into a
    // second copy.
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("note"), held);
}

TEST_F(MessageKindsTest, PositionAndScaleShakesMoveAndEndAtTheStart) {
    engine::Transform* t = GameObject::Create("shaken")->transform();
    t->setLocalPosition({1, 2, 3});
    t->setLocalScale({2, 2, 2});
    engine::Tweens::ShakePosition(t, 0.5f, {0.3f, 0.3f, 0.3f});
    engine::Tweens::ShakeScale(t, 0.5f, {0.2f, 0.2f, 0.2f});
    // Ten frames are about 0.17 s, inside the half-second shakes; the thirty after them bring the
    // total to about 0.67 s, when both must be over and the starting values back.
    Frames(10);
    EXPECT_NE(t->localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_NE(t->localScale(), (engine::Vector3{2, 2, 2}));
    Frames(30);
    EXPECT_EQ(t->localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(t->localScale(), (engine::Vector3{2, 2, 2}));
}

}  // namespace
