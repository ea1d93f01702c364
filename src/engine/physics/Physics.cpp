/*
 * Keeps the lists of enabled colliders and bodies, answers ray and sphere queries over them, and
 * runs the fixed step. Registering the first of either installs the step hook and fetches the
 * backend. Queries and steps first copy the transforms into Bullet, so they see objects where the
 * game last put them. Simulate then finds the touching pairs and compares them with the previous
 * step's to tell receivers who entered and who left. All of it shares the one State returned by
 * S().
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Vector3 Physics::gravity{0.0f, -9.81f, 0.0f};

namespace {

// A ray or sphere test never reaches farther than this (an "infinite" ray).
constexpr float kFarthest = 1.0e5f;
// Contacts closer than this count as touching (Bullet reports pairs within its margin).
constexpr float kTouching = 1.0e-4f;

// A pair is remembered from one step to the next, and either collider may be gone by then: the
// pointers are looked up again through Ref, while the key still identifies the pair.
struct Contact {
    Ref<Collider> a, b;
    std::uint64_t key;
};

struct State {
    // Set at the first collider or body registered (which only exist with the module open).
    bullet::Backend* backend = nullptr;
    // Raw pointers, not owned: a collider has to unregister before it is freed, which
    // Collider::Release sees to.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Contact> contacts;
    std::uint64_t nextOrder = 0;
};

// Built at the first call, so it is ready even if another file's static initialiser gets here
// early.
State& S() {
    static State s;
    return s;
}

// The hook is added once and stays through Reset; with no world, Simulate simply returns.
void RegisterHookOnce() {
    static const bool registered = [] {
        World::Get().AddHook(FramePhase::FixedStep, [] { Physics::Simulate(Time::fixedDeltaTime()); });
        return true;
    }();
    (void)registered;
}

// The world exists: something was registered since the last reset.
bullet::Backend* Live() {
    bullet::Backend* b = S().backend;
    return b && b->hasWorld() ? b : nullptr;
}

bool OnMask(const Collider* c, int layerMask) {
    if (!c || !c->isLive()) return false;
    const int layer = c->gameObject()->layer;
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined. Layer 3 tests the mask bit worth 8.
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
    bullet::Backend* backend = Live();
    if (!backend) return;
    // A collider that did not move keeps its bounds.
    for (Collider* c : S().colliders)
        if (c->SyncToBullet()) backend->UpdateBounds(*c->body());
}

// A query over the colliders on a mask's layers: what it found, each collider once, in the
// order the world found them.
struct Query {
    // Its address travels through the backend as the void* context, and the two static functions
    // cast it back. A Query must therefore outlive the call it is passed to, which a local
    // variable does.
    int layerMask;
    std::vector<Collider*> found;
    explicit Query(int mask) : layerMask(mask) {}
    static bool Accept(void* self, void* user) {
        return OnMask(static_cast<Collider*>(user), static_cast<Query*>(self)->layerMask);
    }
    static void Found(void* self, void* user) {
        auto& found = static_cast<Query*>(self)->found;
        auto* c = static_cast<Collider*>(user);
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    }
};

// Ordering the ids makes the key the same from either side: 7 with 3 and 3 with 7 both give 3 in
// the high half and 7 in the low half.
std::uint64_t KeyOf(const Collider* a, const Collider* b) {
    std::uint32_t x = static_cast<std::uint32_t>(a->GetInstanceID()), y = static_cast<std::uint32_t>(b->GetInstanceID());
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// The receivers are gathered before any is called, because a callback may add or destroy
// components and upset the list being walked. Each is checked again just before its turn. An
// exception is logged and the remaining receivers still hear the event. `other` can be null when
// that collider no longer exists.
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

std::uint64_t Physics::NextEnableOrder() { return ++S().nextOrder; }

void Physics::Register(Collider* collider) {
    State& s = S();
    if (!collider || !collider->body() || std::find(s.colliders.begin(), s.colliders.end(), collider) != s.colliders.end())
        return;
    RegisterHookOnce();
    // Cannot be null here: the collider has a body, and OnEnable makes one only when the backend
    // opened.
    s.backend = bullet::Get();
    // Synced before it is added, so that it enters the world with its current pose and scale.
    collider->SyncToBullet();
    s.backend->AddObject(*collider->body());
    s.colliders.push_back(collider);
}

void Physics::Unregister(Collider* collider) {
    State& s = S();
    auto it = std::find(s.colliders.begin(), s.colliders.end(), collider);
    // A collider not in the list is left alone, which makes a Release after OnDisable, or after
    // Reset, harmless.
    if (it == s.colliders.end()) return;
    s.colliders.erase(it);
    if (bullet::Backend* backend = Live()) backend->RemoveObject(*collider->body());
}

void Physics::Register(Rigidbody* body) {
    State& s = S();
    if (!body || !body->body() || std::find(s.bodies.begin(), s.bodies.end(), body) != s.bodies.end()) return;
    RegisterHookOnce();
    s.backend = bullet::Get();
    s.backend->AddBody(*body->body(), gravity);
    s.bodies.push_back(body);
}

void Physics::Unregister(Rigidbody* body) {
    State& s = S();
    auto it = std::find(s.bodies.begin(), s.bodies.end(), body);
    if (it == s.bodies.end()) return;
    s.bodies.erase(it);
    if (bullet::Backend* backend = Live()) backend->RemoveBody(*body->body());
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = RaycastHit{};
    bullet::Backend* backend = Live();
    if (!backend || S().colliders.empty()) return false;
    SyncColliders();
    const float length = std::min(maxDistance, kFarthest);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (!(length > 0)) return false;
    Query query(layerMask);
    bullet::RayHit found;
    if (!backend->Raycast(ray.origin, ray.GetPoint(length), Query::Accept, &query, found)) return false;
    hit.collider = static_cast<Collider*>(found.user);
    hit.point = found.point;
    hit.normal = found.normal;
    // The fraction is measured along the shortened segment: 0.25 of a 20-unit ray is a distance of
    // 5.
    hit.distance = found.fraction * length;
    return hit.collider != nullptr;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    bullet::Backend* backend = Live();
    // A negative or NaN radius finds nothing, while 0 passes and is raised to a tiny sphere below.
    if (!backend || S().colliders.empty() || !(radius >= 0)) return {};
    SyncColliders();
    Query query(layerMask);
    backend->SphereTest(center, std::max(radius, 1.0e-4f), kTouching, Query::Accept, Query::Found, &query);
    std::sort(query.found.begin(), query.found.end(),
              [](Collider* a, Collider* b) { return a->enableOrder() < b->enableOrder(); });
    return query.found;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask) {
    return !OverlapSphere(center, radius, layerMask).empty();
}

void Physics::Simulate(float seconds) {
    State& s = S();
    bullet::Backend* backend = Live();
    if (!backend) return;
    // Moves made by the game since the last step must reach Bullet before it steps.
    SyncColliders();
    const bool anyDynamic =
        std::any_of(s.bodies.begin(), s.bodies.end(), [](Rigidbody* b) { return b->isActiveAndEnabled(); });
    if (anyDynamic && seconds > 0) {
        backend->Step(seconds, gravity);
        // Loops over a copy, so a change to the body list during WriteBack cannot invalidate the
        // iteration.
        for (Rigidbody* b : std::vector<Rigidbody*>(s.bodies)) b->WriteBack();
        // WriteBack may have moved the objects, so the colliders are synced again; otherwise
        // contacts would be tested at the old positions.
        SyncColliders();
    }

    // Trigger contacts: each live trigger against every live collider it touches.
    std::vector<Contact> now;
    for (Collider* trigger : LiveColliders()) {
        if (!trigger->isTrigger) continue;
        Query query(Physics::AllLayers);
        backend->ContactTest(*trigger->body(), kTouching, Query::Accept, Query::Found, &query);
        std::sort(query.found.begin(), query.found.end(),
                  [](Collider* a, Collider* b) { return a->enableOrder() < b->enableOrder(); });
        for (Collider* other : query.found) {
            // Colliders on the same object do not report each other.
            if (other->gameObject() == trigger->gameObject()) continue;
            const std::uint64_t key = KeyOf(trigger, other);
            // Two overlapping triggers find each other, one in each one's turn; the shared key
            // keeps the pair from being listed twice.
            if (std::none_of(now.begin(), now.end(), [key](const Contact& c) { return c.key == key; }))
                now.push_back({trigger, other, key});
        }
    }
    // The new contacts are stored before any receiver is called, and the loops below run on the
    // local lists, so a callback that changes the shared state, even through Reset, does not
    // disturb them. Exits are told before enters, and a pair in both lists gets no call.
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
        // Looked up afresh, since the first side's callback may have destroyed this collider.
        if (Collider* b = c.b.get()) Tell(b, c.a.get(), true);
    }
}

int Physics::contactCount() { return static_cast<int>(S().contacts.size()); }

// Takes everything out of the world before the backend forgets it. Contacts are dropped without
// OnTriggerExit calls. The enable counter is not restarted, so colliders enabled later still sort
// after earlier ones.
void Physics::Reset() {
    State& s = S();
    if (bullet::Backend* backend = Live()) {
        for (Collider* c : s.colliders) backend->RemoveObject(*c->body());
        for (Rigidbody* b : s.bodies) backend->RemoveBody(*b->body());
    }
    if (s.backend) s.backend->Reset();
    s.colliders.clear();
    s.bodies.clear();
    s.contacts.clear();
    gravity = {0.0f, -9.81f, 0.0f};
}

}  // namespace engine
