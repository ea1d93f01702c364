#pragma once
// AssetBundleCenter: opens asset bundles from local files and remembers them by path, so a
// bundle is opened once however often it is asked for, and unloads the bundles that belong to
// a scene when that scene goes away. Lives across scenes (Singleton).
//
// An entry remembers the active scene's name when it was made. It becomes eligible for
// unloading once a scene of exactly that name has finished loading after it was made; the
// next unload of a scene of that name (compared ignoring case) then unloads its bundle,
// unless the entry was opened with keepLoaded. Entries whose bundle is gone (unloaded here or
// elsewhere) are dropped at the next scene unload; asking for their path again reopens the
// file into the same entry meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "frame/core/Singleton.h"

namespace engine {
class AssetBundle;
}

struct LoadedBundleInfo {
    std::string Path;  // the absolute local file path, the key of the entry
    std::shared_ptr<engine::AssetBundle> Bundle;
    bool KeepLoaded = false;
    std::string SceneName;     // the active scene when the entry was made
    bool SceneLoaded = false;  // a scene of that name finished loading since

    // An unloaded bundle counts as absent.
    bool HasBundle() const;
};

class AssetBundleCenter : public Singleton<AssetBundleCenter> {
public:
    ~AssetBundleCenter() override;

    // The bundle opened from the file at the path (exact comparison), opened now when it is
    // not open; null (logged by the bundle) when the file does not open.
    std::shared_ptr<engine::AssetBundle> LoadLocalAssetBundle(const std::string& path, bool keepLoaded);
    const std::vector<LoadedBundleInfo>& LoadedBundles() const { return loaded_; }

    // Registers the scene handlers, each once.
    void OnEnable() override;
    void OnDestroy() override;

    void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(const engine::Scene& scene);

private:
    void RemoveHandlers();

    std::vector<LoadedBundleInfo> loaded_;
    int loadedHandler_ = 0;
    int unloadedHandler_ = 0;
};
