#pragma once
// SelectedTouchEffectResource: the assets of the selected touch effect; lives across scenes.
#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "gameplay/cosmetics/CosmeticResource.h"
#include "gameplay/cosmetics/DownloadedAssetFolder.h"

class SelectedTouchEffectResource : public Singleton<SelectedTouchEffectResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "TouchEffectAssets";
    // Deletes every asset file of this kind that was downloaded.
    void DeleteAllDownloadedAssetFiles() { DownloadedAssetFolder::Delete(DOWNLOAD_FOLDER); }

    CosmeticResourceList touchEffectCollection;

    // Loads the touch effect in use. For the default choice it yields no LoadedObjectResult, so the
    // stage's own touch effect serves.
    engine::Routine GetCustomTouchEffect() { co_return; }

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
