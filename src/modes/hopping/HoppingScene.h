#pragma once
// The ball-hopping game scene ("TarnwickGame") built in code, and the platform view that
// shows the track (laid along z) on the portrait screen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"

namespace Tarnwick {

class LevelGenerator;

// Draws a platform's plate and icon up the screen by its distance ahead of the ball: the
// track runs along z, the view's y grows with it.
class PlatformView : public engine::Component {
public:
    // Screen units per world unit of track, and where the ball's own z shows.
    static constexpr float kScreenPerUnit = 0.25f;
    static constexpr float kBallY = -5.0f;
    engine::Ref<engine::Transform> view;
    engine::Ref<LevelGenerator> generator;
    // The view lies on the platform, seen by the track's perspective camera, instead of being
    // drawn up the screen.
    bool flat = false;
    void LateUpdate() override;
};

// Keeps a sprite upright to the camera (the ball).
class Billboard : public engine::Component {
public:
    void LateUpdate() override;
};

// The track camera: behind and above the ball, looking down the track.
struct TrackCamera {
    // The follow lags about half a second of the ball's run behind this place.
    static constexpr float HEIGHT = 4.5f;  // above the ground (world y 0)
    static constexpr float BACK = 4.0f;    // behind the ball
    static constexpr float PITCH = 12.0f;  // degrees below the horizon
    static constexpr float FIELD_OF_VIEW = 60.0f;
    // The main camera's half height, which touch points in world units are measured with.
    static constexpr float TOUCH_CAMERA_SIZE = 8.0f;
    // The row (a touch point's y in world units) whose points fall on the ground straight below
    // the same x as seen from the track camera: along it a touch moved by d moves the ground
    // point by d.
    static float TouchRow();
};

// The ball's layers: the steering ray looks for "Ground", the landing test for "Platform".
constexpr const char* GROUND_LAYER = "Ground";
constexpr const char* PLATFORM_LAYER = "Platform";

void BuildTarnwickGameScene(const engine::Scene& scene);
class TarnwickGameController;
// The same scene with another ball-hopping controller, added by `addController` to the
// controller's object (none: the free-play one); returns the scene's controller.
TarnwickGameController* BuildTarnwickGameSceneWith(TarnwickGameController* (*addController)(engine::GameObject*));

}  // namespace Tarnwick
