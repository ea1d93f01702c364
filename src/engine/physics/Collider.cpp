#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
    if (!body_) {
        shape_ = MakeShape();
        body_ = std::make_unique<btCollisionObject>();
        body_->setCollisionShape(shape_.get());
        body_->setUserPointer(this);
        // Moved by the game, never by the solver; never put to sleep, so its bounds stay current.
        body_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 (isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        body_->setActivationState(DISABLE_DEACTIVATION);
    }
    enableOrder_ = Physics::NextEnableOrder();
    Physics::Register(this);
}

void Collider::OnDisable() { Physics::Unregister(this); }

void Collider::OnDestroy() { Release(); }

void Collider::Release() {
    if (!body_) return;
    Physics::Unregister(this);
    body_.reset();
    shape_.reset();
}

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

void Collider::SyncToBullet() {
    if (!body_ || !shape_) return;
    const Transform* t = transform();
    const int flags = body_->getCollisionFlags();
    const int wanted = isTrigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                 : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (wanted != flags) body_->setCollisionFlags(wanted);
    ApplyScale(*shape_, t->lossyScale());
    const Quaternion q = t->rotation();
    const Vector3 c = WorldCenter();
    body_->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(c.x, c.y, c.z)));
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
    return std::make_unique<btBoxShape>(btVector3(size.x / 2, size.y / 2, size.z / 2));
}

void BoxCollider::ApplyScale(btCollisionShape& shape, Vector3 s) const {
    // The shape was made for `size`; a later change of size shows through the scaling.
    auto& box = static_cast<btBoxShape&>(shape);
    const btVector3 made = box.getHalfExtentsWithMargin() / box.getLocalScaling();
    const btVector3 wanted(std::fabs(s.x) * size.x / 2, std::fabs(s.y) * size.y / 2, std::fabs(s.z) * size.z / 2);
    const btVector3 scaling(made.x() > 0 ? wanted.x() / made.x() : 1, made.y() > 0 ? wanted.y() / made.y() : 1,
                            made.z() > 0 ? wanted.z() / made.z() : 1);
    if (scaling != box.getLocalScaling()) box.setLocalScaling(scaling);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() const {
    return std::make_unique<btSphereShape>(std::max(radius, 1.0e-4f));
}

void SphereCollider::ApplyScale(btCollisionShape& shape, Vector3 s) const {
    auto& sphere = static_cast<btSphereShape&>(shape);
    const float wanted = std::max(radius, 1.0e-4f) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    if (std::fabs(sphere.getRadius() - wanted) > 1.0e-6f) {
        const float made = sphere.getRadius() / sphere.getLocalScaling().x();
        const float k = made > 0 ? wanted / made : 1;
        sphere.setLocalScaling(btVector3(k, k, k));
    }
}

}  // namespace engine
