#pragma once
// Pool: the ball-hopping mode's pool of effect objects made from one template. Given-back
// objects wait in a queue and are reused first in, first out.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Pool : public engine::Component {
public:
    engine::Ref<engine::GameObject> prefab;

    // The oldest queued object (activated), else a new copy of the template under `parent`;
    // null without a template.
    engine::GameObject* GetItem(engine::Transform* parent = nullptr);
    // Renames the object to the template's name, sets its active state, resets its animator
    // trigger "Perfect" when it has an animator, and queues it for reuse (once).
    void ReturnItem(engine::GameObject* item, bool active);
    int queuedCount() const { return static_cast<int>(queue_.size()); }

private:
    std::deque<engine::Ref<engine::GameObject>> queue_;
};
