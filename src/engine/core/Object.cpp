#include "engine/core/Object.h"

#include <atomic>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : instanceId_(g_nextInstanceId++) {}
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
    // Live references copied during the clone, by address.
    std::unordered_map<void*, void (*)(void*, CloneContext*)> pending;
};

// Set while a component is being copied: new Ref copies register.
thread_local CloneContext* t_cloneContext = nullptr;
// Set from the start to the end of a clone: Ref destructors take themselves off.
thread_local CloneContext* t_openContext = nullptr;

CloneContext* CurrentCloneContext() { return t_cloneContext; }
CloneContext* OpenCloneContext() { return t_openContext; }

void RegisterRefForRemap(CloneContext* ctx, void* ref, void (*remap)(void*, CloneContext*)) {
    ctx->pending[ref] = remap;
}

void ForgetRef(CloneContext* ctx, void* ref) { ctx->pending.erase(ref); }

Object* RemapObject(CloneContext* ctx, Object* original) {
    auto it = ctx->map.find(original);
    return it == ctx->map.end() ? nullptr : it->second;
}

// Used by Instantiate (through its clone scope): open, copy components with registration
// on, record original -> copy pairs, then apply the remaps (or drop them when the clone failed).
CloneContext* BeginClone() {
    auto* ctx = new CloneContext();
    t_openContext = ctx;
    return ctx;
}
void PauseClone() { t_cloneContext = nullptr; }
void ResumeClone(CloneContext* ctx) { t_cloneContext = ctx; }
void MapClone(CloneContext* ctx, Object* original, Object* copy) { ctx->map[original] = copy; }
void EndClone(CloneContext* ctx, bool apply) {
    t_cloneContext = nullptr;
    if (apply) {
        // Remapping may copy nothing, but it runs with the context closed all the same.
        auto pending = std::move(ctx->pending);
        t_openContext = nullptr;
        for (auto& [ref, remap] : pending) remap(ref, ctx);
    }
    t_openContext = nullptr;
    delete ctx;
}
}  // namespace detail

}  // namespace engine
