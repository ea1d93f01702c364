#pragma once
// BaseObjectUpdateManager<T>: a component holding the objects registered with it, in
// registration order and without duplicates, that a derived manager steps once a frame.
// Registered objects add themselves when they are enabled and remove themselves when disabled.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

template <class T>
class BaseObjectUpdateManager : public engine::Component {
    static_assert(std::is_base_of_v<engine::Object, T>, "registered objects are scene objects");

public:
    // Appends `item` unless it is listed already.
    void AddObject(T* item) {
        if (!item || Find(item) != objects_.end()) return;
        objects_.emplace_back(item);
    }
    // Removes `item` when it is listed; otherwise nothing.
    void RemoveObject(T* item) {
        if (!item) return;
        if (auto it = Find(item); it != objects_.end()) objects_.erase(it);
    }
    // The registered objects; a destroyed one reads as empty until it is removed.
    const std::vector<engine::Ref<T>>& objects() const { return objects_; }

    // The per-frame step of the derived manager.
    void Update() override = 0;

private:
    typename std::vector<engine::Ref<T>>::iterator Find(T* item) {
        return std::find_if(objects_.begin(), objects_.end(), [item](const engine::Ref<T>& r) { return r.raw() == item; });
    }

    std::vector<engine::Ref<T>> objects_;
};
