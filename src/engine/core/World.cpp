/*
 * Owns the game objects and drives their life from creation to destruction. Enabling a component
 * puts it on sorted step lists, one for each per-frame hook it overrides, and Step walks those
 * lists in registration order, with routines and engine hooks run between the walks. Hooks may
 * create, disable or destroy anything while a walk is under way, so removals leave holes,
 * destroyed objects stay in the graveyard, and the lists are tidied only at the end of the frame.
 * Exceptions from lifecycle hooks are logged and do not stop the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstring>

#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The per-frame hooks a component's dynamic type overrides (World::Step bits), read from its
// virtual table: under the Itanium C++ ABI (g++ and clang on x86) a pointer to a virtual member
// function holds 1 + the slot's byte offset, and the vtable pointer is the object's first word.
// A slot still holding Component's own empty hook means the type leaves that hook alone (an
// empty override folded into it by the linker counts the same, rightly). Elsewhere every hook
// counts as overridden, which costs calls but changes nothing.
std::uint8_t OverriddenSteps(const Component* c, std::uint8_t startBit, std::uint8_t fixedBit, std::uint8_t updateBit,
                             std::uint8_t lateBit) {
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__))
    using Hook = void (Component::*)();
    struct HookRep {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    };
    static_assert(sizeof(Hook) == sizeof(HookRep));
    const auto slot = [](const Component* object, Hook hook) -> const void* {
        HookRep rep;
        std::memcpy(&rep, &hook, sizeof rep);
        // A null result makes the check below set the bit, so doubt leads to an extra call and
        // never to a missed hook.
        if ((rep.ptr & 1) == 0) return nullptr;  // not a virtual function: cannot tell
        const char* vtable;
        std::memcpy(&vtable, static_cast<const void*>(object), sizeof vtable);
        const void* entry;
        std::memcpy(&entry, vtable + (rep.ptr - 1), sizeof entry);
        return entry;
    };
    // An object of the base class itself, whose table supplies the empty hooks to compare with.
    static const Component plain;
    std::uint8_t steps = 0;
    const auto check = [&](Hook hook, std::uint8_t bit) {
        const void* own = slot(c, hook);
        if (!own || own != slot(&plain, hook)) steps |= bit;
    };
    check(&Component::Start, startBit);
    check(&Component::FixedUpdate, fixedBit);
    check(&Component::Update, updateBit);
    check(&Component::LateUpdate, lateBit);
    return steps;
#else
    (void)c;
    return startBit | fixedBit | updateBit | lateBit;
#endif
}

// Logs what a lifecycle call threw, as CallSafely does; called from inside the catch block.
[[gnu::noinline, gnu::cold]] void LogCallFailure(Component* c, const char* what) {
    Debug::LogCurrentException(std::string(what) + " of " + c->ToString());
}

// One lifecycle hook of the per-frame walks, inside the same guard as CallSafely: with the hook
// known at compile time the call goes straight through the virtual table, inline in the walk,
// instead of through a pointer to member and a call of its own per component.
template <void (Component::*Hook)()>
[[gnu::always_inline]] inline void CallGuarded(Component* c, const char* what) {
    try {
        (c->*Hook)();
    } catch (...) {
        LogCallFailure(c, what);
    }
}

}  // namespace

// Keeps the entries sorted by registration order, so a component enabled late still runs in its
// old place. The new version tells a running Walk that its index may have shifted.
void World::StepList::Insert(Component* c) {
    auto at = std::upper_bound(entries.begin(), entries.end(), c->order_,
                               [](std::uint64_t order, const Entry& e) { return order < e.order; });
    entries.insert(at, Entry{c->order_, c});
    ++version;
}

// Blanks the entry instead of erasing it, so nothing moves and a running Walk can keep its index;
// the version therefore stays the same. The hole keeps its order number, which keeps the binary
// search valid.
void World::StepList::Remove(Component* c) {
    auto at = std::lower_bound(entries.begin(), entries.end(), c->order_,
                               [](const Entry& e, std::uint64_t order) { return e.order < order; });
    for (; at != entries.end() && at->order == c->order_; ++at)
        if (at->component == c) {
            at->component = nullptr;
            ++holes;
            return;
        }
}

// Moves entries, so it belongs after the walks of a frame.
void World::StepList::Compact() {
    if (holes == 0) return;
    std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
    holes = 0;
    ++version;
}

void World::StepList::Clear() {
    entries.clear();
    holes = 0;
    ++version;
}

// Calls each listed component whose order is below the limit, while the calls themselves may
// change the list. The list is sorted, so the first entry at or above the limit ends the walk:
// with a limit of 8, components 1 to 7 can run.
template <class Call>
void World::Walk(StepList& list, std::uint64_t limit, Call&& call) {
    std::size_t i = 0;
    while (i < list.entries.size()) {
        // A copy, because an insert during the call may reallocate the entries.
        const StepList::Entry e = list.entries[i];
        if (e.order >= limit) break;
        if (!e.component) {
            ++i;
            continue;
        }
        const std::uint64_t version = list.version;
        call(e.component);
        if (list.version == version) {
            ++i;
        } else {
            // Something was inserted: continue after this component's place.
            i = static_cast<std::size_t>(
                std::upper_bound(list.entries.begin(), list.entries.end(), e.order,
                                 [](std::uint64_t order, const StepList::Entry& x) { return order < x.order; }) -
                list.entries.begin());
        }
    }
}

// Puts a component on the lists for the hooks it overrides; the bits in listed_ prevent a second
// entry. A component not yet started goes on the start list even without a Start of its own, since
// the walk there sets started_ and the other hooks depend on that flag.
void World::List(Component* c) {
    if (c->order_ == 0) return;  // not registered: an object's Transform
    const auto put = [c](StepList& list, std::uint8_t bit) {
        if (c->listed_ & bit) return;
        c->listed_ |= bit;
        list.Insert(c);
    };
    if (!c->started_) put(startList_, StartStep);
    if (c->steps_ & FixedUpdateStep) put(fixedUpdateList_, FixedUpdateStep);
    if (c->steps_ & UpdateStep) put(updateList_, UpdateStep);
    if (c->steps_ & LateUpdateStep) put(lateUpdateList_, LateUpdateStep);
}

// Goes by listed_ rather than steps_, so it removes just the entries that exist and may be called
// repeatedly.
void World::Unlist(Component* c) {
    const auto take = [c](StepList& list, std::uint8_t bit) {
        if (!(c->listed_ & bit)) return;
        c->listed_ &= static_cast<std::uint8_t>(~bit);
        list.Remove(c);
    };
    take(startList_, StartStep);
    take(fixedUpdateList_, FixedUpdateStep);
    take(updateList_, UpdateStep);
    take(lateUpdateList_, LateUpdateStep);
}

World::StepListSizes World::stepListSizes() const {
    return {startList_.size(), fixedUpdateList_.size(), updateList_.size(), lateUpdateList_.size()};
}

World::World() : scheduler_(std::make_unique<RoutineScheduler>()) {}
World::~World() = default;

GameObject* World::CreateObject(const std::string& name) {
    auto go = std::make_shared<GameObject>();
    go->setName(name);
    auto tr = std::make_shared<Transform>();
    // The Transform is attached directly and not through RegisterComponent, so it takes no place
    // in the step lists.
    tr->gameObject_ = go.get();
    go->transform_ = tr.get();
    go->components_.push_back(std::move(tr));
    go->sceneHandle_ = targetSceneHandle;
    // The slot is the object's index in objects_, which lets DestroyNow clear the entry without a
    // search. CompactIfNeeded renumbers it.
    go->slot_ = static_cast<int>(objects_.size());
    // While the lifecycle is suppressed the object starts inactive, and AwakeAndEnable leaves its
    // components alone until it is activated.
    go->activeInHierarchy_ = suppressLifecycle == 0;
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    ++structureChanges_;
    return raw;
}

void World::RegisterComponent(Component* c) {
    ++structureChanges_;
    c->slot_ = static_cast<int>(components_.size());
    // Order numbers only go up, which fixes the calling order and lets Step tell components
    // registered during a frame from earlier ones.
    c->order_ = nextOrder_++;
    c->steps_ = OverriddenSteps(c, StartStep, FixedUpdateStep, UpdateStep, LateUpdateStep);
    c->listed_ = 0;
    components_.push_back(c);
}

// An exception ends this one call and is logged with the hook's name; the caller carries on with
// the next component.
void World::CallSafely(Component* c, void (Component::*fn)(), const char* what) {
    try {
        (c->*fn)();
    } catch (...) {
        Debug::LogCurrentException(std::string(what) + " of " + c->ToString());
    }
}

// Brings a component up as far as its state allows: Awake once in its life, then OnEnable each
// time it becomes enabled on an active object.
void World::AwakeAndEnable(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || c->isPendingDestroy() || !go->activeInHierarchy_) return;
    if (!c->awoken_) {
        // Set before the call, so that an Awake which leads back here does not run twice.
        c->awoken_ = true;
        CallSafely(c, &Component::Awake, "Awake");
    }
    // Everything is tested again because Awake may have disabled or destroyed the component or
    // deactivated its object.
    if (c->enabled_ && !c->enableCalled_ && !c->isPendingDestroy() && go->activeInHierarchy_) {
        c->enableCalled_ = true;
        // Listed before OnEnable runs, so a component that disables itself in there is taken off
        // the lists again by Disable.
        List(c);
        CallSafely(c, &Component::OnEnable, "OnEnable");
    }
}

void World::Disable(Component* c) {
    // OnDisable pairs with OnEnable: a component that was never enabled, or is already disabled,
    // gets no call.
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Unlist(c);
    CallSafely(c, &Component::OnDisable, "OnDisable");
}

void World::ActivateTree(GameObject* go) {
    if (!go->activeSelf_ || go->isDestroyed()) return;
    Transform* parent = go->transform_->parent();
    if (parent && !parent->gameObject()->activeInHierarchy_) return;
    go->activeInHierarchy_ = true;
    ++activityChanges_;
    // The loop runs over a copy because hooks may add or remove components, and its shared
    // pointers keep each one alive for its turn. A hook may also deactivate the object, so
    // activity is tested before each call.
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
    // An inactive object has no active descendants, so the whole branch can be skipped.
    if (!go->activeInHierarchy_) return;
    go->activeInHierarchy_ = false;
    ++activityChanges_;
    auto comps = go->components_;
    for (auto& c : comps) {
        Disable(c.get());
        // Stopped even on a disabled component, whose routines can still be running.
        c->StopAllCoroutines();
    }
    auto kids = go->transform_->children();
    for (auto* k : kids) DeactivateTree(k->gameObject());
}

// Marks the whole subtree at once, so the step walks skip it for the rest of the frame, but queues
// only the object asked for; DestroyNow reaches the descendants from it. A repeated request stops
// at the mark.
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
    if (obj->isDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Unlinked first, so the surviving parent no longer lists the tree while its hooks run.
        go->transform_->DetachFromParent();
        // Disable the whole tree first, then destroy it, so OnDestroy sees no live sibling behaviour.
        std::vector<GameObject*> tree;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            tree.push_back(g);
            auto& kids = g->transform_->children();
            // Pushed in reverse so that siblings pop in their own order: for children A and B, B
            // goes on first and A comes off first, followed by A's descendants.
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
            // OnDestroy is only for components whose Awake ran; the others were never brought to
            // life.
            for (auto& c : comps)
                if (c->awoken_ && !c->destroyed_) CallSafely(c.get(), &Component::OnDestroy, "OnDestroy");
        }
        for (auto* g : tree) {
            for (auto& c : g->components_) {
                c->destroyed_ = true;
                ++structureChanges_;  // seen at once by what keeps a lookup of an object's components
                Unlist(c.get());
                // Blanked, not erased, so the other components keep valid slot numbers until the
                // compaction.
                if (c->slot_ >= 0 && c->slot_ < static_cast<int>(components_.size()) && components_[c->slot_] == c.get())
                    components_[c->slot_] = nullptr;
                c->StopAllCoroutines();
            }
            g->activeInHierarchy_ = false;
            g->destroyed_ = true;
            if (g->slot_ >= 0 && g->slot_ < static_cast<int>(objects_.size()) && objects_[g->slot_].get() == g) {
                // The graveyard holds the last owning reference until the end of the frame, so raw
                // pointers still in use by a running walk or hook stay readable.
                graveyard_.push_back(std::move(objects_[g->slot_]));
                objects_[g->slot_] = nullptr;
            }
        }
        ++structureChanges_;
        needsCompaction_ = true;
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("Destroying the Transform component is not permitted. Destroy the GameObject instead.");
        return;
    }
    // The same steps for a single component: disable, stop routines, OnDestroy, mark, unlist.
    // Routines are stopped a second time because OnDestroy may have started new ones.
    c->pendingDestroy_ = true;
    Disable(c);
    c->StopAllCoroutines();
    if (c->awoken_) CallSafely(c, &Component::OnDestroy, "OnDestroy");
    c->destroyed_ = true;
    ++structureChanges_;
    Unlist(c);
    c->StopAllCoroutines();
    if (c->slot_ >= 0 && c->slot_ < static_cast<int>(components_.size()) && components_[c->slot_] == c)
        components_[c->slot_] = nullptr;
    if (GameObject* go = c->gameObject_) {
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Moved rather than dropped, because the component may be destroying itself from one
            // of its own methods.
            graveyard_.push_back(std::move(*it));
            list.erase(it);
        }
    }
    ++structureChanges_;
    needsCompaction_ = true;
}

void World::ProcessDestroyQueue() {
    // OnDestroy may queue further objects. They go into the emptied queue, not the batch being
    // looped over, and the outer loop repeats until nothing is left.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* obj : queue) DestroyNow(obj);
    }
}

// Carries the scene number through the whole subtree, so a child never stays behind in its root's
// old scene.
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

// Each hook has its own allocation, so the reference RunHooks holds stays valid when a hook adds
// another and the list reallocates.
int World::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_[static_cast<std::size_t>(phase)].push_back(std::make_unique<Hook>(Hook{id, phase, std::move(fn)}));
    return id;
}

void World::RemoveHook(int id) {
    // Outside a run the hook is erased at once. During a run it is only numbered, since erasing
    // would shift the entries under the loop and could free the function being executed.
    if (hookRuns_ == 0) {
        for (auto& list : hooks_) std::erase_if(list, [id](const std::unique_ptr<Hook>& h) { return h->id == id; });
        return;
    }
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h->id == id && h->removedAt == 0) h->removedAt = ++hookRemovals_;
}

void World::RunHooks(FramePhase phase) {
    // The hooks listed when the run starts run, those added meanwhile wait for the next run,
    // and one removed meanwhile still runs this time (as a run over a copy of the list would).
    ++hookRuns_;
    // Tells removals made before this run from later ones. If a hook removes B as removal 1, a run
    // nested inside it starts with 1 here and skips B, while the outer run started with 0 and
    // still calls B.
    const std::uint64_t removedBefore = hookRemovals_;
    auto& list = hooks_[static_cast<std::size_t>(phase)];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Hook& h = *list[i];
        if (h.removedAt != 0 && h.removedAt <= removedBefore) continue;
        try {
            h.fn();
        } catch (...) {
            Debug::LogCurrentException("engine hook");
        }
    }
    // Only the outermost run erases the marked hooks, when no loop is left on any list; the
    // numbering can then restart at 0.
    if (--hookRuns_ == 0 && hookRemovals_ != 0) {
        for (auto& each : hooks_)
            std::erase_if(each, [](const std::unique_ptr<Hook>& h) { return h->removedAt != 0; });
        hookRemovals_ = 0;
    }
}

// Splits the frame's scaled time into equal steps and carries the rest over: with steps of 0.02, a
// frame of 0.05 runs two and leaves 0.01. The small tolerance keeps rounding from delaying a step
// that is due.
void World::RunFixedSteps() {
    auto& t = Time::state();
    t.fixedAccumulator += t.deltaTime;
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedStepCount++;
        t.fixedTime += t.fixedDeltaTime;
        // While this is set, Time reports the fixed step and fixed time as deltaTime and time, so
        // it must also cover the routines and hooks below.
        t.inFixedStep = true;
        Walk(fixedUpdateList_, nextOrder_, [this](Component* c) {
            // Listing alone is not enough: an earlier call in the same walk may have changed this
            // state. Start runs after the fixed steps, so a new component gets its first
            // FixedUpdate in a later frame.
            if (c->pendingDestroy_ || !c->enabled_ || !c->started_ || !c->gameObject_->activeInHierarchy_) return;
            CallGuarded<&Component::FixedUpdate>(c, "FixedUpdate");
        });
        scheduler_->ResumeFixedStep();
        RunHooks(FramePhase::FixedStep);
        t.inFixedStep = false;
    }
}

// Advances one frame: clocks, input, fixed steps, Start, Update, routines, LateUpdate,
// end-of-frame work, then destruction and scene loads. Each stage relies on the ones before it.
void World::Step(double realDelta) {
    inFrame_ = true;
    auto& t = Time::state();
    t.frameCount++;
    if (realDelta < 0) realDelta = 0;
    t.unscaledDeltaTime = static_cast<float>(realDelta);
    // The cap applies to scaled time only. With a maximum of 0.1 and a time scale of 1, a real gap
    // of 0.5 gives a deltaTime of 0.1 but an unscaled 0.5, so a long stall does not set off a
    // burst of fixed steps.
    double scaled = std::min(realDelta, static_cast<double>(maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    // Four fifths of the old value and one fifth of the new; the first frame has no old value and
    // takes its own.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : 0.8f * t.smoothDeltaTime + 0.2f * t.deltaTime;
    t.time += scaled;
    t.unscaledTime += realDelta;
    t.realtime += realDelta;
    Input::BeginFrame(t.unscaledTime);

    RunFixedSteps();

    // Components registered from here on wait for the next frame.
    const std::uint64_t limit = nextOrder_;
    // Finishes before the Update walk begins, so all components started in this frame have run
    // Start before the first Update.
    Walk(startList_, limit, [this](Component* c) {
        if (c->started_ || c->pendingDestroy_ || !c->enabled_ || !c->awoken_ || !c->gameObject_->activeInHierarchy_)
            return;
        // Flag and entry are settled before the call, so a component that disables itself in Start
        // is not removed twice or started again.
        c->started_ = true;
        c->listed_ &= static_cast<std::uint8_t>(~StartStep);
        startList_.Remove(c);
        if (c->steps_ & StartStep) CallGuarded<&Component::Start>(c, "Start");
    });
    Walk(updateList_, limit, [this](Component* c) {
        if (!c->started_ || c->pendingDestroy_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) return;
        CallGuarded<&Component::Update>(c, "Update");
    });
    // Routines resume between Update and LateUpdate, so LateUpdate sees what they moved.
    scheduler_->ResumeUpdate();
    RunHooks(FramePhase::Update);
    Walk(lateUpdateList_, limit, [this](Component* c) {
        if (!c->started_ || c->pendingDestroy_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) return;
        CallGuarded<&Component::LateUpdate>(c, "LateUpdate");
    });
    RunHooks(FramePhase::LateUpdate);
    scheduler_->ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    ProcessDestroyQueue();
    SceneManager::ProcessLoads();
    // Run again so that objects queued while scenes load also go in this frame.
    ProcessDestroyQueue();
    // Freed only now, when the walks and hooks that might hold raw pointers are over.
    graveyard_.clear();
    CompactIfNeeded();
    for (StepList* list : {&startList_, &fixedUpdateList_, &updateList_, &lateUpdateList_}) list->Compact();
    inFrame_ = false;
}

// Closes the gaps left by destruction and renumbers: if slot 1 of 0, 1 and 2 is empty, the last
// object moves to slot 1. Slots must match the indices again before anything is appended.
void World::CompactIfNeeded() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& g) { return !g; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = static_cast<int>(i);
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = static_cast<int>(i);
}

void World::SendApplicationPause(bool paused) {
    // Works on a copy because a handler may register components. One destroyed by an earlier
    // handler is still in the copy, so its flag is tested. Disabled and inactive components are
    // told too, as long as they are awake.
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

// Only notifies; the objects stay alive afterwards.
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
    // Dropped first because its raw pointers refer to objects that are about to be destroyed
    // anyway.
    destroyQueue_.clear();
    auto roots = AllObjects();
    for (auto* go : roots)
        if (!go->isDestroyed() && !go->transform()->parent()) DestroyNow(go);
    scheduler_->StopAll();
    graveyard_.clear();
    objects_.clear();
    components_.clear();
    ++structureChanges_;
    // The lists hold raw pointers to components that are now freed, so they must be emptied before
    // the next Step.
    for (StepList* list : {&startList_, &fixedUpdateList_, &updateList_, &lateUpdateList_}) list->Clear();
    needsCompaction_ = false;
    suppressLifecycle = 0;
    Time::Reset();
    Input::Reset();
    SceneManager::Reset();
    QualitySettings::Reset();
    // Read after the scene manager's reset, so new objects go to the scene that is active from now
    // on.
    targetSceneHandle = SceneManager::GetActiveScene().handle;
}

}  // namespace engine
