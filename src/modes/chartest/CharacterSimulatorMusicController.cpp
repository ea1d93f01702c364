/*
 * Replaces song playback with a counter of seconds, so a chart can be played without audio. Init
 * takes the chart through the base class and works out the end; PlayMusic and PauseMusic switch
 * the counter, Update advances it, and CheckEndSong compares it with the end.
 */
#include "modes/chartest/CharacterSimulatorMusicController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "frame/core/GameLog.h"
#include "songs/RunningPlay.h"

void CharacterSimulatorMusicController::Init(std::shared_ptr<Song> song, RunningPlay* game) {
    MusicController::Init(std::move(song), game);
    simulatedTime = 0.0;
    isClockRunning = false;
    // Has to follow the base Init, which provides the chart that levelData points to.
    ComputeEndTime();
}

void CharacterSimulatorMusicController::ComputeEndTime() {
    float last = 0.0f;
    if (const LevelData* chart = levelData.get())
        for (const BoxBaseData& note : chart->boxes) {
            // A negative, infinite or NaN length counts as 0, and a note with a non-finite start
            // is skipped. Notes at 2 s (length 0.5) and 3 s (length -1) give last = 3, so the song
            // ends at 4.
            const float length = std::isfinite(note.length) && note.length > 0.0f ? note.length : 0.0f;
            if (std::isfinite(note.start_time)) last = std::max(last, note.start_time + length);
        }
    songEndTime = last + END_MARGIN;
    totalTimePlay = songEndTime;
}

void CharacterSimulatorMusicController::LoadMusic(std::shared_ptr<Song> /*song*/) {
    canStartGame = true;
    canGenerateNextNote = true;
    GameLog::Log("SongAudioLoadFinished");
    if (RunningPlay* game = gameController.get()) game->startGame(1);
    beatIndex = 0;
    nextTickBeat = 0;
}

void CharacterSimulatorMusicController::PlayMusic() { isClockRunning = true; }

void CharacterSimulatorMusicController::PauseMusic() { isClockRunning = false; }

void CharacterSimulatorMusicController::Update() {
    MusicController::Update();
    if (isClockRunning) simulatedTime += static_cast<double>(engine::Time::deltaTime());
}

float CharacterSimulatorMusicController::GetCurrentTimePlay() { return static_cast<float>(simulatedTime); }

double CharacterSimulatorMusicController::GetCurrentTimePlayAsDouble() { return simulatedTime; }

void CharacterSimulatorMusicController::SetTimePlayMusic(float seconds) {
    // A NaN clock would fail the <= test in CheckEndSong and end the song at once, so non-finite
    // times are ignored.
    if (std::isfinite(seconds)) simulatedTime = seconds;
}

bool CharacterSimulatorMusicController::CheckEndSong() {
    if (simulatedTime <= static_cast<double>(songEndTime)) return false;
    PauseMusic();
    return true;
}
