/*
 * Starts one repeating tween and needs no per-frame code; at the default 10 seconds a turn, 10000
 * turns last 100000 seconds.
 */
#include "frame/ui/RotationLoop.h"

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"

void RotationLoop::Start() {
    engine::Sequence::Create()
        ->SetId(this)
        ->SetLink(this)
        ->Append(engine::Tweens::LocalRotate(transform(), {0, 0, 360}, timePerLoop, engine::RotateMode::LocalAxisAdd))
        ->SetLoops(LOOPS);
}
