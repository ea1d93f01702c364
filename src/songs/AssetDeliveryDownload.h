#pragma once
// AssetDeliveryDownload: decides where a song's stage map comes from and makes it available;
// lives across scenes. Songs in the build keep their maps under "maps/" of the packaged
// resources, named by the song id and the difficulty text ("-easy", "", "-hard" for hard and
// hell), with the bare id as the fallback for other difficulties than normal.
#include <memory>
#include <string>

#include "engine/scene/Prefab.h"
#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"

class Song;

class AssetDeliveryDownload : public Singleton<AssetDeliveryDownload> {
public:
    // Set when a map load or download step has finished.
    bool isDone = false;
    // While on, a song that needs no download counts as downloaded when "IsDownloaded" +
    // its week id holds more than 0.
    bool useDownloadedFlag = false;

    // A routine the caller runs to its end, then asks IsLoaded; it reports nothing itself.
    engine::Routine CheckAndDownloadMap(std::shared_ptr<const Song> song, bool autoUnloadAsset,
                                        bool unloadAllLoadedObjects);
    // A song that needs a download: its local asset file of the current difficulty exists.
    bool IsDownloaded(const Song& song) const;
    // In the build: true. Needs a download: its local asset file exists. Otherwise: the
    // current bundle holds this song's map.
    bool IsLoaded(const Song& song) const;
    // The song's map template for the current difficulty, or null.
    std::shared_ptr<engine::Prefab> GetMap(const Song& song) const;
    // An object of the downloaded assets by id: none, as nothing is downloaded here.
    std::shared_ptr<engine::Prefab> GetMapAssetFromBunlde(const std::string& id) const;
    // Forgets the current song's bundle; a game scene calls it as it starts, so nothing of the
    // previous scene's assets stays counted as loaded.
    void UnloadAllCurrentAssets();

private:
    static engine::Routine CheckAndDownloadSteps(engine::Ref<AssetDeliveryDownload> self, std::shared_ptr<const Song> song);
    // The fallback map source for songs neither in the build nor downloadable: none exists,
    // so it fails at once.
    void LoadPack(const Song& song);

    std::string currentSongId_;
    bool hasCurrentBundle_ = false;
};
