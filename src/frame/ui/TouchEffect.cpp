/*
 * Plays the splash for one lane: Play folds the lane into 0 to 3, colours and starts the
 * particles, then fires one trigger.
 */
#include "frame/ui/TouchEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void TouchEffect::SetEffectDirection(bool flipped) {
    if (particle) particle->transform()->setLocalScale({1, flipped ? -1.0f : 1.0f, 1});
}

void TouchEffect::SetColorId(int lane) {
    if (lane < 0 || lane >= static_cast<int>(colorLane.size()) || !particle) return;
    particle->main.startColor = colorLane[static_cast<size_t>(lane)];
}

void TouchEffect::Play(int lane) {
    if (lane < 0) {
        engine::Debug::LogWarning("TouchEffect: lane " + std::to_string(lane) + " is not a lane; nothing plays");
        return;
    }
    // Lane 5 plays as lane 1. Negative lanes are turned away above, because % would keep their
    // sign.
    lane %= 4;
    if (particle) {
        SetColorId(lane);
        if (auto* own = GetComponent<engine::ParticleSystem>()) own->Play();
    }
    // With eight triggers, lane 1 draws index 1 or 5; with any other count it uses index 1, and a
    // lane past the end fires nothing.
    DoTrigger* trigger = nullptr;
    if (listTrigger.size() == 8)
        trigger = listTrigger[static_cast<size_t>(lane + 4 * engine::Random::Range(0, 2))].get();
    else if (lane < static_cast<int>(listTrigger.size()))
        trigger = listTrigger[static_cast<size_t>(lane)].get();
    if (trigger) trigger->Trigger();
}
