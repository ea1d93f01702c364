/*
 * Gives a component a Bullet body while it is dynamic and enabled, and takes it away when it turns
 * kinematic, is disabled or is destroyed. Build and Release create and drop body_; while it exists
 * the current velocity lives in Bullet, and velocity_ holds it the rest of the time. WriteBack
 * carries the body's pose over to the object's transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/PrefabFields.h"

namespace engine {

namespace {
// Registered so that prefabs can carry it: mass, gravity, the kinematic switch and a start
// velocity.
const bool kRigidbodyRegistered = [] {
    // mass and useGravity are read first because setKinematic may call Build, which copies them
    // into the body.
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
    return isSimulated() ? body_->velocity() : velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    velocity_ = v;
    if (isSimulated()) body_->SetVelocity(v);
}

void Rigidbody::setKinematic(bool on) {
    if (on == isKinematic_) return;
    // Must come before the flag flips: velocity() asks isSimulated(), which would then be false
    // and yield the stale velocity_.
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
    // Without the physics module the body stays kinematic in effect (logged once).
    bullet::Backend* backend = bullet::Get();
    if (!backend) return;
    const Transform* t = transform();
    const Vector3 s = t->lossyScale();
    // A sphere can't be stretched, so it takes the largest scale: radius 0.5 under scale (1, -3,
    // 2) becomes 1.5.
    const float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Collider* own = gameObject()->GetComponent<Collider>();
    // Bullet takes a mass of zero for a static body, which would never fall.
    const float m = mass > 0 ? mass : 1.0f;
    const Quaternion q = t->rotation();
    const Vector3 c = own ? own->WorldCenter() : t->position();
    if (auto* box = dynamic_cast<BoxCollider*>(own))
        body_.reset(backend->NewBoxBody(
            Vector3{std::fabs(s.x) * box->size.x / 2, std::fabs(s.y) * box->size.y / 2, std::fabs(s.z) * box->size.z / 2},
            m, q, c, velocity_, useGravity));
    else
        body_.reset(backend->NewSphereBody(
            std::max((dynamic_cast<SphereCollider*>(own) ? dynamic_cast<SphereCollider*>(own)->radius : 0.5f) * k,
                     1.0e-4f),
            m, q, c, velocity_, useGravity));
    Physics::Register(this);
    // The object's own collider is its shape for queries, not something to bounce off.
    if (own && own->body()) body_->IgnoreCollisionWith(*own->body());
}

void Rigidbody::Release() {
    if (!body_) return;
    // Unregister comes first, while body() still has something to return.
    Physics::Unregister(this);
    body_.reset();
}

void Rigidbody::WriteBack() {
    if (!isSimulated()) return;
    Quaternion q;
    Vector3 p;
    body_->GetPose(q, p);
    Transform* t = transform();
    Collider* own = gameObject()->GetComponent<Collider>();
    t->setRotation(q);
    // The body's origin is the collider's centre, not the object's. With center (0, 1, 0), scale 2
    // and no rotation the offset is (0, 2, 0), so a body at (5, 3, 0) puts the object at (5, 1,
    // 0).
    const Vector3 offset = own ? q * Vector3::Scale(own->center, t->lossyScale()) : Vector3::zero();
    t->setPosition(p - offset);
}

}  // namespace engine
