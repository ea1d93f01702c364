#pragma once
// The play's scene: the game scene (also under the event mode's name), registered by
// RegisterGameplay (the result scene is the progression's); and the HUD's health bar the game scene places.
#include <functional>

#include "engine/core/Math.h"

class GameController;
class GameUI;
class HealthBar;
class MusicController;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

void RegisterGameScenes();

// The parts a mode's game scene replaces: each adds its component to the object it is given
// (none: the classic one).
struct GameSceneParts {
    GameController* (*addController)(engine::GameObject*) = nullptr;
    MusicController* (*addMusic)(engine::GameObject*) = nullptr;
    GameUI* (*addHud)(engine::GameObject*) = nullptr;
};
// The objects of the classic game scene with the mode's parts: the cameras, the play field (box
// container, lane anchors, tap area, lines, background), the music, the HUD and the dialog are
// built as for free play. Returns the scene's game controller, none (logged, nothing more
// built) when the mode's controller could not be made.
GameController* BuildGameSceneWith(const GameSceneParts& parts);
// A shown copy of the packaged tap area under `parent` at local height y (a bare object named
// "TapArea" when the build has no such template).
engine::GameObject* CreateSceneTapArea(engine::Transform* parent, float y);

// The HUD's duel bar of the game scene, across the top of the screen on a canvas of its own:
// the player's colour under the opponent's, which fills from the left the share of health
// lost; the health as a number on it; a face at each end; under the bar the strip of the icon
// slider (the share kept).
HealthBar* CreateHealthBar();
namespace healthbarlayout {
inline constexpr engine::Color kPlayerColor{0.30f, 0.78f, 0.36f, 1};
inline constexpr engine::Color kOpponentColor{0.86f, 0.24f, 0.24f, 1};
inline constexpr engine::Color kFaceColor{0.95f, 0.95f, 0.95f, 1};
// Canvas units (pixels without a scaler): the bar's size, its centre below the screen's top.
inline constexpr engine::Vector2 kBarSize{400, 22};
inline constexpr float kBarY = -70;
inline constexpr float kSliderHeight = 10;
inline constexpr float kFaceSize = 56;
inline constexpr int kHudSortingOrder = 100;
}  // namespace healthbarlayout
