#pragma once
// Scenes are built by functions registered under their names. Loading a scene destroys the
// objects of the active scene (objects marked to survive scene loads stay), builds the new
// one, runs Awake/OnEnable over it, then tells the scene-loaded listeners. The scene-unloaded
// listeners hear of the old scene once its objects are gone, before the new one is built (so
// before the scene-loaded listeners).
//
// LoadScene takes effect at the end of the current frame. LoadSceneAsync loads in the
// background: progress rises to 0.9 over the next frames and holds there while
// allowSceneActivation is false; once allowed the scene activates at the end of a frame and
// the operation is done.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

struct Scene {
    int handle = 0;
    std::string name;
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene&) const = default;
};

enum class LoadSceneMode { Single };

class SceneManager {
public:
    using Builder = std::function<void(const Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Forgets a scene's builder (tests that register scenes of the game take them back).
    static void UnregisterScene(const std::string& name);
    // Forgets every scene's builder. The process reset does it: whoever registers scenes
    // (the app's registration, a test) registers them again after it.
    static void UnregisterAll();

    // Unknown names log an error and change nothing.
    static void LoadScene(const std::string& name);
    // Null for an unknown name (with an error line).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene GetActiveScene();
    // Handle of the scene that holds the objects marked to survive scene loads.
    static constexpr int kDontDestroyOnLoadHandle = -1;

    static int AddSceneLoadedListener(std::function<void(const Scene&, LoadSceneMode)> fn);
    static void RemoveSceneLoadedListener(int id);
    static int AddSceneUnloadedListener(std::function<void(const Scene&)> fn);
    static void RemoveSceneUnloadedListener(int id);

    // Called by the world at the end of each frame.
    static void ProcessLoads();
    // Forgets the loaded scenes, pending loads and listeners (the scene registry stays).
    static void Reset();
};

}  // namespace engine
