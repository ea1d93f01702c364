/*
 * Drives one play's music and hands out its chart. Init must come first: it copies the song, loads
 * the charts and may replace the player. LoadMusic then listens to that player, and its completion
 * report starts the game. From there Update ticks beats and sings voice notes by the player's
 * clock, while GetNextNote walks the chart with currentNoteIndex, which the seek methods move too.
 * CheckEndSong closes the hand-out shortly before it pauses the music.
 */
#include "songs/MusicController.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Time.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/TransformFinder.h"
#include "songs/SongStage.h"
#include "songs/LevelController.h"
#include "songs/MusicVideoPlayer.h"
#include "songs/PianoSoundController.h"
#include "songs/SiteVideoPlayer.h"

namespace {

const bool registered = [] {
    engine::ComponentRegistry::Register<MusicController>("MusicController");
    return true;
}();

// Whether a note is on a side: 0 any, 1 the opponent's, 2 the player's; any other value none.
bool OnSide(const BoxBaseData& note, int side) {
    switch (side) {
    case 0: return true;
    case 1: return !note.mustHitSection;
    case 2: return note.mustHitSection;
    default: return false;
    }
}

// Whether a note passes the length filter: -1 any, 1 held notes, 0 taps; any other value none.
bool PassesLengthFilter(const BoxBaseData& note, int longFilter) {
    switch (longFilter) {
    case -1: return true;
    case 1: return note.length > 0.0f;
    // Written as a negation so that filters 1 and 0 leave no gap: zero, negative and NaN lengths
    // are taps.
    case 0: return !(note.length > 0.0f);
    default: return false;
    }
}

}  // namespace

// ================================================================ set-up

void MusicController::Init(std::shared_ptr<Song> song, RunningPlay* game) {
    if (!song) {
        engine::Debug::LogError("MusicController: no song to play");
        return;
    }
    song->ToDebugString();
    (void)registered;
    gameController = game;
    // The copy must exist before the next steps: ApplyCustomTimeRange writes its range and
    // LoadChart its vocal flag, so the caller's song stays unchanged.
    currentSong = std::make_shared<Song>(*song);
    ApplyCustomTimeRange(*song);
    resetData();
    LoadChart(*song);
    limitRound = 10;
    bpm = levelData ? levelData->bpm : 0;
    timePerBeat = SecondsPerBeat(bpm);

    // A stage with a video plays its music through a video player.
    SongStage* map = game ? game->PlayStage() : nullptr;
    if (map && map->videoPlayer) {
        engine::GameObject* videoObject = map->videoPlayer->gameObject();
        if (auto* site = videoObject->GetComponent<SiteVideoPlayer>())
            musicPlayer = site;
        else
            musicPlayer = gameObject()->GetOrAddComponent<MusicVideoPlayer>();
    }
}

void MusicController::ApplyCustomTimeRange(const Song& song) {
    if (!currentSong) return;
    const LevelController* level = LevelController::ins;
    const int startCustom = level ? level->startTimeCustom : 0;
    const int endCustom = level ? level->endTimeCustom : 0;
    // The start is settled first because the end is tested against it. With a custom start of 30
    // and end of 20, the start becomes 30, but 20 is not past it, so song.endTime is used.
    currentSong->startTime = startCustom >= 1 ? static_cast<float>(startCustom) : song.startTime;
    currentSong->endTime = endCustom >= 1 && static_cast<float>(endCustom) > currentSong->startTime
                               ? static_cast<float>(endCustom)
                               : song.endTime;
}

void MusicController::resetData() {
    currentNoteIndex = 0;
    canStartGame = false;
    canGenerateNextNote = true;
    GameLog::Log("Reset music controller");
}

void MusicController::LoadChart(const Song& song) {
    levelData = TransformFinder::GetOrAddComponent<LevelData>(gameObject());
    RunningPlay* game = Game();
    SongStage* map = game ? game->PlayStage() : nullptr;
    const std::string fileKey = song.fileId.empty() ? song.id : song.fileId;
    const std::string suffix = LevelController::ins ? LevelController::ins->gameDifficultyText()
                                                    : LevelController::GetDifficultyText(Difficulty::normal);
    levelData->Init(song.id, fileKey + suffix, map);

    if (map && map->HasVoicePlayer()) {
        LevelData* voice = voiceData.get();
        // AddComponent, not the get-or-add form: that could return the chart itself, and loading
        // the voice notes would wipe it. An earlier voice component is used again.
        if (!voice || voice == levelData.get()) voice = gameObject()->AddComponent<LevelData>();
        voiceData = voice;
        voice->Init(*map->voiceData);
        // Needs both charts loaded, since the singers are chosen from the song chart's notes.
        voice->PrepareVoiceData(*levelData, map);
        if (IVoiceSinger* hero = map->MySinger()) hero->InitSoundFont(*voice, false);
        if (IVoiceSinger* op = map->OpSinger()) op->InitSoundFont(*voice, false);
        PianoSoundController* piano = PianoSoundController::Instance();
        // The shortest length set below is a third of a beat: at 120 bpm, about 0.167 s.
        piano->Init();
        // A chart without a tempo keeps the player's own shortest length.
        if (levelData->bpm > 0) piano->minLength = 20.0f / static_cast<float>(levelData->bpm);
    } else {
        voiceData = nullptr;
    }

    // The stage decides whether the play has a separate vocal track. Without a stage the song
    // keeps its own flag, so its music files ("_Inst" and "_Voices") are found. The flag is
    // the play's copy's: the catalogue's song stays as it is.
    if (map && currentSong) currentSong->hasVocal = map->musicVoice && !map->HasBothVoicePlayer();
}

// ================================================================ loading the music

void MusicController::LoadMusic(std::shared_ptr<Song> song) {
    Unsubscribe();
    musicLoadFailed = false;
    loadCompletionSeen_ = false;
    MusicPlayer* player = musicPlayer.get();
    if (!player) {
        engine::Debug::LogError("MusicController: no music player to load the song with");
        OnMusicLoadError();
        return;
    }
    // The handlers hold a Ref instead of this, so a report arriving after the controller is gone
    // does nothing.
    engine::Ref<MusicController> self(this);
    // Remembers which player holds the listeners: a later Init can replace musicPlayer, and
    // Unsubscribe must still reach the old one.
    subscription_.player = player;
    subscription_.completed = player->onLoadMusicCompleted.AddListener([self] {
        if (MusicController* m = self.get()) m->OnMusicLoaded();
    });
    subscription_.error = player->onLoadMusicError.AddListener([self] {
        if (MusicController* m = self.get()) m->OnMusicLoadError();
    });
    GameLog::Log("StartLoadMusic :: ", engine::Time::time());

    // The listeners are in place before LoadSongAudio, so a report made during that call is not
    // missed.
    const LevelController* level = LevelController::ins;
    if (level && level->customAudioClip) {
        player->LoadSongAudio(std::move(song), level->customAudioClip);
    } else {
        RunningPlay* game = Game();
        player->LoadSongAudio(std::move(song), game ? game->PlayStage() : nullptr);
    }
}

void MusicController::OnMusicLoaded() {
    // One start per load, whatever the player reports.
    if (loadCompletionSeen_ || musicLoadFailed) return;
    loadCompletionSeen_ = true;
    canStartGame = true;
    canGenerateNextNote = true;
    MusicPlayer* player = musicPlayer.get();
    totalTimePlay = player ? player->GetLength() : 0.0f;
    if (currentSong) {
        // Music of 90 s with a range of 100 to 120 s ends up with 0 to 90 s. An end time of 0
        // stays 0, and CheckEndSong then uses the player's length.
        if (totalTimePlay <= currentSong->startTime) currentSong->startTime = 0.0f;
        if (totalTimePlay < currentSong->endTime) currentSong->endTime = totalTimePlay;
    }
    RunningPlay* game = Game();
    // Comes after the clamp, so the target lies inside the music, and before startGame, so the
    // game opens there.
    if (currentSong && currentSong->startTime > 0.0f && game) game->SkipTime(currentSong->startTime);
    WarnIfMusicEndsBeforeTheLastNote();
    GameLog::Log("SongAudioLoadFinished");
    GameLog::Log("totalTime :: ", totalTimePlay, " -- startTime :: ", GetCurrentTimePlay());
    if (game) game->startGame(1);
    // From 0, a play that opens at 30 s ticks once at its first due check and then jumps to the
    // current beat instead of replaying the earlier ones.
    beatIndex = 0;
    nextTickBeat = 0;
    levelBeatIndex = 0;
}

void MusicController::WarnIfMusicEndsBeforeTheLastNote() const {
    const LevelData* chart = levelData.get();
    if (!chart || chart->boxes.empty()) return;
    float lastNote = 0.0f;
    for (const BoxBaseData& note : chart->boxes) lastNote = std::max(lastNote, note.start_time);
    if (lastNote <= totalTimePlay) return;
    char times[96];
    std::snprintf(times, sizeof times, "%.3f s, before the chart's last note at %.3f s", totalTimePlay, lastNote);
    engine::Debug::LogWarning("MusicController: the music of '" +
                              engine::Debug::Printable(currentSong ? currentSong->id : std::string()) + "' ends at " +
                              times + "; the notes after its end are not played");
}

void MusicController::OnMusicLoadError() {
    engine::Debug::LogError(LOAD_ERROR_TEXT);
    // A repeated report is logged but goes no further, so the owner hears of one failure per load;
    // LoadMusic clears the flag.
    if (musicLoadFailed) return;
    musicLoadFailed = true;
    // The game cannot start; the owner leaves the play instead of waiting for the music.
    canStartGame = false;
    if (RunningPlay* game = Game()) game->OnMusicLoadFailed();
}

void MusicController::Unsubscribe() {
    if (MusicPlayer* player = subscription_.player.get()) {
        player->onLoadMusicCompleted.RemoveListener(subscription_.completed);
        player->onLoadMusicError.RemoveListener(subscription_.error);
    }
    subscription_.player = nullptr;
    subscription_.completed = subscription_.error = 0;
}

void MusicController::Dispose() {
    Unsubscribe();
    if (MusicPlayer* player = musicPlayer.get()) player->Dispose();
}

// Unlike Dispose, this does not dispose the player; it removes the listeners and notifies the
// owner.
void MusicController::OnDestroy() {
    Unsubscribe();
    if (RunningPlay* game = Game()) game->ReleaseMusicController(this);
}

// ================================================================ the clock

float MusicController::GetCurrentTimePlay() { return static_cast<float>(GetCurrentTimePlayAsDouble()); }

// The float form, CheckEndSong and Update all read the time through this method, so overriding it
// changes the clock for all three. Without a player it is 0.
double MusicController::GetCurrentTimePlayAsDouble() {
    MusicPlayer* player = musicPlayer.get();
    return player ? player->GetPlayTime() : 0.0;
}

double MusicController::SongTimeAt(double gameClockSeconds) {
    MusicPlayer* player = musicPlayer.get();
    return player ? player->SongTimeAt(gameClockSeconds) : 0.0;
}

void MusicController::SetTimePlayMusic(float seconds) {
    if (MusicPlayer* player = musicPlayer.get()) player->ChangeTime(seconds);
}

void MusicController::PlayMusic() {
    if (MusicPlayer* player = musicPlayer.get()) player->Play();
}

void MusicController::PauseMusic() {
    if (MusicPlayer* player = musicPlayer.get()) player->Pause();
}

void MusicController::PauseAudio() {
    if (MusicPlayer* player = musicPlayer.get()) player->PauseAudio();
}

float MusicController::GetTotalTimePlay() { return totalTimePlay; }

bool MusicController::IsMusicRunning() {
    const MusicPlayer* player = musicPlayer.get();
    const engine::AudioSource* source = player ? player->GetAudioSource() : nullptr;
    return source && source->isPlaying();
}

bool MusicController::CanStartGame() { return canStartGame; }
void MusicController::SetCanStartGame(bool value) { canStartGame = value; }
bool MusicController::CanGenerateNextNote() { return canGenerateNextNote; }
void MusicController::SetCanGenerateNextNote(bool value) { canGenerateNextNote = value; }
bool MusicController::IsOnlineSong() { return false; }

bool MusicController::CheckEndSong() {
    MusicPlayer* player = musicPlayer.get();
    const double end =
        currentSong && currentSong->endTime > 0.0f ? currentSong->endTime : (player ? player->GetLength() : 0.0f);
    // The limit lies two frames and 0.1 s before the end. With an end of 120 s and frames of 0.02
    // s it is 119.86 s: the hand-out closes past 118.86 s and the music pauses at 119.86 s.
    // Nothing here reopens the hand-out; the setter, resetData or a finished load does.
    const double limit = end - 2.0 * engine::Time::deltaTime() - 0.1;
    const double t = GetCurrentTimePlayAsDouble();
    // No note is handed out in the last second.
    if (canGenerateNextNote && t > limit - 1.0f) canGenerateNextNote = false;
    if (t >= limit) {
        PauseMusic();
        return true;
    }
    return false;
}

void MusicController::ChangeBPM(int tempo) {
    // Repeating the current tempo must not reset the counter, because a counter at 0 brings an
    // extra tick at the next check.
    if (tempo <= 0 || tempo == bpm) return;
    bpm = tempo;
    beatIndex = 0;
}

// ================================================================ the per-frame step

void MusicController::TickBeatIfDue(double clock, int& index) {
    // A chart without a tempo has no beats.
    if (bpm <= 0) return;
    // At 120 bpm b is 0.5 s, so index 4 falls due once the clock is past 2.0 s plus the lead. If a
    // stall carries the clock to 3.7 s, listeners still get one tick and the index becomes
    // int(7.4) + 1 = 8; missed beats are dropped.
    const double b = 60.0 / bpm;
    const double lead = static_cast<double>(GameSettings::DELTA_TIME_PLAY_MUSIC) + GameSettings::DELTA_TIME_DEFAULT;
    if (clock - lead > b * index) {
        index = static_cast<int>(clock / b) + 1;
        TickAll(bpm);
    }
}

void MusicController::Update() {
    MusicPlayer* player = musicPlayer.get();
    if (!player) return;
    const double t = GetCurrentTimePlayAsDouble();
    if (t >= 0.1 && t < static_cast<double>(player->GetLength()) - GameSettings::DELTA_TIME_PLAY_MUSIC) {
        if (!canStartGame) return;
        TickBeatIfDue(t, beatIndex);
        RunningPlay* game = Game();
        const SongStage* map = game ? game->PlayStage() : nullptr;
        if (map && map->HasVoicePlayer() && voiceData) SingVoiceNotes(t);
    } else {
        // Before the music runs, or in its last moments, the scene's clock keeps the beat.
        TickBeatIfDue(engine::Time::timeAsDouble() - engine::Time::state().levelLoadTime, levelBeatIndex);
    }
}

void MusicController::SingVoiceNotes(double musicTime) {
    LevelData* voice = voiceData.get();
    if (!voice) return;
    for (BoxBaseData* note : voice->GetNextNote(static_cast<float>(musicTime))) SingVoiceNote(*note);
}

void MusicController::SingVoiceNote(BoxBaseData& note) {
    // Marked before the early return, so a note that nobody can sing is still used up and does not
    // come back next frame.
    note.isGenerate = true;
    RunningPlay* game = Game();
    SongStage* map = game ? game->PlayStage() : nullptr;
    if (!map) return;
    struct Side {
        IVoiceSinger* character;
        bool flagged;
        bool flaggedOnly;
    };
    const Side sides[] = {
        {map->MySinger(), note.isHeroVoice, note.isHeroVoice && !note.isOpVoice},
        {map->OpSinger(), note.isOpVoice, note.isOpVoice && !note.isHeroVoice},
    };
    for (const Side& side : sides) {
        // Tested before the volume is touched, so a side that cannot sing leaves the recorded
        // vocal as it was.
        if (!side.character || !side.character->IsVoiceEnabled() || !side.flagged) continue;
        // Only one character sings the syllable: the recorded vocal would double it.
        if (side.flaggedOnly)
            if (MusicPlayer* player = musicPlayer.get()) player->SetVolume(true, 0.0f);
        // Writes the result back into the chart's note. With 0.5 s per beat and voiceBpmMaxTime 2,
        // a note of 1.6 s is cut to 1.0 s; a negative length becomes 0.
        note.length = note.length < 0.0f ? 0.0f : std::min(note.length, timePerBeat * map->voiceBpmMaxTime);
        side.character->Sing(note);
    }
}

// ================================================================ notes

BoxBaseData* MusicController::GetNextNote(float time) {
    LevelData* chart = levelData.get();
    if (!chart || currentNoteIndex < 0 || currentNoteIndex >= static_cast<int>(chart->boxes.size())) return nullptr;
    BoxBaseData& note = chart->boxes[static_cast<std::size_t>(currentNoteIndex)];
    // Only the note under the index is looked at, and one already marked is not stepped over. Code
    // that marks notes must therefore move the index with them, as the two seek methods below do.
    if (note.isGenerate || note.start_time > time) return nullptr;
    note.isGenerate = true;
    ++currentNoteIndex;
    return &note;
}

void MusicController::SkipNoteToTime(float time) {
    LevelData* chart = levelData.get();
    if (!chart) return;
    const int count = static_cast<int>(chart->boxes.size());
    if (currentNoteIndex < 0) currentNoteIndex = 0;
    // Goes forward only and stops at the first later note, which relies on the list being sorted
    // by start time.
    while (currentNoteIndex < count) {
        BoxBaseData& note = chart->boxes[static_cast<std::size_t>(currentNoteIndex)];
        if (note.start_time > time) break;
        note.isGenerate = true;
        ++currentNoteIndex;
    }
}

void MusicController::DebugSeekNoteToTime(float time) {
    currentNoteIndex = 0;
    LevelData* chart = levelData.get();
    if (!chart) return;
    // Visits the whole list, so seeking back clears marks too. In a sorted list the count of
    // passed notes is the next index: starts of 1, 2 and 3 s with time 2 give index 2.
    for (BoxBaseData& note : chart->boxes) {
        if (note.start_time <= time) {
            note.isGenerate = true;
            ++currentNoteIndex;
        } else {
            note.isGenerate = false;
        }
    }
}

BoxBaseData* MusicController::GetNoteByTime(float time, int side) {
    LevelData* chart = levelData.get();
    if (!chart) return nullptr;
    for (BoxBaseData& note : chart->boxes)
        if (note.start_time > time && OnSide(note, side)) return &note;
    return nullptr;
}

BoxBaseData* MusicController::GetNextNoteSwap(float time, int side) {
    const BoxBaseData* first = GetNoteByTime(time, side);
    if (!first) return nullptr;
    // The comparison is strict: after a player's note at 6.0 s, an opponent's note at 6.0 s is
    // passed over and one at 6.5 s is returned.
    return GetNoteByTime(first->start_time, first->mustHitSection ? 1 : 2);
}

int MusicController::GetMaxNoteByTag(const std::string& tag, int longFilter, float window) {
    std::vector<const BoxBaseData*> notes;
    if (const LevelData* chart = levelData.get())
        for (const BoxBaseData& note : chart->boxes)
            if (note.note_tag == tag && PassesLengthFilter(note, longFilter)) notes.push_back(&note);
    // The same result as for a single note: a run of 1 plus one.
    if (notes.empty()) return 2;
    int best = 1;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const BoxBaseData& note = *notes[i];
        int run = 0;
        // The gap is measured from the end of note i, not between neighbours. Taps at 0, 0.3, 0.6
        // and 2.0 s with a window of 0.5 s give a best run of 2, so the result is 3.
        for (std::size_t j = i + 1; j < notes.size() && notes[j]->start_time - note.start_time - note.length < window;
             ++j)
            ++run;
        best = std::max(best, run + 1);
    }
    return best + 1;
}

int MusicController::GetGameStarByNotePass(int /*notePass*/) {
    if (!(totalTimePlay > 0.0f)) return 0;
    // In double, scaled before the division, so that 60 s of 100 s is exactly 60 %.
    const double percent = (GetCurrentTimePlayAsDouble() + 1.0) * 100.0 / totalTimePlay;
    // The added second covers the stretch CheckEndSong cuts off: a 10 s song paused at 9.87 s
    // gives 108.7 % and 3 stars, where 98.7 % would give 2. Exactly 60 % gives 1 star.
    if (percent > 99.0) return 3;
    if (percent > 60.0) return 2;
    if (percent > 30.0) return 1;
    return 0;
}
