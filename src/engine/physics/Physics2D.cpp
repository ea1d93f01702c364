/*
 * Finds overlapping 2D trigger pairs once a fixed step by a sweep along x, compares them with the
 * pairs of the previous pass, and turns the difference into enter, stay and exit calls. Register
 * and Unregister keep one shared list in enabling order, which both the pass and the queries walk;
 * the first Register also hooks Simulate into the world's fixed step. Receivers run game code that
 * may destroy or disable colliders in the middle of a pass, so the pass walks its own copy of the
 * contacts and resolves Refs again between calls.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct Contact {
    Ref<Collider2D> a, b;
    std::uint64_t key;
};

struct State {
    std::vector<Ref<Collider2D>> colliders;  // enabling order
    std::vector<Contact> contacts;
};

State& S() {
    static State s;
    return s;
}

// The key is the same whichever collider comes first: the smaller id takes the upper 32 bits. Ids
// 7 and 3 give 3 * 2^32 + 7, as do 3 and 7. The casts to unsigned keep a negative id from
// spreading its sign bits into the other half.
std::uint64_t KeyOf(const Collider2D* a, const Collider2D* b) {
    std::uint32_t x = static_cast<std::uint32_t>(a->GetInstanceID()), y = static_cast<std::uint32_t>(b->GetInstanceID());
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// The static is set by the first call only; one hook per registered collider would run Simulate
// that many times a step.
void RegisterHookOnce() {
    static const bool registered = [] {
        World::Get().AddHook(FramePhase::FixedStep, [] { Physics2D::Simulate(); });
        return true;
    }();
    (void)registered;
}

enum class Phase { Enter, Stay, Exit };

// The receivers of one object, found once a pass.
struct Receiver {
    // The Ref tells whether the component still lives; the plain pointer beside it may be used
    // only after that check.
    Ref<Component> component;
    TriggerReceiver2D* receiver;
};
using Receivers = std::vector<Receiver>;

Receivers FindReceivers(const Collider2D* self) {
    Receivers out;
    if (!self || !self->gameObject()) return out;
    for (const auto& c : self->gameObject()->components())
        if (auto* r = dynamic_cast<TriggerReceiver2D*>(c.get())) out.push_back({c.get(), r});
    return out;
}

// Tells every enabled receiver on `self`'s object about `other`.
void Tell(Collider2D* self, const Receivers& receivers, Collider2D* other, Phase phase) {
    // A receiver on an object that has left the active hierarchy hears nothing.
    if (receivers.empty() || !self || self->isPendingDestroy() || !self->gameObject() ||
        !self->gameObject()->activeInHierarchy())
        return;
    // A callback may destroy `other`, so it is resolved afresh for each receiver. Enter and Stay
    // stop once it is gone, while Exit goes on with a null collider.
    Ref<Collider2D> otherRef(other);
    for (const auto& r : receivers) {
        Component* c = r.component.get();
        if (!c || c->isPendingDestroy() || !c->enabled()) continue;
        TriggerReceiver2D* receiver = r.receiver;
        Collider2D* o = otherRef.get();
        if (!o && phase != Phase::Exit) return;
        try {
            switch (phase) {
                case Phase::Enter: receiver->OnTriggerEnter2D(o); break;
                case Phase::Stay: receiver->OnTriggerStay2D(o); break;
                case Phase::Exit: receiver->OnTriggerExit2D(o); break;
            }
        } catch (...) {
            Debug::LogCurrentException("trigger callback of " + c->ToString());
        }
    }
}

}  // namespace

void Physics2D::Register(Collider2D* collider) {
    RegisterHookOnce();
    // A collider already listed keeps its place; one that was unregistered before goes to the end.
    auto& list = S().colliders;
    for (auto& r : list)
        if (r.raw() == collider) return;
    list.emplace_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    auto& s = S();
    std::erase_if(s.colliders, [collider](const Ref<Collider2D>& r) { return r.raw() == collider || !r; });
    // Its contacts end now.
    std::vector<Contact> ended;
    // The pairs leave the shared list before anyone is told, so a callback that unregisters the
    // same collider again finds none of them and no exit is told twice.
    std::erase_if(s.contacts, [&](const Contact& c) {
        if (c.a.raw() != collider && c.b.raw() != collider) return false;
        ended.push_back(c);
        return true;
    });
    for (auto& c : ended) {
        Tell(c.a.get(), FindReceivers(c.a.get()), c.b.get(), Phase::Exit);
        Tell(c.b.get(), FindReceivers(c.b.get()), c.a.get(), Phase::Exit);
    }
}

void Physics2D::Simulate() {
    auto& s = S();
    std::erase_if(s.colliders, [](const Ref<Collider2D>& r) { return !r; });
    struct Item {
        Collider2D* c;
        Rect box;
        size_t order;
    };
    std::vector<Item> items;
    items.reserve(s.colliders.size());
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        Collider2D* c = s.colliders[i].get();
        if (c && c->isLive()) items.push_back({c, c->bounds(), i});
    }
    // Sweep along x: only boxes whose x ranges overlap are tested further.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.box.xMin() < b.box.xMin(); });
    struct Found {
        size_t first, second;
        Collider2D *a, *b;
    };
    std::vector<Found> found;
    // With the boxes sorted by xMin, the inner loop can stop at the first one that starts at or
    // past the end of box i. For x ranges 0..2, 1..3 and 2..5, the first is tested against the
    // second and the second against the third; 0..2 and 2..5 only touch and are skipped.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size() && items[j].box.xMin() < items[i].box.xMax(); ++j) {
            const Item &x = items[i], &y = items[j];
            if (!x.c->isTrigger && !y.c->isTrigger) continue;
            if (!x.box.Overlaps(y.box) || !x.c->Overlaps(*y.c)) continue;
            if (x.order < y.order)
                found.push_back({x.order, y.order, x.c, y.c});
            else
                found.push_back({y.order, x.order, y.c, x.c});
        }
    std::sort(found.begin(), found.end(),
              [](const Found& l, const Found& r) { return l.first != r.first ? l.first < r.first : l.second < r.second; });

    std::vector<Contact> now;
    now.reserve(found.size());
    for (auto& f : found) now.push_back({f.a, f.b, KeyOf(f.a, f.b)});
    // Sorted keys of the contacts before and after this pass.
    auto keysOf = [](const std::vector<Contact>& list) {
        std::vector<std::uint64_t> keys;
        keys.reserve(list.size());
        for (auto& c : list) keys.push_back(c.key);
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    const std::vector<std::uint64_t> before = keysOf(s.contacts), after = keysOf(now);
    auto has = [](const std::vector<std::uint64_t>& keys, std::uint64_t k) {
        return std::binary_search(keys.begin(), keys.end(), k);
    };

    std::vector<Contact> ended;
    for (auto& c : s.contacts)
        if (!has(after, c.key)) ended.push_back(c);
    // Stored before the callbacks run: an Unregister made by one of them edits s.contacts, while
    // the loops below walk `ended` and `now` undisturbed.
    s.contacts = now;

    for (auto& c : ended) {
        Tell(c.a.get(), FindReceivers(c.a.get()), c.b.get(), Phase::Exit);
        Tell(c.b.get(), FindReceivers(c.b.get()), c.a.get(), Phase::Exit);
    }
    // Receivers are looked up once per collider and pass.
    std::unordered_map<const Collider2D*, Receivers> receivers;
    // Entries of an unordered_map stay put when it grows, so the returned reference survives later
    // lookups.
    auto receiversOf = [&](Collider2D* c) -> const Receivers& {
        auto it = receivers.find(c);
        if (it == receivers.end()) it = receivers.emplace(c, FindReceivers(c)).first;
        return it->second;
    };
    for (auto& c : now) {
        const Phase phase = has(before, c.key) ? Phase::Stay : Phase::Enter;
        Collider2D *a = c.a.get(), *b = c.b.get();
        if (!a || !b) continue;
        Tell(a, receiversOf(a), b, phase);
        // The call before may have destroyed either collider, so both Refs are asked again.
        if (c.b.get()) Tell(b, receiversOf(b), c.a.get(), phase);
    }
}

void Physics2D::Reset() {
    S().colliders.clear();
    S().contacts.clear();
}

int Physics2D::contactCount() { return static_cast<int>(S().contacts.size()); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> out;
    for (auto& r : S().colliders)
        if (Collider2D* c = r.get(); c && c->isLive() && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> out;
    // Dividing by the length makes t a distance in world units: direction (3, 4) becomes (0.6,
    // 0.8), and t = 10 hits at origin + (6, 8). A zero direction gives no hits.
    const float len = direction.magnitude();
    if (len <= 0) return out;
    const Vector2 dir = direction / len;
    for (auto& r : S().colliders) {
        Collider2D* c = r.get();
        if (!c || !c->isLive()) continue;
        const float t = c->Intersect(origin, dir);
        if (t >= 0 && t <= distance) out.push_back({c, origin + dir * t, t});
    }
    // Stable, so hits at equal distance stay in enabling order.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return out;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Ray ray, float distance) {
    std::vector<RaycastHit2D> out;
    for (auto& r : S().colliders) {
        Collider2D* c = r.get();
        if (!c || !c->isLive()) continue;
        // t counts in lengths of ray.direction: from z = -10 with direction z 1, the plane z = 0
        // is met at t = 10. A ray parallel to the plane counts only if it lies in it, and is then
        // tested at its origin with t = 0.
        const float z = c->transform()->position().z;
        float t = 0;
        if (std::fabs(ray.direction.z) > 1e-6f) {
            t = (z - ray.origin.z) / ray.direction.z;
            if (t < 0) continue;
        } else if (std::fabs(ray.origin.z - z) > 1e-6f) {
            continue;
        }
        if (t > distance) continue;
        const Vector3 p = ray.GetPoint(t);
        if (c->OverlapPoint({p.x, p.y})) out.push_back({c, {p.x, p.y}, t});
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return out;
}

}  // namespace engine
