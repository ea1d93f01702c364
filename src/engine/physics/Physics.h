#pragma once
// 3D queries and contacts over the colliders of the loaded scenes, through the Bullet collision
// library (in a module of its own, engine/physics/BulletBackend.h). The world is stepped once a fixed step (the engine's fixed-step hook): colliders take
// their objects' poses, dynamic rigid bodies move by exactly one fixed step, and trigger contacts
// are found and reported (enter in the first step of a contact, exit in the first step apart).
// Stepping by the fixed step only keeps a play the same at any frame rate.
//
// Layer masks are bit masks of layer numbers (LayerMask::GetMask); -1 takes every layer.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static Vector3 gravity;

    // The nearest live collider the ray hits within `maxDistance` on the mask's layers.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);
    // Live colliders on the mask's layers that touch or overlap the sphere, in enabling order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = AllLayers);

    // One step of `seconds`: poses in, bodies moved, contacts reported. The fixed-step hook
    // runs it with the fixed step; tests may call it directly.
    static void Simulate(float seconds);
    // Trigger contacts alive after the last step.
    static int contactCount();
    // Forgets every collider, body and contact (the process reset, after the world is gone).
    static void Reset();

    // --- used by the colliders and bodies ---
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static void Register(Rigidbody* body);
    static void Unregister(Rigidbody* body);
    static std::uint64_t NextEnableOrder();
};

}  // namespace engine
