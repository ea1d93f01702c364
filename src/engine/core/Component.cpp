/*
 * Links a behaviour to its GameObject and the World. Identity queries go to the owner, with fixed
 * fallbacks while there is none. Switching enabled_ and running routines go through World, and
 * routines_ holds only weak references, so this list keeps no routine alive.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {

// Only enabled_ is taken over here; owner, lifecycle flags and routines start from their defaults,
// so a copy of a started component has started_ false.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static because a reference is returned; a local string would dangle.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

void Component::setName(std::string name) {
    if (gameObject_) gameObject_->setName(std::move(name));
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(const std::string& t) const { return tag() == t; }

std::string Component::ToString() const { return name() + " (" + typeName() + ")"; }

std::string Component::typeName() const { return DemangledTypeName(typeid(*this)); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World::Get().NoteActivityChange();
    // On an inactive object only the flag changes and no hook runs from here.
    if (!gameObject_ || isPendingDestroy() || !gameObject_->activeInHierarchy()) return;
    if (on)
        World::Get().AwakeAndEnable(this);
    else
        World::Get().Disable(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !isDestroyed();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || isDestroyed() || !gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
        return {};
    }
    auto state = World::Get().scheduler().Start(this, std::move(routine));
    // A routine that ended in its first step is never listed.
    if (!state->finished) {
        std::erase_if(routines_, [](const std::weak_ptr<RoutineState>& w) {
            auto s = w.lock();
            return !s || s->finished;
        });
        routines_.push_back(state);
    }
    return RoutineHandle(state);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (handle) World::Get().scheduler().Stop(handle.state());
}

void Component::StopAllCoroutines() {
    // Iterating a local list keeps the loop valid even if routines_ changes during a Stop.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& w : list)
        if (auto s = w.lock()) World::Get().scheduler().Stop(s);
}

}  // namespace engine
