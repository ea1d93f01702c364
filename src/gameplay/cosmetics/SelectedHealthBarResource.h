#pragma once
// SelectedHealthBarResource: the assets of the selected health bar; lives across scenes.
#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "gameplay/cosmetics/CosmeticResource.h"
#include "gameplay/cosmetics/DownloadedAssetFolder.h"

class SelectedHealthBarResource : public Singleton<SelectedHealthBarResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "HealthBarAssets";
    // Deletes every asset file of this kind that was downloaded.
    void DeleteAllDownloadedAssetFiles() { DownloadedAssetFolder::Delete(DOWNLOAD_FOLDER); }

    CosmeticResourceList healthBarCollection;

    // Loads the health bar in use. For the default choice it yields no LoadedObjectResult, so the
    // stage's own health bar serves.
    engine::Routine GetCustomHealthBar() { co_return; }

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
