/*
 * Emits and moves simple particles. Play seeds the random numbers, resets the clock and fires the
 * burst; each Update then runs Simulate, which ages the live particles before adding new ones
 * through Emit. Stopping only ends the emission, so particles already out live on unless they are
 * cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Only the settings are copied: the new system has no particles and is not emitting until its own
// Play.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main(other.main), rateOverTime(other.rateOverTime), burstCount(other.burstCount),
      randomSeed(other.randomSeed) {}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* p : Targets(withChildren)) {
        // A system still emitting is left alone, so a second Play neither restarts its clock nor
        // repeats the burst.
        if (p->emitting_) continue;
        // Seeding at each start makes every run repeat the same sequence.
        p->rng_.seed(p->randomSeed);
        p->emitting_ = true;
        p->time_ = 0;
        p->emitDebt_ = 0;
        p->Emit(p->burstCount);
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (auto* p : Targets(withChildren)) {
        p->emitting_ = false;
        if (clear) p->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* p : Targets(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform()->position();
    std::uniform_real_distribution<float> turn(0.0f, 2 * std::numbers::pi_v<float>);
    // What exceeds maxParticles is dropped, not held back for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        const float a = turn(rng_);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(a) * main.startSpeed, std::sin(a) * main.startSpeed, 0};
        p.color = main.startColor;
        if (main.randomStartColor) {
            // Drawn only in this mode, so systems of one colour keep their random sequence.
            std::uniform_real_distribution<float> pick(0.0f, 1.0f);
            const float t = pick(rng_);
            const Color& a = main.startColor;
            const Color& b = main.startColor2;
            p.color = Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
        }
        p.size = main.startSize;
        p.lifetime = p.remainingLifetime = main.startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::SetStartColorBetween(Color a, Color b) {
    main.startColor = a;
    main.startColor2 = b;
    main.randomStartColor = true;
}

void ParticleSystem::SetStartColor(Color c) {
    main.startColor = c;
    main.randomStartColor = false;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Simulate(float dt) {
    for (auto& p : particles_) {
        p.velocity.y -= main.gravity * dt;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
    }
    // Expired particles go first, which makes room under maxParticles for this step's emission.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!emitting_) return;
    time_ += dt;
    if (!main.loop && time_ >= main.duration) {
        emitting_ = false;
        return;
    }
    // The fraction is carried over: at 10 a second and steps of 0.25 s the debt is 2.5, so 2 are
    // emitted and 0.5 stays; the next step reaches 3 and emits 3.
    emitDebt_ += rateOverTime * dt;
    const int n = static_cast<int>(std::floor(emitDebt_));
    if (n > 0) {
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace engine
