#pragma once
// PreGameOverController: the short slow-motion scene between the health running out and the
// game controller's lose animations. The game controller and the note tiles tell it, as they
// happen, why health was lost and which note was involved; when the health reaches zero the
// controller calls PreGameOver one frame later, and the sequence for the last reported reason
// shows the cause (the missed note, a ghost note on the lane tapped wrongly, the harmful note
// touched) pulsing on the perfect line while the player's character plays its miss animation.
// Then onFinish runs, once.
//
// All waits and moves run on game time: under slow motion (time scale 0.5) they last twice as
// long in real time. A missing note target skips the copy and its pulse; a missing sound or
// tile template is logged once and the sequence goes on without it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "gameplay/notes/BoxBase.h"

class GameController;

// Why the health ran out, as last reported.
enum class GameOverReason { NONE = 0, MISS_NOTE = 1, WRONG_NOTE = 2, OP_DAMAGE = 3, HURT_NOTE = 4 };

const char* ToString(GameOverReason reason);

class PreGameOverController : public engine::Component {
public:
    // The scene's controller, set when it wakes; empty in scenes without one.
    static inline engine::Ref<PreGameOverController> Instance;

    // The sound of each miss beat, as a sound effect at SOUND_VOLUME.
    static inline const std::string SOUND = "missnote1";
    static constexpr float SOUND_VOLUME = 0.1f;
    // The pulse: PULSE_COUNT times up to PULSE_SCALE and back, PULSE_HALF seconds each way,
    // then a burst to BURST_SCALE in BURST_TIME.
    static constexpr float PULSE_SCALE = 1.3f;
    static constexpr float PULSE_HALF = 0.15f;
    static constexpr int PULSE_COUNT = 5;
    static constexpr float BURST_SCALE = 3.0f;
    static constexpr float BURST_TIME = 0.2f;
    // The missed note's copy moves to the line (rising) or this far below it (falling).
    static constexpr float MOVE_TIME = 0.2f;
    static constexpr float FALLING_STOP_BELOW = 1.5f;
    // Added to the sorting order of every sprite of the shown tile: it draws above the play.
    static constexpr int SORTING_RAISE = 100;
    // The wait after a note sequence, and the generic sequence's two waits.
    static constexpr float END_WAIT = 1.0f;
    static constexpr float GENERIC_WAIT = 1.0f;
    static constexpr float GENERIC_END_WAIT = 0.5f;

    GameOverReason gameOverReason = GameOverReason::NONE;
    // What runs when the running sequence ends (taken when it runs, so it runs once).
    std::function<void()> onFinishPreGameOver;
    // The player note missed last, and the harmful note touched last.
    engine::Ref<BoxBase> missNoteTarget;
    engine::Ref<BoxBase> touchNoteTarget;
    // Lane (0-3) of the last wrong tap.
    int wrongTouchedLane = 0;

    void Awake() override { Instance = this; }
    void OnDisable() override;
    void OnDestroy() override;

    // Stores onFinish and starts the sequence of gameOverReason (MISS_NOTE, WRONG_NOTE,
    // HURT_NOTE; any other value the generic one). A call while a sequence runs stops that one
    // (its copy goes, its onFinish is dropped) and starts afresh.
    void PreGameOver(std::function<void()> onFinish);

    // The copy or ghost tile the running sequence shows; empty when there is none (yet).
    engine::GameObject* shownTile() const { return shownTile_.get(); }
    bool isRunning() const { return running_; }

private:
    engine::Routine MissNoteRoutine();
    engine::Routine WrongTapRoutine();
    engine::Routine HurtNoteRoutine();
    engine::Routine GenericRoutine();

    GameController* Game() const;
    // The "missnote1" sound and the stage's main player's miss animation on that lane (none
    // for a lane below 0).
    void MissBeat(int lane);
    void PlayMissSound();
    void PlayerMissNote(int lane);
    void RefreshHealthBar();
    void StartSlowMotion();
    void FinishSlowMotion();
    // Copies a tile under a parent at the original's world position and scale, active, its
    // sprites raised; becomes the shown tile.
    BoxBase* CopyTile(BoxBase* original, engine::Transform* parent);
    BoxBase* MakeGhostTile(int lane);
    static void RaiseSortingOrders(engine::GameObject* tile);
    // The shared pulse on the shown tile; sets pulseDone_ when it has gone (at once without one).
    void RunPulse(bool deactivateFirst);
    void EndPulse(bool deactivateFirst);
    // The pulse has ended, or its tile went before it could end (the scene is unloading): a
    // sequence never waits for a tile that is not there.
    bool PulseOver() const { return pulseDone_ || !shownTile_; }
    void DropShownTile();
    void Finish();
    void LogOnce(bool& logged, const std::string& text);

    engine::Ref<engine::GameObject> shownTile_;
    engine::RoutineHandle routine_;
    bool running_ = false;
    bool pulseDone_ = true;
    // Counts the sequences started, so that a stopped one's callbacks do nothing.
    int run_ = 0;
    bool soundMissingLogged_ = false;
    bool templateMissingLogged_ = false;
};
