/*
 * Answers the same questions as the box collider for a circle, working from the world centre and
 * radius computed at each call and comparing squared lengths where it can.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Prefab.h"

namespace engine {

namespace {
// Registered so that prefabs can carry it.
const bool kCircleCollider2DRegistered = [] {
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D",
                                                    [](CircleCollider2D& c, const nlohmann::json& j, PrefabContext&) { c.Load(j); });
    return true;
}();
}  // namespace

CircleCollider2D::CircleCollider2D() { (void)kCircleCollider2DRegistered; }

void CircleCollider2D::Load(const nlohmann::json& j) {
    radius = ReadFloat(j, "radius", radius);
    LoadCommonFields(j);
}

float CircleCollider2D::worldRadius() const {
    const Vector2 s = WorldScale();
    return radius * std::max(s.x, s.y);
}

Rect CircleCollider2D::bounds() const {
    const Vector2 c = Center();
    const float r = worldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    const Vector2 d = point - Center();
    const float r = worldRadius();
    // A point exactly on the rim counts as inside here, unlike in Overlaps, where touching is not
    // enough.
    return d.x * d.x + d.y * d.y <= r * r;
}

float CircleCollider2D::Intersect(Vector2 origin, Vector2 direction) const {
    const Vector2 m = origin - Center();
    const float r = worldRadius();
    const float c = m.x * m.x + m.y * m.y - r * r;
    if (c <= 0) return 0;  // starts inside
    const float b = m.x * direction.x + m.y * direction.y;
    if (b > 0) return -1;  // outside and pointing away
    // The quadratic for the crossing, with its leading term taken as 1, which needs a unit
    // direction. From (-3, 0) along +x to a unit circle at the origin: c = 8, b = -3, disc = 1,
    // distance 3 - 1 = 2.
    const float disc = b * b - c;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

}  // namespace engine
