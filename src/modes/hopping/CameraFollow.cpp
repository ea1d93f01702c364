#include "modes/hopping/CameraFollow.h"

#include "engine/core/Time.h"

namespace Tarnwick {

void CameraFollow::Awake() {
    if (const engine::Transform* t = target.get()) {
        offset_ = transform()->position() - t->position();
        hasOffset_ = true;
    }
}

void CameraFollow::LateUpdate() {
    const engine::Transform* t = target.get();
    if (!t) return;
    if (!hasOffset_) {
        // The target was given after waking: the offset is the one it has now.
        offset_ = transform()->position() - t->position();
        hasOffset_ = true;
    }
    transform()->setPosition(engine::SmoothDamp(transform()->position(), t->position() + offset_, velocity_, smoothDamp,
                                                 engine::Time::deltaTime()));
}

}  // namespace Tarnwick
