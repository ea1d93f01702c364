#pragma once
// LoadingSceneTransition: the component of a loading scene that, before the next scene
// opens, loads the game's asset bundles from the assets folder into the game asset manager,
// then the loose images, then every sprite of every loaded bundle, with a header text and a
// progress bar, and finally opens `sceneToLoad`. A linear state machine:
//
//   STARTUP -> ASSETBUNDLES -> DISCRETE -> ASSETS -> COMPLETE (opens the next scene)
//                    \-> ERROR (a bundle that is missing or not a bundle; nothing later)
//
// A stage with nothing to load moves on at once. A loose image that cannot be read or
// decoded is logged and counted as done, so the screen advances without its sprite. With
// `usingAssetPacks` the assets would come from the app store's asset packs, which do not
// exist here: the component then only shows the header texts and does not advance.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "frame/core/AssetPackBundleInfo.h"
#include "frame/scenes/LoadingState.h"
#include "frame/ui/ProgressBar.h"
#include "services/GameAssetManager.h"

class LoadingSceneTransition : public engine::Component {
public:
    static constexpr const char* HEADER_ASSETBUNDLES = "Loading AssetBundles";
    static constexpr const char* HEADER_DISCRETE_PACK = "Loading discrete pack";
    static constexpr const char* HEADER_ASSETS = "Loading assets";
    static constexpr const char* HEADER_COMPLETE = "Loading complete";
    static constexpr const char* HEADER_ERROR = "Error loading assets";

    // Set in the scene.
    bool usingAssetPacks = false;
    std::string sceneToLoad;
    engine::Ref<engine::GameObject> loadingUICanvas;
    engine::Ref<engine::Text> headerText;
    engine::Ref<ProgressBar> progressBar;
    engine::Ref<GameAssetManager> gameAssetManager;

    LoadingState currentState = LoadingState::LOADING_STARTUP;
    int totalCount = 0;
    int loadedCount = 0;
    std::deque<AssetPackBundleInfo> pendingAssets;

    // An empty queue, then the bundle stage.
    void Start() override;
    // Opens the next scene at once.
    void LoadNextScene();
    // The only way the state changes; the current state again does nothing.
    void SetLoadingState(LoadingState state);

private:
    void SetHeader(const char* text);
    void SetProgress(float fraction);
    void StartLoadingAssetBundles();
    void StartLoadingAssets();
    engine::Routine LoadAssetBundlesRoutine(std::vector<std::string> names);
    engine::Routine LoadAssetsRoutine();
    // Adds the sprite of image bytes under the asset's name; bytes that do not decode are
    // logged and give none.
    void AddSpriteFromBytes(const std::string& name, const std::string& bytes);
    // One more item of the assets stage is done.
    void CountAsset();
};
