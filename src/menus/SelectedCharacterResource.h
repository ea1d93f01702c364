#pragma once
// SelectedCharacterResource: the assets of the selected character; lives across scenes.
#include "frame/Singleton.h"
#include "menus/CharacterResourceCollection.h"
#include "menus/DownloadedAssetFolder.h"

class SelectedCharacterResource : public Singleton<SelectedCharacterResource> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "CharacterAssets";
    // Deletes every asset file of this kind that was downloaded.
    void DeleteAllDownloadedAssetFiles() { DownloadedAssetFolder::Delete(DOWNLOAD_FOLDER); }

    // The player, partner and opponent characters.
    CharacterResourceCollection heroes;
    CharacterResourceCollection partners;
    CharacterResourceCollection opponents;

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
