// Particle systems: play, stop, start colour, emission and particle lifetimes on the clock.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testsupport::EngineTest {};

TEST_F(ParticleSystemTest, PlaysBurstAndRateWithTheStartColourThenDiesOut) {
    auto* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop(true, true);  // it played on being added
    ps->main.startLifetime = 0.5f;
    ps->main.duration = 1.0f;
    ps->burstCount = 5;
    ps->rateOverTime = 20;
    EXPECT_FALSE(ps->isPlaying());
    ps->main.startColor = {1, 0, 0, 1};
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 0, 0, 1}));
    Frames(15);  // 0.25 s: the burst is alive, 5 more emitted
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(30);  // the burst has died; about 0.5 s of emission alive
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying()) << "live particles keep it playing after Stop";
    Frames(31);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayReachesChildrenAndPlayOnAwakeStartsOnEnable) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    auto* a = root->AddComponent<ParticleSystem>();
    auto* b = child->AddComponent<ParticleSystem>();
    a->Stop(true, true);
    a->Play();
    EXPECT_TRUE(b->isEmitting());
    a->Stop(true, true);
    EXPECT_FALSE(b->isPlaying());

    auto* other = GameObject::Create("auto");
    other->SetActive(false);
    auto* c = other->AddComponent<ParticleSystem>();
    EXPECT_FALSE(c->isEmitting());
    other->SetActive(true);
    EXPECT_TRUE(c->isEmitting());
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, ARandomStartColourLiesOnTheLineBetweenTheTwoColoursAndSpreadsAlongIt) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->Stop(true, true);
    ps->main.maxParticles = 400;
    ps->burstCount = 200;
    const Color a{0.2f, 1.0f, 0.0f, 1.0f};
    const Color b{1.0f, 1.0f, 1.0f, 0.5f};
    ps->SetStartColorBetween(a, b);
    ps->Play();
    ASSERT_EQ(ps->particleCount(), 200);
    float lowest = 1, highest = 0;
    for (const Particle& p : ps->particles()) {
        // One pick for all four channels: every channel sits at the same fraction t.
        const float t = (p.color.r - a.r) / (b.r - a.r);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        EXPECT_NEAR(p.color.g, 1.0f, 1e-6f);
        EXPECT_NEAR(p.color.b, a.b + (b.b - a.b) * t, 1e-5f);
        EXPECT_NEAR(p.color.a, a.a + (b.a - a.a) * t, 1e-5f);
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
    // Back to one colour: every new particle takes it.
    ps->Stop(true, true);
    ps->SetStartColor(a);
    ps->Play();
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.color, a);
}

}  // namespace
