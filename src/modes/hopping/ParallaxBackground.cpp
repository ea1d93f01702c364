/*
 * Shifts its object by a share of the live background's movement. The background and its last
 * position are remembered, and each LateUpdate turns the difference since then into a small local
 * move.
 */
#include "modes/hopping/ParallaxBackground.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Time.h"
#include "gameplay/controller/GameController.h"
#include "songs/GameStatic.h"

namespace Tarnwick {

namespace {

GameController* LiveGame() {
    GameStatic* statics = GameStatic::ins;
    return statics ? dynamic_cast<GameController*>(statics->gameController.get()) : nullptr;
}

}  // namespace

bool ParallaxBackground::TakeBackground() {
    GameController* game = LiveGame();
    engine::Transform* bg = game ? game->background.get() : nullptr;
    if (!bg) return false;
    background_ = bg;
    lastBackgroundPosition_ = bg->position();
    return true;
}

void ParallaxBackground::Start() { TakeBackground(); }

void ParallaxBackground::LateUpdate() {
    if (!LiveGame()) return;
    // If Start found no background, the search goes on every frame. TakeBackground stores the
    // current position, so the first difference is zero and the object does not jump.
    if (!background_ && !TakeBackground()) return;
    engine::Transform* bg = background_.get();
    const engine::Vector3 now = bg->position();
    const engine::Vector3 delta = now - lastBackgroundPosition_;
    lastBackgroundPosition_ = now;
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    engine::Transform* own = transform();
    const engine::Vector3 at = own->localPosition();
    const float frame = engine::Time::deltaTime();
    // A background step of 2 with a multiplier of 0.25 adds 0.5.
    const float x = at.x + delta.x * parallaxEffectMultiplier;
    const float y = at.y + delta.y * parallaxEffectMultiplier;
    // With no frame time there is no span to tween over, so the step is applied at once.
    if (frame <= 0.0f) {
        own->setLocalPosition({x, y, at.z});
        return;
    }
    engine::Tweens::LocalMoveX(own, x, frame)->SetLink(own);
    engine::Tweens::LocalMoveY(own, y, frame)->SetLink(own);
}

}  // namespace Tarnwick
