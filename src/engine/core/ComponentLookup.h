#pragma once
// A component's remembered GetComponent<T> on its own object, looked up again only when the
// world's count of created and destroyed objects and components (World::structureChanges) has
// moved: nothing else changes what GetComponent finds. A copy starts without it, as the copy
// belongs to another object. The caller includes GameObject.h.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

template <class T>
class ComponentLookup {
public:
    ComponentLookup() = default;
    ComponentLookup(const ComponentLookup&) {}
    ComponentLookup& operator=(const ComponentLookup&) {
        known_ = false;
        found_ = nullptr;
        return *this;
    }

    // What owner.GetComponent<T>() gives, `structureChanges` being the world's count now.
    T* Find(const Component& owner, std::uint64_t structureChanges) const {
        if (!known_ || stamp_ != structureChanges) {
            found_ = owner.GetComponent<T>();
            stamp_ = structureChanges;
            known_ = true;
        }
        return found_;
    }

private:
    mutable T* found_ = nullptr;
    mutable std::uint64_t stamp_ = 0;
    mutable bool known_ = false;
};

}  // namespace engine
