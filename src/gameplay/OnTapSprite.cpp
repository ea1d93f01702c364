/*
 * Turns the frame's touches into press and release steps for one sprite. Update tests them with
 * HitsMe, and pressed_ with trackedFinger_ carries the holding finger from frame to frame. TapDown
 * and TapUp share TapStep, which asks Ignored first and then runs the event, the message and the
 * controller hand-over in that order. The press state changes outside TapStep, so an ignored step
 * still updates it.
 */
#include "gameplay/OnTapSprite.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/platform/Haptics.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "frame/ui/SettingController.h"
#include "gameplay/controller/GameController.h"
#include "songs/GameStatic.h"

namespace {
// Null when there is no GameStatic or its controller is not a GameController, so callers test the
// result.
GameController* RunningController() {
    return GameStatic::ins ? dynamic_cast<GameController*>(GameStatic::ins->gameController.get()) : nullptr;
}
}  // namespace

// Compares each collider along the ray, so the sprite counts as hit even with another collider in
// front of it.
bool OnTapSprite::HitsMe(engine::Vector2 screenPoint) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    for (auto& hit : engine::Physics2D::GetRayIntersectionAll(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})))
        if (hit.collider->gameObject() == gameObject()) return true;
    return false;
}

void OnTapSprite::Update() {
    // Copied: a tap step may inject or change input.
    const std::vector<engine::Touch> touches = engine::Input::touches();
    for (const engine::Touch& touch : touches) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // A second finger landing on a held sprite neither fires again nor takes over the
                // press.
                if (!pressed_ && HitsMe(touch.position)) {
                    // Runs before pressed_ is set, so onTap listeners still read isPressed() as
                    // false.
                    TapDown();
                    pressed_ = true;
                    trackedFinger_ = touch.fingerId;
                }
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                // Sliding back on does not press again, since a press needs the Began phase.
                if (pressed_ && touch.fingerId == trackedFinger_ && !HitsMe(touch.position)) Release();
                break;
            case engine::TouchPhase::Ended:
                if (pressed_ && touch.fingerId == trackedFinger_) Release();
                break;
            case engine::TouchPhase::Canceled: break;
        }
    }
}

void OnTapSprite::Release() {
    // Cleared before TapUp, so onTapUp listeners already see the sprite as released.
    trackedFinger_ = -1;
    pressed_ = false;
    TapUp();
}

bool OnTapSprite::Ignored() const {
    GameController* controller = RunningController();
    if (!controller) return false;
    return (ignoreWhenPauseGame && controller->gameState == GameState::PAUSE) ||
           (ignoreWhenGameOver && controller->gameState == GameState::GAME_OVER);
}

void OnTapSprite::TapDown() { TapStep(true); }

void OnTapSprite::TapUp() { TapStep(false); }

void OnTapSprite::TapStep(bool down) {
    if (Ignored()) return;
    (down ? onTap : onTapUp).Invoke();
    if (messageObject)
        messageObject->SendMessage(down ? "OnTapSpriteDown" : "OnTapSpriteUp", this,
                                   engine::SendMessageOptions::DontRequireReceiver);
    if (GameController* controller = RunningController(); controller && isPreventTouchNoteBehide) {
        auto* collider = GetComponent<engine::BoxCollider2D>();
        if (down)
            controller->PushObjectPreventTouchDown(collider);
        else
            controller->PushObjectPreventTouchUp(collider);
    }
    // Only pressing vibrates.
    if (down && SettingController::isVibration()) engine::Haptics::Play(engine::HapticType::MediumImpact);
}
