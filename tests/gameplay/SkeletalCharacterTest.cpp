// The skeletal stage character: poses through the animator with the skeleton following, tint,
// alpha and order through the skeleton and its mesh renderer, points from the mesh bounds, the
// block of a named animation, and a figure that lacks its skeleton parts.
#include "gameplay/stage/SkeletalCharacter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Some poses are missing on purpose: there is no Sing4, Sing5 or Sing7 and no SingLongStart7, so
// the fallback to a base direction can be seen. No state lists a transition, so a trigger that was
// set has none to use it up and can be read back afterwards.
const char* kController = R"({"defaultState": "idle",
  "parameters": [{"name": "Sing0", "type": "Trigger"}, {"name": "Sing1", "type": "Trigger"},
                 {"name": "Sing2", "type": "Trigger"}, {"name": "Sing3", "type": "Trigger"},
                 {"name": "Sing6", "type": "Trigger"},
                 {"name": "SingLongStart0", "type": "Trigger"}, {"name": "SingLongStart3", "type": "Trigger"},
                 {"name": "SingLongEnd0", "type": "Trigger"}, {"name": "SingLongEnd3", "type": "Trigger"},
                 {"name": "MissNote0", "type": "Trigger"}, {"name": "MissNote3", "type": "Trigger"},
                 {"name": "Idle", "type": "Trigger"}],
  "states": [{"name": "idle", "length": 1.0, "loop": true}, {"name": "sing", "length": 0.4},
             {"name": "taunt", "length": 0.5}]})";

// Must name the same triggers as the parameters of kController. SetTriggers walks this list, so
// expected results are written in this order and not in the order of the calls.
const std::vector<std::string> kTriggers = {"Sing0",          "Sing1",          "Sing2",        "Sing3",
                                            "Sing6",          "SingLongStart0", "SingLongStart3", "SingLongEnd0",
                                            "SingLongEnd3",   "MissNote0",      "MissNote3",    "Idle"};

// Builds skeletal figures part by part and reads their poses back as the names of the triggers
// that are set.
class SkeletalCharacterTest : public testsupport::EngineTest {
protected:
    // The settings and the controller pointer are static and outlive a test, so both are put back
    // before any figure is made; the figures here run without a game controller.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        GameController::THIS = nullptr;
    }
    // One test changes SHOW_CHARACTER_LEVEL, which would otherwise carry over into whatever test
    // runs next.
    void TearDown() override {
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
    }

    // A figure with an animator, the skeleton bridge (box 2 x 4, pivot at the bottom middle) and
    // the mesh renderer, each part left out on request; one frame runs so the first-frame step is done.
    SkeletalCharacter* Make(bool bridge = true, bool mesh = true) {
        // The animator, skeleton and mesh are on the object before the character is added and
        // before the first frame runs, so its set-up meets them already in place.
        GameObject* object = GameObject::Create("skeletal");
        object->AddComponent<Animator>()->SetController(AnimatorController::Parse(kController, "skeletal"));
        if (bridge) {
            Skeleton* s = object->AddComponent<SkeletonAnimator>()->GetSkeleton();
            // With the pivot at the bottom middle this box spans x from -1 to 1 and y from 0 to 4
            // around the object's position; the expected points further down follow from it.
            s->size = {2.0f, 4.0f};
            s->pivot = {0.5f, 0.0f};
        }
        if (mesh) object->AddComponent<SkeletonMeshRenderer>();
        auto* c = object->AddComponent<SkeletalCharacter>();
        Frames(1);
        return c;
    }
    // Reads the triggers without resetting them, so a trigger from an earlier call stays in the
    // result until ClearTriggers or the figure itself resets it.
    static std::vector<std::string> SetTriggers(const Character* c) {
        std::vector<std::string> set;
        for (const std::string& n : kTriggers)
            if (c->animator->IsTriggerSet(n)) set.push_back(n);
        return set;
    }
    static void ClearTriggers(const Character* c) {
        for (const std::string& n : kTriggers) c->animator->ResetTrigger(n);
    }
};

}  // namespace

TEST_F(SkeletalCharacterTest, SingPicksItsTriggerLogsTheCallAndLeavesTheHeldNoteAlone) {
    struct Case {
        bool mirrored;
        int direction;
        std::vector<std::string> expected;
    };
    // Mirroring turns a direction d into 3 - d, so 0 and 3 change places. The fallback keeps the
    // low two bits: 5 & 3 = 1.
    const Case cases[] = {
        {false, 0, {"Sing0"}}, {false, 3, {"Sing3"}}, {true, 0, {"Sing3"}}, {true, 3, {"Sing0"}},
        {false, 6, {"Sing6"}},  // an alternative pose the controller has
        {false, 5, {"Sing1"}},  // one it lacks falls back to its base direction
        {true, 7, {"Sing0"}},   // mirrored 7 is 4, missing: 7 & 3 = 3, mirrored 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + (c.mirrored ? " mirrored" : ""));
        // A new figure for each case, so no trigger of the case before is still set.
        SkeletalCharacter* figure = Make();
        figure->isSwapCharacter = c.mirrored;
        figure->isHoldingLongNote = true;
        LogCapture log;
        figure->Sing(c.direction);
        EXPECT_EQ(SetTriggers(figure), c.expected);
        // The log holds the direction as it was passed in, before mirroring or fallback: the last
        // case logs 7 although Sing0 is triggered.
        EXPECT_TRUE(log.Contains(LogLevel::Log, "Call Sing :: " + std::to_string(c.direction)));
        EXPECT_TRUE(figure->isHoldingLongNote) << "a skeletal sing does not end a held note";
    }
}

// Follows one held note from start to end, then shows that the direction fallback also applies to
// the start trigger.
TEST_F(SkeletalCharacterTest, AHeldNoteIsTriggeredOnceAndNotTimed) {
    SkeletalCharacter* figure = Make();
    figure->SingLongStart(0);
    EXPECT_EQ(SetTriggers(figure), (std::vector<std::string>{"SingLongStart0"}));
    // The flag stays false here, unlike in a figure that times its held note frame by frame.
    EXPECT_FALSE(figure->isHoldingLongNote);
    // The trigger would stay set by itself, so it is cleared to let a second triggering during the
    // 120 frames show up.
    ClearTriggers(figure);
    Frames(120);
    EXPECT_TRUE(SetTriggers(figure).empty()) << "no re-trigger while the note is held";
    figure->SingLongStart(7);  // no 7: falls back to 3
    EXPECT_EQ(SetTriggers(figure), (std::vector<std::string>{"SingLongStart3"}));
    figure->SingLongEnd(3);
    EXPECT_EQ(SetTriggers(figure), (std::vector<std::string>{"SingLongEnd3"})) << "the end resets the start trigger";
}

TEST_F(SkeletalCharacterTest, ANamedAnimationBlocksEveryPoseUntilItEnds) {
    SkeletalCharacter* figure = Make();
    figure->PlayAnimationByName("taunt");
    // The block must hold from the call itself, before any frame has run; an assertion, since the
    // rest of the test means nothing without it.
    ASSERT_TRUE(figure->isPlayingNamedAnimation);
    LogCapture log;
    figure->Sing(1);
    figure->Idle(120);
    figure->MissNote(0);
    figure->SingLongStart(0);
    figure->SingLongEnd(0);
    EXPECT_TRUE(SetTriggers(figure).empty());
    // Sing must turn back before it writes its log line, not merely before it sets the trigger.
    EXPECT_FALSE(log.Contains("Call Sing"));
    // The skeleton takes over the animator's state during a frame, so its animation name is read
    // after one.
    Frames(1);
    EXPECT_EQ(figure->skeleton->animationName, "taunt") << "the skeleton follows the animator's state";

    // The taunt lasts 0.5 s, so 0.6 s is enough for it to end and lift the block.
    RunFor(0.6);
    EXPECT_FALSE(figure->isPlayingNamedAnimation);
    figure->Sing(1);
    figure->Idle(120);
    EXPECT_EQ(SetTriggers(figure), (std::vector<std::string>{"Sing1", "Idle"}));
}

TEST_F(SkeletalCharacterTest, AlphaAndTintGoThroughTheSkeletonAtOnce) {
    SkeletalCharacter* figure = Make();
    ASSERT_NE(figure->skeleton, nullptr);
    // The fifth value is the tween time. No frame runs before the check, so the colour must have
    // reached the skeleton within the call.
    figure->SetColor(RiloColor{0.2f, 0.4f, 0.6f, 1.0f, 2.0f});
    EXPECT_FLOAT_EQ(figure->skeleton->g, 0.4f) << "no tween, even with a time";

    figure->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(figure->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(figure->skeleton->a, 0.5f);
    EXPECT_FLOAT_EQ(figure->skeleton->r, 0.2f) << "the colour stays";

    struct Case {
        float missAlpha;
        float expectedAlpha;
    };
    // Each round starts from alpha 0.5, so the result tells replacing from keeping or multiplying:
    // with a miss alpha of 0.3, keeping would give 0.5 and multiplying 0.15.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.3f, 0.3f}}) {
        figure->SetAlpha(0.5f);
        figure->colorChangeWhenMiss = {0.9f, 0.1f, 0.1f, c.missAlpha};
        figure->MissNote(0);
        EXPECT_FLOAT_EQ(figure->GetAlpha(), c.expectedAlpha) << "the miss colour's own alpha";
        EXPECT_FLOAT_EQ(figure->skeleton->r, 0.9f);
    }
    // The idle step returns to the colour given to SetColor, including its alpha of 1.0, and not
    // to the 0.5 set through SetAlpha before the miss.
    figure->Idle(100);
    EXPECT_FLOAT_EQ(figure->skeleton->r, 0.2f) << "the idle step tints back";
    EXPECT_FLOAT_EQ(figure->skeleton->a, 1.0f);
}

TEST_F(SkeletalCharacterTest, OrderAndPointsComeFromTheMeshRenderer) {
    SkeletalCharacter* figure = Make();
    // Set to tell its effect apart from the box: the centre stays at x = 3.0, while the left and
    // right points lie 1.5 to either side of it.
    figure->offsetShowCam = 1.5f;
    figure->transform()->setPosition({3.0f, 1.0f, 0.0f});
    figure->transform()->setLocalScale({2.0f, 2.0f, 1.0f});
    figure->SetSortingOrder(7);
    EXPECT_EQ(figure->meshRenderer->sortingOrder, 7);
    EXPECT_EQ(figure->GetSortingOrder(), 7);

    // The box 2 x 4 doubled, standing on the object's position.
    const Vector3 centre = figure->GetCenterPosition();
    EXPECT_FLOAT_EQ(centre.x, 3.0f);
    EXPECT_FLOAT_EQ(centre.y, 5.0f);
    // The side points are 3.0 - 1.5 and 3.0 + 1.5, not the box edges at 1 and 5.
    EXPECT_FLOAT_EQ(figure->GetLeftPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(figure->GetRightPosition().x, 4.5f);
    EXPECT_FLOAT_EQ(figure->GetBottomPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(figure->GetBottomPosition().x, 3.0f);
}

TEST_F(SkeletalCharacterTest, TheMeshIsDrawnOnlyWhileStageCharactersAreShown) {
    // Zero and negative levels both hide the mesh. The level is set before Make because the
    // renderer is checked after the figure's first frame, with no later change of the setting.
    for (const int level : {1, 3, 0, -1}) {
        SCOPED_TRACE(level);
        GameSettings::SHOW_CHARACTER_LEVEL = level;
        SkeletalCharacter* figure = Make();
        EXPECT_EQ(figure->meshRenderer->enabled(), level > 0);
    }
}

TEST_F(SkeletalCharacterTest, AFigureWithoutItsSkeletonPartsIsToleratedAndHasNoMesh) {
    struct Case {
        bool bridge, mesh;
    };
    // The three incomplete builds; the other tests use the complete one.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.bridge ? "bridge" : "") + (c.mesh ? " mesh" : ""));
        SkeletalCharacter* figure = Make(c.bridge, c.mesh);
        figure->transform()->setPosition({-2.0f, 4.0f, 0.0f});
        figure->Sing(2);
        figure->MissNote(0);
        figure->SetAlpha(0.25f);
        figure->SetSortingOrder(9);
        // Setters for a missing part have no effect and the getters give neutral values: alpha 1.0
        // without a skeleton, order 0 without a mesh renderer.
        EXPECT_FLOAT_EQ(figure->GetAlpha(), c.bridge ? 0.25f : 1.0f);
        EXPECT_EQ(figure->GetSortingOrder(), c.mesh ? 9 : 0);
        // Without a mesh renderer there are no bounds to measure, so the points fall back to the
        // object's own position.
        if (!c.mesh) {
            EXPECT_FLOAT_EQ(figure->GetCenterPosition().y, 4.0f);
            EXPECT_FLOAT_EQ(figure->GetLeftPosition().x, -2.0f);
        }
        // Entered for the build with a mesh renderer but no bridge. The renderer then exists with
        // empty bounds, so code that uses it must ask hasMesh and not just test for the component.
        if (auto* mesh = figure->GetComponent<SkeletonMeshRenderer>()) {
            EXPECT_FALSE(mesh->hasMesh()) << "no skeleton, nothing to draw";
            EXPECT_FLOAT_EQ(mesh->boundsSize().x, 0.0f);
        }
    }
}
