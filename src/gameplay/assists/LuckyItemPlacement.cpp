/*
 * Finds the world point at the right end of the health bar by taking the bar's pixel rectangle and
 * sending one point of it back through the camera, then shifting that point sideways by the mode's
 * offset.
 */
#include "gameplay/assists/LuckyItemPlacement.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/HealthBar.h"

namespace luckyitems {

bool IsLandscape(GameMode mode) {
    return mode == GameMode::FreePlayLandscape || mode == GameMode::FreePlayNoteUpLandscape;
}

std::optional<engine::Vector3> HealthBarEnd(GameMode mode) {
    GameController* game = GameController::THIS.get();
    if (!game) return std::nullopt;
    const HealthBar* bar = game->healthBar.get();
    const auto* rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
    // The play's own camera is preferred; the main one stands in when it is unset.
    engine::Camera* camera = game->mainCamera ? game->mainCamera.get() : engine::Camera::main();
    if (!rect || !camera) return std::nullopt;
    // The bar's rectangle on the screen, in pixels: its right edge, at the height of its pivot.
    const engine::Rect screen = engine::UILayout::ScreenRect(rect);
    // The pivot picks the height: a bar at y 100, 40 high, with pivot.y 0.5 gives 120.
    const engine::Vector3 end{screen.xMax(), screen.y + screen.height * rect->pivot.y, BAR_END_DEPTH};
    engine::Vector3 world = camera->ScreenToWorldPoint(end);
    world.x += IsLandscape(mode) ? 1.5f : 0.5f;
    return world;
}

}  // namespace luckyitems
