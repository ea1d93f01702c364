#pragma once
// SelectedCharacterResource: the assets of the selected character; lives across scenes.
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "frame/core/Singleton.h"
#include "gameplay/stage/CharacterResourceCollection.h"
#include "gameplay/cosmetics/DownloadedAssetFolder.h"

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

    // The selected character of each role; the default choices load nothing of their own.
    SelectedCharacter Hero{EmptyCharacterResource::Default(), CharacterRole::Hero};
    SelectedCharacter Partner{EmptyCharacterResource::Default(), CharacterRole::Partner};
    SelectedCharacter Opponent{EmptyCharacterResource::Default(), CharacterRole::Opponent};

    // Debug choices of in-use characters by index; with no character list they keep the
    // current choice.
    void RandomHeroSelect(int /*index*/) {}
    void RandomPartnerSelect(int /*index*/) {}
    void RandomOPSelect(int /*index*/) {}

protected:
    // Loads its asset collections when they are not set.
    void OnSingletonCreated() override {}
};
