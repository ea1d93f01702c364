#pragma once
// SceneObjectPool: scene objects made from one template and reused instead of being created
// and destroyed again and again (notes, touch effects, hit texts, toasts, sound-font voices).
// Free objects wait inactive; Get takes from the front of the free list and Return puts back
// at the end, so objects are reused in the order they were given back.
//
// A pool is held like a reference: copies of a SceneObjectPool are the same pool. Routines
// the pool starts (PreCache on the owner's component, ReturnAfter on the shared
// RoutineFunction host) hold it weakly and stop quietly once every holder has let it go.
// Objects destroyed from outside stay listed until Get meets them in the free list.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class SceneObjectPool {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using CreatedAction = std::function<void(engine::GameObject*)>;

    SceneObjectPool();
    // `onCreated` is called with each object the pool makes, to set it up once.
    explicit SceneObjectPool(CreatedAction onCreated);

    // The template most recently used to make an object (empty until the first one).
    engine::GameObject* templateObject() const { return state_->templateObject.get(); }
    const std::vector<ObjectRef>& freeObjects() const { return state_->freeObjects; }
    const std::vector<ObjectRef>& activeObjects() const { return state_->activeObjects; }
    const CreatedAction& onCreated() const { return state_->onCreated; }
    void setOnCreated(CreatedAction action) { state_->onCreated = std::move(action); }

    // The first live free object, moved to the in-use list and activated. With no free
    // object the pool grows by one copy of its template (or of its first live object in
    // use), under the parent of its first live object in use (or the template's parent).
    // Null when it cannot grow: no template and no live object in use, or no parent known;
    // a pool whose objects sit at the top level of the scene therefore never grows here.
    engine::GameObject* Get();
    // Takes the object off the in-use list (if listed) and appends it to the free list
    // unless it is there already. Its active state is left as it is.
    void Return(engine::GameObject* object);
    // Sets the object's active state, then Return.
    void Release(engine::GameObject* object, bool active);
    // Returns the object after `delay` seconds of scaled game time, on the shared routine
    // host (so also across scene loads). A delay of 0 or less does nothing at all.
    void ReturnAfter(engine::GameObject* object, float delay);
    // A routine for the owner to start on one of its components: unless the free list
    // already holds `count` objects, makes `count` new ones (not the shortfall), one a frame.
    engine::Routine PreCache(engine::GameObject* templateObject, engine::Transform* parent, int count);
    // Makes one inactive copy of the template under `parent` and appends it to the free
    // list; points its PoolItemComponent (if any) at this pool; then calls onCreated.
    void AddNew(engine::GameObject* templateObject, engine::Transform* parent);
    // Appends to the in-use list without any check (for objects the owner made itself).
    void AddActiveObject(engine::GameObject* object);
    // Deactivates every object in use and moves them all, in order, to the end of the
    // free list.
    void ReturnAll();
    // Destroys every object in use, then every free one, at once; empties both lists.
    void Clear();

    bool operator==(const SceneObjectPool& other) const { return state_ == other.state_; }

private:
    friend class PoolItemComponent;
    struct State {
        ObjectRef templateObject;
        std::vector<ObjectRef> freeObjects;
        std::vector<ObjectRef> activeObjects;
        CreatedAction onCreated;
    };
    explicit SceneObjectPool(std::shared_ptr<State> state) : state_(std::move(state)) {}

    static engine::Routine PreCacheSteps(std::weak_ptr<State> pool, ObjectRef templateObject,
                                         engine::Ref<engine::Transform> parent, int count);
    static engine::Routine ReturnLater(std::weak_ptr<State> pool, ObjectRef object, float delay);

    std::shared_ptr<State> state_;
};
