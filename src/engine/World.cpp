/*
 * Owns the game objects and drives their components through each frame: time and input, fixed
 * steps, Start, Update, LateUpdate, and last destruction and scene loads. objects_ holds the
 * owning pointers, components_ lists raw pointers in order of registration, and slot_ is an
 * entry's index in its list. Destroying something empties its slot and parks it in graveyard_, so
 * running loops keep their place and pointers stay valid until the end of Step, where the gaps are
 * closed. Flags on each component decide which callbacks it still gets.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/QualitySettings.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

World::World() : scheduler_(std::make_unique<RoutineScheduler>()) {}
World::~World() = default;

GameObject* World::CreateObject(const std::string& name) {
    auto go = std::make_shared<GameObject>();
    go->setName(name);
    auto tr = std::make_shared<Transform>();
    tr->gameObject_ = go.get();
    go->transform_ = tr.get();
    // The Transform is linked in by hand and not passed to RegisterComponent, so it isn't added to
    // components_, the list the per-frame callbacks run over.
    go->components_.push_back(std::move(tr));
    go->sceneHandle_ = targetSceneHandle;
    go->slot_ = static_cast<int>(objects_.size());
    // While suppressLifecycle isn't 0 the object starts inactive, and AwakeAndEnable skips its
    // components until ActivateTree turns it on.
    go->activeInHierarchy_ = suppressLifecycle == 0;
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    return raw;
}

void World::RegisterComponent(Component* c) {
    c->slot_ = static_cast<int>(components_.size());
    components_.push_back(c);
}

// An exception from a callback is logged and goes no further, so one failing component doesn't
// keep the others from their turn or break off the frame.
void World::CallSafely(Component* c, void (Component::*fn)(), const char* what) {
    try {
        (c->*fn)();
    } catch (...) {
        Debug::LogCurrentException(std::string(what) + " of " + c->ToString());
    }
}

// Awake runs once in a component's life, OnEnable once for each time it becomes enabled. Both
// flags are set before the call, so a callback that leads back here doesn't run twice. The
// conditions are tested again after Awake, which may have disabled or destroyed the component or
// switched off its object.
void World::AwakeAndEnable(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || c->isPendingDestroy() || !go->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        CallSafely(c, &Component::Awake, "Awake");
    }
    if (c->enabled_ && !c->enableCalled_ && !c->isPendingDestroy() && go->activeInHierarchy_) {
        c->enableCalled_ = true;
        CallSafely(c, &Component::OnEnable, "OnEnable");
    }
}

void World::Disable(Component* c) {
    // Pairs with OnEnable: a component that never got it, or was already disabled, gets no
    // OnDisable.
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    CallSafely(c, &Component::OnDisable, "OnDisable");
}

void World::ActivateTree(GameObject* go) {
    if (!go->activeSelf_ || go->isDestroyed()) return;
    Transform* parent = go->transform_->parent();
    // An object under an inactive parent stays off; when the parent is activated, the recursion
    // below reaches it.
    if (parent && !parent->gameObject()->activeInHierarchy_) return;
    go->activeInHierarchy_ = true;
    // A copy, because callbacks may add or remove components. It also shares ownership, so a
    // removed one lives until the loop is done.
    auto comps = go->components_;
    for (auto& c : comps) {
        if (!go->activeInHierarchy_) return;
        AwakeAndEnable(c.get());
    }
    auto kids = go->transform_->children();
    for (auto* k : kids)
        if (go->activeInHierarchy_ && !k->isDestroyed()) ActivateTree(k->gameObject());
}

void World::DeactivateTree(GameObject* go) {
    if (!go->activeInHierarchy_) return;
    // Cleared before the callbacks, so a nested call returns at once. activeSelf_ is left alone
    // throughout the tree, so ActivateTree can later bring back just the children that were on.
    go->activeInHierarchy_ = false;
    auto comps = go->components_;
    for (auto& c : comps) {
        Disable(c.get());
        c->StopAllCoroutines();
    }
    auto kids = go->transform_->children();
    for (auto* k : kids) DeactivateTree(k->gameObject());
}

// Only marks the object; the work is done later by ProcessDestroyQueue. Marking the whole subtree
// keeps its components from further Update and LateUpdate calls, while the root alone joins the
// queue, since DestroyNow takes the children along.
void World::QueueDestroy(Object* obj) {
    if (obj->isPendingDestroy()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->pendingDestroy_ = true;
            for (auto& c : g->components_) c->pendingDestroy_ = true;
            for (auto* k : g->transform_->children()) stack.push_back(k->gameObject());
        }
    } else if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying the Transform component is not permitted. Destroy the GameObject instead.");
        return;
    } else {
        obj->pendingDestroy_ = true;
    }
    destroyQueue_.push_back(obj);
}

void World::DestroyNow(Object* obj) {
    // An object that was queued and then destroyed directly is still in the queue. graveyard_
    // keeps its memory until the queue has been worked through, so this test can still read it.
    if (obj->isDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        go->transform_->DetachFromParent();
        // Disable the whole tree first, then destroy it, so OnDestroy sees no live sibling behaviour.
        std::vector<GameObject*> tree;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            tree.push_back(g);
            auto& kids = g->transform_->children();
            // Pushed in reverse so that they pop in sibling order: a root A with children B and C
            // gives the tree A, B, C.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
        }
        for (auto* g : tree) {
            g->pendingDestroy_ = true;
            auto comps = g->components_;
            for (auto& c : comps) {
                c->pendingDestroy_ = true;
                Disable(c.get());
                c->StopAllCoroutines();
            }
        }
        for (auto* g : tree) {
            auto comps = g->components_;
            // A component that never had Awake gets no OnDestroy. destroyed_ is tested because an
            // earlier callback in this pass may have destroyed this one already.
            for (auto& c : comps)
                if (c->awoken_ && !c->destroyed_) CallSafely(c.get(), &Component::OnDestroy, "OnDestroy");
        }
        for (auto* g : tree) {
            for (auto& c : g->components_) {
                c->destroyed_ = true;
                // The slot is cleared only if it really holds this component, which also covers a
                // Transform that was never registered.
                if (c->slot_ >= 0 && c->slot_ < static_cast<int>(components_.size()) && components_[c->slot_] == c.get())
                    components_[c->slot_] = nullptr;
                // A second stop, for coroutines that OnDestroy may have started.
                c->StopAllCoroutines();
            }
            g->activeInHierarchy_ = false;
            g->destroyed_ = true;
            if (g->slot_ >= 0 && g->slot_ < static_cast<int>(objects_.size()) && objects_[g->slot_].get() == g) {
                // Kept rather than freed, because one of this object's own methods may still be
                // running further up the call stack.
                graveyard_.push_back(std::move(objects_[g->slot_]));
                objects_[g->slot_] = nullptr;
            }
        }
        needsCompaction_ = true;
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("Destroying the Transform component is not permitted. Destroy the GameObject instead.");
        return;
    }
    c->pendingDestroy_ = true;
    Disable(c);
    c->StopAllCoroutines();
    if (c->awoken_) CallSafely(c, &Component::OnDestroy, "OnDestroy");
    c->destroyed_ = true;
    c->StopAllCoroutines();
    if (c->slot_ >= 0 && c->slot_ < static_cast<int>(components_.size()) && components_[c->slot_] == c)
        components_[c->slot_] = nullptr;
    if (GameObject* go = c->gameObject_) {
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            graveyard_.push_back(std::move(*it));
            list.erase(it);
        }
    }
    needsCompaction_ = true;
}

void World::ProcessDestroyQueue() {
    while (!destroyQueue_.empty()) {
        // OnDestroy may queue more objects, which would upset a loop over destroyQueue_ itself.
        // Each batch is moved out first, and the outer loop goes on until no new batch has formed.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* obj : queue) DestroyNow(obj);
    }
}

void World::MoveToScene(GameObject* root, int sceneHandle) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->sceneHandle_ = sceneHandle;
        for (auto* k : g->transform_->children()) stack.push_back(k->gameObject());
    }
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& go : objects_)
        if (go && !go->isDestroyed()) out.push_back(go.get());
    return out;
}

int World::objectCount() const {
    int n = 0;
    for (auto& go : objects_) n += go && !go->isDestroyed() ? 1 : 0;
    return n;
}

int World::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(fn)});
    return id;
}

void World::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
    // Runs on a copy, so hooks may add or remove hooks. Such a change counts from the next run: a
    // hook removed during this one is still called.
    auto hooks = hooks_;
    for (auto& h : hooks) {
        if (h.phase != phase) continue;
        try {
            h.fn();
        } catch (...) {
            Debug::LogCurrentException("engine hook");
        }
    }
}

void World::RunFixedSteps() {
    auto& t = Time::state();
    t.fixedAccumulator += t.deltaTime;
    // Spends the scaled time in equal steps and carries the rest over: from an empty accumulator,
    // a frame of 0.05 with steps of 0.02 runs two and leaves 0.01. The 1e-9 keeps a rounding error
    // from holding back a step that is due.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedStepCount++;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            // started_ is set later in Step, after the fixed steps, so a new component gets no
            // FixedUpdate before its Start.
            if (!c || c->pendingDestroy_ || !c->enabled_ || !c->started_ || !c->gameObject_->activeInHierarchy_) continue;
            CallSafely(c, &Component::FixedUpdate, "FixedUpdate");
        }
        scheduler_->ResumeFixedStep();
        RunHooks(FramePhase::FixedStep);
        t.inFixedStep = false;
    }
}

void World::Step(double realDelta) {
    inFrame_ = true;
    auto& t = Time::state();
    t.frameCount++;
    if (realDelta < 0) realDelta = 0;
    t.unscaledDeltaTime = static_cast<float>(realDelta);
    // The cap holds for scaled time only, so a long stall can't set off a flood of fixed steps.
    // With a cap of 0.1 and a timeScale of 0.5, a stall of 2 seconds moves time by 0.05 but
    // unscaledTime by 2.
    double scaled = std::min(realDelta, static_cast<double>(maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    // The first frame seeds the average; after that a new delta counts for a fifth: 0.02 before
    // and 0.03 now give 0.022.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : 0.8f * t.smoothDeltaTime + 0.2f * t.deltaTime;
    t.time += scaled;
    t.unscaledTime += realDelta;
    t.realtime += realDelta;
    Input::BeginFrame(t.unscaledTime);

    RunFixedSteps();

    // Taken once for the three loops below, so a component registered during them waits for the
    // next frame. All Starts that are due run before the first Update.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || c->pendingDestroy_ || !c->enabled_ || !c->awoken_ || !c->gameObject_->activeInHierarchy_)
            continue;
        c->started_ = true;
        CallSafely(c, &Component::Start, "Start");
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || c->pendingDestroy_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        CallSafely(c, &Component::Update, "Update");
    }
    scheduler_->ResumeUpdate();
    RunHooks(FramePhase::Update);
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || c->pendingDestroy_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        CallSafely(c, &Component::LateUpdate, "LateUpdate");
    }
    RunHooks(FramePhase::LateUpdate);
    scheduler_->ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    // Loading scenes may queue more objects, hence the second pass. Only after it is the graveyard
    // emptied and are the slots renumbered, when none of the loops above still holds an index.
    ProcessDestroyQueue();
    SceneManager::ProcessLoads();
    ProcessDestroyQueue();
    graveyard_.clear();
    CompactIfNeeded();
    inFrame_ = false;
}

void World::CompactIfNeeded() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // Erasing keeps the order of what is left, so the callback order doesn't change. slot_ is then
    // rewritten, as DestroyNow finds entries by it.
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& g) { return !g; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = static_cast<int>(i);
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = static_cast<int>(i);
}

void World::SendApplicationPause(bool paused) {
    // Walks a copy, as a callback may register components and so move the list. Disabled and
    // inactive components are told too, once they have had Awake.
    for (auto* c : std::vector<Component*>(components_))
        if (c && c->awoken_ && !c->isDestroyed()) {
            try {
                c->OnApplicationPause(paused);
            } catch (...) {
                Debug::LogCurrentException("OnApplicationPause of " + c->ToString());
            }
        }
}

void World::SendApplicationFocus(bool focused) {
    for (auto* c : std::vector<Component*>(components_))
        if (c && c->awoken_ && !c->isDestroyed()) {
            try {
                c->OnApplicationFocus(focused);
            } catch (...) {
                Debug::LogCurrentException("OnApplicationFocus of " + c->ToString());
            }
        }
}

void World::SendApplicationQuit() {
    for (auto* c : std::vector<Component*>(components_))
        if (c && c->awoken_ && !c->isDestroyed()) {
            try {
                c->OnApplicationQuit();
            } catch (...) {
                Debug::LogCurrentException("OnApplicationQuit of " + c->ToString());
            }
        }
}

void World::Reset() {
    // Dropped first, because the queue holds plain pointers to objects that are about to be freed.
    destroyQueue_.clear();
    auto roots = AllObjects();
    // Only roots are destroyed here, and their children go with them. This uses DestroyNow, so
    // OnDisable and OnDestroy still run before the lists are cleared.
    for (auto* go : roots)
        if (!go->isDestroyed() && !go->transform()->parent()) DestroyNow(go);
    scheduler_->StopAll();
    graveyard_.clear();
    objects_.clear();
    components_.clear();
    needsCompaction_ = false;
    suppressLifecycle = 0;
    Time::Reset();
    Input::Reset();
    SceneManager::Reset();
    QualitySettings::Reset();
    // Read after SceneManager::Reset, so that new objects get the handle of the scene that is
    // active from now on.
    targetSceneHandle = SceneManager::GetActiveScene().handle;
}

}  // namespace engine
