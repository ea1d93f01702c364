#pragma once
// The Bullet side of the 3D physics, behind an interface of our own. Bullet's three libraries
// live in a module of their own (fourlane_bullet, built from src/engine/physics/bullet/), which
// the program opens at the first 3D collider or rigid body: a run that never uses 3D physics
// (every mode but ball hopping, and every start-up) neither maps those libraries nor resolves
// their few thousand symbols. Only plain values and our own interface types cross between the
// program and the module.
//
// The functions are the Bullet calls the colliders, bodies and queries make, in the same order
// and with the same values as when the program called Bullet itself.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::bullet {

// A collision object with its shape (a collider's, or a rigid body's). `user` is what queries
// hand back for it (the collider), or null.
class Object {
public:
    virtual ~Object() = default;
    virtual void* user() const = 0;
    // Keeps or drops the "no contact response" flag (a trigger).
    virtual void SetTrigger(bool trigger) = 0;
    virtual void SetPose(Quaternion rotation, Vector3 position) = 0;
    // Scales a box made with some half extents to `wanted` half extents (a collider's size
    // times its object's world scale).
    virtual void ScaleBoxTo(Vector3 wanted) = 0;
    // Scales a sphere to a radius of `wanted`, when it differs by more than a millionth.
    virtual void ScaleSphereTo(float wanted) = 0;
};

// A dynamic rigid body, with its own shape and motion state.
class Body {
public:
    virtual ~Body() = default;
    virtual Vector3 velocity() const = 0;
    virtual void SetVelocity(Vector3 v) = 0;
    // The body no longer collides with `other` (its own collider).
    virtual void IgnoreCollisionWith(Object& other) = 0;
    // The pose the motion state holds.
    virtual void GetPose(Quaternion& rotation, Vector3& position) const = 0;
};

// Answers whether the query should look at the collision object of `user` (a collider).
using Accept = bool (*)(void* context, void* user);
// Takes the user of one collision object the query found.
using Found = void (*)(void* context, void* user);

struct RayHit {
    void* user = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float fraction = 0;
};

// The dynamics world and the factories.
class Backend {
public:
    virtual ~Backend() = default;
    // Collision objects: moved by the game, never by the solver, never put to sleep.
    virtual Object* NewBox(Vector3 halfExtents, void* user, bool trigger) = 0;
    virtual Object* NewSphere(float radius, void* user, bool trigger) = 0;
    // A body with a box (half extents) or sphere (radius) shape, at the pose, of `mass`.
    virtual Body* NewBoxBody(Vector3 halfExtents, float mass, Quaternion rotation, Vector3 position, Vector3 velocity,
                             bool useGravity) = 0;
    virtual Body* NewSphereBody(float radius, float mass, Quaternion rotation, Vector3 position, Vector3 velocity,
                                bool useGravity) = 0;

    // The world is made at the first object added and forgotten by Reset.
    virtual bool hasWorld() const = 0;
    virtual void AddObject(Object& object) = 0;
    virtual void RemoveObject(Object& object) = 0;
    virtual void AddBody(Body& body, Vector3 gravity) = 0;
    virtual void RemoveBody(Body& body) = 0;
    virtual void UpdateBounds(Object& object) = 0;
    // One step of exactly `seconds` under `gravity` (no sub-steps, no interpolation).
    virtual void Step(float seconds, Vector3 gravity) = 0;
    // The closest accepted object on the segment.
    virtual bool Raycast(Vector3 from, Vector3 to, Accept accept, void* context, RayHit& hit) = 0;
    // The accepted objects within `touching` of `probe`, in the order the world finds them (an
    // object may be found more than once).
    virtual void ContactTest(Object& probe, float touching, Accept accept, Found found, void* context) = 0;
    // The same around a sphere at `center`.
    virtual void SphereTest(Vector3 center, float radius, float touching, Accept accept, Found found,
                            void* context) = 0;
    virtual void Reset() = 0;
};

// The module's backend, opened at the first call. Null when the module cannot be opened: the
// reason is logged once, and 3D colliders and bodies stay out of the world.
Backend* Get();
// Opens the first of `paths` that is the module (each is dlopen'ed and asked for its entry
// point); null, with `error` naming the reason of the first failure, when none is.
Backend* OpenModule(const std::vector<std::string>& paths, std::string& error);
// Why the module could not be opened (empty when it could); opens it if not yet tried.
const std::string& loadError();

}  // namespace engine::bullet

// The module's one entry point.
extern "C" engine::bullet::Backend* fourlane_bullet_backend();
