#pragma once
// OnTapSprite: a sprite with a 2D box collider that works as a button on the stage. Each frame
// it casts a ray from the main camera through every touch: a finger that begins on it presses
// it (when nothing presses it yet), and that finger releases it when it lifts or slides off.
// Pressing and releasing run the tap-down and tap-up steps: the scene events, a message to
// `messageObject`, the hand-over of the collider to the game controller so the notes behind
// it stay untouched, and on press a medium haptic. During a paused play (or after game over)
// the steps do nothing, as set, but the sprite still presses and releases.
//
// The pressing finger is tracked by its finger id rather than its index in the frame's touch
// list: an index shifts when another finger lifts, which would leave the sprite pressed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"

class OnTapSprite : public engine::Component {
public:
    engine::Event<> onTap;
    engine::Event<> onTapUp;
    engine::Ref<engine::GameObject> messageObject;
    bool isPreventTouchNoteBehide = true;
    bool ignoreWhenPauseGame = true;
    bool ignoreWhenGameOver = true;

    void Update() override;
    bool isPressed() const { return pressed_; }

private:
    bool HitsMe(engine::Vector2 screenPoint) const;
    bool Ignored() const;
    void TapDown();
    void TapUp();
    void TapStep(bool down);
    void Release();

    int trackedFinger_ = -1;
    bool pressed_ = false;
};
