/*
 * Swaps the packaged main and ad-song catalogues for downloaded ones, driven by a per-frame poll
 * that goes idle once both are settled. For each catalogue, a start method drops a stale cached
 * file and launches the shared download routine, which ends in that catalogue's success or failure
 * handler. The success handler parses the cached bundle, hands the result to the level state and
 * raises the settled flag. The stored address, the cache time and the presence of the cached file
 * together decide whether the next start needs a request.
 */
#include "songs/SongDataLoaderController.h"

#include "engine/scene/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "services/RemoteConfig.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

// Catalogues already set are kept. Loading may yield null, so the code below tests both pointers
// before using them.
void SongDataLoaderController::Awake() {
    if (!defaultSongData) defaultSongData = SongData::LoadResource(SongData::MainResource);
    if (!defaultSongDataAds) defaultSongDataAds = SongData::LoadResource(SongData::AdsResource);
}

// Without a built-in catalogue there is no address of its own to fall back to, so the settings'
// address is used even when it is empty; Update then settles the catalogue as skipped.
std::string SongDataLoaderController::SongDataUrl() const {
    return defaultSongData ? defaultSongData->CloudSongDataUrl() : GameSettings::SONG_DATA_URL;
}

std::string SongDataLoaderController::SongDataAdsUrl() const {
    return defaultSongDataAds ? defaultSongDataAds->CloudSongDataAdsUrl() : GameSettings::SONG_DATA_ADS_URL;
}

void SongDataLoaderController::Update() {
    if (isDownloadedSongData && isDownloadedSongDataAds) return;
    const RemoteConfig* config = RemoteConfig::ins.get();
    // Nothing is settled or started before the configuration has loaded, so both flags stay false
    // and the check repeats next frame.
    if (!config || !config->isLoad) return;

    // At 0 or below both catalogues settle at once without reading even a cached file, and the
    // loaded pointers stay null.
    if (GameSettings::IS_CALL_API_REQUEST < 1) {
        isDownloadedSongData = true;
        isDownloadedSongDataAds = true;
        return;
    }
    const std::string url = SongDataUrl();
    const std::string adsUrl = SongDataAdsUrl();
    // Settling a skipped main catalogue here, ahead of the ad-song test below, lets the ad-song
    // download start in this same frame.
    if (url.empty() || GameSettings::ENABLE_LOAD_SONG_DATA < 1) isDownloadedSongData = true;
    if (adsUrl.empty() || GameSettings::ENABLE_LOAD_SONG_DATA_ADS < 1) isDownloadedSongDataAds = true;

    if (GameSettings::ENABLE_LOAD_SONG_DATA >= 1 && !url.empty() && !isStartDownloadSongData)
        StartSongDataDownload(url);
    // The ad-song catalogue waits until the main one has settled.
    if (GameSettings::ENABLE_LOAD_SONG_DATA_ADS >= 1 && !adsUrl.empty() && !isStartDownloadSongDataAds &&
        isDownloadedSongData)
        StartSongDataAdsDownload(adsUrl);
}

void SongDataLoaderController::StartSongDataDownload(const std::string& url) {
    // Update runs again while the transfer is in flight, and this flag is what keeps it from
    // starting a second one.
    isStartDownloadSongData = true;
    GameLog::Log(StartDownloadText);
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    IFileStore* files = StoreRegistry::Instance->GetFileStore();
    const bool expired = defaultSongData ? defaultSongData->IsExpired() : profile->IsSongDataCacheExpired();
    const bool newUrl = PlayerProgressStore::GetDownloadedSongDataUrl() != url;
    engine::Debug::Log(std::string("SongData Expired: ") + BoolText(expired) + " - has new song data url ::  " +
                       BoolText(newUrl));
    const std::string path = SongData::AbsoluteCachedSongDataAssetPath();
    // Removing the file is what forces a fetch, because DownloadToCache takes any file at the path
    // as the answer. Example: with an unexpired cache but a changed address, newUrl is true, the
    // file goes and the new address is requested.
    if (expired || newUrl) {
        if (files->Exists(path)) {
            engine::Debug::Log(RemoveExpiredText);
            files->Delete(path);
        }
        // The cache period counts from the start of the fetch, not from its end. A start that
        // reuses the file leaves the time alone, so reuse does not prolong it.
        profile->SetSongDataCacheTime(StoreClock::LocalNow());
    }
    // Stored before the outcome is known. If the transfer fails, no file is at the path, so the
    // next start requests it again although the address matches.
    PlayerProgressStore::SetDownloadedSongDataUrl(url);
    StartCoroutine(DownloadToCache(url, path, false));
}

// Works as the main start method does, with the ad catalogue's own address, cache time, file and
// flag, so either catalogue can expire without touching the other.
void SongDataLoaderController::StartSongDataAdsDownload(const std::string& url) {
    GameLog::Log(StartDownloadAdsText);
    isStartDownloadSongDataAds = true;
    IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
    IFileStore* files = StoreRegistry::Instance->GetFileStore();
    const bool expired = defaultSongDataAds ? defaultSongDataAds->IsSongDataAdsExpired()
                                            : profile->IsSongDataAdsCacheExpired();
    const bool newUrl = PlayerProgressStore::GetDownloadedAdsSongDataUrl() != url;
    engine::Debug::Log(std::string("SongDataAds Expired: ") + BoolText(expired) + " - has new song data ads url :: " +
                       BoolText(newUrl));
    const std::string path = SongData::AbsoluteCachedSongDataAdsAssetPath();
    if (expired || newUrl) {
        if (files->Exists(path)) {
            engine::Debug::Log(RemoveExpiredAdsText);
            files->Delete(path);
        }
        profile->SetSongDataAdsCacheTime(StoreClock::LocalNow());
    }
    PlayerProgressStore::SetDownloadedAdsSongDataUrl(url);
    StartCoroutine(DownloadToCache(url, path, true));
}

// The strings are taken by value because the coroutine outlives its caller: a reference to
// Update's local address would dangle after the first suspension.
engine::Routine SongDataLoaderController::DownloadToCache(std::string url, std::string path, bool ads) {
    GameLog::Log("START TO DOWNLOAD FILE: " + url);
    if (StoreRegistry::Instance->GetFileStore()->Exists(path)) {
        GameLog::Log("LOAD FILE FROM CACHE: " + path);
        // A cached file goes through the same handler as a fresh download, so it is checked again
        // at each start and discarded if it no longer loads.
        ads ? OnSongDataAdsDownloaded() : OnSongDataDownloaded();
        co_return;
    }
    // Fetched into a temporary file that replaces `path` only after a complete 2xx answer,
    // so a cut-off transfer or an error page never becomes the cached catalogue.
    auto request = engine::WebRequest::Get(url);
    request->SetDownloadFile(path);
    co_yield request->SendWebRequest();
    if (request->result() != engine::WebRequest::Result::Success) {
        GameLog::LogError(request->error());
        ads ? OnSongDataAdsDownloadFailed() : OnSongDataDownloadFailed();
        co_return;
    }
    GameLog::Log("Downloaded file: " + std::to_string(request->downloadedBytes()));
    GameLog::Log("WRITE FILE TO: " + path);
    ads ? OnSongDataAdsDownloaded() : OnSongDataDownloaded();
}

std::shared_ptr<SongData> SongDataLoaderController::LoadCachedCatalogue(const std::string& path,
                                                                        const std::string& completeText) {
    const auto bundle = engine::AssetBundle::LoadFromFile(path);
    if (!bundle) return nullptr;
    std::string catalogueName;
    for (const auto& name : bundle->GetAllAssetNames()) {
        GameLog::Log(completeText + name);
        // The first name containing ".asset" wins, while the loop goes on to log the rest:
        // "a.png", "b.asset", "c.asset" gives "b.asset".
        if (catalogueName.empty() && name.find(".asset") != std::string::npos) catalogueName = name;
    }
    std::shared_ptr<SongData> data;
    if (catalogueName.empty()) {
        engine::Debug::LogWarning("SongDataLoader: the bundle at " + path + " holds no catalogue");
    } else if (const auto asset = bundle->LoadAsset<engine::JsonAsset>(catalogueName)) {
        data = SongData::FromJson(asset->json, path + ":" + catalogueName);
        if (data->listSong.empty()) {
            engine::Debug::LogWarning("SongDataLoader: the catalogue in " + path + " holds no songs");
            data = nullptr;
        }
    }
    // Every outcome after a successful open reaches this line, so the bundle is released whether
    // or not a catalogue was found. An early return above it would leave the bundle loaded.
    bundle->Unload(false);
    return data;
}

// Clearing the address makes it differ from the non-empty one of the next start, so that start
// counts as a new address and also renews the cache time.
void SongDataLoaderController::DiscardCachedFile(const std::string& path, bool ads) {
    engine::Debug::LogWarning("SongDataLoader: " + path +
                              " is not a usable catalogue; it is removed and fetched again at the next start");
    StoreRegistry::Instance->GetFileStore()->Delete(path);
    if (ads)
        PlayerProgressStore::SetDownloadedAdsSongDataUrl("");
    else
        PlayerProgressStore::SetDownloadedSongDataUrl("");
}

void SongDataLoaderController::OnSongDataDownloaded() {
    const std::string path = SongData::AbsoluteCachedSongDataAssetPath();
    auto data = LoadCachedCatalogue(path, CompleteText);
    if (!data) {
        DiscardCachedFile(path, false);
        // An unusable file still settles the catalogue; otherwise the ad-song download and the
        // home boot would keep waiting.
        isDownloadedSongData = true;
        return;
    }
    loadedSongData = data;
    // Without a level state the catalogue is still kept in loadedSongData. Both hold the same
    // object, not copies.
    if (LevelController::ins) LevelController::ins->PrepareListSong(data);
    isDownloadedSongData = true;
    data->DeleteExpiredSongAssets();
}

void SongDataLoaderController::OnSongDataAdsDownloaded() {
    const std::string path = SongData::AbsoluteCachedSongDataAdsAssetPath();
    auto data = LoadCachedCatalogue(path, CompleteAdsText);
    if (!data) {
        DiscardCachedFile(path, true);
        isDownloadedSongDataAds = true;
        return;
    }
    loadedSongDataAds = data;
    if (LevelController::ins) LevelController::ins->UpdateSongDataAds(data);
    isDownloadedSongDataAds = true;
    data->DeleteExpiredSongAssets();
}

// loadedSongData stays null, and settling the main catalogue lets Update go on to the ad-song one.
void SongDataLoaderController::OnSongDataDownloadFailed() {
    isDownloadedSongData = true;
    GameLog::LogError(FailedText + SongDataUrl());
}

void SongDataLoaderController::OnSongDataAdsDownloadFailed() {
    isDownloadedSongDataAds = true;
    GameLog::LogError(FailedAdsText + SongDataAdsUrl());
}
