#pragma once
// A body moved by the physics world (Bullet, engine/physics/BulletBackend.h). While `isKinematic` it follows its object (game
// code moves the transform); otherwise each fixed step integrates its velocity under gravity and
// writes the new position and rotation back to the object. Its shape is taken from a collider
// on the same object (a sphere of radius 0.5 without one) when it becomes dynamic.
//
// Dynamic bodies push against the non-trigger colliders of other objects.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace bullet {
class Body;
}  // namespace bullet

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass = 1;
    bool useGravity = true;

    bool isKinematic() const { return isKinematic_; }
    // Switching to dynamic starts from the object's pose and the current velocity.
    void setKinematic(bool on);
    // World units per second. Kinematic bodies keep it for when they become dynamic.
    Vector3 velocity() const;
    void setVelocity(Vector3 v);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by the physics world ---
    bullet::Body* body() const { return body_.get(); }
    bool isSimulated() const { return body_ != nullptr && !isKinematic_; }
    void WriteBack();

private:
    void Build();
    void Release();
    bool isKinematic_ = true;
    Vector3 velocity_{};
    std::unique_ptr<bullet::Body> body_;
};

}  // namespace engine
