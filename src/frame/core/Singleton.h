#pragma once
// Singleton<T>: base of the cross-scene services that are reached through T::Instance().
// Instance returns the stored instance, else the first active T in the loaded scenes, else
// a new object made for it; whatever it finds or makes survives scene loads. The lookup
// runs under a lock of its own per T (re-entrant: the new instance's Awake and
// OnSingletonCreated may ask for Instance again).
//
// Creating a T component stores it as the instance (Awake). A derived class may replace that
// step by overriding Awake. Destroying the instance clears nothing: the stored reference
// then reads as empty and the next Instance looks up or creates a new one.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        // The stored instance is process-wide state: it goes back to none with every reset.
        static const bool resetRegistered =
            engine::ProcessReset::Register("Singleton<" + engine::TypeName<T>() + ">", [] { instance = nullptr; });
        (void)resetRegistered;
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (T* current = instance.get()) return current;

        const std::vector<T*> found = engine::FindObjectsOfType<T>();
        instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            engine::Debug::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
            return instance.get();
        }
        if (found.empty()) {
            engine::GameObject* go = engine::GameObject::Create();
            T* created = go->template AddComponent<T>();
            instance = created;
            go->setName("(singleton) " + engine::TypeName<T>());
            static_cast<Singleton<T>*>(created)->OnSingletonCreated();
            engine::Object::DontDestroyOnLoad(go);
            engine::Debug::Log("[Singleton] An instance of " + engine::TypeName<T>() + " is needed in the scene, so '" +
                               go->ToString() + "' was created with DontDestroyOnLoad.");
        } else {
            engine::Debug::Log("[Singleton] Using instance already created: " + found.front()->name());
            engine::Object::DontDestroyOnLoad(found.front());
        }
        return instance.get();
    }

    // Creation step: the newest T becomes the stored instance (no duplicate check).
    void Awake() override { instance = static_cast<T*>(this); }

protected:
    // Called once on an instance that Instance created itself, never on one found in a scene.
    virtual void OnSingletonCreated() {}

    static inline engine::Ref<T> instance;

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};
