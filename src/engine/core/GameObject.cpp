/*
 * Finds objects through the World, attaches components and carries changes of the active flag into
 * the hierarchy. The searches scan World::AllObjects and see only objects active in the hierarchy.
 * SetActive stores the object's own flag, then UpdateActiveInHierarchy combines it with the
 * parent's state and calls on the World only when the result differs.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject() { setName("New Game Object"); }

GameObject* GameObject::Create(const std::string& name) { return World::Get().CreateObject(name); }

GameObject* GameObject::Find(const std::string& name) {
    for (auto* go : World::Get().AllObjects())
        if (go->activeInHierarchy() && go->name() == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto* go : World::Get().AllObjects())
        if (go->activeInHierarchy() && go->tag() == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto* go : World::Get().AllObjects())
        if (go->activeInHierarchy() && go->tag() == tag) out.push_back(go);
    return out;
}

Component* GameObject::AttachComponent(std::shared_ptr<Component> component) {
    if (isDestroyed()) {
        Debug::LogError("Cannot add a component to destroyed object " + name());
        return nullptr;
    }
    Component* raw = component.get();
    // Set before the World hears of the component, so that code run by AwakeAndEnable can already
    // reach its object. That call is skipped while suppressLifecycle is non-zero or the object is
    // inactive.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    auto& world = World::Get();
    world.RegisterComponent(raw);
    if (world.suppressLifecycle == 0 && activeInHierarchy_) world.AwakeAndEnable(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || isDestroyed()) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    // Under an inactive parent the combined state stays false, so only the object's own flag
    // changes.
    UpdateActiveInHierarchy(!parent || parent->gameObject()->activeInHierarchy());
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    auto& world = World::Get();
    if (now)
        world.ActivateTree(this);
    else
        world.DeactivateTree(this);
}

}  // namespace engine
