// The trigger family: logic events, animator triggers, beat-fired triggers, legacy clips,
// key-fired lists and the animation controller; and the music-time trigger's moment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "frame/core/DoTrigger.h"
#include "frame/core/LogicTrigger.h"
#include "frame/ui/SettingController.h"
#include "frame/core/SharedRandom.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/stage/AnimationTriggers.h"
#include "songs/BPMTick.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Each firing appends the owning object's name to a log that several recorders share, so one
// vector shows both which triggers fired and in what order. The pointer starts null and Trigger
// does not check it, so it must be set before the first firing.
class Recorder : public DoTrigger {
public:
    std::vector<std::string>* log = nullptr;
    void Trigger() override { log->push_back(gameObject()->name()); }
};

class AnimationTriggersTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;
    Recorder* MakeRecorder(const std::string& name) {
        auto* r = GameObject::Create(name)->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // An empty name adds no parameter at all, which gives the tests an animator that lacks
    // whatever trigger they set.
    static engine::Animator* AnimatorWith(const std::string& parameter) {
        auto* a = GameObject::Create("animated")->AddComponent<engine::Animator>();
        if (!parameter.empty()) a->AddParameter(parameter, engine::AnimatorControllerParameterType::Trigger);
        return a;
    }
};

TEST_F(AnimationTriggersTest, TimeMusicTriggerFiresJustAfterItsMomentOnce) {
    auto* t = GameObject::Create("timed")->AddComponent<TimeMusicTrigger>();
    t->timeTrigger = 10;
    t->listTrigger = {MakeRecorder("a")};
    // The comparison is strict: at exactly 10.0 nothing fires, at 10.01 the list fires, and at
    // 11.0 it stays quiet because the trigger has already gone off.
    t->CheckAndTrigger(10.0f);
    EXPECT_TRUE(log.empty());
    t->CheckAndTrigger(10.01f);
    t->CheckAndTrigger(11.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // A time before the moment clears isTriggered through the debug call, so 10.5 fires the list
    // again and the log grows from one entry to two.
    t->DebugCheckAndTrigger(9.0f);
    EXPECT_FALSE(t->isTriggered);
    t->CheckAndTrigger(10.5f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AnimationTriggersTest, LogicTriggerInvokesEachSetEventAtItsMoment) {
    GameObject* go = GameObject::Create("logic");
    // The object is inactive while the listeners are added. Had it been active, the enable event
    // could have passed before anyone was listening.
    go->SetActive(false);
    auto* t = go->AddComponent<LogicTrigger>();
    std::vector<std::string> events;
    t->OnTrigger.AddListener([&] { events.push_back("trigger"); });
    t->OnStart.AddListener([&] { events.push_back("start"); });
    t->OnEnableEvent.AddListener([&] { events.push_back("enable"); });
    t->OnDisableEvent.AddListener([&] { events.push_back("disable"); });
    t->OnDestroyEvent.AddListener([&] { events.push_back("destroy"); });
    go->SetActive(true);
    // Start is expected before the manual Trigger, so a frame has to run between activation and
    // that call.
    Frames(1);
    t->Trigger();
    // Disabling first means the destroy that follows finds an inactive object, so "disable" is
    // expected once and ahead of "destroy".
    go->SetActive(false);
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(events, (std::vector<std::string>{"enable", "start", "trigger", "disable", "destroy"}));
}

TEST_F(AnimationTriggersTest, AnimationTriggerSetsOnlyExistingParametersAndRespectsTheFlashSetting) {
    engine::Animator* has = AnimatorWith("flashRed");
    engine::Animator* lacks = AnimatorWith("");
    auto* t = GameObject::Create("t")->AddComponent<AnimationTrigger>();
    // The null entry checks that a gap in the list is stepped over rather than dereferenced.
    t->animators = {has, lacks, nullptr};
    t->triggerName = "flashRed";
    SettingController::isFlashLightEnable(false);
    t->Trigger();
    EXPECT_FALSE(has->IsTriggerSet("flashRed"));
    SettingController::isFlashLightEnable(true);
    t->Trigger();
    EXPECT_TRUE(has->IsTriggerSet("flashRed"));
    EXPECT_FALSE(lacks->IsTriggerSet("flashRed"));
    // A name without "flash" ignores the setting.
    SettingController::isFlashLightEnable(false);
    engine::Animator* jump = AnimatorWith("jump");
    t->animators = {jump};
    t->triggerName = "jump";
    t->Trigger();
    EXPECT_TRUE(jump->IsTriggerSet("jump"));
}

TEST_F(AnimationTriggersTest, AnimationTickFiresItsTriggerOnEveryBeat) {
    engine::Animator* animator = AnimatorWith("beat");
    GameObject* go = GameObject::Create("tick");
    auto* tick = go->AddComponent<AnimationTick>();
    tick->animators = {animator};
    tick->triggerName = "beat";
    auto* ticker = GameObject::Create("ticker")->AddComponent<BPMTick>();
    // The ticker is given the object, not the component. The size check confirms that it found one
    // tickable component there before the beat is sent.
    ticker->Add(go);
    ASSERT_EQ(ticker->listTick.size(), 1u);
    ticker->TickAll(100);
    EXPECT_TRUE(animator->IsTriggerSet("beat"));
}

TEST_F(AnimationTriggersTest, AnimationClipTriggerPlaysAllOrARandomFewLoweringTheStoredCount) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "wave";
    clip->length = 1.0f;
    std::vector<engine::Animation*> animations;
    auto* t = GameObject::Create("clips")->AddComponent<AnimationClipTrigger>();
    for (int i = 0; i < 3; ++i) {
        auto* a = GameObject::Create("a")->AddComponent<engine::Animation>();
        // With automatic play off, playCount rises only through the trigger, which makes the exact
        // counts below meaningful.
        a->playAutomatically = false;
        a->clip = clip;
        animations.push_back(a);
        t->animations.emplace_back(a);
    }
    t->animations.emplace_back(nullptr);
    // With numAnimationRandom still at its default, all three clips play once and the null entry
    // is skipped.
    t->Trigger();
    for (auto* a : animations) EXPECT_EQ(a->playCount(), 1);
    SharedRandom::SetSeed(7);
    t->numAnimationRandom = 2;
    t->Trigger();
    int played = 0;
    // Each clip already has one play from the first round, so subtracting 1 leaves the plays of
    // the random round. The check is an upper bound, so a draw that lands on the null entry still
    // passes.
    for (auto* a : animations) played += a->playCount() - 1;
    EXPECT_LE(played, 2);
    t->numAnimationRandom = 9;
    t->Trigger();
    // The request for 9 is cut to 4, the list's length with its null entry counted, and the
    // lowered number is written back to the field.
    EXPECT_EQ(t->numAnimationRandom, 4);
}

TEST_F(AnimationTriggersTest, ButtonTriggerFiresItsListInOrderOnItsKey) {
    auto* b = GameObject::Create("button")->AddComponent<ButtonTrigger>();
    EXPECT_EQ(b->key, 97);
    b->listTrigger = {MakeRecorder("first"), MakeRecorder("second")};
    Frames(1);
    engine::Input::InjectKeyDown("b");
    Frames(1);
    EXPECT_TRUE(log.empty());
    engine::Input::InjectKeyDown("a");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // A key press counts for one frame only, so a further frame without new input must not fire
    // the list again.
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(engine::Input::KeyName(97), "a");
    EXPECT_EQ(engine::Input::KeyName(27), "escape");
    // A code with no known key gives an empty name instead of failing.
    EXPECT_EQ(engine::Input::KeyName(5000), "");
}

TEST_F(AnimationTriggersTest, AnimationControllerPlaysTheStateNamedLikeTheClip) {
    GameObject* go = GameObject::Create("ctrl");
    auto* animator = go->AddComponent<engine::Animator>();
    auto* c = go->AddComponent<AnimationController>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "dance";
    c->animationClips = {clip};
    c->PlayAnimation(clip);
    EXPECT_EQ(animator->currentState(), "dance");
    // Moving the animator to another state first proves that the random call really plays
    // something. With a single clip in the list, the draw can only give "dance".
    animator->Play("idle");
    c->PlayRandomAnimation();
    EXPECT_EQ(animator->currentState(), "dance");
}

TEST_F(AnimationTriggersTest, LegacyAnimationPlaysANamedClipForItsLength) {
    auto* a = GameObject::Create("legacy")->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "hop";
    clip->length = 0.5f;
    a->AddClip(clip);
    a->playAutomatically = false;
    EXPECT_FALSE(a->Play("missing"));
    EXPECT_TRUE(a->Play("hop"));
    EXPECT_EQ(a->currentClipName(), "hop");
    // The clip lasts 0.5 seconds, so it must still run after 20 frames and be over after 32. Both
    // hold only while a frame advances roughly 0.016 to 0.025 seconds.
    Frames(20);
    EXPECT_TRUE(a->isPlaying());
    Frames(12);
    EXPECT_FALSE(a->isPlaying());
}

}  // namespace
