#pragma once
// Small self-contained components that stage objects carry to echo, pin, shake or show
// themselves; each runs on the engine's lifecycle and frame updates alone.
//
// EchoFX: an after-image trail. Every frame the spawn timer grows by the frame time; past
// timeBtwSpawns an echo is spawned and the timer returns to 0 (so a gap of 0 spawns one echo a
// frame). An echo is taken from the pool, else copied from `subject` under the subject's parent
// one sorting order below it; it sits at the subject's position and scale with the subject's
// current sprite, tinted colorChange (0..255 a channel), and fades to alpha 0 over timeExist,
// then goes back to the pool, switched off.
//
// WorldObjectPositionController: once when it wakes, moves the object to the main camera's world
// point of its screen anchor (left x 0, right the screen width, bottom y 0, top the screen
// height) minus offsetPosition, keeping z. Corners set x and y; TOP_CENTER and BOTTOM_CENTER
// only y; MIDDLE_LEFT and MIDDLE_RIGHT only x; MIDDLE_CENTER leaves the object where it is.
//
// ShakeRandom: when it starts, draws a pause in [minTime, maxTime]; then the pause and a
// rotation shake of timeShake seconds (strengthRotate, vibrato 10, randomness 90, fading out)
// repeat 1000 times. The tweens carry the component as their id and die with it.
//
// PlayOnEnable: each time it is enabled plays the object's own particle system (when there is
// one) and the sound effect named soundFx (when not empty) at the sound volume.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "frame/core/SceneObjectPool.h"

namespace engine {
class Camera;
}

class EchoFX : public engine::Component {
public:
    engine::Ref<engine::GameObject> subject;
    float timeBtwSpawns = 0.05f;
    float timeExist = 0.3f;
    engine::Color32 colorChange{255, 255, 255, 255};
    SceneObjectPool echoPool;
    float timer = 0;

    void Update() override;
    // One echo now (from the pool or a new copy); none without a subject.
    engine::GameObject* Spawn();
};

enum class WorldAnchor {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    MIDDLE_LEFT = 3,
    MIDDLE_CENTER = 4,
    MIDDLE_RIGHT = 5,
    BOTTOM_LEFT = 6,
    BOTTOM_CENTER = 7,
    BOTTOM_RIGHT = 8,
};

class WorldObjectPositionController : public engine::Component {
public:
    WorldAnchor anchor = WorldAnchor::MIDDLE_CENTER;
    engine::Vector3 offsetPosition{};

    void Awake() override;
    // The move described above, with the given camera (none: the object stays).
    void PinTo(const engine::Camera* camera);
};

class ShakeRandom : public engine::Component {
public:
    float minTime = 3;
    float maxTime = 6;
    float timeShake = 1;
    engine::Vector3 strengthRotate{0, 0, 70};
    // The pause drawn at start.
    float timeRandom = 0;

    void Start() override;
    void OnDestroy() override;
};

class PlayOnEnable : public engine::Component {
public:
    std::string soundFx;

    void OnEnable() override;
};
