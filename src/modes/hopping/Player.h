#pragma once
// Player: the ball of the ball-hopping mode. The Player object (the runner) runs forward along
// z at SpeedMoving; its child `jumpingPart` (the visible ball) hops in an arc from the platform
// it left to the next one, is dragged sideways by the player, and stretches along its motion.
// When the runner reaches the next platform's z the ball is tested against the platforms: a
// landing is judged by its distance from the platform's centre and reported to the game
// controller as the player's hit of that tile; a miss costs health and the ball runs on.
//
// The landing is judged at the moment the runner's z reached the platform's z within the
// frame, with the ball where it was at that moment, so a landing judges alike at any frame
// rate.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "modes/hopping/HopTileNode.h"

namespace Tarnwick {

class TarnwickGameController;
class LevelGenerator;
class Platform;

class Player : public engine::Component {
public:
    // The pointer radius of the steering ray and the landing test.
    static constexpr float RAY_LENGTH = 100.0f;
    static constexpr float LANDING_RADIUS = 0.5f;
    // The landing distance is measured to this point above the platform.
    static constexpr float LANDING_POINT_HEIGHT = 0.3f;
    static constexpr float OFFSET_LIMIT = 5.0f;
    // Part of the gap to the finger's offset closed each frame at 60 frames a second; at other
    // rates the same part per sixtieth of a second, so that steering does not depend on the rate.
    static constexpr float STEER_FOLLOW = 0.4f;
    static constexpr float STEER_REFERENCE_FPS = 60.0f;
    static constexpr float MAX_HOP_HEIGHT = 4.0f;

    engine::Ref<TarnwickGameController> gameController;
    float SpeedMoving = 10.0f;
    float jumpHeigh = 5.0f;
    int groundLayer = 0;
    int platformLayer = 0;
    engine::Ref<engine::Transform> jumpingPart;
    engine::Ref<engine::ParticleSystem> hitEffect;
    float baseSize = 1.0f;
    float scaleMultiplyer = 1.0f;
    float jumpDistance = 0.0f;
    float jumpProgress = 0.0f;
    float sensitivity = 0.0f;
    float offsetX = 0.0f;
    bool isDragging = false;
    bool isMoving = false;
    engine::Vector3 velocity{};
    engine::Vector3 lastPosition{};
    engine::Ref<engine::Transform> currentPlatform;
    engine::Ref<engine::Transform> nextPlatform;
    engine::Ref<engine::Transform> nextBack;
    engine::Ref<engine::Rigidbody> ballBody;
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 dragStart{};
    // The track (the scene manager's generator when unset).
    engine::Ref<LevelGenerator> levelGenerator;

    // The pointer is a bot's: the ground point that brings the ball over the next platform,
    // from the moment the ball leaves a platform (headless bot play).
    bool botSteering = false;

    // One landing as judged (for the play summary).
    struct Landing {
        HopTileNode* tile = nullptr;
        float tileTime = 0.0f;
        int noteId = 0;
        float distance = 0.0f;
        bool landed = false;
    };
    std::vector<Landing> landingLog;
    // Each platform the ball headed for, with the song time it started to (a bot's steering,
    // written down so that a touch file can replay it).
    struct SteerTarget {
        float time = 0.0f;
        float x = 0.0f;
    };
    std::vector<SteerTarget> steerTargets;
    int landings = 0;
    int missedLandings = 0;

    void Awake() override;
    void Update() override;

    void Reset();
    void Revive();
    void StartMoving();
    void StopMoving();
    void ChangeSpeed();

    // Steps of the frame, public for tests.
    void UpdateSteering();
    void MoveForward(float seconds);
    void UpdateJump();
    void UpdateStretch();
    // The landing test with the ball at `ballPosition` (world).
    void CheckLanding(engine::Vector3 ballPosition);
    // The same with the platform standing at x `platformX` (where it was at the moment).
    void CheckLanding(engine::Vector3 ballPosition, float platformX);
    // The pointer's ground point this frame, if it is on the ground.
    std::optional<engine::Vector3> PointerOnGround() const;
    // The part of the gap closed over `seconds`.
    static float SteerFollow(float seconds);
    // Hop height at progress `p` over `distance` with height factor `factor`.
    static float HopHeight(float distance, float factor, float p);

private:
    LevelGenerator* Generator() const;
    // Where the runner stood when the frame began (the landing's moment lies between).
    float frameStartZ_ = 0.0f;
    // This frame's steering: the offset before it, the offset the finger asks for, and whether
    // it steered at all (the offset at a moment inside the frame follows from them).
    float offsetBefore_ = 0.0f;
    float steerGoal_ = 0.0f;
    bool steered_ = false;
    float OffsetAt(float fraction) const;
    float PlatformXAt(const engine::Transform& platform, float fraction) const;
    const engine::Transform* lastTarget_ = nullptr;
    // The music's time when this frame began and now.
    double musicBefore_ = 0.0;
    double musicNow_ = 0.0;
    bool musicSeen_ = false;
    mutable bool pointerSeen_ = false;
    engine::Vector2 pointerAtWake_{};
};

}  // namespace Tarnwick
