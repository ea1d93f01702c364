#pragma once
// AssetDeliveryDownload: decides where a song's stage map comes from and makes it available;
// lives across scenes.
//
// - Songs in the build keep their maps under "maps/" of the packaged resources.
// - A song outside the build with a download link for the current difficulty (the normal row
//   standing in for a difficulty without one) has one asset bundle per difficulty, downloaded
//   once into the persistent data folder as "bundles/" + id + the difficulty's file suffix
//   ("-easy", "", "-hard", "-hell") and opened from there through AssetBundleCenter. The
//   opened bundle becomes the current bundle, from which maps (and other templates of the
//   song, such as its start animation) are taken.
// - Map names: the song id followed by the difficulty text ("-easy", "", "-hard" for hard and
//   hell), with the bare id as the fallback for other difficulties than normal.
//
// A bundle file that is no usable map bundle (it does not open, or it holds no map of the
// song for the difficulty: a cut-off download, an error page, a wrong upload) is deleted as
// soon as it is found, so that it never counts as downloaded; a copy on disk that turns out
// to be such a file is fetched again once at that moment. Song ids that are not safe in a file
// name have no bundle file: their download fails without a request.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Prefab.h"
#include "frame/core/Singleton.h"

class Song;

namespace engine {
class AssetBundle;
}

class AssetDeliveryDownload : public Singleton<AssetDeliveryDownload> {
public:
    // The progress line on the loading overlay: "{0} {1}...{2}%" of the translated text,
    // the song's name and the whole percent.
    static constexpr const char* DOWNLOADING_MAP_TEXT = "Downloading map";

    // Set when a map load or download step has finished; cleared when a pack load starts.
    bool isDone = false;

    // Makes the song's map available: a routine the caller runs to its end, then asks
    // IsLoaded; it reports nothing itself. The flags go to LoadPack.
    engine::Routine CheckAndDownloadMap(std::shared_ptr<const Song> song, bool autoUnloadAsset,
                                        bool unloadAllLoadedObjects);
    // Only brings the song's bundle file onto the disk (checked, not kept open): onSuccess
    // once it is there, onFailure when it cannot be had; neither when the download failed but
    // the map is at hand anyway (a song in the build, or its map in the current bundle).
    // onProgress gets the transfer's fraction 0..1. Any callback may be empty.
    engine::Routine DownloadMap(std::shared_ptr<const Song> song, bool autoUnloadAsset, std::function<void()> onSuccess,
                                std::function<void()> onFailure, std::function<void(float)> onProgress);
    // A song that needs a download: its local bundle file of the current difficulty exists.
    // False for every other song.
    bool IsDownloaded(const Song& song) const;
    // In the build: true. Needs a download: its local bundle file exists. Otherwise: a current
    // bundle is present and the current song has this song's id.
    bool IsLoaded(const Song& song) const;
    // The song's map template for the current difficulty, or null.
    std::shared_ptr<engine::Prefab> GetMap(const Song& song) const;
    // The template of that name in the current bundle; null without a current bundle or
    // without such an asset.
    std::shared_ptr<engine::Prefab> GetMapAssetFromBunlde(const std::string& name) const;
    // The fallback map source for songs neither in the build nor downloadable. With
    // autoUnloadAsset it first drops the current bundle (with the objects loaded from it when
    // unloadAllLoadedObjects is set). No such source exists, so it then fails at once: isDone
    // is set and onFailure (when given) called.
    void LoadPack(const Song& song, std::function<void()> onSuccess, std::function<void()> onFailure,
                  bool autoUnloadAsset, bool unloadAllLoadedObjects);
    // Unloads every bundle made current and not yet unloaded, with all objects loaded from
    // them; a game scene calls it as it starts. Afterwards there is no current bundle.
    void UnloadAllCurrentAssets();

    // The current bundle (null when none, or once it has been unloaded), the bundles made
    // current and not yet unloaded by this service, and the song of the current map.
    std::shared_ptr<engine::AssetBundle> CurrentBundle() const;
    const std::vector<std::shared_ptr<engine::AssetBundle>>& LoadedBundles() const { return loadedBundles_; }
    const std::shared_ptr<const Song>& CurrentSong() const { return currentSong_; }

    // "Downloading map Sunrise...99%" for (translated text, "Sunrise", 0.999).
    static std::string ProgressText(const std::string& text, const std::string& songName, float progress);

private:
    struct Fetch;
    // Downloads (or finds) the song's bundle file and checks that it is a map bundle of the
    // song; with `open` it opens it through AssetBundleCenter and leaves it open. Every item
    // of the download is passed on; the outcome goes to `out`.
    static engine::Routine FetchSteps(std::shared_ptr<const Song> song, bool open, std::shared_ptr<Fetch> out,
                                      std::function<void(float)> onProgress);
    static engine::Routine CheckAndDownloadSteps(engine::Ref<AssetDeliveryDownload> self,
                                                 std::shared_ptr<const Song> song, bool autoUnloadAsset,
                                                 bool unloadAllLoadedObjects);
    static engine::Routine DownloadMapSteps(engine::Ref<AssetDeliveryDownload> self, std::shared_ptr<const Song> song,
                                            bool autoUnloadAsset, std::function<void()> onSuccess,
                                            std::function<void()> onFailure, std::function<void(float)> onProgress);
    // The first map name of the song in the bundle, null when it holds none.
    static std::shared_ptr<engine::Prefab> MapIn(const engine::AssetBundle& bundle, const Song& song);
    bool HasCurrentBundle() const;
    void MakeCurrent(std::shared_ptr<engine::AssetBundle> bundle, std::shared_ptr<const Song> song);
    static void StoreDownloadTime(const Song& song);

    std::shared_ptr<engine::AssetBundle> currentBundle_;
    std::vector<std::shared_ptr<engine::AssetBundle>> loadedBundles_;
    std::shared_ptr<const Song> currentSong_;
};
