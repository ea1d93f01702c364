#pragma once
// MusicController: the clock and the chart owner of one play. The game controller of the play
// owns one and drives it: Init loads the chart (and a stage's voice chart), LoadMusic starts
// loading the song's audio through the music player, and once the audio is there the
// controller starts the game. During play the game controller asks it for the next due note,
// the music time and whether the song has ended; the controller itself ticks the beat
// listeners once a beat and lets the characters sing the notes of the voice chart.
//
// Every time is the music as heard, from the playback clock, in seconds. Mode controllers derive their
// own music controllers from this class and override the virtual steps.
//
// A music file that cannot be loaded or decoded is reported once by the player; the
// controller records it (musicLoadFailed) and tells the game controller, which leaves the
// play instead of waiting on its loading screen for ever.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "songs/RunningPlay.h"
#include "songs/BPMTick.h"
#include "songs/BoxBaseData.h"
#include "songs/LevelData.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"

class MusicController : public BPMTick {
public:
    static constexpr const char* LOAD_ERROR_TEXT = "SongAudioLoadError";

    // The play that owns this controller; reads as none once it is gone.
    engine::Ref<RunningPlay> gameController;
    // The chart; a LevelData component on this object.
    engine::Ref<LevelData> levelData;
    // The stage's voice chart; none without singing characters.
    engine::Ref<LevelData> voiceData;
    // Index in the chart's working list of the next note to hand out.
    int currentNoteIndex = 0;
    // The music is loaded.
    bool canStartGame = false;
    // Notes may still be handed out.
    bool canGenerateNextNote = true;
    // Length of the music, taken when it finished loading.
    float totalTimePlay = 0.0f;
    // This play's own copy of the song, with the play's start and end time.
    std::shared_ptr<Song> currentSong;
    // Set in the scene; replaced in Init for stages with video.
    engine::Ref<MusicPlayer> musicPlayer;
    // Beat counter of the scene clock, used while the music is not running.
    int levelBeatIndex = 0;
    // The music of this play could not be loaded.
    bool musicLoadFailed = false;
    // Rounds of a looping play mode; Init sets 10.
    int limitRound = 0;
    // The next beat due on the music clock; the load-completed step starts it at 0.
    int nextTickBeat = 0;
    // The most bonus notes a play of this chart can bring.
    int maxNoteBonus = 0;

    // The due note at the hand-out clock `time`, one per call (the caller loops until none).
    // Skipped notes are handed out too; the caller passes over them.
    virtual BoxBaseData* GetNextNote(float time);
    // The music is there: clamps the play's range to its length and starts the game.
    virtual void OnMusicLoaded();
    // Logs a warning, with both times, when the music ends before the chart's last note.
    void WarnIfMusicEndsBeforeTheLastNote() const;
    // True, with the music paused, once the song has reached its end; no note is handed out
    // in the last second before it.
    virtual bool CheckEndSong();
    // The music time as heard now (PlaybackClock), in seconds.
    virtual float GetCurrentTimePlay();
    // The same in double, for time arithmetic.
    virtual double GetCurrentTimePlayAsDouble();
    // The music time at a game-clock moment, such as an input event's stamp.
    double SongTimeAt(double gameClockSeconds);
    virtual void resetData();
    virtual bool CanStartGame();
    // Marks every note due by `time` from the current one on as handed out.
    virtual void SkipNoteToTime(float time);
    virtual void SetCanStartGame(bool value);
    // Restarts the hand-out at `time`: earlier notes handed out, later ones not.
    virtual void DebugSeekNoteToTime(float time);
    virtual void LoadMusic(std::shared_ptr<Song> song);
    // Pauses the audio sources only; a video keeps running.
    virtual void PauseAudio();
    // Whether the play's clock runs now: the music source is playing (a mode that keeps its
    // own clock answers for it). The game controller takes the lead-in from the music time
    // while it runs.
    virtual bool IsMusicRunning();
    // The level state's custom start and end (1 or more) replace the song's.
    virtual void ApplyCustomTimeRange(const Song& song);
    virtual void PlayMusic();
    // The per-frame step: beat ticks and voice notes.
    void Update() override;
    virtual void PauseMusic();
    virtual float GetTotalTimePlay();
    // Takes the song and the game, loads the chart (and the voice chart) and picks the player.
    virtual void Init(std::shared_ptr<Song> song, RunningPlay* game);
    // Stars by the share of the music played: 3 above 99 %, 2 above 60 %, 1 above 30 %.
    virtual int GetGameStarByNotePass(int notePass);
    virtual void SetCanGenerateNextNote(bool value);
    virtual bool IsOnlineSong();
    virtual bool CanGenerateNextNote();
    virtual void LoadChart(const Song& song);
    virtual void SetTimePlayMusic(float seconds);

    // Unregisters the load handlers and disposes the player. The game controller calls it
    // when it goes.
    void Dispose();
    // The first note after `time` of a side: 0 any, 1 the opponent's, 2 the player's.
    BoxBaseData* GetNoteByTime(float time, int side);
    // After the first note of a side past `time`, the first note of the other side.
    BoxBaseData* GetNextNoteSwap(float time, int side);
    // Pool size for notes of a tag: the longest run of notes that follow each other within
    // `window` seconds, plus one. longFilter: -1 any note, 1 held notes, 0 taps.
    int GetMaxNoteByTag(const std::string& tag, int longFilter, float window);
    // A new tempo resets the beat counter (seconds per beat stay).
    void ChangeBPM(int tempo);
    // The player reported that the music cannot be loaded.
    void OnMusicLoadError();

    void OnDestroy() override;

private:
    // Beat test on a clock: ticks every listener once when the clock passed the beat at
    // `index` (with the play's lead), and moves the index past the clock's beat.
    void TickBeatIfDue(double clock, int& index);
    void SingVoiceNotes(double musicTime);
    void SingVoiceNote(BoxBaseData& note);
    void Unsubscribe();
    // The owning game controller while it exists.
    RunningPlay* Game() { return gameController.get(); }

    // The current load reported its completion.
    bool loadCompletionSeen_ = false;
    // A copy (a cloned scene object) keeps none of the load's subscriptions.
    struct Subscription {
        engine::Ref<MusicPlayer> player;
        int completed = 0;
        int error = 0;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
    };
    Subscription subscription_;
};
