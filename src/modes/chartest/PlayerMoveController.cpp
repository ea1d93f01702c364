/*
 * Turns the joystick's axes into a step for the target each frame and clamps the new position when
 * both corners are set.
 */
#include "modes/chartest/PlayerMoveController.h"

#include <algorithm>
#include <cmath>

engine::Vector2 PlayerMoveController::Direction(float horizontal, float vertical) {
    // Also keeps the divisions below from meeting a zero or a NaN.
    if (!std::isfinite(horizontal) || !std::isfinite(vertical) || (horizontal == 0.0f && vertical == 0.0f))
        return {0.0f, 0.0f};
    const float h = std::fabs(horizontal), v = std::fabs(vertical);
    // (0.5, -0.25) gives (1, -0.5); equal sizes take this branch too.
    if (h >= v) return {horizontal > 0.0f ? 1.0f : -1.0f, vertical / h};
    return {horizontal / v, vertical > 0.0f ? 1.0f : -1.0f};
}

void PlayerMoveController::Update() {
    engine::Transform* moved = target.get();
    const VirtualJoystick* stick = inputControl.get();
    if (!canMove || !moved || !stick) return;
    const engine::Vector2 d = Direction(stick->horizontal, stick->vertical);
    engine::Vector3 p = moved->position();
    p.x += d.x * moveSpeed;
    p.y += d.y * moveSpeed;
    const engine::Transform* low = boundaryTransform1.get();
    const engine::Transform* high = boundaryTransform2.get();
    if (low && high) {
        const engine::Vector3 a = low->position(), b = high->position();
        // Sorting the corners first gives std::clamp its low and high in order, even when the two
        // are swapped in the scene.
        p.x = std::clamp(p.x, std::min(a.x, b.x), std::max(a.x, b.x));
        p.y = std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y));
    }
    moved->setPosition(p);
}
