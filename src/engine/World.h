#pragma once
// The world: every live scene object, the frame loop that drives their lifecycle, the
// routine scheduler and the end-of-frame destruction queue.
//
// One frame (Step):
//   1. time advances; injected touches due by now are delivered
//   2. fixed steps: FixedUpdate, routines waiting for a fixed step, fixed hooks (physics)
//   3. Start for components that have not started, then Update
//   4. routines (next frame, seconds, conditions, operations), update hooks (tweens, audio)
//   5. LateUpdate, late hooks; routines waiting for the end of the frame
//   6. destruction queued by Destroy, then pending scene loads
// Objects and components added during a frame get their Start at the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

enum class FramePhase { FixedStep, Update, LateUpdate, EndOfFrame };

class RoutineScheduler;

class World {
public:
    static World& Get();

    // Runs one frame. `realDelta` is the real time that passed; scaled time advances by
    // realDelta * timeScale (capped at maximumDeltaTime).
    void Step(double realDelta);
    // Destroys every object (OnDisable/OnDestroy run), stops every routine, resets the time,
    // the input and the scenes. Engine hooks stay registered. Tests call it between cases.
    void Reset();

    float maximumDeltaTime = 1.0f / 3.0f;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (!go || go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
            if (auto* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // The first T that `accept` takes, in the order of FindObjectsOfType, without collecting
    // the others.
    template <class T, class Accept>
    T* FindObjectOfType(Accept&& accept, bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (!go || go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto& c : go->components())
                if (T* t = detail::ComponentAs<T>(c.get()); t && !c->isDestroyed() && accept(*t)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (!go || go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto* c : go->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    // Live objects in creation order.
    std::vector<GameObject*> AllObjects() const;
    int objectCount() const;

    // Hooks for engine systems (tweens, physics, audio) run in a phase every frame.
    int AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Application events to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    RoutineScheduler& scheduler() { return *scheduler_; }

    // --- used by the engine itself ---
    GameObject* CreateObject(const std::string& name);
    void RegisterComponent(Component* c);
    void AwakeAndEnable(Component* c);
    void Disable(Component* c);
    // Runs Awake/OnEnable over a tree that became active or was just built.
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void QueueDestroy(Object* obj);
    void DestroyNow(Object* obj);
    void MoveToScene(GameObject* root, int sceneHandle);
    // While > 0, added components and created objects wait for ActivateTree.
    int suppressLifecycle = 0;
    int targetSceneHandle = 1;  // scene that new objects join
    bool inFrame() const { return inFrame_; }

    World();
    ~World();

private:
    void RunFixedSteps();
    void CallSafely(Component* c, void (Component::*fn)(), const char* what);
    void CompactIfNeeded();
    void RunHooks(FramePhase phase);
    void ProcessDestroyQueue();

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Object*> destroyQueue_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    bool needsCompaction_ = false;
    bool inFrame_ = false;
    std::unique_ptr<RoutineScheduler> scheduler_;
};

// Host-style shortcuts.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
