/*
 * Feeds the hop tiles of one time-sorted list to two readers: the track, which asks for the next
 * tile whatever its time, and the opponent's singing, which asks for what is due. Each reader has
 * its own position, while the isTaken flag on the tiles is shared, so a tile goes out once between
 * resets. LoadChart supplies the list, resetData rewinds both positions, and OnMusicLoaded leads
 * to TarnwickGameManager::InitGame a second later.
 */
#include "modes/hopping/TarnwickMusicController.h"

#include "engine/core/Log.h"
#include "frame/core/DelayedAction.h"
#include "frame/core/GameLog.h"
#include "frame/core/TransformFinder.h"
#include "gameplay/controller/GameController.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "songs/LevelController.h"
#include "songs/SongStage.h"

namespace Tarnwick {

// Null when there is no level data or it is of another type; callers then act as if there were no
// tiles.
TarnwickLevelData* TarnwickMusicController::Tiles() const { return dynamic_cast<TarnwickLevelData*>(levelData.get()); }

HopTileNode* TarnwickMusicController::GetNextNote(bool side) {
    TarnwickLevelData* data = Tiles();
    // The position is that of the last tile passed, -1 before the first, so an empty list (-1 >=
    // -1) ends here too.
    if (!data || currentNoteIndex >= data->Size() - 1) return nullptr;
    for (int i = currentNoteIndex + 1; i < data->Size(); ++i) {
        HopTileNode* tile = data->At(i);
        // Tiles of the other side are passed over without being taken; GetOpNoteByTime finds them
        // from its own position.
        if (tile->isPlayerSide != side || tile->isTaken) continue;
        tile->isTaken = true;
        currentNoteIndex = i;
        return tile;
    }
    return nullptr;
}

HopTileNode* TarnwickMusicController::GetNextNoteTemp(bool side) const {
    TarnwickLevelData* data = Tiles();
    if (!data || currentNoteIndex >= data->Size() - 1) return nullptr;
    for (int i = currentNoteIndex + 1; i < data->Size(); ++i) {
        HopTileNode* tile = data->At(i);
        if (tile->isPlayerSide == side && !tile->isTaken) return tile;
    }
    return nullptr;
}

HopTileNode* TarnwickMusicController::GetOpNoteByTime(float time, bool side) {
    TarnwickLevelData* data = Tiles();
    // Unlike the player's position, this one is where the search begins, so it may equal the last
    // index. One tile goes out per call, the earliest first, so several due at once need several
    // calls.
    if (!data || currentOpNoteIndex > data->Size() - 1) return nullptr;
    for (int i = currentOpNoteIndex < 0 ? 0 : currentOpNoteIndex; i < data->Size(); ++i) {
        HopTileNode* tile = data->At(i);
        // The tiles are in time order (the level data sorts them as it builds the list): from
        // the first one not yet due, none after it is due either.
        if (tile->time >= time) break;
        if (tile->isPlayerSide == side || tile->isTaken || !(tile->time < time)) continue;
        tile->isTaken = true;
        currentOpNoteIndex = i;
        return tile;
    }
    return nullptr;
}

void TarnwickMusicController::SkipNoteToTime(float time) {
    TarnwickLevelData* data = Tiles();
    if (!data) return;
    for (int i = 0; i < data->Size(); ++i) {
        HopTileNode* tile = data->At(i);
        if (tile->time < time && !tile->isTaken) {
            tile->isTaken = true;
            // Tiles of both sides are taken. The position can move back here if the track has
            // asked ahead; the taken flags then keep its tiles from going out twice.
            currentNoteIndex = i;
        }
    }
}

void TarnwickMusicController::resetData() {
    canGenerateNextNote = true;
    currentOpNoteIndex = 0;
    currentNoteIndex = -1;
    if (TarnwickLevelData* data = Tiles()) {
        const float start = currentSong ? currentSong->startTime : data->startTime;
        bool found = false;
        for (int i = data->Size() - 1; i >= 0; --i) {
            HopTileNode* tile = data->At(i);
            tile->isTaken = false;
            // The scan runs on to the front after the match, since each tile's flag must be
            // cleared. With times 0.5, 1.0 and 2.0 and a start of 1.0 the position is 0, so the
            // feed looks from the tile at 1.0 onwards.
            if (!found && tile->time < start) {
                found = true;
                currentNoteIndex = i;
            }
        }
    }
    canStartGame = true;
}

void TarnwickMusicController::LoadChart(const Song& song) {
    // The chart becomes hop tiles; any other level data on this object stays unused.
    auto* data = gameObject()->GetComponent<TarnwickLevelData>();
    if (!data) data = gameObject()->AddComponent<TarnwickLevelData>();
    levelData = data;
    voiceData = nullptr;
    RunningPlay* game = gameController.get();
    SongStage* map = game ? game->PlayStage() : nullptr;
    const std::string fileKey = song.fileId.empty() ? song.id : song.fileId;
    const std::string suffix = LevelController::ins ? LevelController::ins->gameDifficultyText()
                                                    : LevelController::GetDifficultyText(Difficulty::normal);
    data->Init(song.id, fileKey + suffix, map);
    maxNoteBonus = data->numNote * GameController::NUMBER_NOTE_BONUS / GameController::TOTAL_NOTE_ABS_PER_SONG;
    if (map && currentSong) currentSong->hasVocal = map->musicVoice && !map->HasBothVoicePlayer();
}

void TarnwickMusicController::OnMusicLoaded() {
    // One start per load, whatever the player reports.
    if (musicLoadSeen_ || musicLoadFailed) return;
    musicLoadSeen_ = true;
    canStartGame = true;
    canGenerateNextNote = true;
    MusicPlayer* player = musicPlayer.get();
    totalTimePlay = player ? player->GetLength() : 0.0f;
    RunningPlay* game = gameController.get();
    if (currentSong && currentSong->startTime > 0.0f) {
        PlayMusic();
        if (game) game->SkipTime(currentSong->startTime);
        PauseMusic();
    }
    GameLog::Log("SongAudioLoadFinished");
    GameLog::Log("totalTime :: ", totalTimePlay, " -- startTime :: ", GetCurrentTimePlay());
    beatIndex = 0;
    nextTickBeat = 0;
    levelBeatIndex = 0;
    // The manager is looked up when the second is over, so one that has gone by then is skipped.
    StartCoroutine(DelayedAction::DelayCall(1.0f, [] {
        if (TarnwickGameManager* manager = TarnwickGameManager::ins.get()) manager->InitGame();
    }));
}

}  // namespace Tarnwick

namespace Tarnwick {

void TarnwickMusicController::LoadMusic(std::shared_ptr<Song> song) {
    // Cleared before the base call, so that a completion reported from inside it still counts.
    musicLoadSeen_ = false;
    MusicController::LoadMusic(std::move(song));
}

}  // namespace Tarnwick
