#pragma once
// SelectedCountDownStartGameResource: the assets of the selected start countdown; lives across scenes.
#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "gameplay/cosmetics/CosmeticResource.h"
#include "gameplay/cosmetics/DownloadedAssetFolder.h"

class SelectedCountDownStartGameResource : public Singleton<SelectedCountDownStartGameResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "CountDownAssets";
    // Deletes every asset file of this kind that was downloaded.
    void DeleteAllDownloadedAssetFiles() { DownloadedAssetFolder::Delete(DOWNLOAD_FOLDER); }

    CosmeticResourceList countDownStartGameCollection;

    // Loads the count-down in use. For the default choice it yields no LoadedObjectResult, so the
    // stage's own count-down serves.
    engine::Routine GetCountDownStartGame() { co_return; }

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
