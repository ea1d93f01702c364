#pragma once
// ShowAnimation: the entrance of an interface element each time it is enabled, from a hidden
// pose that is applied at once when it wakes and whenever it is disabled:
//   ZOOM_IN / ZOOM_OUT: scale maxZoom / minZoom x the rest scale, back to the rest scale;
//   SHAKE: no hidden pose; a rotation shake (strength 10, vibrato 10, randomness 45, fading);
//   MOVE_FROM_BOTTOM / TOP: anchored y maxHeight below / above DefaultPosition, back to it;
//   MOVE_FROM_LEFT / RIGHT: anchored x maxWidth left / right of DefaultPosition, back to it;
//   FADE: the element's image at alpha 0, back to 1 (nothing without an image).
// The entrance runs over timeAnim after delayTime; HideAnimation tweens to the hidden pose over
// timeAnim without delay (nothing for SHAKE). The move types need a rectangle transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "frame/ui/ShowAnimType.h"

namespace engine {
class RectTransform;
class Image;
}  // namespace engine

class ShowAnimation : public engine::Component {
public:
    ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;
    float timeAnim = 0.5f;
    float delayTime = 0;
    float maxZoom = 5;
    float minZoom = 0;
    float maxWidth = 3000;
    float maxHeight = 3000;
    engine::Vector3 restScale{1, 1, 1};

    // The rest place in anchored coordinates (x and y only).
    engine::Vector2 DefaultPosition() const { return defaultPosition_; }
    void SetDefaultPosition(engine::Vector2 p) { defaultPosition_ = p; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HideAnimation();

private:
    void ApplyHiddenPose();
    engine::RectTransform* Rect() const;
    engine::Image* Picture() const;

    engine::Vector2 defaultPosition_{};
};

// MovingLopUI: swings an interface element left and right: anchored x =
// 2 x range x a - range with a = (cos((t + phase) x speed) + 1) / 2, t the game time since it
// started, so x never leaves [-range, range]. Each enable draws a new phase (uniform [0, 1]
// divided by speed) and flips the stored speed's sign with even chance.
class MovingLopUI : public engine::Component {
public:
    float range = 3;
    // Radians a second.
    float speed = 2;
    float phase = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    double startTime_ = 0;
};
