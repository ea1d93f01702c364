#include "songs/RegisterSongs.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "services/BannerAds.h"
#include "songs/DataEventHandler.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/SongTypes.h"

void RegisterSongsResets() {
    // Scene singletons: raw instances would dangle once their objects are gone.
    engine::ProcessReset::Register("Song scene singletons", [] {
        LevelController::ins = nullptr;
        DataEventHandler::ins = nullptr;
        GameStatic::ins = nullptr;
        Rilo::EventHandler::ins = nullptr;
    });
}

void RegisterSongs() {
    if (!engine::FeatureRegistry::Begin("songs")) return;
    RegisterSongsResets();
    RegisterSongTypes();
    // The banners leave out promoted weeks that the catalogue has.
    BannerAds::catalogueWeekNames = [] {
        return LevelController::ins ? LevelController::ins->GetListWeekName() : std::vector<std::string>{};
    };
}
