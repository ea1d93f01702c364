// The module that holds every call into Bullet (see engine/physics/BulletBackend.h). It is a
// shared object of its own, opened by the program at its first 3D collider or body; it uses
// nothing of the program but the interface types and the plain math structs.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/BulletBackend.h"

namespace engine::bullet {
namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A collider's stand in the Bullet world: a kinematic object, placed through SetPose and never
// moved by the simulation. The world keeps plain pointers to it, so it has to be removed from the
// world before it is deleted.
class BulletObject final : public Object {
public:
    BulletObject(std::unique_ptr<btCollisionShape> shape, void* user, bool trigger) : shape_(std::move(shape)) {
        object_.setCollisionShape(shape_.get());
        object_.setUserPointer(user);
        // CF_NO_CONTACT_RESPONSE makes a trigger: its contacts are still found, but nothing is
        // pushed by them.
        object_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object_.setActivationState(DISABLE_DEACTIVATION);
    }
    void* user() const override { return object_.getUserPointer(); }
    void SetTrigger(bool trigger) override {
        // Only the response bit changes; the kinematic flag set in the constructor has to survive.
        const int flags = object_.getCollisionFlags();
        const int wanted = trigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                   : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (wanted != flags) object_.setCollisionFlags(wanted);
    }
    // This moves the object but not its box in the broadphase. A query made before the next step
    // needs UpdateBounds as well, or it searches at the old place.
    void SetPose(Quaternion q, Vector3 c) override {
        object_.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(c.x, c.y, c.z)));
    }
    void ScaleBoxTo(Vector3 w) override {
        // The shape was made for one size; a later change of size shows through the scaling.
        auto& box = static_cast<btBoxShape&>(*shape_);
        // Dividing the current half extents by the current scaling gives back the size the shape
        // was built with, so scalings don't pile up. Built with 1 and now scaled to 3, a wish for
        // 2 computes 3 / 3 = 1 and sets the scaling to 2, not 6. An axis built flat keeps scaling
        // 1 instead of dividing by zero.
        const btVector3 made = box.getHalfExtentsWithMargin() / box.getLocalScaling();
        const btVector3 wanted(w.x, w.y, w.z);
        const btVector3 scaling(made.x() > 0 ? wanted.x() / made.x() : 1, made.y() > 0 ? wanted.y() / made.y() : 1,
                                made.z() > 0 ? wanted.z() / made.z() : 1);
        if (scaling != box.getLocalScaling()) box.setLocalScaling(scaling);
    }
    void ScaleSphereTo(float wanted) override {
        auto& sphere = static_cast<btSphereShape&>(*shape_);
        if (std::fabs(sphere.getRadius() - wanted) > 1.0e-6f) {
            // getRadius() already includes the scaling. Built with 0.5 and scaled by 2 it reports
            // 1, so `made` is 0.5 again and a wanted radius of 1.5 gives k = 3.
            const float made = sphere.getRadius() / sphere.getLocalScaling().x();
            const float k = made > 0 ? wanted / made : 1;
            sphere.setLocalScaling(btVector3(k, k, k));
        }
    }
    btCollisionObject& object() { return object_; }

private:
    // Declared before object_, which points at it, so that it is destroyed after it.
    std::unique_ptr<btCollisionShape> shape_;
    btCollisionObject object_;
};

// A dynamic body, moved by the simulation. Its shape is centred on the body's origin, so the pose
// passed in and out is that of the shape's centre.
class BulletBody final : public Body {
public:
    BulletBody(std::unique_ptr<btCollisionShape> shape, float mass, Quaternion q, Vector3 c, Vector3 velocity,
               bool useGravity)
        : shape_(std::move(shape)) {
        btVector3 inertia(0, 0, 0);
        // With the inertia left at zero, Bullet would never turn the body. A box with half extents
        // 1 and mass 3 gets 3 / 12 * (4 + 4) = 2 about each axis.
        shape_->calculateLocalInertia(mass, inertia);
        // The rigid body takes its starting pose from the motion state, and each step writes the
        // new pose back there for GetPose.
        motion_ = std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(c.x, c.y, c.z)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motion_.get(), shape_.get(), inertia);
        body_ = std::make_unique<btRigidBody>(info);
        // A null user pointer sets bodies apart from colliders: TouchCallback doesn't report them,
        // and the accept functions receive null for them.
        body_->setUserPointer(nullptr);
        body_->setActivationState(DISABLE_DEACTIVATION);
        body_->setLinearVelocity(ToBt(velocity));
        // The flag has to be set before AddBody, because Bullet hands the world's gravity to a
        // body as it is added. Or-ing keeps the flags Bullet sets by itself.
        if (!useGravity) body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    Vector3 velocity() const override { return FromBt(body_->getLinearVelocity()); }
    void SetVelocity(Vector3 v) override { body_->setLinearVelocity(ToBt(v)); }
    void IgnoreCollisionWith(Object& other) override {
        body_->setIgnoreCollisionCheck(&static_cast<BulletObject&>(other).object(), true);
    }
    void GetPose(Quaternion& rotation, Vector3& position) const override {
        btTransform pose;
        motion_->getWorldTransform(pose);
        const btVector3& p = pose.getOrigin();
        const btQuaternion r = pose.getRotation();
        rotation = Quaternion{r.x(), r.y(), r.z(), r.w()};
        position = Vector3{p.x(), p.y(), p.z()};
    }
    btRigidBody& body() { return *body_; }

private:
    // The body holds plain pointers to the shape and the motion state; this order destroys it
    // before them.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> body_;
};

// The accepted objects touching `probe`, handed on as found.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    // Largest contact distance that still counts as touching; overlapping shapes have a negative
    // distance. With 0.01, a contact at -0.2 is reported and one at 0.02 is dropped.
    float touching;
    Accept accept;
    Found found;
    void* context;
    TouchCallback(const btCollisionObject* p, float t, Accept a, Found f, void* c)
        : probe(p), touching(t), accept(a), found(f), context(c) {}
    // Replaces Bullet's check of filter groups, so `accept` alone decides, and does so before the
    // costly shape test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != probe && accept(context, object->getUserPointer());
    }
    // Bullet calls this for each contact point, so one object can be handed to `found` several
    // times in a test: a box lying flat on another may give four points. The probe can be on
    // either side of the pair, hence the choice of `other`.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > touching) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (void* user = other->getUserPointer()) found(context, user);
        return 0;
    }
};

// Keeps the nearest hit among accepted objects. Refused ones are dropped before the shape test, so
// they don't block what lies behind them.
struct AcceptingRay : btCollisionWorld::ClosestRayResultCallback {
    Accept accept;
    void* context;
    AcceptingRay(const btVector3& from, const btVector3& to, Accept a, void* c)
        : ClosestRayResultCallback(from, to), accept(a), context(c) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accept(context, static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    }
};

// Creates objects and bodies that the caller owns, and keeps the one world they are added to. The
// world is built by the first AddObject or AddBody; until then steps do nothing and queries find
// nothing.
class BulletBackend final : public Backend {
public:
    Object* NewBox(Vector3 h, void* user, bool trigger) override {
        return new BulletObject(std::make_unique<btBoxShape>(ToBt(h)), user, trigger);
    }
    Object* NewSphere(float radius, void* user, bool trigger) override {
        return new BulletObject(std::make_unique<btSphereShape>(radius), user, trigger);
    }
    Body* NewBoxBody(Vector3 h, float mass, Quaternion q, Vector3 c, Vector3 v, bool gravity) override {
        return new BulletBody(std::make_unique<btBoxShape>(ToBt(h)), mass, q, c, v, gravity);
    }
    Body* NewSphereBody(float radius, float mass, Quaternion q, Vector3 c, Vector3 v, bool gravity) override {
        return new BulletBody(std::make_unique<btSphereShape>(radius), mass, q, c, v, gravity);
    }

    bool hasWorld() const override { return world_ != nullptr; }
    void AddObject(Object& object) override {
        // All objects share one group and collide with every group, since layers are unknown to
        // Bullet here; queries sort them out through `accept`.
        World().addCollisionObject(&Of(object), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    void RemoveObject(Object& object) override {
        // After Reset there is no world to leave, and going through World() would build a new one
        // just for the removal.
        if (world_) world_->removeCollisionObject(&Of(object));
    }
    void AddBody(Body& body, Vector3 gravity) override {
        // Set before the body is added, because addRigidBody copies the world's gravity into it.
        World().setGravity(ToBt(gravity));
        World().addRigidBody(&static_cast<BulletBody&>(body).body());
    }
    void RemoveBody(Body& body) override {
        if (world_) world_->removeRigidBody(&static_cast<BulletBody&>(body).body());
    }
    void UpdateBounds(Object& object) override {
        if (world_) world_->updateSingleAabb(&Of(object));
    }
    void Step(float seconds, Vector3 gravity) override {
        if (!world_) return;
        world_->setGravity(ToBt(gravity));
        // Zero substeps makes Bullet advance once by exactly `seconds`. With its defaults, a step
        // of 0.02 would run one substep of 1/60 and save the rest for later, so the motion would
        // depend on leftover time.
        world_->stepSimulation(seconds, 0, seconds);
    }
    bool Raycast(Vector3 from, Vector3 to, Accept accept, void* context, RayHit& hit) override {
        if (!world_) return false;
        const btVector3 a = ToBt(from), b = ToBt(to);
        AcceptingRay cb(a, b, accept, context);
        world_->rayTest(a, b, cb);
        if (!cb.hasHit()) return false;
        hit.user = cb.m_collisionObject ? cb.m_collisionObject->getUserPointer() : nullptr;
        hit.point = FromBt(cb.m_hitPointWorld);
        hit.normal = FromBt(cb.m_hitNormalWorld);
        // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a ray 20 units long is a hit 5
        // units away.
        hit.fraction = cb.m_closestHitFraction;
        return true;
    }
    void ContactTest(Object& probe, float touching, Accept accept, Found found, void* context) override {
        if (!world_) return;
        TouchCallback cb(&Of(probe), touching, accept, found, context);
        // The probe's bounds are worked out from its present pose, but the others are looked up by
        // their boxes in the broadphase, which must be up to date.
        world_->contactTest(&Of(probe), cb);
    }
    void SphereTest(Vector3 center, float radius, float touching, Accept accept, Found found, void* context) override {
        if (!world_) return;
        btSphereShape sphere(radius);
        // This probe is never added to the world; it lives for one test and is destroyed before
        // the shape it points at.
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(ToBt(center));
        probe.setWorldTransform(pose);
        TouchCallback cb(&probe, touching, accept, found, context);
        world_->contactTest(&probe, cb);
    }
    void Reset() override {
        // The world goes first because its destructor still uses the broadphase and dispatcher to
        // let go of the objects left in it; those objects must therefore still be alive. The parts
        // follow in reverse order of building, and a later World() starts afresh.
        world_.reset();
        solver_.reset();
        broadphase_.reset();
        dispatcher_.reset();
        config_.reset();
    }

private:
    static btCollisionObject& Of(Object& object) { return static_cast<BulletObject&>(object).object(); }
    btDiscreteDynamicsWorld& World() {
        if (!world_) {
            config_ = std::make_unique<btDefaultCollisionConfiguration>();
            dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
            broadphase_ = std::make_unique<btDbvtBroadphase>();
            solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
            world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                               config_.get());
        }
        return *world_;
    }
    // Declared in building order, so that destruction too takes the world down before the parts it
    // points at.
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace
}  // namespace engine::bullet

// The plain C name and default visibility let the program look this up by name in the opened
// shared object. Each call returns the same backend.
extern "C" __attribute__((visibility("default"))) engine::bullet::Backend* fourlane_bullet_backend() {
    // Lives to the end of the process: colliders may be released by static destruction.
    static auto* backend = new engine::bullet::BulletBackend();
    return backend;
}
