/*
 * Brings a song's map bundle to disk and, for playing, into memory. Both public routines run
 * FetchSteps, which gets the file, checks that it holds the map and reports through a shared Fetch
 * record, while the outer routine passes every wait on to its own runner. CheckAndDownloadMap then
 * makes the opened bundle current, whereas DownloadMap only leaves the file on disk. GetMap looks
 * in the current bundle, or in the build's resources for a built-in song. Without a usable bundle
 * or map, LoadPack ends the step. Scene navigation reaches all this through two hooks installed at
 * the end.
 */
#include "songs/AssetDeliveryDownload.h"

#include <algorithm>
#include <any>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/scenes/SceneNavigation.h"
#include "frame/stores/IFileStore.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/text/TextTranslator.h"
#include "services/ApplicationClient.h"
#include "services/AssetBundleCenter.h"
#include "services/DownloadItems.h"
#include "services/HttpResults.h"
#include "services/IAssetClient.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

// The names a song's map goes by for the difficulty, in lookup order.
std::vector<std::string> MapNames(const Song& song) {
    const Difficulty difficulty = song.gameDifficultMode();
    std::vector<std::string> names{song.id + LevelController::GetDifficultyText(difficulty)};
    // The plain id is the fallback for the other difficulties, so one shared map can serve them.
    // It is left out when the difficulty text is empty, as the same name would be tried twice.
    if (difficulty != Difficulty::normal && names.front() != song.id) names.push_back(song.id);
    return names;
}

bool FileExists(const std::string& path) {
    // With an error code the check does not throw: a missing or unreadable path simply counts as
    // no file.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The wait of the routine's last step, to pass on to whoever runs the routine around it.
std::shared_ptr<engine::AsyncOperation> PendingOperation(const engine::Routine& routine) {
    return routine.currentKind() == engine::WaitKind::Async ? routine.handle().promise().operation : nullptr;
}

}  // namespace

// What a fetch of a song's bundle file came to.
struct AssetDeliveryDownload::Fetch {
    enum class Outcome {
        Pending,  // the download has not answered yet
        Ready,    // the file is on disk and holds the song's map
        Failed,   // no usable file: no answer, an error status, an empty or broken body, an unsafe id
    };
    // FetchSteps leaves this at Ready or Failed whenever it runs to its end, so its callers test
    // only for Ready.
    Outcome outcome = Outcome::Pending;
    // The file came from the network in this fetch, not from the copy on disk.
    bool fresh = false;
    // The opened bundle (when asked to open it).
    std::shared_ptr<engine::AssetBundle> bundle;
};

std::string AssetDeliveryDownload::ProgressText(const std::string& text, const std::string& songName,
                                                float progress) {
    // The fraction is cut off, not rounded: 0.456 gives 45, shown as "text name...45%".
    const int percent = static_cast<int>(progress * 100.0f);
    return text + " " + songName + "..." + std::to_string(percent) + "%";
}

// The routine yields only waits and download items, so its verdict goes into out, which the caller
// shares and reads after the last step. Taking song as a shared pointer keeps it alive across the
// waits.
engine::Routine AssetDeliveryDownload::FetchSteps(std::shared_ptr<const Song> song, bool open,
                                                  std::shared_ptr<Fetch> out,
                                                  std::function<void(float)> onProgress) {
    using Outcome = Fetch::Outcome;
    const std::string path = song->GetAssetFile(song->gameDifficultMode());
    const std::string url = song->AssetUrl();
    if (path.empty()) {
        engine::Debug::LogWarning("Map delivery: the song id \"" + engine::Debug::Printable(song->id) +
                                  "\" cannot name a bundle file; nothing is downloaded");
        out->outcome = Outcome::Failed;
        co_return;
    }
    IFileStore* files = StoreRegistry::Instance->GetFileStore();
    IAssetClient* client = ApplicationClient::Instance()->AssetClient();
    // A copy on disk that is no usable bundle is deleted and fetched once more at once.
    for (int attempt = 0; attempt < 2 && out->outcome == Outcome::Pending; ++attempt) {
        // If attempt 0 finds a broken copy on disk, the file is deleted, outcome stays Pending and
        // attempt 1 downloads anew. A broken file that came straight from the network sets Failed
        // at once, as does any broken file on attempt 1, so the loop cannot go on for ever.
        bool fetchAgain = false;
        engine::Routine download = client->Download(url, path, true);
        // Runs on to the end of the client's routine even after an answer has been accepted.
        while (download.MoveNext()) {
            // The client hands every item out twice: only the first answer counts.
            const bool answered = out->outcome != Outcome::Pending || fetchAgain;
            if (const auto* progress = download.Current<HttpProgressResult>()) {
                if (onProgress) onProgress(progress->Progress());
            } else if (const auto* response = download.Current<HttpResponseResult>(); response && !answered) {
                // With open set, the bundle comes from the bundle centre and is handed on in out.
                // Otherwise it is opened just for the check and not kept.
                std::shared_ptr<engine::AssetBundle> bundle =
                    open ? AssetBundleCenter::Instance()->LoadLocalAssetBundle(path, false)
                         : engine::AssetBundle::LoadFromFile(path);
                if (bundle && MapIn(*bundle, *song)) {
                    out->outcome = Outcome::Ready;
                    // Tells the caller whether a new download time is due; a copy found on disk
                    // keeps the time it already has.
                    out->fresh = !response->IsFromCache();
                    if (open) out->bundle = bundle;
                } else {
                    GameLog::LogError("Map bundle of " + song->id + " is not usable: " + path);
                    engine::Debug::LogWarning("Map delivery: deleting the unusable bundle file " + path);
                    // The centre's bundle is closed before the file beneath it is deleted.
                    if (bundle && open) bundle->Unload(true);
                    files->Delete(path);
                    if (response->IsFromCache() && attempt == 0)
                        fetchAgain = true;
                    else
                        out->outcome = Outcome::Failed;
                }
            } else if (download.Current<HttpErrorResult>() && !answered) {
                out->outcome = Outcome::Failed;
            }
            // Repeats the inner routine's wait outward, because only the outermost routine is run
            // by the engine. Operations are passed on as they are and values as copies; any other
            // wait becomes an empty yield.
            if (auto operation = PendingOperation(download))
                co_yield operation;
            else if (download.currentKind() == engine::WaitKind::Value)
                co_yield DownloadItems::Copy(download);
            else
                co_yield nullptr;
        }
        // A download that ends without a response or an error counts as failed, unless a second
        // attempt is due.
        if (!fetchAgain && out->outcome == Outcome::Pending) out->outcome = Outcome::Failed;
    }
    if (out->outcome == Outcome::Pending) out->outcome = Outcome::Failed;
}

engine::Routine AssetDeliveryDownload::CheckAndDownloadMap(std::shared_ptr<const Song> song, bool autoUnloadAsset,
                                                           bool unloadAllLoadedObjects) {
    // The component can be destroyed while the routine waits, so the steps are static and hold a
    // Ref, which they test again after waiting.
    return CheckAndDownloadSteps(engine::Ref<AssetDeliveryDownload>(this), std::move(song), autoUnloadAsset,
                                 unloadAllLoadedObjects);
}

engine::Routine AssetDeliveryDownload::CheckAndDownloadSteps(engine::Ref<AssetDeliveryDownload> self,
                                                             std::shared_ptr<const Song> song, bool autoUnloadAsset,
                                                             bool unloadAllLoadedObjects) {
    if (!song || !self) co_return;
    // HasCurrentBundle matters here: when the bundle was unloaded elsewhere, currentSong_ may
    // still name this song, and it has to be loaded again.
    if (self->HasCurrentBundle() && self->currentSong_ && self->currentSong_->id == song->id) co_return;
    if (song->NeedToDownloadAsset()) {
        auto fetch = std::make_shared<Fetch>();
        // Captures just the song's name. The overlay and the translator are looked up at each
        // report, since either may be absent at that moment; without a translator the untranslated
        // text is shown.
        auto showProgress = [songName = song->songName](float progress) {
            SceneLoading* overlay = SceneLoading::Current();
            if (!overlay) return;
            const TextTranslator* translator = TextTranslator::Instance();
            const std::string text = translator ? translator->GetCurrentLanguageTextByContentDefault(DOWNLOADING_MAP_TEXT)
                                                : std::string(DOWNLOADING_MAP_TEXT);
            overlay->ShowCustomLoadingText(ProgressText(text, songName, progress));
        };
        engine::Routine steps = FetchSteps(song, true, fetch, showProgress);
        while (steps.MoveNext()) {
            if (auto operation = PendingOperation(steps))
                co_yield operation;
            else if (steps.currentKind() == engine::WaitKind::Value)
                co_yield DownloadItems::Copy(steps);
            else
                co_yield nullptr;
        }
        // The component may have gone during the download. The file stays on disk, but there is
        // nothing left to hold the bundle.
        if (!self) co_return;
        if (fetch->outcome == Fetch::Outcome::Ready) {
            self->MakeCurrent(fetch->bundle, song);
            if (fetch->fresh) StoreDownloadTime(*song);
            self->isDone = true;
            co_return;
        }
        // No usable bundle: the map may still be at hand; otherwise the last source.
        if (song->isIncludeInBuild || self->GetMap(*song)) co_return;
        // LoadPack sets isDone before it returns, so the loop below normally ends at its first
        // test without yielding.
        self->LoadPack(*song, nullptr, nullptr, autoUnloadAsset, unloadAllLoadedObjects);
        while (self && !self->isDone) co_yield nullptr;
        co_return;
    }
    // A built-in song needs no bundle, because GetMap reads it from the build's resources.
    if (song->isIncludeInBuild) co_return;
    if (!self->GetMap(*song)) {
        self->LoadPack(*song, nullptr, nullptr, autoUnloadAsset, unloadAllLoadedObjects);
        while (self && !self->isDone) co_yield nullptr;
        co_return;
    }
    // The open bundle already holds this song's map, so only the song is switched; IsLoaded then
    // answers true for it.
    self->currentSong_ = song;
}

engine::Routine AssetDeliveryDownload::DownloadMap(std::shared_ptr<const Song> song, bool autoUnloadAsset,
                                                   std::function<void()> onSuccess, std::function<void()> onFailure,
                                                   std::function<void(float)> onProgress) {
    return DownloadMapSteps(engine::Ref<AssetDeliveryDownload>(this), std::move(song), autoUnloadAsset,
                            std::move(onSuccess), std::move(onFailure), std::move(onProgress));
}

engine::Routine AssetDeliveryDownload::DownloadMapSteps(engine::Ref<AssetDeliveryDownload> self,
                                                        std::shared_ptr<const Song> song, bool autoUnloadAsset,
                                                        std::function<void()> onSuccess,
                                                        std::function<void()> onFailure,
                                                        std::function<void(float)> onProgress) {
    if (!song || !self) co_return;
    if (song->NeedToDownloadAsset()) {
        auto fetch = std::make_shared<Fetch>();
        // Passing false for open means the bundle is checked but does not become the current one,
        // so a download in advance leaves the map in play alone.
        engine::Routine steps = FetchSteps(song, false, fetch, onProgress);
        while (steps.MoveNext()) {
            if (auto operation = PendingOperation(steps))
                co_yield operation;
            else if (steps.currentKind() == engine::WaitKind::Value)
                co_yield DownloadItems::Copy(steps);
            else
                co_yield nullptr;
        }
        if (!self) co_return;
        if (fetch->outcome == Fetch::Outcome::Ready) {
            self->isDone = true;
            // The component is not used after this call, so the callback may destroy it.
            if (onSuccess) onSuccess();
            if (fetch->fresh) StoreDownloadTime(*song);
            co_return;
        }
        if (song->isIncludeInBuild || self->GetMap(*song)) co_return;
        // Failure is reported from inside LoadPack, which calls onFailure itself.
        self->LoadPack(*song, onSuccess, onFailure, autoUnloadAsset, true);
        while (self && !self->isDone) co_yield nullptr;
        co_return;
    }
    if (!song->isIncludeInBuild && !self->GetMap(*song)) {
        self->LoadPack(*song, onSuccess, onFailure, autoUnloadAsset, true);
        while (self && !self->isDone) co_yield nullptr;
        co_return;
    }
    // Nothing had to be fetched and the map is at hand, so success is reported without a single
    // wait.
    if (onSuccess) onSuccess();
}

void AssetDeliveryDownload::LoadPack(const Song& /*song*/, std::function<void()> /*onSuccess*/,
                                     std::function<void()> onFailure, bool autoUnloadAsset,
                                     bool unloadAllLoadedObjects) {
    isDone = false;
    if (autoUnloadAsset && HasCurrentBundle()) {
        currentBundle_->Unload(unloadAllLoadedObjects);
        // Must come before the pointer is cleared, as the list entry is found by comparing with
        // it. currentSong_ may keep its old value, because its readers test HasCurrentBundle
        // first.
        std::erase(loadedBundles_, currentBundle_);
        currentBundle_ = nullptr;
    }
    // No further map source exists: the step is over at once, without a map.
    isDone = true;
    // Called last, so a callback that reads isDone or starts another load meets a finished step.
    if (onFailure) onFailure();
}

bool AssetDeliveryDownload::IsDownloaded(const Song& song) const {
    // Only looks for the file and does not open it; a broken one is found out when FetchSteps
    // loads it.
    return song.NeedToDownloadAsset() && FileExists(song.GetAssetFile(song.gameDifficultMode()));
}

bool AssetDeliveryDownload::IsLoaded(const Song& song) const {
    if (song.isIncludeInBuild) return true;
    // For a downloadable song the file on disk is enough, even if its bundle is not open yet. Only
    // a song that is neither built in nor downloadable is judged by the current bundle.
    if (song.NeedToDownloadAsset()) return FileExists(song.GetAssetFile(song.gameDifficultMode()));
    return HasCurrentBundle() && currentSong_ && currentSong_->id == song.id;
}

std::shared_ptr<engine::Prefab> AssetDeliveryDownload::GetMap(const Song& song) const {
    for (const std::string& name : MapNames(song)) {
        // A name that gives nothing is no error: the next name of the list is tried, and null
        // comes back only after the last.
        std::shared_ptr<engine::Prefab> map = song.isIncludeInBuild
                                                  ? engine::Resources::TryLoad<engine::Prefab>("maps/" + name)
                                                  : GetMapAssetFromBunlde(name);
        if (map) return map;
    }
    return nullptr;
}

std::shared_ptr<engine::Prefab> AssetDeliveryDownload::GetMapAssetFromBunlde(const std::string& name) const {
    if (!HasCurrentBundle() || !currentBundle_->Contains(name)) return nullptr;
    return currentBundle_->LoadAsset<engine::Prefab>(name);
}

// Loads the map instead of trusting the name alone, so an entry that does not load as a prefab
// makes the search go on and, in the end, the bundle unusable.
std::shared_ptr<engine::Prefab> AssetDeliveryDownload::MapIn(const engine::AssetBundle& bundle, const Song& song) {
    for (const std::string& name : MapNames(song))
        if (bundle.Contains(name))
            if (auto map = bundle.LoadAsset<engine::Prefab>(name)) return map;
    return nullptr;
}

void AssetDeliveryDownload::UnloadAllCurrentAssets() {
    // Covers earlier bundles as well as the current one, and skips those already unloaded
    // elsewhere. List, bundle and song are then cleared together, so no stale song is left to
    // match.
    for (const auto& bundle : loadedBundles_)
        if (bundle && !bundle->isUnloaded()) bundle->Unload(true);
    loadedBundles_.clear();
    currentBundle_ = nullptr;
    currentSong_ = nullptr;
}

std::shared_ptr<engine::AssetBundle> AssetDeliveryDownload::CurrentBundle() const {
    return HasCurrentBundle() ? currentBundle_ : nullptr;
}

// Another owner can unload the bundle while this pointer still refers to it, so a set pointer
// alone does not prove that a map can be read.
bool AssetDeliveryDownload::HasCurrentBundle() const { return currentBundle_ && !currentBundle_->isUnloaded(); }

void AssetDeliveryDownload::MakeCurrent(std::shared_ptr<engine::AssetBundle> bundle, std::shared_ptr<const Song> song) {
    // Bundles unloaded elsewhere (by the bundle centre at a scene change) are no longer held.
    std::erase_if(loadedBundles_, [](const auto& b) { return !b || b->isUnloaded(); });
    // A bundle made current again is listed once. Bundles that were current before stay listed and
    // open until they are unloaded here or elsewhere.
    if (std::find(loadedBundles_.begin(), loadedBundles_.end(), bundle) == loadedBundles_.end())
        loadedBundles_.push_back(bundle);
    currentBundle_ = std::move(bundle);
    currentSong_ = std::move(song);
}

void AssetDeliveryDownload::StoreDownloadTime(const Song& song) {
    // The time is kept per song id, so a song's difficulties share one entry.
    StoreRegistry::Instance->GetProfileStore()->SetSongAssetTime(song.id, StoreClock::LocalNow());
}

// Scene navigation (frame) downloads the stage of a song outside the build through these
// steps; see SceneNavigation.
namespace {
// Installed during static initialisation. The hooks look the instance up when they are called, so
// none has to exist yet.
const bool kStageDownloadInstalled = [] {
    SceneNavigation::downloadStage = [](std::shared_ptr<Song> song) {
        return AssetDeliveryDownload::Instance()->CheckAndDownloadMap(std::move(song), true, true);
    };
    SceneNavigation::isStageLoaded = [](const Song& song) {
        AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
        // Without an instance the stage counts as not loaded.
        return delivery && delivery->IsLoaded(song);
    };
    return true;
}();
}  // namespace
