/*
 * Moves a camera's local position at random around a remembered rest position while shake time is
 * left. Awake settles which camera is used and OnEnable then stores its rest position, which
 * Update scatters around and finally restores.
 */
#include "modes/hopping/CameraShake.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Tarnwick {

namespace {

// Draws points in the cube until one falls inside the ball, about one try in two, so the
// directions stay even.
engine::Vector3 InsideUnitSphere() {
    for (;;) {
        const engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace

void CameraShake::Awake() {
    Singleton<CameraShake>::Awake();
    if (camTransform) return;
    engine::Debug::LogWarning(NO_CAMERA_WARNING);
    if (engine::Camera* main = engine::Camera::main())
        camTransform = main->transform();
    else
        engine::Debug::LogWarning("[CameraShake] the scene has no main camera; nothing will shake");
}

void CameraShake::OnEnable() {
    if (engine::Transform* cam = camTransform.get()) originalPos_ = cam->localPosition();
}

void CameraShake::Update() {
    engine::Transform* cam = camTransform.get();
    if (!cam || shakeDuration <= 0.0f) return;
    // With the default amount of 0.7 and 2 seconds left the radius is 1.4; at 1 second it is 0.7.
    const engine::Vector3 target = originalPos_ + InsideUnitSphere() * (shakeAmount * shakeDuration);
    cam->setLocalPosition(engine::Vector3::Lerp(cam->localPosition(), target, 0.3f));
    shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    if (shakeDuration <= 0.0f) {
        shakeDuration = 0.0f;
        cam->setLocalPosition(originalPos_);
    }
}

}  // namespace Tarnwick
