#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Vector3 Physics::gravity{0.0f, -9.81f, 0.0f};

namespace {

// A ray or sphere test never reaches farther than this (an "infinite" ray).
constexpr float kFarthest = 1.0e5f;
// Contacts closer than this count as touching (Bullet reports pairs within its margin).
constexpr float kTouching = 1.0e-4f;

struct Contact {
    Ref<Collider> a, b;
    std::uint64_t key;
};

struct State {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Contact> contacts;
    std::uint64_t nextOrder = 0;
};

State& S() {
    static State s;
    return s;
}

void RegisterHookOnce() {
    static const bool registered = [] {
        World::Get().AddHook(FramePhase::FixedStep, [] { Physics::Simulate(Time::fixedDeltaTime()); });
        return true;
    }();
    (void)registered;
}

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

bool OnMask(const Collider* c, int layerMask) {
    if (!c || !c->isLive()) return false;
    const int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

std::vector<Collider*> LiveColliders() {
    std::vector<Collider*> out;
    for (Collider* c : S().colliders)
        if (c->isLive()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->enableOrder() < b->enableOrder(); });
    return out;
}

void SyncColliders() {
    State& s = S();
    if (!s.world) return;
    for (Collider* c : s.colliders) {
        c->SyncToBullet();
        s.world->updateSingleAabb(c->body());
    }
}

// The other colliders touching `probe` that pass the mask.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    int layerMask;
    std::vector<Collider*> found;
    TouchCallback(const btCollisionObject* p, int mask) : probe(p), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != probe && OnMask(ColliderOf(object), layerMask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kTouching) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Collider* c = ColliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

struct MaskedRay : btCollisionWorld::ClosestRayResultCallback {
    int layerMask;
    MaskedRay(const btVector3& from, const btVector3& to, int mask) : ClosestRayResultCallback(from, to), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return OnMask(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), layerMask);
    }
};

std::uint64_t KeyOf(const Collider* a, const Collider* b) {
    std::uint32_t x = static_cast<std::uint32_t>(a->GetInstanceID()), y = static_cast<std::uint32_t>(b->GetInstanceID());
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

void Tell(Collider* self, Collider* other, bool enter) {
    if (!self || !self->gameObject()) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : self->gameObject()->components())
        if (dynamic_cast<TriggerReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* r = dynamic_cast<TriggerReceiver*>(c);
        try {
            if (enter) r->OnTriggerEnter(other);
            else r->OnTriggerExit(other);
        } catch (...) {
            Debug::LogCurrentException(enter ? "OnTriggerEnter" : "OnTriggerExit");
        }
    }
}

}  // namespace

btDiscreteDynamicsWorld& Physics::World() {
    State& s = S();
    if (!s.world) {
        s.config = std::make_unique<btDefaultCollisionConfiguration>();
        s.dispatcher = std::make_unique<btCollisionDispatcher>(s.config.get());
        s.broadphase = std::make_unique<btDbvtBroadphase>();
        s.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        s.world = std::make_unique<btDiscreteDynamicsWorld>(s.dispatcher.get(), s.broadphase.get(), s.solver.get(),
                                                            s.config.get());
    }
    return *s.world;
}

std::uint64_t Physics::NextEnableOrder() { return ++S().nextOrder; }

void Physics::Register(Collider* collider) {
    State& s = S();
    if (!collider || !collider->body() || std::find(s.colliders.begin(), s.colliders.end(), collider) != s.colliders.end())
        return;
    RegisterHookOnce();
    collider->SyncToBullet();
    World().addCollisionObject(collider->body(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    s.colliders.push_back(collider);
}

void Physics::Unregister(Collider* collider) {
    State& s = S();
    auto it = std::find(s.colliders.begin(), s.colliders.end(), collider);
    if (it == s.colliders.end()) return;
    s.colliders.erase(it);
    if (s.world) s.world->removeCollisionObject(collider->body());
}

void Physics::Register(Rigidbody* body) {
    State& s = S();
    if (!body || !body->body() || std::find(s.bodies.begin(), s.bodies.end(), body) != s.bodies.end()) return;
    RegisterHookOnce();
    World().setGravity(ToBt(gravity));
    World().addRigidBody(body->body());
    s.bodies.push_back(body);
}

void Physics::Unregister(Rigidbody* body) {
    State& s = S();
    auto it = std::find(s.bodies.begin(), s.bodies.end(), body);
    if (it == s.bodies.end()) return;
    s.bodies.erase(it);
    if (s.world) s.world->removeRigidBody(body->body());
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = RaycastHit{};
    State& s = S();
    if (!s.world || s.colliders.empty()) return false;
    SyncColliders();
    const float length = std::min(maxDistance, kFarthest);
    if (!(length > 0)) return false;
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    MaskedRay cb(from, to, layerMask);
    s.world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = ColliderOf(cb.m_collisionObject);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * length;
    return hit.collider != nullptr;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    State& s = S();
    if (!s.world || s.colliders.empty() || !(radius >= 0)) return {};
    SyncColliders();
    btSphereShape sphere(std::max(radius, 1.0e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    probe.setWorldTransform(pose);
    TouchCallback cb(&probe, layerMask);
    s.world->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](Collider* a, Collider* b) { return a->enableOrder() < b->enableOrder(); });
    return cb.found;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask) {
    return !OverlapSphere(center, radius, layerMask).empty();
}

void Physics::Simulate(float seconds) {
    State& s = S();
    if (!s.world) return;
    SyncColliders();
    const bool anyDynamic =
        std::any_of(s.bodies.begin(), s.bodies.end(), [](Rigidbody* b) { return b->isActiveAndEnabled(); });
    if (anyDynamic && seconds > 0) {
        s.world->setGravity(ToBt(gravity));
        // One step of exactly the given length (no sub-steps, no interpolation).
        s.world->stepSimulation(seconds, 0, seconds);
        for (Rigidbody* b : std::vector<Rigidbody*>(s.bodies)) b->WriteBack();
        SyncColliders();
    }

    // Trigger contacts: each live trigger against every live collider it touches.
    std::vector<Contact> now;
    for (Collider* trigger : LiveColliders()) {
        if (!trigger->isTrigger) continue;
        TouchCallback cb(trigger->body(), Physics::AllLayers);
        s.world->contactTest(trigger->body(), cb);
        std::sort(cb.found.begin(), cb.found.end(),
                  [](Collider* a, Collider* b) { return a->enableOrder() < b->enableOrder(); });
        for (Collider* other : cb.found) {
            if (other->gameObject() == trigger->gameObject()) continue;
            const std::uint64_t key = KeyOf(trigger, other);
            if (std::none_of(now.begin(), now.end(), [key](const Contact& c) { return c.key == key; }))
                now.push_back({trigger, other, key});
        }
    }
    const std::vector<Contact> before = std::move(s.contacts);
    s.contacts = now;
    for (const Contact& old : before) {
        const bool still = std::any_of(now.begin(), now.end(), [&](const Contact& c) { return c.key == old.key; });
        if (still) continue;
        Collider* a = old.a.get();
        Collider* b = old.b.get();
        if (a) Tell(a, b, false);
        if (b) Tell(b, a, false);
    }
    for (const Contact& c : now) {
        const bool was = std::any_of(before.begin(), before.end(), [&](const Contact& o) { return o.key == c.key; });
        if (was) continue;
        if (Collider* a = c.a.get()) Tell(a, c.b.get(), true);
        if (Collider* b = c.b.get()) Tell(b, c.a.get(), true);
    }
}

int Physics::contactCount() { return static_cast<int>(S().contacts.size()); }

void Physics::Reset() {
    State& s = S();
    if (s.world) {
        for (Collider* c : s.colliders) s.world->removeCollisionObject(c->body());
        for (Rigidbody* b : s.bodies) s.world->removeRigidBody(b->body());
    }
    s.colliders.clear();
    s.bodies.clear();
    s.contacts.clear();
    s.world.reset();
    s.solver.reset();
    s.broadphase.reset();
    s.dispatcher.reset();
    s.config.reset();
    gravity = {0.0f, -9.81f, 0.0f};
}

}  // namespace engine
