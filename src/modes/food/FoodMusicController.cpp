/*
 * Prepares a plate's song in two steps: Init reads the chart, and OnMusicLoaded, once the length
 * can be asked for, picks the excerpt from the chart's notes and hands over to the base class.
 */
#include "modes/food/FoodMusicController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/core/GameSettings.h"
#include "songs/LevelController.h"

void FoodMusicController::Init(std::shared_ptr<Song> song, RunningPlay* game) {
    if (!song) {
        engine::Debug::LogError("FoodMusicController: no song to play");
        return;
    }
    gameController = game;
    // A copy, because OnMusicLoaded writes the excerpt's times into it and the caller's song must
    // keep its own.
    currentSong = std::make_shared<Song>(*song);
    ApplyCustomTimeRange(*song);
    LoadChart(*song);
    // Reset after the chart is read; no seconds per beat and no video player in this mode.
    resetData();
    limitRound = 10;
    bpm = levelData ? levelData->bpm : 0;
}

FoodMusicController::Excerpt FoodMusicController::PickExcerpt(float length, float drawn) {
    const float excerpt = GameSettings::FOOD_EXCERPT_LENGTH;
    Excerpt e;
    e.start = drawn;
    if (const BoxBaseData* note = GetNoteByTime(e.start, 2)) e.start = note->start_time;
    // Counted from the moved start: with a length of 30, a draw of 20 and a player note at 21.5,
    // the end is sought from 51.5.
    float end = e.start + excerpt;
    if (const BoxBaseData* note = GetNoteByTime(end, 0)) end = note->start_time;
    e.end = std::min(end, length);
    return e;
}

void FoodMusicController::OnMusicLoaded() {
    MusicPlayer* player = musicPlayer.get();
    const float length = player ? player->GetLength() : 0.0f;
    // Music shorter than the excerpt leaves no room, so the start is drawn at 0 and PickExcerpt
    // cuts the end to the music's length.
    const float room = std::max(0.0f, length - GameSettings::FOOD_EXCERPT_LENGTH);
    const float drawn = drawStart ? drawStart(room) : engine::Random::Range(0.0f, room);
    const Excerpt e = PickExcerpt(length, std::clamp(drawn, 0.0f, room));
    if (currentSong) {
        currentSong->startTime = e.start;
        currentSong->endTime = e.end;
    }
    MusicController::OnMusicLoaded();
}
