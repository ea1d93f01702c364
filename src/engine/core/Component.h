#pragma once
// A behaviour attached to a GameObject. The world calls its lifecycle in the host's order:
//   Awake      once, when the component first finds its object active in the hierarchy
//              (at once when added to an active object). Called even when not enabled.
//   OnEnable   after Awake and whenever it becomes enabled on an active object.
//   Start      once, before its first Update (at the start of the next frame's updates).
//   FixedUpdate once per fixed step (0.02 s of game time by default), before Update.
//   Update     once a frame; LateUpdate once a frame after every Update and the routines.
//   OnDisable  when it stops being enabled or its object leaves the active hierarchy.
//   OnDestroy  when it is destroyed (end of the frame of Destroy), if it had awoken.
// A component whose object is pending destruction gets no further Start, Update,
// LateUpdate or FixedUpdate calls; OnDisable and OnDestroy still come at the end of the frame.
// Exceptions thrown by a callback are logged and go no further.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    const std::string& name() const;
    void setName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    std::string ToString() const override;
    // Full type name in dotted form, e.g. "Rilo.NoteEventItem".
    std::string typeName() const;

    // Lifecycle, called by the world.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application events: pause and resume, focus, quit.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines run on this component. Starting steps the routine at once up to its first
    // wait. Refused (error logged, empty handle) when the object is inactive or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Whether Awake and Start have been called.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    // Copying a component (scene-object clone) copies its fields, not its place in the world.
    Component(const Component& other);

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    int slot_ = -1;
    // Place in the host's order (registration order; never reused) and the world's step lists
    // this component is on (see World::StepList).
    std::uint64_t order_ = 0;
    std::uint8_t steps_ = 0;   // the per-frame hooks its type overrides
    std::uint8_t listed_ = 0;  // the step lists it is on
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace engine
