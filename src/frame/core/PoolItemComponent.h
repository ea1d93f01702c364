#pragma once
// PoolItemComponent: base of pooled components that give their object back to the pool that
// made them when they are done (a note tile at the end of its move, a hit text at the end of
// its animation). The pool sets the link when it makes the object; the link does not keep
// the pool alive.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "frame/core/SceneObjectPool.h"

class PoolItemComponent : public engine::Component {
public:
    PoolItemComponent();

    // The pool that made this object; empty when none did or that pool is gone.
    std::optional<SceneObjectPool> pool() const;
    void setPool(const SceneObjectPool& pool);
    // pool()->Return(gameObject()) when the pool is still there.
    void ReturnToPool();

private:
    std::weak_ptr<SceneObjectPool::State> pool_;
};
