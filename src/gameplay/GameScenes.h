#pragma once
// The play's scene: the game scene (also under the event mode's name), registered by
// RegisterGameplay (the result scene is the progression's); and the HUD's health bar the game scene places.
#include "engine/core/Math.h"

class GameController;
class GameUI;
class HealthBar;
class MusicController;
namespace engine {
class GameObject;
}

void RegisterGameScenes();

// The parts a mode's game scene replaces: each adds its component to the object it is given
// (none: the classic one).
struct GameSceneParts {
    GameController* (*addController)(engine::GameObject*) = nullptr;
    MusicController* (*addMusic)(engine::GameObject*) = nullptr;
    GameUI* (*addHud)(engine::GameObject*) = nullptr;
};
// The classic game scene's objects with the mode's parts; returns the scene's game controller.
GameController* BuildGameSceneWith(const GameSceneParts& parts);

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
