/*
 * Runs the entrance and exit tweens of one interface element, and swings another one with a
 * cosine. Awake records the rest scale and anchored position, and every pose and tween target is
 * worked out from those records, not from where the element happens to be. OnDisable snaps to the
 * hidden pose so that the next OnEnable has somewhere to start from. The entrance and exit tweens
 * carry the component as their id, so each step can stop the one before it.
 */
#include "frame/ui/ShowAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

using engine::Tweens;

engine::RectTransform* ShowAnimation::Rect() const { return GetComponent<engine::RectTransform>(); }
engine::Image* ShowAnimation::Picture() const { return GetComponent<engine::Image>(); }

void ShowAnimation::Awake() {
    // Must be read before the hidden pose is applied: with minZoom 0 a later read would record a
    // scale of zero.
    restScale = transform()->localScale();
    if (engine::RectTransform* rect = Rect()) {
        defaultPosition_ = rect->anchoredPosition();
        ApplyHiddenPose();
    }
}

// Offsets start from the rest place, so applying the pose twice does not drift: rest y 100 with
// maxHeight 3000 gives -2900 from the bottom each time. The other axis keeps its current value.
void ShowAnimation::ApplyHiddenPose() {
    engine::RectTransform* rect = Rect();
    const engine::Vector2 d = defaultPosition_;
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN: transform()->setLocalScale(restScale * maxZoom); return;
        case ShowAnimType::ZOOM_OUT: transform()->setLocalScale(restScale * minZoom); return;
        case ShowAnimType::SHAKE: return;
        case ShowAnimType::MOVE_FROM_BOTTOM:
            if (rect) rect->setAnchoredPosition({rect->anchoredPosition().x, d.y - maxHeight});
            return;
        case ShowAnimType::MOVE_FROM_TOP:
            if (rect) rect->setAnchoredPosition({rect->anchoredPosition().x, d.y + maxHeight});
            return;
        case ShowAnimType::MOVE_FROM_LEFT:
            if (rect) rect->setAnchoredPosition({d.x - maxWidth, rect->anchoredPosition().y});
            return;
        case ShowAnimType::MOVE_FROM_RIGHT:
            if (rect) rect->setAnchoredPosition({d.x + maxWidth, rect->anchoredPosition().y});
            return;
        case ShowAnimType::FADE:
            if (engine::Image* image = Picture()) image->color.a = 0;
            return;
    }
}

void ShowAnimation::OnDisable() {
    engine::KillTweensById(this);
    ApplyHiddenPose();
}

void ShowAnimation::OnEnable() {
    engine::KillTweensById(this);
    engine::RectTransform* rect = Rect();
    engine::Tween::Ptr tween;
    switch (showAnimType) {
        // Both zooms share one target; only the hidden scale they start from differs.
        case ShowAnimType::ZOOM_IN:
        case ShowAnimType::ZOOM_OUT: tween = Tweens::Scale(transform(), restScale, timeAnim); break;
        case ShowAnimType::SHAKE:
            tween = Tweens::ShakeRotation(transform(), timeAnim, {10, 10, 10}, 10, 45, true,
                                          static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 30)));
            break;
        case ShowAnimType::MOVE_FROM_BOTTOM:
        case ShowAnimType::MOVE_FROM_TOP:
            if (rect) tween = Tweens::AnchorPosY(rect, defaultPosition_.y, timeAnim);
            break;
        case ShowAnimType::MOVE_FROM_LEFT:
        case ShowAnimType::MOVE_FROM_RIGHT:
            if (rect) tween = Tweens::AnchorPosX(rect, defaultPosition_.x, timeAnim);
            break;
        case ShowAnimType::FADE:
            if (engine::Image* image = Picture()) {
                // Sets its own starting alpha, so the fade runs from 0 even if the colour was
                // changed since the hidden pose.
                image->color.a = 0;
                tween = Tweens::Fade(image, 1.0f, timeAnim);
            }
            break;
    }
    // The tween is empty when the rectangle or image it needs is missing.
    if (tween) tween->SetDelay(delayTime)->SetId(this);
}

// Starts from the current pose, so a call during the entrance turns back from there. The object
// stays active when the tween ends.
void ShowAnimation::HideAnimation() {
    engine::KillTweensById(this);
    engine::RectTransform* rect = Rect();
    const engine::Vector2 d = defaultPosition_;
    engine::Tween::Ptr tween;
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN: tween = Tweens::Scale(transform(), restScale * maxZoom, timeAnim); break;
        case ShowAnimType::ZOOM_OUT: tween = Tweens::Scale(transform(), restScale * minZoom, timeAnim); break;
        case ShowAnimType::SHAKE: return;
        case ShowAnimType::MOVE_FROM_BOTTOM:
            if (rect) tween = Tweens::AnchorPosY(rect, d.y - maxHeight, timeAnim);
            break;
        case ShowAnimType::MOVE_FROM_TOP:
            if (rect) tween = Tweens::AnchorPosY(rect, d.y + maxHeight, timeAnim);
            break;
        case ShowAnimType::MOVE_FROM_LEFT:
            if (rect) tween = Tweens::AnchorPosX(rect, d.x - maxWidth, timeAnim);
            break;
        case ShowAnimType::MOVE_FROM_RIGHT:
            if (rect) tween = Tweens::AnchorPosX(rect, d.x + maxWidth, timeAnim);
            break;
        case ShowAnimType::FADE:
            if (engine::Image* image = Picture()) tween = Tweens::Fade(image, 0.0f, timeAnim);
            break;
    }
    if (tween) tween->SetId(this);
}

// ---------------------------------------------------------------- MovingLopUI

void MovingLopUI::OnEnable() {
    // Update multiplies by speed again, so at speed 2 a draw of 0.5 gives phase 0.25 and shifts
    // the angle by 0.5 radians. Zero speed skips the division.
    phase = speed != 0 ? engine::Random::value() / speed : 0.0f;
    if (engine::Random::Range(0, 2) == 0) speed = -speed;
}

// OnEnable leaves this alone, so enabling again changes the phase while t keeps counting.
void MovingLopUI::Start() { startTime_ = engine::Time::timeAsDouble(); }

void MovingLopUI::Update() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const double t = engine::Time::timeAsDouble() - startTime_;
    // With range 3, a cosine of 1 gives a = 1 and x = 3, 0 gives x = 0, and -1 gives x = -3.
    const float a = std::clamp(static_cast<float>((std::cos((t + phase) * speed) + 1.0) / 2.0), 0.0f, 1.0f);
    rect->setAnchoredPosition({2 * range * a - range, rect->anchoredPosition().y});
}
