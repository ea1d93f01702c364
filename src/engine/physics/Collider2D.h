#pragma once
// Base of the 2D colliders. Only triggers exist here: colliders report when they start to
// overlap, go on overlapping and stop (Physics2D, once a fixed step) and answer point and ray
// queries; nothing pushes anything. Shapes follow the object's world position and scale;
// rotation is not applied (the game's colliders are upright boxes and circles).
//
// A component that wants the contacts of the colliders of its object implements
// TriggerReceiver2D; every enabled one on the object hears them.
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class CircleCollider2D;

class TriggerReceiver2D {
public:
    virtual ~TriggerReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

class Collider2D : public Component {
public:
    Vector2 offset{};
    bool isTrigger = true;

    // The shape's world-space bounding rectangle.
    virtual Rect bounds() const = 0;
    virtual bool OverlapPoint(Vector2 point) const = 0;
    // Strict overlap of the two shapes (touching edges do not count).
    bool Overlaps(const Collider2D& other) const;
    // Distance along the ray (origin, unit direction) to where it enters the shape; a
    // negative value when it misses. An origin inside the shape gives 0.
    virtual float Intersect(Vector2 origin, Vector2 direction) const = 0;

    // This collider as a circle, or null (a cheap test in the contact pass).
    virtual const CircleCollider2D* asCircle() const { return nullptr; }

    // Whether it takes part in contacts and queries: enabled on an active object.
    bool isLive() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The prefab fields every collider has ("offset": [x, y], "isTrigger"); wrong kinds keep the value.
    void LoadCommonFields(const nlohmann::json& j);
    static Vector2 ReadVector2(const nlohmann::json& j, const char* key, Vector2 fallback);
    static float ReadFloat(const nlohmann::json& j, const char* key, float fallback);

    Vector2 Center() const;
    Vector2 WorldScale() const;
};

}  // namespace engine
