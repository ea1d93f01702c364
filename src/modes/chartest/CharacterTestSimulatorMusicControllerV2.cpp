/*
 * Once the music has loaded, draws a start, fits the excerpt to the song's notes and stores it in
 * the song before the game skips there and starts.
 */
#include "modes/chartest/CharacterTestSimulatorMusicControllerV2.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"

CharacterTestSimulatorMusicControllerV2::Excerpt CharacterTestSimulatorMusicControllerV2::PickExcerpt(float length,
                                                                                                     float drawn) {
    Excerpt e;
    e.start = drawn;
    if (const BoxBaseData* note = GetNoteByTime(e.start, 1)) e.start = note->start_time;
    // Measured from the snapped start, not the draw: a draw of 40.0 moved to a note at 40.5 ends
    // at 40.5 plus the excerpt length, before the end itself is snapped and capped.
    float end = e.start + GameSettings::CHARACTER_TEST_EXCERPT_LENGTH;
    if (const BoxBaseData* note = GetNoteByTime(end, 0)) end = note->start_time;
    e.end = std::min(end, length);
    return e;
}

void CharacterTestSimulatorMusicControllerV2::OnMusicLoaded() {
    if (started_ || musicLoadFailed) return;
    started_ = true;
    MusicPlayer* player = musicPlayer.get();
    const float length = player ? player->GetLength() : 0.0f;
    totalTimePlay = length;
    // A song shorter than the excerpt leaves no room, so its draw is 0.
    const float room = std::max(0.0f, length - GameSettings::CHARACTER_TEST_EXCERPT_LENGTH);
    const float drawn = drawStart ? drawStart(room) : engine::Random::Range(0.0f, room);
    const Excerpt e = PickExcerpt(length, std::clamp(drawn, 0.0f, room));
    if (currentSong) {
        currentSong->startTime = e.start;
        currentSong->endTime = e.end;
    }
    canStartGame = true;
    canGenerateNextNote = true;
    RunningPlay* game = gameController.get();
    // Must precede startGame, as it also prepares the stage.
    if (game) game->SkipTime(e.start);
    GameLog::Log("SongAudioLoadFinished");
    GameLog::Log("totalTime :: ", totalTimePlay, " -- startTime :: ", e.start);
    if (game) game->startGame(1);
    beatIndex = 0;
    nextTickBeat = 0;
}
