#pragma once
// SelectedCountDownStartGameResource: the count-down skins and the one in use; lives across scenes.
//
// At creation it holds the packaged collection "countdownstartgame/CountDownStartGameResourceCollection" (an empty one, logged, when
// the build has none). At start it downloads a newer collection at once when there is no remote
// configuration, else every time remote configuration loads: from COUNT_DOWN_CLOUD_URL ("CDSGCU")
// when set, else from the collection's own cloud URL, under the asset name "countdownstartgameresourcecollection"; a
// collection that loads replaces the one in use, a failed download keeps it.
//
// GetCountDownStartGame loads the count-down in use for gameplay: nothing for the
// default id (case-sensitive test), else the first item whose id equals the in-use id ignoring
// case, else the item record packaged at "countdownstartgame/items/" + id, else nothing;
// the item's load is passed on with each LoadedObjectResult twice in a row.
#include <memory>

#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "gameplay/cosmetics/CustomObjectCollection.h"

class SelectedCountDownStartGameResource : public Singleton<SelectedCountDownStartGameResource> {
public:
    static constexpr const char* PACKAGED_COLLECTION = "countdownstartgame/CountDownStartGameResourceCollection";
    static constexpr const char* ITEMS_FOLDER = "countdownstartgame/items/";
    // The asset name of the collection inside a downloaded bundle.
    static constexpr const char* COLLECTION_ASSET_NAME = "countdownstartgameresourcecollection";

    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Where this kind's downloaded asset files go, under the persistent data folder.
    static constexpr const char* DOWNLOAD_FOLDER = "CountDownAssets";
    // Deletes each item's downloaded copy (the file downloader's copy of its cloud URL); the
    // collection's own bundle stays.
    void DeleteAllDownloadedAssetFiles();

    // The collection in use; never unset once the singleton exists.
    std::shared_ptr<::CountDownStartGameCollection> countDownStartGameCollection;
    const std::shared_ptr<::CountDownStartGameCollection>& CountDownStartGameCollection() const { return countDownStartGameCollection; }

    // Loads the count-down in use (see above). For the default choice it yields no
    // LoadedObjectResult, so the stage's own count-down serves.
    engine::Routine GetCountDownStartGame();

    // The packaged collection is in place from creation, also for an instance found in a scene.
    void Awake() override {
        Singleton::Awake();
        OnSingletonCreated();
    }
    void Start() override;

protected:
    void OnSingletonCreated() override;

private:
    void DownloadCollection();
    void OnCollectionDownloaded(std::shared_ptr<::CountDownStartGameCollection> collection);

    int remoteConfigHandler_ = 0;
};
