#pragma once
// SelectedCountDownStartGameResource: the assets of the selected start countdown; lives across scenes.
#include "frame/Singleton.h"
#include "menus/CosmeticResource.h"
#include "menus/DownloadedAssetFolder.h"

class SelectedCountDownStartGameResource : public Singleton<SelectedCountDownStartGameResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "CountDownAssets";
    // Deletes every asset file of this kind that was downloaded.
    void DeleteAllDownloadedAssetFiles() { DownloadedAssetFolder::Delete(DOWNLOAD_FOLDER); }

    CosmeticResourceList countDownStartGameCollection;

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
