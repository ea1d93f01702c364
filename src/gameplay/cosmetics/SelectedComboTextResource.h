#pragma once
// SelectedComboTextResource: the assets of the selected combo-text skin; lives across scenes.
#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "gameplay/cosmetics/CosmeticResource.h"
#include "gameplay/cosmetics/DownloadedAssetFolder.h"

class SelectedComboTextResource : public Singleton<SelectedComboTextResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "ComboTextAssets";
    // Deletes every asset file of this kind that was downloaded.
    void DeleteAllDownloadedAssetFiles() { DownloadedAssetFolder::Delete(DOWNLOAD_FOLDER); }

    CosmeticResourceList comboTextCollection;

    // Loads the combo text in use. For the default choice it yields no LoadedObjectResult, so the
    // stage's own combo text serves.
    engine::Routine GetCustomComboText() { co_return; }

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
