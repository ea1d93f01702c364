#pragma once
// CameraFollow: keeps its object (a camera) at the offset it had from `target` when it woke,
// following smoothly (critically damped over `smoothDamp` seconds) after every frame's updates.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float smoothDamp = 0.5f;

    void Awake() override;
    void LateUpdate() override;
    engine::Vector3 offset() const { return offset_; }

private:
    engine::Vector3 offset_{};
    engine::Vector3 velocity_{};
    bool hasOffset_ = false;
};

}  // namespace Tarnwick
