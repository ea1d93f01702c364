/*
 * Holds what the 2D shapes share: world centre and scale, the pairwise overlap test, tolerant
 * reading of prefab fields, and joining or leaving Physics2D as the component is enabled or
 * disabled. Overlaps picks its test by asking both sides for asCircle; a shape that answers null
 * is treated as its bounding rectangle.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/JsonNumber.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/Transform.h"

namespace engine {

bool Collider2D::isLive() const {
    return enabled() && !isPendingDestroy() && gameObject() && gameObject()->activeInHierarchy();
}

Vector2 Collider2D::WorldScale() const {
    const Vector3 s = transform()->lossyScale();
    // Without the absolute value, a mirrored object would turn a positive size or radius negative.
    return {std::fabs(s.x), std::fabs(s.y)};
}

Vector2 Collider2D::Center() const {
    const Vector3 p = transform()->position();
    const Vector2 s = WorldScale();
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    const CircleCollider2D* a = asCircle();
    const CircleCollider2D* b = other.asCircle();
    if (a && b) {
        const float r = a->worldRadius() + b->worldRadius();
        const Vector2 d = a->worldCenter() - b->worldCenter();
        // Strict, so circles of radius 1 and 2 with centres 3 apart do not overlap: 9 < 9 is
        // false.
        return d.x * d.x + d.y * d.y < r * r;
    }
    if (a || b) {
        // Circle against box: the box point nearest the centre lies inside the circle.
        const CircleCollider2D* circle = a ? a : b;
        const Rect box = (a ? other : *this).bounds();
        const Vector2 c = circle->worldCenter();
        // Clamps the centre to the box: for x from 0 to 4, a centre at 6 gives nx 4 and dx 2. A
        // centre inside the box is its own nearest point, at distance 0.
        const float nx = std::fmax(box.xMin(), std::fmin(c.x, box.xMax()));
        const float ny = std::fmax(box.yMin(), std::fmin(c.y, box.yMax()));
        const float dx = c.x - nx, dy = c.y - ny, r = circle->worldRadius();
        return dx * dx + dy * dy < r * r;
    }
    return bounds().Overlaps(other.bounds());
}

Vector2 Collider2D::ReadVector2(const nlohmann::json& j, const char* key, Vector2 fallback) {
    const auto it = j.find(key);
    float x = 0, y = 0;
    // Both numbers must be usable before either is taken, so a half-valid pair never mixes with
    // the fallback.
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !JsonNumber::FitsIn((*it)[0], x) || !JsonNumber::FitsIn((*it)[1], y))
        return fallback;
    return {x, y};
}

float Collider2D::ReadFloat(const nlohmann::json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    float v = fallback;
    return it != j.end() && it->is_number() && JsonNumber::FitsIn(*it, v) ? v : fallback;
}

void Collider2D::LoadCommonFields(const nlohmann::json& j) {
    offset = ReadVector2(j, "offset", offset);
    if (const auto it = j.find("isTrigger"); it != j.end() && it->is_boolean()) isTrigger = it->get<bool>();
}

void Collider2D::OnEnable() { Physics2D::Register(this); }

void Collider2D::OnDisable() { Physics2D::Unregister(this); }

}  // namespace engine
