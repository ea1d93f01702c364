#pragma once
// 2D trigger physics. Once a fixed step (after every FixedUpdate) it finds the pairs of live
// colliders that overlap, at least one of them a trigger, and tells the TriggerReceiver2D
// components of both objects: OnTriggerEnter2D in the first step of a contact, OnTriggerStay2D
// in each later one, OnTriggerExit2D in the first step they are apart, or when one of the two
// is disabled or destroyed. Contacts are reported in the order the colliders were enabled.
//
// Queries return every hit, never just the first: the point query in enabling order, the ray
// queries nearest first.
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // Colliders hit by the ray from `origin` along `direction` within `distance`.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity());
    // Colliders a 3D ray passes through, each taken in the plane z of its object (a ray from an
    // orthographic camera through a screen point hits what is drawn under that point).
    static std::vector<RaycastHit2D> GetRayIntersectionAll(Ray ray,
                                                           float distance = std::numeric_limits<float>::infinity());

    // The contact pass; the engine's fixed-step hook runs it, tests may call it directly.
    static void Simulate();
    // Live contacts (pairs) at the end of the last pass.
    static int contactCount();
    // Forgets every collider and contact (the process reset, after the world is gone).
    static void Reset();

    // --- used by the colliders ---
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
};

}  // namespace engine
