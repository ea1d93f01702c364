/*
 * Brings an object into place through its plain transform, with no rectangle transform needed.
 * Awake records the rest scale and local position, and OnEnable tweens towards them from the pose
 * that Awake or OnDisable left. Tweens carry the component as id, so they can be stopped before
 * the pose is set again.
 */
#include "frame/ui/ShowAnimationTranform.h"

#include "engine/core/Random.h"
#include "engine/animation/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"

using engine::Tweens;

void ShowAnimationTranform::Awake() {
    restScale_ = transform()->localScale();
    restPosition_ = transform()->localPosition();
    ApplyHiddenPose();
}

void ShowAnimationTranform::ApplyHiddenPose() {
    engine::Transform* t = transform();
    engine::Vector3 p = restPosition_;
    // Depth stays as it is now, while x and y restart from rest: rest x 200 with maxWidth 3000
    // gives -2800 from the left.
    p.z = t->localPosition().z;
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN: t->setLocalScale(restScale_ * maxZoom); return;
        case ShowAnimType::ZOOM_OUT: t->setLocalScale(restScale_ * minZoom); return;
        case ShowAnimType::MOVE_FROM_BOTTOM: p.y -= maxHeight; break;
        case ShowAnimType::MOVE_FROM_TOP: p.y += maxHeight; break;
        case ShowAnimType::MOVE_FROM_LEFT: p.x -= maxWidth; break;
        case ShowAnimType::MOVE_FROM_RIGHT: p.x += maxWidth; break;
        // Returns before the position write below, so these types leave the object where it is.
        case ShowAnimType::SHAKE:
        case ShowAnimType::FADE: return;
    }
    t->setLocalPosition(p);
}

void ShowAnimationTranform::OnDisable() {
    engine::KillTweensById(this);
    ApplyHiddenPose();
}

void ShowAnimationTranform::OnEnable() {
    engine::KillTweensById(this);
    engine::Transform* t = transform();
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN:
        case ShowAnimType::ZOOM_OUT: Tweens::Scale(t, restScale_, timeAnim)->SetId(this); return;
        case ShowAnimType::SHAKE:
            Tweens::ShakeRotation(t, timeAnim, {10, 10, 10}, 10, 45, true,
                                  static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 30)))
                ->SetId(this);
            return;
        case ShowAnimType::MOVE_FROM_BOTTOM:
        // Only the shifted axis needs a tween, as the hidden pose already put the other at rest.
        case ShowAnimType::MOVE_FROM_TOP: Tweens::LocalMoveY(t, restPosition_.y, timeAnim)->SetId(this); return;
        case ShowAnimType::MOVE_FROM_LEFT:
        case ShowAnimType::MOVE_FROM_RIGHT: Tweens::LocalMoveX(t, restPosition_.x, timeAnim)->SetId(this); return;
        case ShowAnimType::FADE: return;
    }
}
