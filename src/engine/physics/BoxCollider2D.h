#pragma once
// An upright box collider: `size` around the object's position plus `offset`, both scaled
// by the object's world scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D();
    // Prefab fields: "size", "offset", "isTrigger".
    void Load(const nlohmann::json& j);
    Vector2 size{1, 1};

    Rect bounds() const override;
    bool OverlapPoint(Vector2 point) const override;
    float Intersect(Vector2 origin, Vector2 direction) const override;
};

}  // namespace engine
