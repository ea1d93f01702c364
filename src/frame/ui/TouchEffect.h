#pragma once
// TouchEffect: the splash played where a note is tapped. The game controller takes it from the
// pool of its `id`, places it, plays it with the lane and gives it back after `time` seconds.
// Playing colours the particles by lane and fires the lane's trigger; with eight triggers it
// picks one of the lane's two at random.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "frame/core/DoTrigger.h"

class TouchEffect : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;
    std::vector<engine::Color> colorLane;
    std::vector<engine::Ref<DoTrigger>> listTrigger;
    // Seconds the effect object lives before its pool takes it back.
    float time = 1;
    // The key under which the game controller keeps one pool per kind of touch effect.
    std::string id = "default";

    // Flipped effects (rising notes) turn the particles upside down.
    void SetEffectDirection(bool flipped);
    void SetColorId(int lane);
    // A negative lane is logged and plays nothing.
    void Play(int lane);
};
