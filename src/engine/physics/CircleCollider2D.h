#pragma once
// A circle collider: `radius` around the object's position plus `offset`, scaled by the
// larger of the object's world x and y scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D();
    // Prefab fields: "radius", "offset", "isTrigger".
    void Load(const nlohmann::json& j);
    float radius = 0.5f;

    const CircleCollider2D* asCircle() const override { return this; }
    float worldRadius() const;
    Vector2 worldCenter() const { return Center(); }
    Rect bounds() const override;
    bool OverlapPoint(Vector2 point) const override;
    float Intersect(Vector2 origin, Vector2 direction) const override;
};

}  // namespace engine
