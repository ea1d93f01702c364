#pragma once
// The game scene's HUD as the built-in game scenes lay it out: the score line under the health
// bar, the pause button, the skip button of the stage animations, the default count-down, and
// the panels the play opens (pause, game over, the two revival offers), hidden.
class GameController;
class GameUI;
namespace engine {
class GameObject;
}

namespace gamehud {

// Resources of the default count-down's sprites (ready, set, go).
inline constexpr const char* kReadySprite = "Sprites/CountDown/ready";
inline constexpr const char* kSetSprite = "Sprites/CountDown/set";
inline constexpr const char* kGoSprite = "Sprites/CountDown/go";
// Canvas units below the screen's top: the score line's centre, and the pause button's.
inline constexpr float kScoreLineY = -135;
inline constexpr float kPauseButtonY = -24;
inline constexpr int kHudCanvasOrder = 110;
// The panels above the HUD and below the scene's dialog.
inline constexpr int kPanelCanvasOrder = 200;

}  // namespace gamehud

// Builds the HUD for the controller and sets its gameUI.
GameUI* CreateGameHud(GameController& game);
// The same HUD with a mode's own HUD component, which `addHud` adds to the object it is given.
GameUI* CreateGameHud(GameController& game, GameUI* (*addHud)(engine::GameObject*));
