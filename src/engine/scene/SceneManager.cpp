/*
 * Queues scene loads and carries them out when ProcessLoads runs. Both load calls only append to
 * one pending queue; ProcessLoads takes entries from its front and passes each name to Activate.
 * That step destroys the old scene's roots, tells the unload listeners, runs the builder,
 * activates the new roots and then tells the load listeners. All state sits in one static object,
 * and a name is checked when the load is requested, so its builder must be registered before that.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for a direct load
};

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    // Handle 1 is the unnamed scene that is active before the first load, so numbering goes on
    // from 2. 0 stays free for an invalid Scene and -1 for the surviving objects.
    Scene active{1, ""};
    int nextHandle = 2;
    std::deque<PendingLoad> pending;
    std::map<int, std::function<void(const Scene&, LoadSceneMode)>> listeners;
    std::map<int, std::function<void(const Scene&)>> unloadListeners;
    // Shared by both listener maps, so an id from one never matches an entry in the other.
    int nextListener = 1;
};

SceneState& S() {
    static SceneState s;
    return s;
}

void Activate(const std::string& name) {
    auto& s = S();
    auto& world = World::Get();
    // Unload the active scene: everything not marked to survive.
    for (auto* go : world.AllObjects())
        if (!go->isDestroyed() && go->sceneHandle() == s.active.handle && !go->transform()->parent())
            world.DestroyNow(go);
    const Scene old = s.active;
    // Iterates over a copy, so a listener may add or remove listeners while it runs; the change
    // counts from the next unload.
    auto unloadListeners = s.unloadListeners;
    for (auto& [id, fn] : unloadListeners) {
        try {
            fn(old);
        } catch (...) {
            Debug::LogCurrentException("sceneUnloaded listener");
        }
    }
    // The new scene becomes active before its builder runs, so GetActiveScene already returns it
    // there.
    Scene scene{s.nextHandle++, name};
    s.active = scene;
    world.targetSceneHandle = scene.handle;
    Time::state().levelLoadTime = Time::state().time;
    // Raised while the builder runs, so that the whole scene exists before its roots are activated
    // below. The catch makes sure the matching decrement is reached; a scene whose builder threw
    // stays active with what was built so far.
    world.suppressLifecycle++;
    try {
        s.builders[name](scene);
    } catch (...) {
        Debug::LogCurrentException("Building scene " + name);
    }
    world.suppressLifecycle--;
    // Objects the build marked to survive scene loads have left the new scene but still wait
    // for their activation (nothing else leaves an active root outside the hierarchy).
    for (auto* go : world.AllObjects())
        if (!go->transform()->parent() && !go->isDestroyed() &&
            (go->sceneHandle() == scene.handle ||
             (go->sceneHandle() == SceneManager::kDontDestroyOnLoadHandle && go->activeSelf() && !go->activeInHierarchy())))
            world.ActivateTree(go);
    // Copied only after building and activation, so listeners added during those steps hear of
    // this load too.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) {
        try {
            fn(scene, LoadSceneMode::Single);
        } catch (...) {
            Debug::LogCurrentException("sceneLoaded listener");
        }
    }
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

void SceneManager::UnregisterScene(const std::string& name) { S().builders.erase(name); }

void SceneManager::UnregisterAll() { S().builders.clear(); }

bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the "
                        "AssetBundle has not been loaded.");
        return;
    }
    // The null operation lets this entry activate as soon as it reaches the front, but an async
    // load held ahead of it makes it wait.
    S().pending.push_back({name, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the "
                        "AssetBundle has not been loaded.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({name, op});
    return op;
}

Scene SceneManager::GetActiveScene() { return S().active; }

int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&, LoadSceneMode)> fn) {
    int id = S().nextListener++;
    S().listeners[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { S().listeners.erase(id); }

int SceneManager::AddSceneUnloadedListener(std::function<void(const Scene&)> fn) {
    int id = S().nextListener++;
    S().unloadListeners[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveSceneUnloadedListener(int id) { S().unloadListeners.erase(id); }

void SceneManager::ProcessLoads() {
    auto& s = S();
    // Background loads make progress one step per frame; only the first in line activates.
    bool first = true;
    // Tests the queue anew after each activation, so a direct load requested by a builder or
    // listener can run within this same call.
    while (!s.pending.empty()) {
        PendingLoad& front = s.pending.front();
        if (!front.op) {
            // Copied because pop_front destroys the entry that `front` refers to.
            std::string name = front.name;
            s.pending.pop_front();
            Activate(name);
            first = false;
            continue;
        }
        if (front.op->progress() < 0.9f) {
            // From 0, the first call gives 0.45 and stops; the second reaches 0.9 and, if allowed,
            // activates at once.
            front.op->SetProgress(std::min(0.9f, front.op->progress() + 0.45f));
            if (first && front.op->progress() < 0.9f) break;
        }
        if (front.op->progress() >= 0.9f && front.op->allowSceneActivation()) {
            PendingLoad load = front;
            s.pending.pop_front();
            Activate(load.name);
            // Finished last, so the operation is not marked done until the scene is built and its
            // listeners have run.
            load.op->Finish();
            first = false;
            continue;
        }
        break;
    }
    // Loads waiting behind the first still load their data up to 0.9.
    for (size_t i = 1; i < s.pending.size(); ++i)
        if (auto& op = s.pending[i].op; op && op->progress() < 0.9f) op->SetProgress(std::min(0.9f, op->progress() + 0.45f));
}

void SceneManager::Reset() {
    auto& s = S();
    // Takes a fresh handle instead of going back to 1, so scenes handed out earlier never compare
    // equal to it.
    s.active = Scene{s.nextHandle++, ""};
    s.pending.clear();
    s.listeners.clear();
    s.unloadListeners.clear();
}

}  // namespace engine
