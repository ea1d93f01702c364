#pragma once
// Pool: the ball-hopping mode's pool of effect objects made from one template. Given-back
// objects wait in a queue and are reused first in, first out.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Pool : public engine::Component {
public:
    engine::Ref<engine::GameObject> prefab;
    // Inactive copies made when the pool wakes.
    int startAmount = 1;

    // Fills the queue to startAmount inactive copies (when startAmount >= 1 and a template is set).
    void Awake() override;
    // The same fill, for a pool whose template is set after it woke.
    void Fill();

    // The oldest queued object (activated), else a new copy of the template under `parent`;
    // null without a template.
    engine::GameObject* GetItem(engine::Transform* parent = nullptr);
    // Renames the object to the template's name, sets its active state, resets its animator
    // trigger "Perfect" when it has an animator, and queues it for reuse (once).
    void ReturnItem(engine::GameObject* item, bool active);
    // The same without touching the object's active state.
    void ReturnItem(engine::GameObject* item);
    int queuedCount() const { return static_cast<int>(queue_.size()); }
    // The copies waiting in the queue, oldest first.
    std::vector<engine::GameObject*> QueuedItems() const {
        std::vector<engine::GameObject*> out;
        for (const auto& ref : queue_)
            if (engine::GameObject* item = ref.get()) out.push_back(item);
        return out;
    }

private:
    std::deque<engine::Ref<engine::GameObject>> queue_;
};
