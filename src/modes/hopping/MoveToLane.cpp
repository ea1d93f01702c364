/*
 * Tweens an object to a target on chosen axes; the lane form finds its target among the game
 * controller's anchors.
 */
#include "modes/hopping/MoveToLane.h"

#include "engine/animation/Tweens.h"
#include "gameplay/controller/GameController.h"
#include "songs/GameStatic.h"

namespace Tarnwick {

engine::Vector3 MoveToLane::Destination(engine::Vector3 target) const {
    // From (1, 2, 3) with isMoved (1, 0, 0), a target at (5, 6, 7) gives (5, 2, 3).
    const engine::Vector3 own = transform()->position();
    return {isMoved.x > 0 ? target.x : own.x, isMoved.y > 0 ? target.y : own.y, isMoved.z > 0 ? target.z : own.z};
}

void MoveToLane::MoveToTarget(engine::Transform* target) {
    if (!target) return;
    engine::Tweens::Move(transform(), Destination(target->position()), timeMove)->SetEase(ease);
}

void MoveToLane::MoveToLaneX(int lane) {
    const GameStatic* statics = GameStatic::ins;
    auto* game = statics ? dynamic_cast<GameController*>(statics->gameController.get()) : nullptr;
    // The cast yields null for a controller of another type; that or a lane without an anchor
    // leaves the object where it is.
    if (!game || lane < 0 || lane >= static_cast<int>(game->defaulBoxPos.size())) return;
    MoveToTarget(game->defaulBoxPos[static_cast<std::size_t>(lane)].get());
}

}  // namespace Tarnwick
