#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/PrefabFields.h"

namespace engine {

namespace {
// Registered so that prefabs can carry it: mass, gravity, the kinematic switch and a start
// velocity.
const bool kRigidbodyRegistered = [] {
    ComponentRegistry::Register<Rigidbody>("Rigidbody", [](Rigidbody& b, const nlohmann::json& j, PrefabContext&) {
        fields::Read(j, "mass", b.mass);
        fields::Read(j, "useGravity", b.useGravity);
        bool kinematic = b.isKinematic();
        fields::Read(j, "isKinematic", kinematic);
        b.setKinematic(kinematic);
        Vector3 v = b.velocity();
        fields::ReadVector3(j, "velocity", v);
        b.setVelocity(v);
    });
    return true;
}();
}  // namespace

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass(other.mass), useGravity(other.useGravity), isKinematic_(other.isKinematic_),
      velocity_(other.velocity_) {
    (void)kRigidbodyRegistered;
}

Rigidbody::Rigidbody() { (void)kRigidbodyRegistered; }
Rigidbody::~Rigidbody() { Release(); }

Vector3 Rigidbody::velocity() const {
    if (isSimulated()) {
        const btVector3& v = body_->getLinearVelocity();
        return {v.x(), v.y(), v.z()};
    }
    return velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    velocity_ = v;
    if (isSimulated()) body_->setLinearVelocity(btVector3(v.x, v.y, v.z));
}

void Rigidbody::setKinematic(bool on) {
    if (on == isKinematic_) return;
    if (on) velocity_ = velocity();
    isKinematic_ = on;
    if (on) Release();
    else if (isActiveAndEnabled()) Build();
}

void Rigidbody::OnEnable() {
    if (!isKinematic_) Build();
}

void Rigidbody::OnDisable() {
    if (body_) velocity_ = velocity();
    Release();
}

void Rigidbody::OnDestroy() { Release(); }

void Rigidbody::Build() {
    Release();
    const Transform* t = transform();
    const Vector3 s = t->lossyScale();
    const float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Collider* own = gameObject()->GetComponent<Collider>();
    if (auto* box = dynamic_cast<BoxCollider*>(own))
        shape_ = std::make_unique<btBoxShape>(btVector3(std::fabs(s.x) * box->size.x / 2, std::fabs(s.y) * box->size.y / 2,
                                                        std::fabs(s.z) * box->size.z / 2));
    else if (auto* sphere = dynamic_cast<SphereCollider*>(own))
        shape_ = std::make_unique<btSphereShape>(std::max(sphere->radius * k, 1.0e-4f));
    else
        shape_ = std::make_unique<btSphereShape>(std::max(0.5f * k, 1.0e-4f));
    const float m = mass > 0 ? mass : 1.0f;
    btVector3 inertia(0, 0, 0);
    shape_->calculateLocalInertia(m, inertia);
    const Quaternion q = t->rotation();
    const Vector3 c = own ? own->WorldCenter() : t->position();
    motion_ = std::make_unique<btDefaultMotionState>(
        btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(c.x, c.y, c.z)));
    btRigidBody::btRigidBodyConstructionInfo info(m, motion_.get(), shape_.get(), inertia);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(nullptr);
    body_->setActivationState(DISABLE_DEACTIVATION);
    body_->setLinearVelocity(btVector3(velocity_.x, velocity_.y, velocity_.z));
    if (!useGravity) body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    Physics::Register(this);
    // The object's own collider is its shape for queries, not something to bounce off.
    if (own && own->body()) body_->setIgnoreCollisionCheck(own->body(), true);
}

void Rigidbody::Release() {
    if (!body_) return;
    Physics::Unregister(this);
    body_.reset();
    motion_.reset();
    shape_.reset();
}

void Rigidbody::WriteBack() {
    if (!isSimulated()) return;
    btTransform pose;
    motion_->getWorldTransform(pose);
    const btVector3& p = pose.getOrigin();
    const btQuaternion r = pose.getRotation();
    Transform* t = transform();
    Collider* own = gameObject()->GetComponent<Collider>();
    const Quaternion q{r.x(), r.y(), r.z(), r.w()};
    t->setRotation(q);
    const Vector3 offset = own ? q * Vector3::Scale(own->center, t->lossyScale()) : Vector3::zero();
    t->setPosition(Vector3{p.x(), p.y(), p.z()} - offset);
}

}  // namespace engine
