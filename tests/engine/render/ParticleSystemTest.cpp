// Particle systems: play, stop, start colour, emission and particle lifetimes on the clock.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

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
