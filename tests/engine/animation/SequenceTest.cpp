// Sequences (append, insert, join, intervals, callbacks, loops, kill by id) and the ready-made
// tweens of rotations, shakes and typing.
#include "engine/animation/Sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SequenceTest : public testsupport::EngineTest {
protected:
    // Running sequences and tweens live in static lists, and their setters refer to locals of a
    // test body that has already returned. They are killed here so that no later frame writes
    // through them. The time scale is shared as well, and one test leaves it at 0.
    void TearDown() override {
        Sequence::KillAll();
        Tween::KillAll();
        Time::setTimeScale(1);
        EngineTest::TearDown();
    }
    // Both lambdas hold v by reference, so the variable must outlive the tween.
    static Tween::Ptr Move(float& v, float to, float duration) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, to, duration);
    }
};

TEST_F(SequenceTest, AppendedMovesChainFromTheValueTheLastOneLeft) {
    float v = 0;
    auto s = Sequence::Create()->Append(Move(v, 10, 0.5f))->AppendInterval(0.5f)->Append(Move(v, 0, 0.5f));
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    EXPECT_EQ(Tween::ActiveCount(), 0) << "tweens inside a sequence are moved only by it";
    Frames(30);
    EXPECT_FLOAT_EQ(v, 10);
    Frames(30);
    EXPECT_FLOAT_EQ(v, 10) << "the interval holds";
    // A quarter second into the half second move from 10 back to 0, which had to read its start
    // value when its turn came and not when it was created.
    Frames(15);
    EXPECT_NEAR(v, 5, 1e-3);
    Frames(15);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, AFinishedMoveLeavesItsValueAloneWhileTheSequenceRunsOn) {
    float v = 0;
    int writes = 0;
    auto move = Tween::To([&v] { return v; }, [&v, &writes](float x) { v = x; ++writes; }, 10, 0.25f);
    auto s = Sequence::Create()->Append(move)->AppendInterval(1.0f);
    // 20 frames are 0.333 s, past the 0.25 s move but well inside the interval that runs to 1.25
    // s.
    Frames(20);
    EXPECT_FLOAT_EQ(v, 10);
    const int writesAtEnd = writes;
    v = 3;  // someone else takes the value over once the move is done
    Frames(20);
    EXPECT_FLOAT_EQ(v, 3) << "the ended move does not write its end value again";
    EXPECT_EQ(writes, writesAtEnd);
    EXPECT_TRUE(s->IsActive());
    Frames(40);
    EXPECT_FALSE(s->IsActive());
    EXPECT_FLOAT_EQ(v, 3);
}

TEST_F(SequenceTest, LoopedMoveStillReplaysAfterEachRewind) {
    float v = 0;
    int passes = 0;
    Sequence::Create()->Append(Move(v, 10, 0.25f))->AppendInterval(0.25f)->SetLoops(3)->OnStepComplete([&] {
        ++passes;
    });
    Frames(20);  // 1/3 s: first pass's move done, waiting in the interval
    EXPECT_FLOAT_EQ(v, 10);
    // 32 frames are 0.533 s, so the second 0.5 s pass is 0.033 s old and v is near 1.3.
    Frames(12);  // the second pass has begun: the move starts again from 0
    EXPECT_EQ(passes, 1);
    EXPECT_LT(v, 10);
    Frames(70);
    EXPECT_EQ(passes, 3);
    EXPECT_FLOAT_EQ(v, 10);
}

// Join starts with the move appended last, here at 0, and Insert at the given time. Neither makes
// the sequence longer than its 1 s: at 0.75 s, c has run for 0.25 s of its 0.5 s.
TEST_F(SequenceTest, InsertAndJoinStartAtTheirTimesAndCallbacksRunOncePerPass) {
    float a = 0, b = 0, c = 0;
    std::vector<double> calls;
    auto s = Sequence::Create()
                 ->Append(Move(a, 1, 1.0f))
                 ->Join(Move(b, 1, 0.5f))
                 ->Insert(0.5f, Move(c, 1, 0.5f))
                 ->InsertCallback(0.25f, [&] { calls.push_back(Time::timeAsDouble()); });
    Frames(15);  // 0.25 s
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_NEAR(b, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(c, 0);
    Frames(30);  // 0.75 s
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_NEAR(c, 0.5f, 1e-3);
    EXPECT_NEAR(a, 0.75f, 1e-3);
    Frames(15);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SequenceTest, LoopsReplayTheSameMoveAndReportEachPass) {
    float v = 0;
    int steps = 0, completions = 0;
    auto s = Sequence::Create()
                 ->Append(Move(v, 4, 0.5f))
                 ->SetLoops(3)
                 ->OnStepComplete([&] { ++steps; })
                 ->OnComplete([&] { ++completions; });
    Frames(45);  // 0.75 s: half way through the second pass
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(v, 2, 1e-3) << "the second pass starts again from 0";
    Frames(45);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, KillByIdStopsSequencesAndTweensOfThatIdOnly) {
    float a = 0, b = 0, c = 0;
    // Only the addresses serve as ids; both ints hold 0 and are still told apart.
    int owner = 0, other = 0;
    int completed = 0;
    Sequence::Create()->Append(Move(a, 1, 1))->SetId(&owner)->OnComplete([&] { ++completed; });
    Move(b, 1, 1)->SetId(&owner);
    Sequence::Create()->Append(Move(c, 1, 1))->SetId(&other);
    Frames(30);
    // One call covers sequences and free tweens: one of each carries this id, hence 2.
    EXPECT_EQ(KillTweensById(&owner), 2);
    const float aAtKill = a, bAtKill = b;
    Frames(60);
    EXPECT_FLOAT_EQ(a, aAtKill);
    EXPECT_FLOAT_EQ(b, bAtKill);
    EXPECT_EQ(completed, 0) << "a kill without completing runs no OnComplete";
    EXPECT_FLOAT_EQ(c, 1);
}

TEST_F(SequenceTest, LinkedSequenceDiesWithItsObjectAndUnscaledOneRunsWhilePaused) {
    float v = 0, w = 0;
    auto* go = GameObject::Create("linked");
    auto linked = Sequence::Create()->Append(Move(v, 1, 1))->SetLink(go);
    auto unscaled = Sequence::Create()->Append(Move(w, 1, 0.5f))->SetUpdate(true);
    // At scale 0 the linked sequence gets no time and cannot finish by itself, so only the
    // destruction of its object can make it inactive.
    Time::setTimeScale(0);
    Frames(10);
    Object::Destroy(go);
    Frames(40);
    EXPECT_FALSE(linked->IsActive());
    EXPECT_FLOAT_EQ(w, 1);
}

TEST_F(SequenceTest, RotationsTurnAbsoluteShortestBeyond360AndRelative) {
    struct Case {
        RotateMode mode;
        float startZ, targetZ;
        float halfwayZ;  // local z at half time, before normalising
    };
    const Case cases[] = {
        {RotateMode::Fast, 10, 350, -10 + 10},           // the short way: 10 -> -10 through 0
        {RotateMode::FastBeyond360, 0, 450, 225},        // one and a quarter turns
        {RotateMode::LocalAxisAdd, 30, 90, 30 + 45},     // adds 90 to the start
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create("r");
        go->transform()->setLocalEulerAngles({0, 0, c.startZ});
        Tweens::LocalRotate(go->transform(), {0, 0, c.targetZ}, 1.0f, c.mode);
        Frames(30);
        // fmod keeps the sign of its argument, so a turn is added and the remainder taken again:
        // -10 becomes 350, and 450 becomes 90.
        auto norm = [](float z) { return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f); };
        EXPECT_NEAR(norm(go->transform()->localEulerAngles().z), norm(c.halfwayZ), 0.05f) << int(c.mode);
        Frames(30);
        const float end = c.mode == RotateMode::LocalAxisAdd ? c.startZ + c.targetZ : c.targetZ;
        EXPECT_NEAR(norm(go->transform()->localEulerAngles().z), norm(end), 0.05f) << int(c.mode);
    }
}

// 360 is the same orientation as the start, so a turn by the shortest way would not move at all.
// The reading of 90 after a quarter of the time proves a full turn.
TEST_F(SequenceTest, RotationPastOneTurnPassesThroughEveryQuarter) {
    auto* go = GameObject::Create("spin");
    Tweens::Rotate(go->transform(), {0, 0, 360}, 1.0f, RotateMode::FastBeyond360);
    Frames(15);  // 0.25 s
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90, 0.05f);
    Frames(45);
    EXPECT_NEAR(std::fmod(go->transform()->eulerAngles().z + 360, 360), 0, 0.05f);
}

TEST_F(SequenceTest, ShakeIsSeededStaysWithinItsStrengthAndEndsAtRest) {
    auto run = [this](std::uint32_t seed, std::vector<float>* path) {
        auto* go = GameObject::Create("shake");
        go->transform()->setLocalEulerAngles({0, 0, 5});
        Tweens::ShakeRotation(go->transform(), 0.5f, {0, 0, 10}, 10, 45, true, seed);
        // The shake lasts 30 frames; one more makes sure that the last sample is taken at rest.
        for (int i = 0; i < 31; ++i) {
            Frames(1);
            float z = go->transform()->localEulerAngles().z;
            // Angles read back as 0 to 360, so a swing to -3 arrives as 357 and is unwrapped
            // before it is compared with the rest angle of 5.
            if (z > 180) z -= 360;
            path->push_back(z);
        }
        Object::DestroyImmediate(go);
    };
    std::vector<float> a, b, c;
    run(7, &a);
    run(7, &b);
    run(8, &c);
    EXPECT_EQ(a, b) << "one seed, one shake";
    EXPECT_NE(a, c);
    float maxOffset = 0;
    for (float z : a) maxOffset = std::max(maxOffset, std::fabs(z - 5));
    EXPECT_GT(maxOffset, 1.0f);
    EXPECT_LE(maxOffset, 10.0f + 1e-3f);
    EXPECT_NEAR(a.back(), 5, 1e-3);
}

TEST_F(SequenceTest, TypingCountsVisibleCharactersOnlyAndKeepsTagsWhole) {
    EXPECT_EQ(Tweens::VisibleLength("<color=#ff0000>ab</color>c", true), 3);
    // With tags counted as text: 15 for the opening tag, 2 for ab, 8 for the closing tag and 1 for
    // c make 26.
    EXPECT_EQ(Tweens::VisibleLength("<color=#ff0000>ab</color>c", false), 26);
    EXPECT_EQ(Tweens::VisibleLength("héllo", true), 5) << "code points, not bytes";
    // A prefix cut inside a tag pair still gets its closing tag, so the label never shows
    // half-open markup.
    EXPECT_EQ(Tweens::VisiblePrefix("<color=#ff0000>ab</color>c", 1, true), "<color=#ff0000>a</color>");
    EXPECT_EQ(Tweens::VisiblePrefix("<b>ab</b>c", 2, true), "<b>ab</b>");
    EXPECT_EQ(Tweens::VisiblePrefix("héllo", 2, true), "hé");

    auto* go = GameObject::Create("label");
    auto* text = go->AddComponent<Text>();
    text->text = "old";
    // Four visible characters in 0.4 s give one per 0.1 s: none after 1 frame, one after 7 (0.117
    // s), all after 25 (0.417 s).
    Tweens::Type(text, "<b>abcd</b>", 0.4f);
    Frames(1);
    EXPECT_EQ(text->text, "") << "typing starts from an empty label";
    Frames(6);  // 0.1 s
    EXPECT_EQ(text->text, "<b>a</b>");
    Frames(18);
    EXPECT_EQ(text->text, "<b>abcd</b>");
}

}  // namespace
