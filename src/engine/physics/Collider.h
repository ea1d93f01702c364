#pragma once
// 3D colliders (boxes and spheres) backed by the Bullet collision library. A collider follows
// its object's world position, rotation and scale; the physics world reads them again before
// every query and every fixed step. Colliders answer ray casts and sphere overlaps (Physics)
// and, when one of two overlapping colliders is a trigger, report the contact to the
// TriggerReceiver components of both objects.
//
// A Rigidbody on the same object moves it under physics (see Rigidbody.h); the collider stays
// the object's shape for queries and triggers.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace bullet {
class Backend;
class Object;
}  // namespace bullet

class Collider;

class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    // The first fixed step in which `other` overlaps a collider of this object, one of the two
    // a trigger.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    // The first fixed step they are apart (or one of the two went away).
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    // Offset of the shape from the object's position, in the object's local space.
    Vector3 center{};
    bool isTrigger = false;

    // Enabled on an active object: takes part in queries and contacts.
    bool isLive() const;
    // Order the collider was (last) enabled in; queries and contacts report in this order.
    std::uint64_t enableOrder() const { return enableOrder_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by the physics world ---
    bullet::Object* body() const { return body_.get(); }
    // Reads the object's pose and scale into the collision object; false (and nothing set) when
    // they and the shape's size are bit for bit what it was last set from.
    bool SyncToBullet();
    // The world centre of the shape.
    Vector3 WorldCenter() const;

protected:
    // The collision object with this collider's shape.
    virtual bullet::Object* MakeObject(bullet::Backend& backend) const = 0;
    // The shape's scale from the object's world scale.
    virtual void ApplyScale(bullet::Object& object, Vector3 lossyScale) const = 0;
    // The shape's own size (a box's size, a sphere's radius as x).
    virtual Vector3 ShapeSize() const = 0;

private:
    void Release();
    std::unique_ptr<bullet::Object> body_;
    // What the collision object was last set from: rotation, centre, world scale, shape size
    // and the trigger switch.
    std::array<float, 14> syncedFrom_{};
    bool synced_ = false;
    std::uint64_t enableOrder_ = 0;
};

class BoxCollider : public Collider {
public:
    // Full extents in the object's local units.
    Vector3 size{1, 1, 1};

protected:
    bullet::Object* MakeObject(bullet::Backend& backend) const override;
    void ApplyScale(bullet::Object& object, Vector3 lossyScale) const override;
    Vector3 ShapeSize() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    // The largest axis of the world scale scales the radius.
    bullet::Object* MakeObject(bullet::Backend& backend) const override;
    void ApplyScale(bullet::Object& object, Vector3 lossyScale) const override;
    Vector3 ShapeSize() const override;
};

}  // namespace engine
