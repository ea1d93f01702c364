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
    void LateUpdate() override;
};

void BuildTarnwickGameScene(const engine::Scene& scene);
class TarnwickGameController;
// The same scene with another ball-hopping controller, added by `addController` to the
// controller's object (none: the free-play one); returns the scene's controller.
TarnwickGameController* BuildTarnwickGameSceneWith(TarnwickGameController* (*addController)(engine::GameObject*));

}  // namespace Tarnwick
