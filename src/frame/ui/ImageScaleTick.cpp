/*
 * Plays one scale-up and return per Tick, based on the scale read in Awake.
 */
#include "frame/ui/ImageScaleTick.h"

#include "engine/animation/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"

void ImageScaleTick::Awake() {
    const engine::Vector3 s = transform()->localScale();
    rest_ = {s.x, s.y};
}

void ImageScaleTick::Tick(int /*beat*/) {
    // A tick during a running pulse ends it and restarts from rest, so two sequences never drive
    // the scale together.
    engine::KillTweensById(this);
    transform()->setLocalScale({rest_.x, rest_.y, 0});
    engine::Sequence::Create()
        ->SetId(this)
        ->SetLink(this)
        ->Append(engine::Tweens::Scale(transform(), {scale.x, scale.y, 0}, time))
        ->Append(engine::Tweens::Scale(transform(), {rest_.x, rest_.y, 0}, time));
}
