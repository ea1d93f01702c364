/*
 * Answers point, ray and bounds questions for an upright box, all from one world rectangle worked
 * out afresh from the transform at each call, so there is no cached shape to keep up to date.
 * Prefab data comes in through the loader registered below.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Prefab.h"

namespace engine {

namespace {
// Registered so that prefabs can carry it.
const bool kBoxCollider2DRegistered = [] {
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D",
                                                 [](BoxCollider2D& c, const nlohmann::json& j, PrefabContext&) { c.Load(j); });
    return true;
}();
}  // namespace

BoxCollider2D::BoxCollider2D() { (void)kBoxCollider2DRegistered; }

void BoxCollider2D::Load(const nlohmann::json& j) {
    size = ReadVector2(j, "size", size);
    LoadCommonFields(j);
}

Rect BoxCollider2D::bounds() const {
    const Vector2 c = Center();
    const Vector2 s = WorldScale();
    const float w = size.x * s.x, h = size.y * s.y;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const { return bounds().Contains(point); }

float BoxCollider2D::Intersect(Vector2 origin, Vector2 direction) const {
    // Slab test on both axes.
    const Rect b = bounds();
    float tMin = 0, tMax = std::numeric_limits<float>::infinity();
    const float o[2] = {origin.x, origin.y}, d[2] = {direction.x, direction.y};
    const float lo[2] = {b.xMin(), b.yMin()}, hi[2] = {b.xMax(), b.yMax()};
    for (int axis = 0; axis < 2; ++axis) {
        // The ray runs parallel to this axis's edges, so there is nothing to divide by: it can
        // only hit if its origin already lies between them.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return -1;
            continue;
        }
        // For a box from 2 to 4, a ray from 0 with direction 1 crosses at 2 and 4. With direction
        // -1 it gets -2 and -4, swapped to -4 and -2; tMax then falls below tMin's 0, a miss.
        float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1;
    }
    return tMin;
}

}  // namespace engine
