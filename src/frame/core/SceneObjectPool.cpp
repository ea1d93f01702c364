/*
 * Keeps reusable objects in two lists, free and in use, inside one shared state. AddNew puts
 * inactive copies on the free list; Get moves the front one to the in-use list and activates it,
 * and Return moves it back. When no live free object is left, Get grows the pool through AddNew.
 * The coroutines hold the state weakly and lock it only for a single step, so a waiting routine
 * does not keep a dropped pool alive.
 */
#include "frame/core/SceneObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/scene/Prefab.h"
#include "engine/core/Transform.h"
#include "frame/core/GameLog.h"
#include "frame/core/PoolItemComponent.h"
#include "frame/core/RoutineFunction.h"

using engine::GameObject;
using engine::Transform;

SceneObjectPool::SceneObjectPool() : state_(std::make_shared<State>()) {}

SceneObjectPool::SceneObjectPool(CreatedAction onCreated) : SceneObjectPool() {
    state_->onCreated = std::move(onCreated);
}

GameObject* SceneObjectPool::Get() {
    State& s = *state_;
    while (!s.freeObjects.empty()) {
        ObjectRef first = s.freeObjects.front();
        s.freeObjects.erase(s.freeObjects.begin());
        GameObject* object = first.get();
        if (!object) continue;  // destroyed from outside: drop it
        s.activeObjects.push_back(first);
        object->SetActive(true);
        return object;
    }

    // Only the front in-use entry is consulted. If it has been destroyed, get() yields null and
    // the parent comes from the template.
    GameObject* firstActive = s.activeObjects.empty() ? nullptr : s.activeObjects.front().get();
    GameObject* source = s.templateObject ? s.templateObject.get() : firstActive;
    Transform* parent = nullptr;
    if (firstActive)
        parent = firstActive->transform()->parent();
    else if (s.templateObject)
        parent = s.templateObject->transform()->parent();
    if (!source || !parent) return nullptr;

    GameLog::Log("getInCache overloaded : " + source->name() + " : " + std::to_string(s.activeObjects.size()));
    // AddNew leaves the copy on the free list, so the repeated Get hands it out through the normal
    // path above.
    AddNew(source, parent);
    return Get();
}

void SceneObjectPool::Return(GameObject* object) {
    if (!object) return;
    State& s = *state_;
    // raw() still gives the stored pointer after the object is destroyed, so the match does not
    // depend on the object being alive.
    auto same = [object](const ObjectRef& r) { return r.raw() == object; };
    if (auto it = std::find_if(s.activeObjects.begin(), s.activeObjects.end(), same); it != s.activeObjects.end())
        s.activeObjects.erase(it);
    // A second entry for the same object would let two Get calls hand it to two users at once.
    if (std::none_of(s.freeObjects.begin(), s.freeObjects.end(), same)) s.freeObjects.emplace_back(object);
}

void SceneObjectPool::Release(GameObject* object, bool active) {
    if (!object) return;
    object->SetActive(active);
    Return(object);
}

engine::Routine SceneObjectPool::ReturnLater(std::weak_ptr<State> pool, ObjectRef object, float delay) {
    co_yield engine::WaitForSeconds{delay};
    // An object destroyed during the delay arrives here as null, which Return ignores.
    if (auto state = pool.lock()) SceneObjectPool(std::move(state)).Return(object.get());
}

void SceneObjectPool::ReturnAfter(GameObject* object, float delay) {
    if (delay <= 0) return;
    RoutineFunction::Instance()->StartCoroutine(ReturnLater(state_, ObjectRef(object), delay));
}

engine::Routine SceneObjectPool::PreCacheSteps(std::weak_ptr<State> pool, ObjectRef templateObject,
                                               engine::Ref<Transform> parent, int count) {
    {
        auto state = pool.lock();
        // The size is checked once, before the loop: with 3 free and a count of 5, five more are
        // made, giving 8 if none is taken meanwhile.
        if (!state || static_cast<int>(state->freeObjects.size()) >= count) co_return;
        GameLog::Log("PreCachedCor name : " + (templateObject ? templateObject->name() : std::string()) +
                     " count = " + std::to_string(count));
    }
    // The parent may be none (objects at the top level), but a parent that was given and has
    // since been destroyed ends the routine, as does a destroyed template or a dropped pool.
    const bool hasParent = parent.raw() != nullptr;
    for (int i = 0; i < count; ++i) {
        auto state = pool.lock();
        if (!state || !templateObject || (hasParent && !parent)) co_return;
        // Moving the locked state into a temporary releases it at the end of this statement,
        // before the yield.
        SceneObjectPool(std::move(state)).AddNew(templateObject.get(), parent.get());
        co_yield nullptr;
    }
}

engine::Routine SceneObjectPool::PreCache(GameObject* templateObject, Transform* parent, int count) {
    return PreCacheSteps(state_, ObjectRef(templateObject), engine::Ref<Transform>(parent), count);
}

void SceneObjectPool::AddNew(GameObject* templateObject, Transform* parent) {
    if (!templateObject) return;
    GameObject* object = engine::Instantiate(templateObject, parent);
    if (!object) return;
    object->SetActive(false);
    state_->freeObjects.emplace_back(object);
    // The pool link is set before onCreated runs, so the callback already sees an item that knows
    // its pool.
    if (auto* item = object->GetComponent<PoolItemComponent>()) item->setPool(*this);
    if (state_->onCreated) state_->onCreated(object);
    state_->templateObject = templateObject;
}

void SceneObjectPool::AddActiveObject(GameObject* object) { state_->activeObjects.emplace_back(object); }

void SceneObjectPool::ReturnAll() {
    State& s = *state_;
    // The loop walks a local list, so it stays valid if deactivating an object calls back into the
    // pool. A moved-from vector has no guaranteed content, hence the explicit clear.
    std::vector<ObjectRef> inUse = std::move(s.activeObjects);
    s.activeObjects.clear();
    for (ObjectRef& r : inUse) {
        if (GameObject* object = r.get()) object->SetActive(false);
        s.freeObjects.push_back(std::move(r));
    }
}

void SceneObjectPool::Clear() {
    State& s = *state_;
    std::vector<ObjectRef> inUse = std::move(s.activeObjects);
    std::vector<ObjectRef> free = std::move(s.freeObjects);
    s.activeObjects.clear();
    s.freeObjects.clear();
    for (auto* list : {&inUse, &free})
        for (ObjectRef& r : *list)
            if (GameObject* object = r.get()) engine::Object::DestroyImmediate(object);
}
