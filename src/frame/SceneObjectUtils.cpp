/*
 * Both factories suspend once before testing the callback, so an empty std::function just ends the
 * routine.
 */
#include "frame/SceneObjectUtils.h"

engine::Routine SceneObjectUtils::DelayCall(std::function<void()> action, float time) {
    co_yield engine::WaitForSeconds{time};
    if (action) action();
}

engine::Routine SceneObjectUtils::NextFrameCall(std::function<void()> action) {
    co_yield nullptr;
    if (action) action();
}
