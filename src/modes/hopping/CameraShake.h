#pragma once
// CameraShake: shakes a camera for a while. Shake(seconds) starts it; every frame the camera
// moves 30% of the way towards a random point around its rest position, the spread shrinking
// with the time left, until the time runs out and the camera is put back at rest. Without a
// camera of its own it takes the main camera's, and without any camera it stays still.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "frame/core/Singleton.h"

namespace Tarnwick {

class CameraShake : public Singleton<CameraShake> {
public:
    static constexpr const char* NO_CAMERA_WARNING =
        "[CameraShake] camTransform no assigned! Will be taken the MainCamera's transform.";

    engine::Ref<engine::Transform> camTransform;
    float shakeDuration = 0.0f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;

    void Awake() override;
    // Remembers the camera's rest position.
    void OnEnable() override;
    void Update() override;
    void Shake(float seconds) { shakeDuration = seconds; }

    engine::Vector3 restPosition() const { return originalPos_; }

private:
    engine::Vector3 originalPos_{};
};

}  // namespace Tarnwick
