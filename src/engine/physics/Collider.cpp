#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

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

Collider::Collider(const Collider& other) : Component(other), center(other.center), isTrigger(other.isTrigger) {
    (void)kCollidersRegistered;
}

Collider::Collider() { (void)kCollidersRegistered; }
Collider::~Collider() { Release(); }

bool Collider::isLive() const { return body_ && enabled() && gameObject() && gameObject()->activeInHierarchy(); }

void Collider::OnEnable() {
    // Without the physics module the collider stays out of the world (logged once).
    if (!body_)
        if (bullet::Backend* backend = bullet::Get()) body_.reset(MakeObject(*backend));
    enableOrder_ = Physics::NextEnableOrder();
    Physics::Register(this);
}

void Collider::OnDisable() { Physics::Unregister(this); }

void Collider::OnDestroy() { Release(); }

void Collider::Release() {
    if (!body_) return;
    Physics::Unregister(this);
    body_.reset();
}

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

void Collider::SyncToBullet() {
    if (!body_) return;
    const Transform* t = transform();
    body_->SetTrigger(isTrigger);
    ApplyScale(*body_, t->lossyScale());
    body_->SetPose(t->rotation(), WorldCenter());
}

bullet::Object* BoxCollider::MakeObject(bullet::Backend& backend) const {
    return backend.NewBox(Vector3{size.x / 2, size.y / 2, size.z / 2}, const_cast<Collider*>(static_cast<const Collider*>(this)), isTrigger);
}

void BoxCollider::ApplyScale(bullet::Object& object, Vector3 s) const {
    object.ScaleBoxTo(Vector3{std::fabs(s.x) * size.x / 2, std::fabs(s.y) * size.y / 2, std::fabs(s.z) * size.z / 2});
}

bullet::Object* SphereCollider::MakeObject(bullet::Backend& backend) const {
    return backend.NewSphere(std::max(radius, 1.0e-4f), const_cast<Collider*>(static_cast<const Collider*>(this)), isTrigger);
}

void SphereCollider::ApplyScale(bullet::Object& object, Vector3 s) const {
    object.ScaleSphereTo(std::max(radius, 1.0e-4f) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
}

}  // namespace engine
