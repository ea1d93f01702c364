#pragma once
// A particle system: while it plays it emits particles at its object's position (a burst at
// the start, then `rateOverTime` a second), each flying off in a random direction in the x-y
// plane with the start speed, colour, size and lifetime, pulled by `gravity` (units per
// second squared, downwards). The particles are simulated every frame on scaled time, so
// headless they are exact to the clock; the window front end draws them as small squares.
//
// Play starts (or restarts after Stop) emitting; a system that does not loop stops emitting
// after `duration`.
//
// The start colour is one colour, or a random pick between two (see MainModule). Stop ends the emission and, with clear, removes the live particles; it
// is playing while it emits or has live particles. Play and Stop reach the systems of the
// children too unless told otherwise. The random numbers come from `randomSeed`.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    Color color{};
    float size = 0;
    float lifetime = 0;
    float remainingLifetime = 0;
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 1;
        bool loop = false;
        float startLifetime = 1;
        float startSpeed = 2;
        float startSize = 0.1f;
        Color startColor = Color::white();
        // With `randomStartColor` each particle starts at a random point between `startColor`
        // and `startColor2` (one draw, the same for all four channels).
        bool randomStartColor = false;
        Color startColor2 = Color::white();
        float gravity = 0;
        int maxParticles = 200;
        bool playOnAwake = true;
    };
    MainModule main;
    // Each new particle starts at a random colour between `a` and `b` from now on.
    void SetStartColorBetween(Color a, Color b);
    // One colour for every new particle.
    void SetStartColor(Color c);
    float rateOverTime = 10;
    int burstCount = 0;
    std::uint32_t randomSeed = 1;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (within maxParticles).
    void Emit(int count);

    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds since the last Play.
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;

private:
    void Simulate(float dt);
    std::vector<ParticleSystem*> Targets(bool withChildren);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::mt19937 rng_{1};
};

}  // namespace engine
