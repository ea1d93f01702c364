/*
 * Ties each 3D collider to a collision object in the Bullet module. OnEnable makes the object if
 * there is none and registers the collider with Physics, which then calls SyncToBullet before
 * queries and steps to copy pose, scale and trigger switch across. Disabling only unregisters it;
 * the object is kept for the next enable and freed by Release. Box and sphere supply just the
 * making, scaling and size of their shape.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBackend.h"
#include "engine/physics/Physics.h"
#include "engine/scene/PrefabFields.h"

namespace engine {

namespace {
// Registered so that prefabs can carry them: the shape's centre and size or radius, and
// whether it is a trigger.
void LoadColliderFields(Collider& c, const nlohmann::json& j) {
    fields::ReadVector3(j, "center", c.center);
    fields::Read(j, "isTrigger", c.isTrigger);
}
const bool kCollidersRegistered = [] {
    ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const nlohmann::json& j, PrefabContext&) {
        LoadColliderFields(c, j);
        fields::ReadVector3(j, "size", c.size);
    });
    ComponentRegistry::Register<SphereCollider>("SphereCollider",
                                                [](SphereCollider& c, const nlohmann::json& j, PrefabContext&) {
                                                    LoadColliderFields(c, j);
                                                    fields::Read(j, "radius", c.radius);
                                                });
    return true;
}();
}  // namespace

// Copies the settings only: the copy starts without a collision object or enable order and gets
// its own in OnEnable.
Collider::Collider(const Collider& other) : Component(other), center(other.center), isTrigger(other.isTrigger) {
    (void)kCollidersRegistered;
}

Collider::Collider() { (void)kCollidersRegistered; }
Collider::~Collider() { Release(); }

bool Collider::isLive() const { return body_ && enabled() && gameObject() && gameObject()->activeInHierarchy(); }

void Collider::OnEnable() {
    // Without the physics module the collider stays out of the world (logged once).
    if (!body_)
        if (bullet::Backend* backend = bullet::Get()) {
            body_.reset(MakeObject(*backend));
            synced_ = false;
        }
    // Taken anew at each enable, so a collider switched off and on again sorts after those that
    // stayed on.
    enableOrder_ = Physics::NextEnableOrder();
    Physics::Register(this);
}

void Collider::OnDisable() { Physics::Unregister(this); }

void Collider::OnDestroy() { Release(); }

void Collider::Release() {
    if (!body_) return;
    // Must come before the reset, because Unregister hands body() to the backend. Release runs
    // from both OnDestroy and the destructor; the second call stops at the null body_.
    Physics::Unregister(this);
    body_.reset();
}

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

bool Collider::SyncToBullet() {
    if (!body_) return false;
    const Transform* t = transform();
    const Quaternion q = t->rotation();
    const Vector3 c = WorldCenter();
    const Vector3 s = t->lossyScale();
    const Vector3 size = ShapeSize();
    const std::array<float, 14> from = {q.x,    q.y,    q.z,    q.w,    c.x,    c.y,    c.z,
                                        s.x,    s.y,    s.z,    size.x, size.y, size.z, isTrigger ? 1.0f : 0.0f};
    // Comparing bits means a NaN equals itself and is not sent again at each sync, while 0 against
    // -0 merely costs one extra update.
    if (synced_ && std::memcmp(from.data(), syncedFrom_.data(), sizeof from) == 0) return false;
    syncedFrom_ = from;
    synced_ = true;
    body_->SetTrigger(isTrigger);
    ApplyScale(*body_, s);
    body_->SetPose(q, c);
    return true;
}

Vector3 BoxCollider::ShapeSize() const { return size; }

Vector3 SphereCollider::ShapeSize() const { return Vector3{radius, 0, 0}; }

bullet::Object* BoxCollider::MakeObject(bullet::Backend& backend) const {
    // The pointer becomes a Collider* before it turns into void*, since Physics casts it back to
    // exactly that type.
    return backend.NewBox(Vector3{size.x / 2, size.y / 2, size.z / 2}, const_cast<Collider*>(static_cast<const Collider*>(this)), isTrigger);
}

void BoxCollider::ApplyScale(bullet::Object& object, Vector3 s) const {
    // A mirrored axis must not give a negative extent: size 2 at scale -3 gives a half extent of
    // 3.
    object.ScaleBoxTo(Vector3{std::fabs(s.x) * size.x / 2, std::fabs(s.y) * size.y / 2, std::fabs(s.z) * size.z / 2});
}

bullet::Object* SphereCollider::MakeObject(bullet::Backend& backend) const {
    return backend.NewSphere(std::max(radius, 1.0e-4f), const_cast<Collider*>(static_cast<const Collider*>(this)), isTrigger);
}

void SphereCollider::ApplyScale(bullet::Object& object, Vector3 s) const {
    // Uses the same lower bound on the radius as MakeObject, so a radius of 0 still leaves a tiny
    // sphere to scale.
    object.ScaleSphereTo(std::max(radius, 1.0e-4f) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
}

}  // namespace engine
