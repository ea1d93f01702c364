#pragma once
// GameController: the base of every mode's game controller, one per game scene. `THIS` is the
// running controller; it reads as none outside a game scene.
//
// Until the gameplay controllers exist, the base also runs a bare play, enough for a song's
// chart and music to go from start to end: at its start it loads the song (the level state's
// current song unless one was set) through its music controller; once the music is loaded
// the music controller starts the game; every frame it takes the due notes, lets each one
// reach the perfect line after NOTE_TRAVEL_TIME (with bot play every note is hit, otherwise
// missed, as nobody touches) and ends the song when the music controller says so. Music that
// cannot be loaded ends the play with a "Failed" toast.
#include <memory>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Object.h"
#include "frame/IBeatTickReceiver.h"
#include "frame/SceneController.h"
#include "gameplay/GameState.h"
#include "gameplay/HealthBar.h"
#include "gameplay/MapData.h"

class BPMInfo;
class MusicController;
class Song;
namespace Rilo {
class NoteEventItem;
}

class GameController : public SceneController, public IBeatTickReceiver {
public:
    static inline engine::Ref<GameController> THIS;
    // While set, the play goes on when the health runs out.
    static inline bool notDie = false;

    // Text id and default text of the toast shown when the music cannot be loaded.
    static constexpr const char* MUSIC_LOAD_FAILED_TEXT_ID = "text_3008";
    static constexpr const char* MUSIC_LOAD_FAILED_TEXT = "Failed";
    // Seconds a note takes to scroll from where it appears to the perfect line.
    static constexpr float NOTE_TRAVEL_TIME = 1.0f;

    engine::Ref<MapData> mapData;
    // The play's music controller; reads as none once it is gone.
    engine::Ref<MusicController> musicController;
    GameState gameState = GameState::PREPARING;
    engine::Ref<HealthBar> healthBar;

    // The song of the play; the level state's current song when none is set before Start.
    std::shared_ptr<Song> song;
    // What the play has done so far.
    int startGameCount = 0;
    int notesHandedOut = 0;
    // Handed out but marked not to be spawned.
    int notesSkipped = 0;
    int notesHit = 0;
    int notesMissed = 0;
    int beatsTicked = 0;
    int eventsHandled = 0;
    bool songEnded = false;
    // Music time at which the song ended.
    float songEndTime = 0.0f;
    bool musicLoadFailed = false;

    GameController() = default;
    // Defined where MusicController is complete (its Ref is copied, and remapped in a clone).
    GameController(const GameController& other);

    // The screen's creation step, then this becomes the running controller.
    void Awake() override;
    // The screen's start step, then the chart and the music of the play load.
    void Start() override;
    // Stops the background music and loads the game scene of the current mode again at once.
    void ReloadScene() override;
    // Hands out due notes, judges those at the perfect line and ends the song.
    void Update() override;
    void OnDestroy() override;

    bool isPlaying() const { return gameState == GameState::PLAYING; }

    // Called with 1 once the music is loaded. Does nothing unless the music controller can start
    // the game or mode is 2; with mode above 0 notes may be handed out; then the play starts.
    virtual void startGame(int mode);
    // A new start of the same song.
    virtual void replay();
    // Ends the play; called once CheckEndSong said so.
    virtual void EndSong();
    // Moves the play to a music time.
    virtual void SkipTime(float seconds);
    // Moves the music to a time and restarts the note hand-out there.
    void SeekToTime(float seconds);
    // The start note speed.
    virtual float GetStartSpeed() const;
    // The player's note delay in milliseconds, for the Bluetooth output when one is connected
    // and latency adjustment is on, else for the default output.
    void LoadNoteTimeDelayConfig();
    // The music of the play could not be loaded: the play does not start and is left with
    // the "Failed" toast.
    virtual void OnMusicLoadFailed();
    // A beat of the music (the controller listens to its own music controller's beats).
    void Tick(int bpm) override;

    // Runs a stage listener item's action (camera zoom, character animation or change, lyric,
    // screen shake, scroll speed, map zoom) with its mapped values. The note event dispatcher
    // hands timed song events here.
    virtual void HandleEvent(const Rilo::NoteEventItem& item);

    // The play clock as the song event track reads it: the music time in seconds, the music's
    // current tempo and the tempo segments of the chart in play. The music controller answers
    // them; without one there is no clock: time 0, tempo 0 and no segments.
    virtual float GetCurrentTimePlay() const;
    virtual int GetCurrentBpm() const;
    virtual const std::vector<BPMInfo>* GetChartTempoSegments() const;

    // Colliders (stage buttons) whose touch-down, respectively touch-up, must not reach the
    // notes behind them; each is listed once.
    std::vector<engine::Ref<engine::BoxCollider2D>> objectsPreventTouchDown;
    std::vector<engine::Ref<engine::BoxCollider2D>> objectsPreventTouchUp;
    void PushObjectPreventTouchDown(engine::BoxCollider2D* collider);
    void PushObjectPreventTouchUp(engine::BoxCollider2D* collider);

    // Tap areas as the settings screen moves them. The bare play keeps the first tap area's
    // height (`tapAreaY`, moving towards `tapAreaPositionY`), the second one's target, the tap
    // areas' alpha and the note container's height.
    float tapAreaPositionY = 0.0f;
    float tapArea2PositionY = 0.0f;
    float tapAreaY = 0.0f;
    float tapAreaAlpha = 1.0f;
    float boxContainerY = 0.0f;
    // Alpha of the tap areas while the transparency setting is on (155 of 255).
    static constexpr float TAP_AREA_TRANSPARENT_ALPHA = 155.0f / 255.0f;
    // A rising-note play or the battle mode.
    virtual bool IsHasNoteDownToUp() const;
    // The first tap area's height: the rising-note line, else the player's setting, where LOW
    // with a banner showing lifts the line above the banner.
    virtual float CalculateTapAreaPositionY() const;
    virtual void LoadTapAreaPositionConfig();
    // Moves the tap area to its target over the duration (on real time, so it shows over a
    // paused play); 0 moves it at once.
    virtual void UpdateTapAreaPosition(float seconds);
    // Moves the note container up by delta.
    virtual void UpdateBoxPosition(float delta);
    virtual void SetTapAreaTransparent();

    // The pause screen's replay: StartLoadNextLevel first (the play stops: its music pauses),
    // then, after the loading animation, ReplayLevel loads the game scene of the current mode
    // again (or, when this build has no such scene, starts the song over in place).
    virtual void StartLoadNextLevel();
    void ReplayLevel();

protected:
    // The play begins: the state becomes PLAYING and the music plays.
    virtual void StartPlay();
    // Seconds the hand-out and the judging run behind the music: the chart offset, the music
    // offset and the stage's data offset (the player's note delay is already out of the
    // music time: the playback clock subtracts it).
    float NoteTimeOffset() const;

private:
    // Indexes in the chart's working list of notes handed out and not yet at the perfect line.
    std::vector<int> pending_;
    int notesSpawned_ = 0;
    // Milliseconds.
    float noteDelay_ = 0.0f;
};
