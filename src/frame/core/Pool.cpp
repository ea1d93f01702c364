/*
 * Hands out effect objects and takes them back through a queue: GetItem removes from the front,
 * ReturnItem adds at the back, and new copies are made when the queue has none left.
 */
#include "frame/core/Pool.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/Prefab.h"

engine::GameObject* Pool::GetItem(engine::Transform* parent) {
    while (!queue_.empty()) {
        engine::GameObject* go = queue_.front().get();
        queue_.pop_front();
        // An object destroyed while it waited reads as null here; its entry is dropped and the
        // next one tried.
        if (go) {
            go->SetActive(true);
            return go;
        }
    }
    if (!prefab) return nullptr;
    engine::GameObject* made = engine::Instantiate(prefab.get(), parent ? parent : transform());
    if (made) made->SetActive(true);
    return made;
}

void Pool::Awake() { Fill(); }

void Pool::Fill() {
    if (startAmount < 1 || !prefab) return;
    while (queuedCount() < startAmount) {
        engine::GameObject* made = engine::Instantiate(prefab.get(), transform());
        if (!made) return;
        made->SetActive(false);
        queue_.emplace_back(made);
    }
}

void Pool::ReturnItem(engine::GameObject* item, bool active) {
    if (!item) return;
    item->SetActive(active);
    ReturnItem(item);
}

void Pool::ReturnItem(engine::GameObject* item) {
    if (!item) return;
    if (prefab) item->setName(prefab->name());
    if (auto* animator = item->GetComponent<engine::Animator>()) animator->ResetTrigger("Perfect");
    // An object already waiting is not queued again; otherwise two GetItem calls could hand the
    // same object to two users.
    if (std::none_of(queue_.begin(), queue_.end(), [item](const auto& r) { return r.raw() == item; }))
        queue_.emplace_back(item);
}
