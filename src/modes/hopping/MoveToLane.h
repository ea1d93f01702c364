#pragma once
// MoveToLane: moves its object to a target's position on the axes `isMoved` picks (a component
// above 0 follows the target, the others stay), over `timeMove` along `ease`. MoveToLaneX takes
// the live play's spawn anchor of a lane as the target.
#include "engine/animation/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

class MoveToLane : public engine::Component {
public:
    float timeMove = 0.0f;
    engine::Ease ease = engine::Ease::Linear;
    engine::Vector3 isMoved{1.0f, 0.0f, 0.0f};

    void MoveToTarget(engine::Transform* target);
    void MoveToLaneX(int lane);
    // The point MoveToTarget heads for.
    engine::Vector3 Destination(engine::Vector3 target) const;
};

}  // namespace Tarnwick
