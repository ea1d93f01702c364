#pragma once
// SelectedCountDownStartGameResource: the count-down skins and the one in use (SelectedSkinResource); lives
// across scenes. Its packaged collection is "countdownstartgame/CountDownStartGameResourceCollection", its items
// "countdownstartgame/items/" + id, its download URL setting COUNT_DOWN_CLOUD_URL ("CDSGCU") and the
// collection's name in a downloaded bundle "countdownstartgameresourcecollection".
//
// GetCountDownStartGame loads the count-down in use for gameplay: nothing for the default id
// (case-sensitive test), else the item whose id equals the in-use id ignoring case, else
// the packaged item record, else nothing.
#include <memory>

#include "gameplay/cosmetics/CustomObjectCollection.h"
#include "gameplay/cosmetics/SelectedSkinResource.h"

class SelectedCountDownStartGameResource : public SelectedSkinResource<SelectedCountDownStartGameResource, ::CountDownStartGameCollection> {
public:
    static constexpr const char* PACKAGED_COLLECTION = "countdownstartgame/CountDownStartGameResourceCollection";
    static constexpr const char* ITEMS_FOLDER = "countdownstartgame/items/";
    // The asset name of the collection inside a downloaded bundle.
    static constexpr const char* COLLECTION_ASSET_NAME = "countdownstartgameresourcecollection";
    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "CountDownAssets";

    // The collection in use; never unset once the singleton exists.
    std::shared_ptr<::CountDownStartGameCollection> countDownStartGameCollection;
    const std::shared_ptr<::CountDownStartGameCollection>& CountDownStartGameCollection() const { return countDownStartGameCollection; }

    // Loads the count-down in use (see above). For the default choice it yields no
    // LoadedObjectResult, so the stage's own serves.
    engine::Routine GetCountDownStartGame() { return LoadInUse(); }

    // This kind's names, settings and profile keys.
    static const SkinKind& Kind();
    static constexpr auto kCollection = &SelectedCountDownStartGameResource::countDownStartGameCollection;
};
