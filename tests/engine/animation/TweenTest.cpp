// Tweens: reaching the end value on time, scaled and unscaled time, delays, kill and complete,
// and tweens linked to an object.
#include "engine/animation/Tween.h"
#include "engine/animation/Sequence.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public testsupport::EngineTest {
protected:
    float value = 0;
    int completions = 0;

    void TearDown() override {
        Tween::KillAll();
        Time::setTimeScale(1);
        EngineTest::TearDown();
    }

    Tween::Ptr ToTen(float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, duration)
            ->OnComplete([this] { ++completions; });
    }
};

TEST_F(TweenTest, ReachesTheEndValueAfterItsDuration) {
    auto tween = ToTen(1.0f);
    Frames(30);
    EXPECT_NEAR(value, 5.0f, 1e-4);
    Frames(29);
    EXPECT_LT(value, 10.0f);
    EXPECT_TRUE(tween->IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, EasedTweenKeepsItsEndsAndStartsFromTheValueAfterItsDelay) {
    auto tween = ToTen(0.5f)->SetEase(Ease::OutQuad)->SetDelay(0.5f);
    Frames(15);
    value = 4;  // changed while the tween waits
    Frames(15);
    EXPECT_FLOAT_EQ(value, 4.0f);
    Frames(15);
    EXPECT_GT(value, 4.0f + 6.0f * 0.5f) << "out-quad is past half way at half time";
    Frames(15);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPaused) {
    float scaled = 0;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    ToTen(0.5f)->SetUpdate(true);
    Time::setTimeScale(0);
    Frames(60);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    auto killed = ToTen(1.0f);
    Frames(30);
    killed->Kill();
    const float at = value;
    Frames(60);
    EXPECT_FLOAT_EQ(value, at);
    EXPECT_EQ(completions, 0);

    value = 0;
    auto completed = ToTen(1.0f);
    Frames(10);
    completed->Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    completed->Complete();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectWithoutCompleting) {
    GameObject* target = GameObject::Create("Fader");
    ToTen(1.0f)->SetLink(target);
    Frames(30);
    Object::Destroy(target);
    Frames(60);
    EXPECT_LT(value, 10.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// A tween's callback during the frame's step: a tween it kills further on is not stepped, one it
// creates waits for the next frame, and one it places into a sequence is stepped by the
// sequence alone from the next frame on; each leaves the list of running tweens when the step
// ends.
TEST_F(TweenTest, TweensKilledCreatedOrAdoptedDuringTheStepChangeFromTheNextStep) {
    float killedValue = 0, laterValue = 0, createdValue = 0, adoptedValue = 0;
    auto killed = Tween::To([] { return 0.0f; }, [&](float v) { killedValue = v; }, 1.0f, 1.0f);
    auto adopted = Tween::To([] { return 0.0f; }, [&](float v) { adoptedValue = v; }, 1.0f, 1.0f);
    Tween::Ptr created;
    int calls = 0;
    auto driver = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 10.0f);
    // The driver steps after the first two (kill and adopt act on tweens already stepped this
    // frame) and before the last, which is killed before its turn.
    auto later = Tween::To([] { return 0.0f; }, [&](float v) { laterValue = v; }, 1.0f, 1.0f);
    driver->OnUpdate([&] {
        if (++calls != 2) return;
        killed->Kill();
        later->Kill();
        created = Tween::To([] { return 0.0f; }, [&](float v) { createdValue = v; }, 1.0f, 1.0f);
        Sequence::Create()->Append(adopted);
    });
    Frames(1);  // the tweens start
    Frames(1);  // the driver's second update does it all
    EXPECT_NEAR(killedValue, 2.0f / 60, 1e-4);  // stepped before its kill
    EXPECT_NEAR(laterValue, 1.0f / 60, 1e-4);   // killed before its turn: not stepped again
    EXPECT_EQ(createdValue, 0.0f);
    EXPECT_NEAR(adoptedValue, 2.0f / 60, 1e-4);
    EXPECT_EQ(Tween::ActiveCount(), 2);  // the driver and the new one; the adopted one is the sequence's
    Frames(1);
    EXPECT_NEAR(createdValue, 1.0f / 60, 1e-4);
    EXPECT_NEAR(adoptedValue, 1.0f / 60, 1e-4);  // placed by the sequence at its own first step only
    EXPECT_NEAR(killedValue, 2.0f / 60, 1e-4);
    EXPECT_NEAR(laterValue, 1.0f / 60, 1e-4);
    Frames(120);
    EXPECT_FLOAT_EQ(createdValue, 1.0f);
    EXPECT_FLOAT_EQ(adoptedValue, 1.0f);
}

}  // namespace
