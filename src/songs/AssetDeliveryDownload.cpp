#include "songs/AssetDeliveryDownload.h"

#include <filesystem>

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "frame/scenes/SceneNavigation.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

engine::Routine AssetDeliveryDownload::CheckAndDownloadMap(std::shared_ptr<const Song> song, bool /*autoUnloadAsset*/,
                                                           bool /*unloadAllLoadedObjects*/) {
    return CheckAndDownloadSteps(engine::Ref<AssetDeliveryDownload>(this), std::move(song));
}

engine::Routine AssetDeliveryDownload::CheckAndDownloadSteps(engine::Ref<AssetDeliveryDownload> self,
                                                             std::shared_ptr<const Song> song) {
    if (!song || !self) co_return;
    if (self->hasCurrentBundle_ && self->currentSongId_ == song->id) co_return;
    if (song->NeedToDownloadAsset()) {
        // GAP: download the song's bundle through the asset client and open it; asset bundles
        // come with the content delivery layer.
        co_return;
    }
    if (song->isIncludeInBuild) co_return;
    if (!self->GetMap(*song)) {
        self->LoadPack(*song);
        while (self && !self->isDone) co_yield nullptr;
        co_return;
    }
    if (self) self->currentSongId_ = song->id;
}

void AssetDeliveryDownload::LoadPack(const Song& /*song*/) {
    // No further map source exists: the step is over at once, without a map.
    isDone = true;
}

bool AssetDeliveryDownload::IsDownloaded(const Song& song) const {
    if (song.NeedToDownloadAsset()) {
        const std::string path = song.GetAssetFile(song.gameDifficultMode());
        std::error_code ec;
        return !path.empty() && std::filesystem::is_regular_file(path, ec);
    }
    if (useDownloadedFlag) return engine::PlayerPrefs::GetInt("IsDownloaded" + song.weekId, 0) > 0;
    return false;
}

bool AssetDeliveryDownload::IsLoaded(const Song& song) const {
    if (song.isIncludeInBuild) return true;
    if (song.NeedToDownloadAsset()) {
        const std::string path = song.GetAssetFile(song.gameDifficultMode());
        std::error_code ec;
        return !path.empty() && std::filesystem::is_regular_file(path, ec);
    }
    return hasCurrentBundle_ && currentSongId_ == song.id;
}

std::shared_ptr<engine::Prefab> AssetDeliveryDownload::GetMap(const Song& song) const {
    const Difficulty difficulty = song.gameDifficultMode();
    auto find = [&](const std::string& name) -> std::shared_ptr<engine::Prefab> {
        if (song.isIncludeInBuild) return engine::Resources::TryLoad<engine::Prefab>("maps/" + name);
        return nullptr;  // GAP: maps from the current bundle come with the content delivery layer
    };
    auto map = find(song.id + LevelController::GetDifficultyText(difficulty));
    if (!map && difficulty != Difficulty::normal) map = find(song.id);
    return map;
}

std::shared_ptr<engine::Prefab> AssetDeliveryDownload::GetMapAssetFromBunlde(const std::string& /*id*/) const {
    return nullptr;
}

void AssetDeliveryDownload::UnloadAllCurrentAssets() {
    hasCurrentBundle_ = false;
    currentSongId_.clear();
}

// Scene navigation (frame) downloads the stage of a song outside the build through these
// steps; see SceneNavigation.
namespace {
const bool kStageDownloadInstalled = [] {
    SceneNavigation::downloadStage = [](std::shared_ptr<Song> song) {
        return AssetDeliveryDownload::Instance()->CheckAndDownloadMap(std::move(song), true, true);
    };
    SceneNavigation::isStageLoaded = [](const Song& song) {
        AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
        return delivery && delivery->IsLoaded(song);
    };
    return true;
}();
}  // namespace
