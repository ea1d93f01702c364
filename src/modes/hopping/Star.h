#pragma once
// Star: a pick-up on the track. When an object tagged "Player" enters its trigger, a copy of
// `collectedEffect` plays where the star was (turned to face up, gone after three seconds) and
// the star is destroyed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace Tarnwick {

class Star : public engine::Component, public engine::TriggerReceiver {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr float EFFECT_SECONDS = 3.0f;

    engine::Ref<engine::GameObject> collectedEffect;

    void OnTriggerEnter(engine::Collider* other) override;
};

// Destroys its object a given time after it starts (a played-out effect copy).
class DestroyAfter : public engine::Component {
public:
    float seconds = 0.0f;
    void Start() override;
};

}  // namespace Tarnwick
