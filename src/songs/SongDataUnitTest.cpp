/*
 * Looks up each catalogue song's packaged resources and reports only through the log; null songs
 * are skipped, and the closing line appears even after errors or without a catalogue.
 */
#include "songs/SongDataUnitTest.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"

void SongDataUnitTest::Start() { Check(); }

void SongDataUnitTest::Check() const {
    if (songData)
        for (const auto& song : songData->listSong) {
            if (!song) continue;
            if (song->isIncludeInBuild &&
                !engine::Resources::TryLoad<engine::Prefab>(LevelController::MapResourcePrefix + song->id))
                engine::Debug::LogError(MissingMapLine + song->id);
            // Charts are required for songs outside the build too, and an empty one counts as
            // missing.
            const auto chart = engine::Resources::TryLoad<engine::TextAsset>("Level/" + song->GetFileId());
            if (!chart || chart->text.empty()) engine::Debug::LogError(MissingLevelLine + song->id);
        }
    engine::Debug::Log(DoneLine);
}
