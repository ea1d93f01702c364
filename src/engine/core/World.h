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
//
// The walks of steps 2, 3 and 5 visit only the components that can take the call: each step
// has a list of the enabled components on active objects whose type overrides that hook
// (Start's list holds every such component until it has started), kept in the host's order as
// components are enabled, disabled and destroyed. Inactive objects, pooled tiles among them,
// cost the walks nothing. A list changed during its walk is read as the whole registry would
// be: a component behind the walk's place that becomes eligible is visited this frame, one
// already passed waits for the next; one added during the frame waits for the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

enum class FramePhase { FixedStep, Update, LateUpdate, EndOfFrame };

class RoutineScheduler;

class World {
public:
    // Inline, so the many per-frame asks cost no call.
    static World& Get() {
        static World world;
        return world;
    }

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
        // What GetComponents<T> finds on each object, without a list per object.
        for (auto& go : objects_) {
            if (!go || go->isDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto& c : go->components())
                if (T* t = detail::ComponentAs<T>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        }
        return out;
    }
    // A count that moves whenever an object or a component is created or destroyed, the only
    // changes to what FindObjectsOfType finds with inactive objects included: a caller can keep
    // such a search's result for as long as the count stands.
    std::uint64_t structureChanges() const { return structureChanges_; }
    // A count that moves whenever an object becomes active or inactive in the hierarchy or a
    // component is enabled or disabled: with structureChanges, all that decides what
    // FindObjectOfType finds among active objects and enabled components.
    std::uint64_t activityChanges() const { return activityChanges_; }
    void NoteActivityChange() { ++activityChanges_; }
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

    // How many components each walk holds now (listed entries, removed ones not counted).
    struct StepListSizes {
        std::size_t start = 0, fixedUpdate = 0, update = 0, lateUpdate = 0;
    };
    StepListSizes stepListSizes() const;

    World();
    ~World();

private:
    // The components of one walk in the host's order. Removal leaves a hole (so a walk's place
    // stays put); insertion shifts and bumps `version`, and the walk finds its place again.
    // Holes go at the end of the frame.
    struct StepList {
        struct Entry {
            std::uint64_t order;
            Component* component;  // null: removed
        };
        std::vector<Entry> entries;
        std::size_t holes = 0;
        std::uint64_t version = 0;
        void Insert(Component* c);
        void Remove(Component* c);
        void Compact();
        void Clear();
        std::size_t size() const { return entries.size() - holes; }
    };
    enum Step : std::uint8_t { StartStep = 1, FixedUpdateStep = 2, UpdateStep = 4, LateUpdateStep = 8 };
    // Puts an enabled component on the lists of the hooks it overrides; takes it off them all.
    void List(Component* c);
    void Unlist(Component* c);
    // Calls `call` for the listed components registered before `limit`, in order.
    template <class Call>
    void Walk(StepList& list, std::uint64_t limit, Call&& call);

    void RunFixedSteps();
    void CallSafely(Component* c, void (Component::*fn)(), const char* what);
    void CompactIfNeeded();
    void RunHooks(FramePhase phase);
    void ProcessDestroyQueue();

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::uint64_t nextOrder_ = 1;  // 0: not registered (an object's Transform)
    std::uint64_t structureChanges_ = 0;
    std::uint64_t activityChanges_ = 0;
    StepList startList_, fixedUpdateList_, updateList_, lateUpdateList_;
    std::vector<Object*> destroyQueue_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        std::uint64_t removedAt = 0;  // the removal's number, while a run keeps it in the list
    };
    // Each hook on the heap, so one added while hooks run never moves a running one; one removed
    // then stays listed (marked) until the runs end. One list per phase, in the order added.
    static constexpr std::size_t kPhases = 4;
    std::vector<std::unique_ptr<Hook>> hooks_[kPhases];
    int nextHookId_ = 1;
    int hookRuns_ = 0;               // RunHooks calls under way
    std::uint64_t hookRemovals_ = 0;  // removals made while hooks ran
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
