// The triggers as a template holds them: their fields and the triggers and animators they drive.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/FrameTypes.h"
#include "gameplay/RegisterGameplay.h"
#include "songs/SongTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "frame/core/LogicTrigger.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/stage/AnimationTriggers.h"
#include "gameplay/stage/InGameAnimationControl.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

// Builds small prefabs from JSON and checks that trigger components come out with their fields set
// and their references pointing at the right objects. SetUp registers the frame, song and gameplay
// types, which must happen before Instantiate can create components by type name. The Component
// helper writes one component entry, and each test instantiates a template and reads the finished
// components back. No frames are run, so only the wiring is tested, not the firing.
class TriggerTypesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameTypes();
        RegisterSongTypes();
        RegisterGameplayTypes();
    }
};

// Adds the type name to a copy of the given fields. Without fields the entry holds only its type,
// which is how the tests reach a component's defaults.
json Component(const char* type, json fields = json::object()) {
    fields["type"] = type;
    return fields;
}

TEST_F(TriggerTypesTest, ATemplateWiresTimedKeyAndAnimationTriggersToTheirTargets) {
    // A reference names an object in the template and the component wanted on it, so it resolves
    // to that component rather than to the object.
    const json ref = {{"ref", "A"}, {"component", "LogicTrigger"}};
    const json refB = {{"ref", "B"}, {"component", "LogicTrigger"}};
    // The stage's components refer to A, B and Body, which appear only further down as children,
    // so references must resolve whatever the order in the template. The two lists name A and B in
    // opposite orders to show that list order is kept.
    const json stage = {
        {"name", "stage"},
        {"components",
         json::array({Component("TimeMusicTrigger",
                                {{"timeTrigger", 10.5}, {"listTrigger", {ref, refB}}, {"numTriggerRandom", 1}}),
                      Component("ButtonTrigger", {{"listTrigger", {refB, ref}}}),
                      Component("AnimationTrigger",
                                {{"animators", {{{"ref", "Body"}, {"component", "Animator"}}}},
                                 {"triggerName", "flashRed"}}),
                      Component("AnimationTick", {{"triggerName", "Beat"}})})},
        {"children", json::array({{{"name", "A"}, {"components", json::array({Component("LogicTrigger")})}},
                                  {{"name", "B"}, {"components", json::array({Component("LogicTrigger")})}},
                                  {{"name", "Body"}, {"components", json::array({Component("Animator")})}}})}};
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(stage, "Prefabs/stage"));
    ASSERT_NE(made, nullptr);
    const LogicTrigger* a = made->transform()->Find("A")->gameObject()->GetComponent<LogicTrigger>();
    const LogicTrigger* b = made->transform()->Find("B")->gameObject()->GetComponent<LogicTrigger>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    const TimeMusicTrigger* timed = made->GetComponent<TimeMusicTrigger>();
    ASSERT_NE(timed, nullptr);
    EXPECT_FLOAT_EQ(timed->timeTrigger, 10.5f);
    EXPECT_EQ(timed->numTriggerRandom, 1);
    ASSERT_EQ(timed->listTrigger.size(), 2u);
    // Compared by address: the list must hold the very components on this copy's children.
    EXPECT_EQ(timed->listTrigger[0].get(), a);
    EXPECT_EQ(timed->listTrigger[1].get(), b);

    const ButtonTrigger* button = made->GetComponent<ButtonTrigger>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->key, ButtonTrigger::DEFAULT_KEY);  // not given: the A key
    ASSERT_EQ(button->listTrigger.size(), 2u);
    // B comes first here, the reverse of the timed trigger's list.
    EXPECT_EQ(button->listTrigger[0].get(), b);

    const AnimationTrigger* animation = nullptr;
    const AnimationTick* tick = made->GetComponent<AnimationTick>();
    // AnimationTick is itself an AnimationTrigger, so asking for the base type returns both
    // components. Skipping the tick by address leaves the plain trigger, whichever of the two
    // comes first.
    for (const AnimationTrigger* t : made->GetComponents<AnimationTrigger>())
        if (t != tick) animation = t;
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->triggerName, "flashRed");
    ASSERT_EQ(animation->animators.size(), 1u);
    EXPECT_EQ(animation->animators[0].get(),
              made->transform()->Find("Body")->gameObject()->GetComponent<engine::Animator>());
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->triggerName, "Beat");
    // The template gives the tick no animators, and the field stays an empty list instead of
    // failing the load.
    EXPECT_TRUE(tick->animators.empty());
}

TEST_F(TriggerTypesTest, AButtonTriggerTakesAnotherKeyCode) {
    // The key is given as a plain number and replaces the default that the previous test sees when
    // the field is left out.
    const json pad = {{"name", "pad"}, {"components", json::array({Component("ButtonTrigger", {{"key", 98}})})}};
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(pad, "Prefabs/pad"));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetComponent<ButtonTrigger>(), nullptr);
    EXPECT_EQ(made->GetComponent<ButtonTrigger>()->key, 98);
}

TEST_F(TriggerTypesTest, AnAnimationMarkerTakesItsFlagsAndDefaultsToSkippableAndUnplayed) {
    // The object "fixed" sets both flags to the opposite of their defaults, so a flag that was not
    // read would show up. The object "plain" gives neither and reveals the defaults: canIgnore
    // true, isPlayed false.
    const json stage = {
        {"name", "stage"},
        {"children",
         json::array({{{"name", "fixed"},
                       {"components", json::array({Component("InGameAnimationControl",
                                                             {{"canIgnore", false}, {"isPlayed", true}})})}},
                      {{"name", "plain"}, {"components", json::array({Component("InGameAnimationControl")})}}})}};
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(stage, "Prefabs/marked"));
    ASSERT_NE(made, nullptr);
    const auto* fixed = made->transform()->Find("fixed")->gameObject()->GetComponent<InGameAnimationControl>();
    const auto* plain = made->transform()->Find("plain")->gameObject()->GetComponent<InGameAnimationControl>();
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(fixed->canIgnore);
    EXPECT_TRUE(fixed->isPlayed);
    EXPECT_TRUE(plain->canIgnore);
    EXPECT_FALSE(plain->isPlayed);
}

}  // namespace
