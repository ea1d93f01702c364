#pragma once
// PlayerMoveController: moves an object on screen by an on-screen joystick. Each frame while
// it may move, the joystick's axes give a direction whose larger axis is 1 in size (the other
// scaled alike; none while both axes are 0); the target moves by direction x moveSpeed in the
// frame (not scaled by the frame's time) and its x and y are kept between the two boundary
// corners; z stays.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// The on-screen joystick's state: each axis from -1 to 1.
class VirtualJoystick : public engine::Component {
public:
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

class PlayerMoveController : public engine::Component {
public:
    engine::Ref<VirtualJoystick> inputControl;
    engine::Ref<engine::Transform> target;
    float moveSpeed = 5.0f;
    bool canMove = true;
    // The lower-left and the upper-right corner of the allowed rectangle.
    engine::Ref<engine::Transform> boundaryTransform1;
    engine::Ref<engine::Transform> boundaryTransform2;

    // The direction of the axes: zero for (0, 0), else the larger axis's sign and the other
    // axis over the larger's size.
    static engine::Vector2 Direction(float horizontal, float vertical);

    void Update() override;
};
