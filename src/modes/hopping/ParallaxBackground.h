#pragma once
// ParallaxBackground: follows the live game controller's background at a fraction of its
// movement. After every frame's updates it moves itself, over one frame, by the background's
// movement since the last frame times parallaxEffectMultiplier (x and y). Without a game
// controller it stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

class ParallaxBackground : public engine::Component {
public:
    float parallaxEffectMultiplier = 0.0f;

    void SetValue(float value) { parallaxEffectMultiplier = value; }
    float GetValue() const { return parallaxEffectMultiplier; }

    void Start() override;
    void LateUpdate() override;

    engine::Transform* followed() const { return background_.get(); }

private:
    // Takes the live game controller's background; true when one is followed.
    bool TakeBackground();

    engine::Ref<engine::Transform> background_;
    engine::Vector3 lastBackgroundPosition_{};
};

}  // namespace Tarnwick
