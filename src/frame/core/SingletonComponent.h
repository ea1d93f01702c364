#pragma once
// SingletonComponent<T>: base of the services that must exist once across scenes (audio,
// the shared routine host). Instance returns the stored instance, else the first active T in
// the loaded scenes, else a new object named after T; it marks the instance to survive scene
// loads. The creation step (Awake) keeps only the first T: a later one, such as the copy
// placed in a scene that is loaded again, removes its own component at the end of the frame
// and leaves the rest of its object in place. Derived classes that need a creation step of
// their own override Awake and call this one first.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

template <class T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance() {
        // The stored instance is process-wide state: it goes back to none with every reset.
        static const bool resetRegistered = engine::ProcessReset::Register(
            "SingletonComponent<" + engine::TypeName<T>() + ">", [] { instance = nullptr; });
        (void)resetRegistered;
        if (T* current = instance.get()) return current;
        instance = engine::FindObjectOfType<T>();
        if (!instance) {
            engine::GameObject* go = engine::GameObject::Create();
            // The new component's Awake may already have stored itself through Instance.
            T* created = go->template AddComponent<T>();
            instance = created;
            go->setName(engine::TypeName<T>());
        }
        engine::Object::DontDestroyOnLoad(instance.get());
        return instance.get();
    }

    void Awake() override { EnsureSingleInstance(); }

protected:
    // True when this component is the instance; otherwise destroys this component (not its
    // object) and returns false.
    bool EnsureSingleInstance() {
        if (Instance() == static_cast<T*>(this)) return true;
        engine::Object::Destroy(this);
        return false;
    }

    static inline engine::Ref<T> instance;
};
