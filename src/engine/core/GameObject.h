#pragma once
// A scene object: a name, a tag, an active flag, a Transform and its components.
#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
using Cloner = std::shared_ptr<Component> (*)(const Component&);
// Remembers how to copy a component type, so Instantiate can copy any type ever added.
bool RegisterCloner(const std::type_info& type, Cloner cloner);
template <class T>
std::shared_ptr<Component> CloneAs(const Component& c) {
    return std::make_shared<T>(static_cast<const T&>(c));
}
template <class T>
void EnsureCloner() {
    if constexpr (std::is_copy_constructible_v<T>) {
        static const bool registered = RegisterCloner(typeid(T), &CloneAs<T>);
        (void)registered;
    }
}
// `c` as a T, or null. The object searches (GetComponent, FindObjectsOfType) ask this of every
// component they pass, many of them every frame, and mostly the answer is no; a failed
// dynamic_cast walks the class graph comparing type names. Whether a dynamic type is a T never
// changes, so the answer is kept per dynamic type and only a yes pays for the cast. The answers
// are kept in a map, with a small direct-mapped memo in front of it: a slot holds the address of
// a dynamic type's type_info (aligned, so its lowest bit is free) with the answer in that bit.
// A slot another type took over falls back to the map. The memo is shared by the threads (a
// slot's value depends only on the type, so any thread's write is right for all) and is
// zero-initialised as a constant: no guard and no per-thread copy.
inline constexpr std::size_t kComponentAsMemoSlots = 64;
inline std::size_t ComponentAsMemoSlot(std::uintptr_t typeAddress) {
    return (typeAddress >> 3) % kComponentAsMemoSlots;
}
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        static_assert(alignof(std::type_info) >= 2, "the memo keeps the answer in the address's lowest bit");
        static std::atomic<std::uintptr_t> memo[kComponentAsMemoSlots];
        const std::type_info* type = &typeid(*c);
        const auto address = reinterpret_cast<std::uintptr_t>(type);
        std::atomic<std::uintptr_t>& slot = memo[ComponentAsMemoSlot(address)];
        const std::uintptr_t seen = slot.load(std::memory_order_relaxed);
        bool yes;
        if ((seen & ~std::uintptr_t{1}) == address) {
            yes = (seen & 1) != 0;
        } else {
            thread_local std::unordered_map<const std::type_info*, bool> isT;
            auto known = isT.find(type);
            if (known == isT.end()) known = isT.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
            yes = known->second;
            slot.store(address | static_cast<std::uintptr_t>(yes), std::memory_order_relaxed);
        }
        if (!yes) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);  // an interface beside Component
    }
}
}  // namespace detail

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject final : public Object {
public:
    // Creates an active object at the root of the active scene (or of the scene being built).
    static GameObject* Create(const std::string& name = "New Game Object");
    // Finds an active object by name in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Handle of the scene this object belongs to.
    int sceneHandle() const { return sceneHandle_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
        detail::EnsureCloner<T>();
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Attaches an already created component (from the component registry or a clone).
    Component* AttachComponent(std::shared_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(this, includeInactive, out);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Calls the operation registered under `method` (see Messages.h) on every component of
    // this object that has it. With RequireReceiver a missing receiver is logged as an error.
    void SendMessage(const std::string& method, const std::any& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(const std::string& method, const std::any& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    std::string ToString() const override { return name() + " (GameObject)"; }

    GameObject();

private:
    friend class World;
    friend class Transform;
    template <class T>
    static void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !go->activeInHierarchy_) return;
        for (auto* c : go->GetComponents<T>()) out.push_back(c);
        for (auto* child : go->transform_->children()) CollectInChildren<T>(child->gameObject(), includeInactive, out);
    }
    void UpdateActiveInHierarchy(bool parentActive);

    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int sceneHandle_ = 0;
    int slot_ = -1;
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (auto* child : transform_->children())
        if (auto* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
