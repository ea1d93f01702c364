/*
 * Gives engine objects their identity, forwards destruction to the World, and keeps the
 * bookkeeping that redirects references when objects are cloned. A clone runs from BeginClone
 * through MapClone and RegisterRefForRemap calls to EndClone, sharing one context through a
 * thread-local pointer.
 */
#include "engine/Object.h"

#include <atomic>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

// Ids come from an atomic counter starting at 1, so objects built on different threads still get
// different ids.
Object::Object() : instanceId_(g_nextInstanceId++) {}
// A copy takes the name but gets its own id, and a fresh shared-from-this base so that it does not
// share the original's ownership.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(), name_(other.name_), instanceId_(g_nextInstanceId++) {}

std::string Object::ToString() const { return name_ + " (" + DemangledTypeName(typeid(*this)) + ")"; }

void Object::Destroy(Object* obj) {
    if (obj) World::Get().QueueDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj) World::Get().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    // A component stands for its game object, and the move is applied to the root of the
    // hierarchy, so a call on a child acts on its topmost ancestor.
    if (!obj || obj->isDestroyed()) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    Transform* root = go->transform()->root();
    World::Get().MoveToScene(root->gameObject(), -1);
}

namespace detail {
struct CloneContext {
    std::unordered_map<Object*, Object*> map;
    struct Pending {
        // A raw address, so the reference must stay where it is until EndClone has run.
        void* ref;
        void (*remap)(void*, CloneContext*);
    };
    std::vector<Pending> pending;
};

thread_local CloneContext* t_cloneContext = nullptr;

CloneContext* CurrentCloneContext() { return t_cloneContext; }

void RegisterRefForRemap(CloneContext* ctx, void* ref, void (*remap)(void*, CloneContext*)) {
    ctx->pending.push_back({ref, remap});
}

Object* RemapObject(CloneContext* ctx, Object* original) {
    auto it = ctx->map.find(original);
    // Null means that no copy was recorded for this object.
    return it == ctx->map.end() ? nullptr : it->second;
}

// Used by Instantiate: begin collecting, record pairs, then apply.
CloneContext* BeginClone() {
    auto* ctx = new CloneContext();
    t_cloneContext = ctx;
    return ctx;
}
// Only hides the context; it stays alive for ResumeClone or EndClone.
void PauseClone() { t_cloneContext = nullptr; }
void ResumeClone(CloneContext* ctx) { t_cloneContext = ctx; }
void MapClone(CloneContext* ctx, Object* original, Object* copy) { ctx->map[original] = copy; }
void EndClone(CloneContext* ctx) {
    // Cleared before the remaps run, so references copied by a remap find no current context and
    // cannot grow the list being walked.
    t_cloneContext = nullptr;
    for (auto& p : ctx->pending) p.remap(p.ref, ctx);
    delete ctx;
}
}  // namespace detail

}  // namespace engine
