#pragma once
// SongDataLoaderController: a component of the home scene that replaces the built-in main
// catalogue and ad-song catalogue with newer ones downloaded as asset bundles.
//
// Once a frame, after remote configuration has loaded, it decides per catalogue whether a
// download is allowed (GameSettings::IS_CALL_API_REQUEST, ENABLE_LOAD_SONG_DATA,
// ENABLE_LOAD_SONG_DATA_ADS and a non-empty address). A downloaded bundle is kept under the
// persistent data folder and used again on later starts without a request, until its cache
// time (GameSettings::SONG_DATA_EXPIRE_HOURS / SONG_DATA_ADS_EXPIRE_HOURS) runs out or its
// address changes. The ad-song catalogue starts only once the main one has settled. Each
// catalogue settles exactly once per component: skipped, loaded or failed; the home boot
// waits for isDownloadedSongData.
//
// The download lands in a temporary file that replaces the cached file only after a complete
// 2xx transfer. A cached file that does not open as a bundle, holds no ".asset" catalogue or
// a catalogue without songs is deleted and its stored address cleared, so the next start
// fetches it again; the catalogue in use stays.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SongData;

class SongDataLoaderController : public engine::Component {
public:
    // Log texts of the loader.
    static constexpr const char* StartDownloadText = "START DOWNLOAD SONG DATA";
    static constexpr const char* StartDownloadAdsText = "START DOWNLOAD SONG DATA ADS";
    static constexpr const char* RemoveExpiredText = "Remove expired song data";
    static constexpr const char* RemoveExpiredAdsText = "Remove expired song data ads";
    static constexpr const char* CompleteText = "DOWNLOAD SongData COMPLETE ";
    static constexpr const char* CompleteAdsText = "DOWNLOAD SongDataAds COMPLETE ";
    static constexpr const char* FailedText = "Load song data failed: ";
    static constexpr const char* FailedAdsText = "Load song data ads failed: ";

    // The built-in catalogues; the packaged "SongData" and "SongDataAds" when the scene sets
    // none.
    std::shared_ptr<SongData> defaultSongData;
    std::shared_ptr<SongData> defaultSongDataAds;

    bool isStartDownloadSongData = false;
    // The main catalogue is settled (loaded, failed or not to be downloaded).
    bool isDownloadedSongData = false;
    bool isStartDownloadSongDataAds = false;
    bool isDownloadedSongDataAds = false;

    // The catalogues this loader loaded in this visit; null while none was. Each is also handed
    // to the level state (LevelController::PrepareListSong / UpdateSongDataAds) before its
    // flag is set, so the song lists are ready when the home boot sees the flag.
    std::shared_ptr<SongData> loadedSongData;
    std::shared_ptr<SongData> loadedSongDataAds;

    void Awake() override;
    void Update() override;

    // Handlers of the two downloads (called by the download routine).
    void OnSongDataDownloaded();
    void OnSongDataDownloadFailed();
    void OnSongDataAdsDownloaded();
    void OnSongDataAdsDownloadFailed();

private:
    std::string SongDataUrl() const;
    std::string SongDataAdsUrl() const;
    void StartSongDataDownload(const std::string& url);
    void StartSongDataAdsDownload(const std::string& url);

    // The cached file at `path` fetched when it is not there; then the success or the
    // failure handler.
    engine::Routine DownloadToCache(std::string url, std::string path, bool ads);
    // The catalogue in the cached bundle, or null when the bundle does not open, holds no
    // ".asset" or holds a catalogue without songs.
    static std::shared_ptr<SongData> LoadCachedCatalogue(const std::string& path, const std::string& completeText);
    // Deletes an unusable cached file and forgets its address, so the next start fetches it.
    static void DiscardCachedFile(const std::string& path, bool ads);
};
