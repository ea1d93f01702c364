// Animator states from a controller asset: playing at a normalised time, speed, holding a
// pose, events calling operations by name, and assets that do not parse.
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/platform/Application.h"
#include "engine/scene/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records the operations that animator events call, in the order they arrive. The members are
// static, so a test can read and steer the sink without holding the component.
class EventSink : public Component {
public:
    static inline std::vector<std::string>* log = nullptr;
    void OnHit(std::string what) { log->push_back("hit " + what); }
    void OnLoop() { log->push_back("loop"); }
    // What an OnTurn event does to the animator it came from.
    static inline std::function<void(Animator&)> turn;
    void OnTurn() {
        log->push_back("turn");
        // The lookup is dereferenced at once, so while a turn is set the sink must share its
        // object with an Animator, as SetUp arranges.
        if (turn) turn(*GetComponent<Animator>());
    }
};

// Event times are seconds into the clip, not fractions of it: the event of Hit at 0.25 lies half
// way through its 0.5 s. Play and normalizedTime, by contrast, work in fractions of the length.
const char* kController = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "Perfect", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true, "events": [{"time": 0.0, "function": "OnLoop"}]},
    {"name": "Hit", "length": 0.5, "events": [{"time": 0.25, "function": "OnHit", "string": "mid"}]},
    {"name": "Health", "length": 2.0, "speed": 0.5}
  ]})";

class AnimatorTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;
    Animator* animator = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Messages::Register<EventSink, std::string>("OnHit", &EventSink::OnHit);
        Messages::Register<EventSink>("OnLoop", &EventSink::OnLoop);
        Messages::Register<EventSink>("OnTurn", &EventSink::OnTurn);
        // Statics outlive a test while GoogleTest builds a new fixture for each one. The turn left
        // by an earlier test is dropped here, and log is pointed at this fixture's vector before
        // any event can fire; otherwise the sink would write to a destroyed one.
        EventSink::turn = nullptr;
        EventSink::log = &log;
        auto* go = GameObject::Create("animated");
        go->AddComponent<EventSink>();
        animator = go->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(kController, "test"));
    }
};

TEST_F(AnimatorTest, ControllerGivesParametersAndPlaysItsDefaultState) {
    EXPECT_EQ(animator->currentState(), "Idle");
    ASSERT_EQ(animator->parameters.size(), 2u);
    EXPECT_EQ(animator->parameters[1].type, AnimatorControllerParameterType::Float);
    EXPECT_TRUE(animator->HasState("Hit"));
    EXPECT_FALSE(animator->HasState("Missing"));
}

TEST_F(AnimatorTest, ClipsAreTheStatesWithTheirLengths) {
    const std::vector<AnimationClip> clips = animator->animationClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1].name, "Hit");
    EXPECT_FLOAT_EQ(clips[1].length, 0.5f);
    EXPECT_TRUE(clips[0].loop);
    // An animator that was never given a controller reports no clips instead of failing.
    EXPECT_TRUE(Animator().animationClips().empty());
}

// A parameter added by hand belongs to the animator and survives the swap, while those that came
// from the old controller go, together with the trigger and the float set on them. Reading the
// float that is gone gives 0. The new asset names no default state, so its first state plays.
TEST_F(AnimatorTest, ASwappedControllerTakesItsParametersAndPendingValuesAway) {
    animator->AddParameter("Own", AnimatorControllerParameterType::Bool);
    animator->SetTrigger("Perfect");
    animator->SetFloat("Speed", 2.0f);
    animator->SetController(AnimatorController::Parse(
        R"({"parameters": [{"name": "Sing0", "type": "Trigger"}], "states": [{"name": "sing", "length": 0.3}]})"));
    std::vector<std::string> names;
    for (const auto& p : animator->parameters) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Own", "Sing0"}));
    EXPECT_FALSE(animator->IsTriggerSet("Perfect"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->currentState(), "sing");
    EXPECT_FALSE(animator->HasState("Idle"));
}

TEST_F(AnimatorTest, EventsCallOperationsByNameOncePerPass) {
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loop"})) << "an event at 0 fires with the first step";
    // 61 frames of 1/60 s make 1.017 s, just past the end of the 1 s loop, so the event at 0 is
    // met exactly once more.
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"loop", "loop"})) << "a looping state fires again each pass";
    log.clear();
    animator->Play("Hit");
    // 14 frames reach 0.233 s and 16 reach 0.267 s. Checking on either side of the event at 0.25 s
    // avoids frame 15, where rounding would decide.
    Frames(14);
    EXPECT_TRUE(log.empty());
    Frames(2);  // past 0.25 s
    EXPECT_EQ(log, (std::vector<std::string>{"hit mid"}));
    Frames(60);
    EXPECT_EQ(log.size(), 1u) << "a state that does not loop ends at 1 and fires nothing more";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, NormalisedTimeSpeedAndHeldPose) {
    animator->Play("Health", 0, 0.25f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    animator->speed = 2;  // x the state's 0.5: one clip second a second
    // 30 frames are 0.5 s at a combined speed of 2 x 0.5 = 1, a quarter of the 2 s clip: 0.25 +
    // 0.25 = 0.5.
    Frames(30);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4);
    animator->StopPlayback();
    Frames(30);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4) << "the pose is held";
    animator->Play("Nope", 0, 0.9f);
    EXPECT_EQ(animator->currentState(), "Health") << "an unknown state changes nothing";
}

TEST_F(AnimatorTest, AssetThatDoesNotParseHasNoStates) {
    auto broken = AnimatorController::Parse("{ not json", "broken");
    EXPECT_TRUE(broken->states.empty());
    // A state without a name is left out and does not spoil the rest, so the second entry becomes
    // index 0 and, with no default given, the default state.
    auto unnamed = AnimatorController::Parse(R"({"states": [{"length": 1}, {"name": "ok"}]})");
    ASSERT_EQ(unnamed->states.size(), 1u);
    EXPECT_EQ(unnamed->defaultState, "ok");
    EXPECT_FALSE(animator->LoadController("Animators/does-not-exist"));
    // A failed load does not fall back to the controller from SetUp: its states are gone as well.
    EXPECT_FALSE(animator->HasState("Idle"));
    Frames(5);  // nothing to advance, nothing fails
}

TEST_F(AnimatorTest, LoadingAControllerAgainGivesItsOwnCopyAndSeesAChangedFile) {
    testsupport::TempDir assets;
    // The assets path is set for the whole process, so the old one is kept here to be put back at
    // the end.
    const std::string previousAssets = Application::streamingAssetsPath();
    Application::SetStreamingAssetsPath(assets.path());
    std::filesystem::create_directories(assets / "Animators");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load reads it.
    const auto write = [&](const std::string& text) { std::ofstream(assets / "Animators/Shared.json") << text; };
    // One unnamed state: every load says so, not just the first.
    write(R"({"states": [{"length": 1}, {"name": "Idle", "events": [{"function": "OnLoop", "kind": "odd"}]}]})");
    // This local hides the fixture's vector of the same name for the rest of the test.
    LogCapture log;
    auto first = AnimatorController::Load("Animators/Shared");
    auto second = AnimatorController::Load("Animators/Shared");
    ASSERT_NE(first, second);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4) << "two warnings per load";
    for (const auto& c : {first, second}) {
        ASSERT_EQ(c->states.size(), 1u);
        EXPECT_EQ(c->name, "Animators/Shared");
        EXPECT_EQ(c->defaultState, "Idle");
        ASSERT_EQ(c->states[0].events.size(), 1u);
    }
    // A change made to one loaded controller is not seen by the next load.
    first->states.clear();
    EXPECT_EQ(AnimatorController::Load("Animators/Shared")->states.size(), 1u);
    // A file read anew with other content gives the new controller.
    write(R"({"states": [{"name": "Run", "length": 2}, {"name": "Jump"}], "defaultState": "Jump"})");
    Resources::UnloadAll();
    auto changed = AnimatorController::Load("Animators/Shared");
    ASSERT_EQ(changed->states.size(), 2u);
    EXPECT_EQ(changed->defaultState, "Jump");
    EXPECT_FLOAT_EQ(changed->states[0].length, 2.0f);
    // Lets go of what was read from the temporary folder before the path changes back.
    Resources::UnloadAll();
    Application::SetStreamingAssetsPath(previousAssets);
}

}  // namespace

// An event whose operation changes the animator ends that step: the state it leaves for (or the
// new controller's) keeps the time it was given and fires only its own events, from the next step.
TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheStep) {
    const char* turning = R"({"defaultState": "Turn", "states": [
        {"name": "Turn", "length": 0.5, "loop": true, "events": [{"time": 0.1, "function": "OnTurn"},
                                                                 {"time": 0.2, "function": "OnLoop"}]},
        {"name": "Next", "length": 1.0, "events": [{"time": 0.05, "function": "OnHit", "string": "next"}]}]})";
    // The turn is what the event does to its animator; state and time are what the animator must
    // report once the step has ended.
    struct Case {
        const char* what;
        std::function<void(Animator&)> turn;
        std::string state;
        float time;
    };
    const Case cases[] = {
        {"plays another state", [](Animator& a) { a.Play("Next", 0, 0.0f); }, "Next", 0.0f},
        {"plays another state part way", [](Animator& a) { a.Play("Next", 0, 0.5f); }, "Next", 0.5f},
        {"swaps the controller",
         [](Animator& a) {
             a.SetController(AnimatorController::Parse(
                 R"({"defaultState": "Other", "states": [{"name": "Other", "length": 2.0}]})"));
         },
         "Other", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EventSink::turn = c.turn;
        animator->SetController(AnimatorController::Parse(turning, "turning"));
        // Advance is called directly because a frame of 1/60 s could not pass both events in one
        // step. The event at 0.1 s leaves 0.2 s of the step unused. Carried over into Next from 0,
        // that rest would pass its event at 0.05 s, log "hit next" and leave the time at 0.2
        // instead of 0.
        animator->Advance(0.3f);  // passes both events of Turn; the first one turns away
        EXPECT_EQ(log, (std::vector<std::string>{"turn"}));
        EXPECT_EQ(animator->currentState(), c.state);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), c.time);
        animator->Advance(0.0f);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), c.time) << "no time passes in an empty step";
    }
    // Without a turn the same step goes on through the pass.
    log.clear();
    EventSink::turn = nullptr;
    animator->SetController(AnimatorController::Parse(turning, "plain"));
    animator->Advance(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"turn", "loop"}));
    // 0.3 s of the 0.5 s clip is 0.6.
    EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-5);
}
