/*
 * Links a pooled object to its pool through a weak pointer and registers the component type by
 * name at program start.
 */
#include "frame/core/PoolItemComponent.h"

#include "engine/scene/Prefab.h"

namespace {
// Registered so that copies of a pooled template carry the component.
const bool registered = [] {
    engine::ComponentRegistry::Register<PoolItemComponent>("PoolItemComponent");
    return true;
}();
}  // namespace

PoolItemComponent::PoolItemComponent() { (void)registered; }

std::optional<SceneObjectPool> PoolItemComponent::pool() const {
    // Locking gives a handle that keeps the pool's state alive while in use; once the state is
    // gone, ReturnToPool does nothing.
    if (auto state = pool_.lock()) return SceneObjectPool(std::move(state));
    return std::nullopt;
}

void PoolItemComponent::setPool(const SceneObjectPool& pool) { pool_ = pool.state_; }

void PoolItemComponent::ReturnToPool() {
    if (auto p = pool()) p->Return(gameObject());
}
