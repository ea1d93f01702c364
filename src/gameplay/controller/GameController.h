#pragma once
// GameController: the scene component that runs one play of one song in a game scene, and the
// base of every mode controller, which changes the play by overriding the virtual steps below.
// One instance lives in a game scene; other components reach it through `THIS`, which reads as
// none outside a game scene.
//
// Lifecycle: the wake step runs the screen's wake step, then this becomes THIS and the seconds
// since the level state started loading the game are logged. The start step unloads the assets
// of the previous scene, lowers the bottom line while auto play is on, calls initGame with the
// level state's current song (which builds the play result, reads the configuration and starts
// LoadGameRoutine), stops the menu music, sends the "<mode>_song_index_<index>" design event
// and follows the banner's size. The destroy step kills the tweens linked to the controller,
// disposes the music controller, stops following the banner and switches auto play off.
//
// Play begins at the later of two startGame(1) calls: the end of the stage's start animations
// and the music's load-completed step; startGame refuses while an animation sequence runs and
// while the music cannot start yet (unless asked with 2).
//
// The loading sequence (LoadGameRoutine, GameControllerLoad.cpp) gets the song's stage, applies
// the player's one-play choices of stage, song and characters and the cosmetics, loads music
// and chart, fits the cameras, applies the difficulty and plays the stage's start animations;
// isGameLoaded is set by its last line. An accepted start runs the start countdown, which
// sets PLAYING (once the game has loaded) and starts the music; each PLAYING frame the loop
// turns due chart notes into tiles in the box container and scrolls it so that every tile
// reaches the perfect line at its note's time (see GameControllerPlay.cpp), and the song ends
// when the music controller says so. Pause, resume, the tutorial pause, the freeze, the skip of
// the stage's animation sequence and the jumps in song time are in GameControllerPause.cpp. The
// end of the song, the hand-over of its result and every way out of the scene are in
// GameControllerEnd.cpp. Steps whose behaviour comes with later code are in their slots with
// neutral bodies (nothing done, false, none, zero). Music that cannot be loaded ends the play
// with a "Failed" toast.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "frame/core/IBeatTickReceiver.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/scenes/SceneController.h"
#include "frame/core/SceneObjectPool.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "gameplay/screens/GameUI.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "frame/core/JudgeResult.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/assists/IAutoPlaySkillObject.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/controller/GameState.h"
#include "gameplay/judging/Judging.h"
#include "gameplay/notes/TapAreaController.h"
#include "gameplay/screens/PlayResult.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameSettings.h"
#include "songs/MusicTimeBar.h"
#include "songs/RunningPlay.h"

class BPMInfo;
class BoxBase;
class BoxBaseData;
class MusicController;
class Song;
namespace engine {
class VideoPlayer;
}
namespace Rilo {
class NoteEventItem;
}

// The song side holds it as its RunningPlay; isPlaying, startGame, SeekToTime, SkipTime, the clock
// and tempo reads, OnMusicLoadFailed and HandleEvent below are that interface's steps.
class GameController : public RunningPlay, public IBeatTickReceiver, public IAutoPlaySkillObject {
public:
    // ------------------------------------------------------------ class constants
    static constexpr int SCORE_NOTE_SINGLE = 1;
    static constexpr int SCORE_NOTE_BONUS = 5;
    static inline int SCORE_TOUCHED_PERFECT = 3;
    static inline int SCORE_TOUCHED_GOOD = 2;
    static inline int SCORE_TOUCHED_COOL = 1;
    static constexpr int NUMBER_NOTE_BONUS = 150;
    static constexpr int NUMBER_NOTE_GEN_BEFORE = 5;
    static constexpr int TOTAL_NOTE_ABS_PER_SONG = 400;
    static constexpr int NEXT_ROUND_STATE = 1;
    static constexpr int NEXT_BONUS_TIME = 2;
    static constexpr int PREVIEW_MODE = 99;
    static constexpr float DEFAULT_BOX_SIZE_OF_NOTE_SINGLE = 2.8f;
    static constexpr float TIME_CHECK_GEN_NOTE = 0.2f;
    static constexpr float TIME_RESET_DELAY = 0.25f;
    // Shares of the judge window that are still PERFECT, GOOD and COOL.
    static constexpr float RATIO_TOUCHED_PERFECT = judging::kPerfectShare;
    static constexpr float RATIO_TOUCHED_GOOD = judging::kGoodShare;
    static constexpr float RATIO_TOUCHED_COOL = judging::kCoolShare;
    // Debug switch: while set, the play goes on when the health runs out.
    static inline bool notDie = false;
    // The debug character switch.
    static inline bool debugCharacterFlag = false;
    static inline int debugCharacterIndex = 0;
    // The live controller, set when its object wakes.
    static inline engine::Ref<GameController> THIS;
    // The running play as the song side reads it (RunningPlay::Current reads THIS).
    MusicController* PlayMusicController() const override;
    std::shared_ptr<Song> PlaySong() const override { return song; }
    SongStage* PlayStage() const override;
    void ReleaseMusicController(const MusicController* music) override;

    // Text id and default text of the toast shown when the music cannot be loaded.
    static constexpr const char* MUSIC_LOAD_FAILED_TEXT_ID = "text_3008";
    static constexpr const char* MUSIC_LOAD_FAILED_TEXT = "Failed";
    // Local y of the bottom line while auto play is on: boxes leave later, so held notes of
    // the bot end on the perfect line rather than at the screen's edge.
    static constexpr float AUTO_PLAY_BOTTOM_LINE_Y = -2.85f;

    // ------------------------------------------------------------ scene references
    // Parent of every box; the object that scrolls.
    engine::Ref<engine::GameObject> boxsContainer;
    // Spawn anchors of lanes 0 to 3.
    std::vector<engine::Ref<engine::Transform>> defaulBoxPos;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> mapCamera;
    // The bottom and the top line.
    engine::Ref<engine::Transform> bottom1Transform;
    engine::Ref<engine::Transform> topTransform;
    // Parent of the stage map.
    engine::Ref<engine::Transform> background;
    // The play's music controller; reads as none once it is gone.
    engine::Ref<MusicController> musicController;
    engine::Ref<HealthBar> healthBar;
    engine::Ref<MusicTimeBar> timeBar;
    // Defaults used when the stage brings none.
    engine::Ref<engine::GameObject> touchEffectPrefab;
    engine::Ref<engine::GameObject> gDefaultTapArea;
    engine::Ref<TextScoreBonusEffect> defaultTextScoreBonusEffect;
    // Templates of plain tap boxes and long boxes; the stage's or the note skin's replace them.
    engine::Ref<engine::GameObject> boxSquarePrefab;
    engine::Ref<engine::GameObject> boxSquareLongPrefab;
    bool isTwoBrakkanMode = false;
    // The scene's HUD (score line, count-down, panels); a play without one skips its calls.
    engine::Ref<GameUI> gameUI;
    // The scene's skill bar: the stage player's active skills, bound to this controller and the
    // health bar when loading ends. A scene without one shows no skills.
    engine::Ref<SkillContainerController> skillContainer;
    // Part of loading's last step: shows the stage player's active skills in the skill bar
    // (usable, no callback) and gives each the controller and then the health bar as targets.
    void BindSkills();
    // The loaded stage.
    engine::Ref<MapData> mapData;

    // ------------------------------------------------------------ pools
    // Plain tap boxes and long boxes of untagged notes.
    std::optional<SceneObjectPool> boxSquarePool;
    std::optional<SceneObjectPool> boxSquareLongPool;
    // By note tag; "-long" appended for long boxes.
    std::map<std::string, SceneObjectPool> specialBoxPoolHash;
    std::map<std::string, SceneObjectPool> touchEffectPoolHash;
    std::optional<SceneObjectPool> textTouchEffPool;

    // ------------------------------------------------------------ state and counters
    GameState gameState = GameState::PREPARING;
    int score = 0;
    int missCount = 0;
    int perfectCount = 0;
    int goodCount = 0;
    int coolCount = 0;
    int badCount = 0;
    int combo = 0;
    int judgedNoteCount = 0;
    int boxInScreenCount = 0;
    int boxPassCount = 0;
    // The play's record: a fresh one at construction, replaced by initGame.
    std::shared_ptr<PlayResult> playResult = std::make_shared<PlayResult>();
    bool isGameStarted = false;
    // False while a start, end or lose animation sequence of the stage runs.
    bool isAnimationDone = false;
    bool isGameLoaded = false;
    bool isTutorialDialogShown = false;
    bool canTouchedNote = true;
    std::string songID = "none";
    bool isDataSwap = false;
    std::string mapId;
    bool isUseCustomMap = false;

    // ------------------------------------------------------------ timing and speed
    // World units per second that boxes travel.
    float boxSpeed = 0.0f;
    float baseBoxSpeed = 0.0f;
    // Seconds from a spawn anchor to the perfect line: distanceMoving / boxSpeed.
    float timeMoving = 1.0f;
    // From the first spawn anchor down to the perfect area.
    float distanceMoving = 0.0f;
    // The engine's time scale.
    float gameSpeed = 1.0f;
    float currentTimeMusic = 0.0f;
    int timeWaitBeforStart = 4;
    float leadInTime = 0.0f;
    float leadInTimeLeft = 0.0f;
    float spawnClock = 0.0f;
    // The player's note delay in milliseconds.
    float timeNoteDelay = 0.0f;
    engine::Vector3 boxesContainerPosition{};

    // ------------------------------------------------------------ spawner
    int generatedNoteCount = 0;
    engine::Ref<engine::Transform> lastBoxTransform;
    engine::Vector3 lastBoxScale{1, 1, 1};
    float lastPlayerNoteTime = -10.0f;
    float lastPlayerNoteEndTime = -10.0f;
    std::array<float, 4> laneLastNoteTimes{-10.0f, -10.0f, -10.0f, -10.0f};
    std::array<float, 4> laneLastNoteLengths{-10.0f, -10.0f, -10.0f, -10.0f};
    std::map<std::string, float> lastSpecialNoteTimes;

    // ------------------------------------------------------------ lines and tap areas
    engine::Vector3 topLinePosition{};
    engine::Vector3 bottomLinePosition{};
    engine::Ref<engine::Transform> tTapArea;
    engine::Ref<engine::Transform> tTapArea2;
    engine::Vector3 tTapAreaPosition{};
    engine::Vector3 tTapArea2Position{};
    // Target heights (local y) of the first and the second tap area.
    float tapAreaPositionY = 0.0f;
    float tapArea2PositionY = 0.0f;
    // The first tap area's height now, moving towards tapAreaPositionY; the tap areas' alpha;
    // how far the box container has been shifted to follow the tap area.
    float tapAreaY = 0.0f;
    float tapAreaAlpha = 1.0f;
    float boxContainerY = 0.0f;
    // Alpha of the tap areas while the transparency setting is on (155 of 255).
    static constexpr float TAP_AREA_TRANSPARENT_ALPHA = 155.0f / 255.0f;
    engine::Ref<engine::Transform> perfectArea;
    // The tap areas' own components, or none for an area without an animator, whose lanes
    // then answer through their frame animators (one per lane) below.
    engine::Ref<TapAreaController> tapAreaController;
    engine::Ref<TapAreaController> tapAreaController2;
    std::vector<engine::Ref<ImageAnimate>> listTouchEffect;
    std::vector<engine::Ref<ImageAnimate>> listNoteTargetEffect;
    // New over old screen size of the last size change.
    float screenSizeRatio = 1.0f;
    // Colliders (stage buttons) whose touch-down, respectively touch-up, must not reach the
    // notes behind them; each is listed once.
    std::vector<engine::Ref<engine::BoxCollider2D>> objectsPreventTouchDown;
    std::vector<engine::Ref<engine::BoxCollider2D>> objectsPreventTouchUp;

    // ------------------------------------------------------------ difficulty tuning
    float heroDamageReceivedRatio = 0.0f;
    float minTimeBetweenTwoNote = 0.0f;
    float minTimeBetweenTwoSpecialNote = 0.0f;
    int maxHealth = 0;
    float damageReceivedWhenMissNote = 0.0f;
    float damageReceivedWhenPressWrongNote = static_cast<float>(GameSettings::HEALTH_DECREASE_ON_MISS);
    float hpBonusByLongNoteRatio = 1.0f;

    // ------------------------------------------------------------ stage animation sequence
    std::vector<engine::Ref<engine::GameObject>> startAnimations;
    std::vector<engine::Ref<engine::GameObject>> playingAnimations;
    engine::RoutineHandle animationRoutine;
    std::function<void()> onAnimationsDone;
    engine::Ref<engine::VideoPlayer> mapVideoPlayer;
    // Animator instance id -> its speed before a pause.
    std::map<int, float> pausedAnimatorSpeeds;
    bool isCountdownLoaded = false;
    engine::RoutineHandle countdownRoutine;
    std::shared_ptr<engine::AsyncOperation> nextSceneLoad;

    // ------------------------------------------------------------ camera and focus
    engine::Ref<Character> focusedCharacter;
    float focusTimer = 0.0f;
    float focusSwitchInterval = 0.0f;
    bool isFocusLocked = false;
    float lastFocusChangeTime = 0.0f;
    bool isFocusOnOpponentSide = true;
    bool isFocusingObject = false;
    bool hasFocusOrigin = false;
    engine::Ref<engine::GameObject> focusedObject;
    float focusObjectDuration = -1.0f;
    float focusObjectElapsed = 0.0f;
    engine::Vector3 backgroundOriginPosition{};
    engine::Vector3 focusedObjectOriginPosition{};
    float mainCameraSize = 0.0f;
    float defaultMapCameraSize = 0.0f;
    engine::Vector3 defaultMapScale{1, 1, 1};
    float mapZoomScale = 0.0f;
    bool isCameraZoomStarted = false;
    // Judgement texts.
    engine::Vector3 scoreTextPosition{};
    engine::Vector3 scoreTextScale{1, 1, 1};
    int scoreTextSortingOrder = 120;
    // Other.
    bool opNoteSameWithPlayer = false;
    float unDyingEndTime = 0.0f;
    float slowMotionTime = 0.0f;
    float safePositionY = 1000.0f;
    // The mode's notes rise from the bottom.
    bool isNoteDownToUp = false;
    // Raised with the box pressed, and with none for a miss or a wrong tap that costs.
    engine::Event<BoxBase*> onTouchBox;
    engine::Event<BoxBase*> onMissOrWrongTapBox;
    // Raised for every tile set up for a note, once it is in place under its container.
    engine::Event<BoxBase*> onBoxSpawned;

    // ------------------------------------------------------------ the play's figures for the summary
    // Chart entries taken from the music controller (handed out), those marked not to be
    // spawned, player tiles touched (hit) and untouched player tiles whose miss step fired.
    // The song of the play; the level state's current song when none is set before Start.
    std::shared_ptr<Song> song;
    int startGameCount = 0;
    int notesHandedOut = 0;
    // Handed out but marked not to be spawned.
    int notesSkipped = 0;
    // Handed out and dropped by the spawner's thinning rules (too close to the lane's or the
    // player's last note, inside the lane's hold).
    int notesThinned = 0;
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

    // ============================================================ virtual steps, in slot order
    // The screen's wake step, then this becomes THIS; logs the seconds the scene took to load.
    void Awake() override;
    // Logs "AUTO PLAY" and switches auto play and the auto-play skill on.
    void AutoPlay() override;
    // Switches both off again.
    void StopAutoPlay() override;
    virtual void NextLevel();
    // The loading sequence, resumed once a frame; see GameControllerLoad.cpp.
    virtual engine::Routine LoadGameRoutine(std::shared_ptr<Song> song);
    virtual engine::Routine LoadCountdownRoutine(MapData* map);
    virtual void ResetPools(bool clear);
    // The screen's start step, then the scene start described above.
    void Start() override;
    virtual engine::Routine CameraZoomRoutine();
    virtual engine::Transform* GetPerfectArea(bool rising);
    virtual engine::Routine LoadPlayerCharacterRoutine(MapData* map);
    virtual bool IsBoxPassTouchArea(BoxBase* box);
    virtual void PlayTouchAnim(int lane, bool both);
    virtual bool IsBoxTouchLine(BoxBase* box);
    virtual bool isTriggerExitBottom1(BoxBase* box);
    // Starts loading the mode's game scene in the background, held, unless a load runs.
    virtual void StartLoadNextLevel();
    virtual bool IsHasNoteDownToUp() const;
    // Only the lower half of the world is the tap zone.
    virtual bool IsPressLine(float x, float y);
    virtual void ResumeGame();
    virtual const std::vector<engine::Ref<ImageAnimate>>& GetListTouchEffect();
    virtual void FinishAfterEndAnimations();
    virtual void RollGachaItemRewards(PlayOutcome outcome);
    virtual void CalculateNoteSortingOffsets();
    virtual engine::Routine LoadPartnerCharacterRoutine(MapData* map);
    virtual engine::Vector3 GetPerfectAreaPosition(bool rising);
    virtual void ScrollBoxContainer();
    virtual void DebugNextGame(int index);
    virtual void OnMapReady(MapData* map);
    // Re-fits the lines and the background to a new screen size: logs "onSizeChange <old> ->
    // <new>", scales both lines' local positions and the background's local scale by new/old.
    // An old size of 0 or less is logged and changes nothing.
    virtual void OnScreenSizeChanged(float oldSize, float newSize);
    virtual std::shared_ptr<PlayResult> GetPlayResult();
    // The player's note delay in milliseconds, for the Bluetooth output when one is connected
    // and latency adjustment is on, else for the default output.
    virtual void LoadNoteTimeDelayConfig();
    virtual bool IsBoxOverLine(BoxBase* box, float margin);
    virtual engine::Routine LoadComboTextRoutine(MapData* map);
    virtual void ClearMapAnimations();
    virtual void GoToResultScreen(PlayOutcome outcome);
    virtual void RelayoutBoxes();
    virtual void PauseGame();
    virtual void StartLoopTouchAnim(int lane, bool both);
    // The first tap area's target height (CalculateTapAreaPositionY) and the second one's.
    virtual void LoadTapAreaPositionConfig();
    virtual engine::Routine PlayEndAnimationsRoutine();
    virtual void FocusCharacter(Character* character);
    virtual int ComputeCoinBonus(PlayOutcome outcome);
    virtual void SetMapLayer();
    virtual void SetPlayResult(std::shared_ptr<PlayResult> result);
    virtual void AddTick(MapData* map);
    virtual engine::Routine ShowAdThenContinueRoutine();
    virtual engine::Routine LoadOpponentCharacterRoutine(MapData* map);
    virtual bool isTriggerEnterBottom1(BoxBase* box);
    // The per-frame step of the play loop: clocks, spawning, scrolling, the end of the song,
    // the character focus and the touches.
    void Update() override;
    virtual engine::Routine PlayIntroAnimationsRoutine();
    virtual engine::Routine LoadHealthBarRoutine(MapData* map);
    virtual void LoadCustomCharacterHealthBar(Character* player, Character* opponent);
    virtual void ResetPlayStats();
    virtual const std::vector<engine::Ref<engine::Transform>>& GetDefaultBoxPos(bool rising, bool opponent);
    virtual engine::Routine LoadTouchEffectRoutine();
    virtual void PushGameOverResult();
    // The focus rule when a box reaches the perfect line; see GameControllerCamera.cpp.
    virtual void CheckFocusCharacterChange(BoxBase* box);
    // Every TOUCHED_NOTE and MISS_NOTE item of the note event dispatcher becomes NONE and is
    // marked not to generate notes.
    virtual void DisableTouchAndMissNoteEvents();
    virtual engine::Routine PreloadMapVideosRoutine();
    virtual void ResumeMapMedia();
    virtual bool isTriggerEnterTop(BoxBase* box);
    // Jumps the song forward by `seconds` (clamped to the music's end): every tile goes, the
    // container and the lead-in move on, the chart cursor follows and the timed triggers and
    // chart events are replayed up to the new time.
    virtual void SkipTime(float seconds);
    virtual float GetSpawnTimeOffset();
    // Kills the tweens linked to the controller, disposes the music controller, stops
    // following the banner and switches auto play off.
    void OnDestroy() override;
    virtual void OnLoadCompleted();
    virtual void GoToHome();
    virtual void PlayIntroAnimations();
    virtual bool IsTouchEffectFlipped(BoxBase* box);
    virtual void OnTapAreasChanged();
    virtual void SkipAnimation();
    virtual bool IsOpNoteSameWithPlayer();
    // The tap areas' alpha by the transparency setting.
    virtual void SetTapAreaTransparent();
    virtual bool isTriggerPerfect(BoxBase* box);
    // The banner's size changed: the tap area's height is computed again; when it moved, the
    // tap area follows at once and the box container shifts by the same amount.
    virtual void OnBannerSizeChanged();
    virtual void StopLoopTouchAnime(int lane, bool both);
    virtual void PushFinishedGameActivity();
    virtual void BeginPlayAfterIntro();
    virtual engine::GameObject* GetBoxsContainer(bool rising);
    virtual void ReplaceTimeBar();
    virtual void StoreGameResult(PlayOutcome outcome);
    virtual void UsePrimaryTapAreaAsPerfectArea();
    virtual void OnBoxTriggerPrefectLine(BoxBase* box);
    // The tap-area heights, the base box speed and the note delay.
    virtual void LoadConfig();
    // Moves the tap area to its target over the duration (on real time, so it shows over a
    // paused play); 0 moves it at once.
    virtual void UpdateTapAreaPosition(float duration);
    virtual void GrantCoinBonus(PlayOutcome outcome);
    virtual float CalculateTapAreaPositionY() const;
    virtual bool UsesSecondBoxContainer();
    virtual void ApplyDifficultyConfig(Difficulty difficulty);
    virtual void PreparePools();
    virtual void PlayTouchAnimMiss(int lane, bool both);
    // Builds the play result, takes the song's id and data-swap flag and the untagged pools,
    // reads the configuration and starts the loading sequence. The text and the flag are for
    // mode controllers.
    virtual void initGame(std::shared_ptr<Song> song, const std::string& text, bool flag);
    // Adds the tutorial to this object when the play is the tutorial song's lesson.
    void AddTutorialIfItsSong();
    virtual engine::Routine SetupNoteSkinRoutine();
    virtual std::shared_ptr<PlayResult> CreatePlayResult(const std::string& songId, int week, const std::string& weekId,
                                                         Difficulty difficulty);
    virtual engine::Vector3 GetBoxesContainerPosition(bool rising);
    virtual void addTouchEffect(BoxBase* box, engine::Vector3 localPosition, int animIndex,
                                engine::GameObject* effectTemplate);
    virtual void FocusObject(engine::GameObject* object);
    virtual void ApplyCharacterSwap(Song& song);
    virtual void SetupCameras();
    virtual void WinGame();
    virtual void ChangeTapArea(engine::GameObject* tapArea);
    // A broken challenge: a state other than PREPARING becomes 6, the music pauses and so does
    // the stage's media after its first video player and animator.
    virtual void FreezeGame();

    // ------------------------------------------------------------ steps of the music and events
    // The music of the play could not be loaded: the play does not start and is left with
    // the "Failed" toast.
    virtual void OnMusicLoadFailed();
    // Carries out one chart event: the item's own action (skipped for a "Flash"/"flash" tag
    // while note splashes are off), then the action of its trigger type; see
    // GameControllerCamera.cpp.
    virtual void HandleEvent(const Rilo::NoteEventItem& item);
    // The play clock as the song event track reads it: the music time in seconds, the music's
    // current tempo and the tempo segments of the chart in play. The music controller answers
    // them; without one there is no clock: time 0, tempo 0 and no segments.
    virtual float GetCurrentTimePlay() const;
    virtual int GetCurrentBpm() const;
    virtual const std::vector<BPMInfo>* GetChartTempoSegments() const;
    // A new start of the same song: the play's figures are reset and the music may start again.
    virtual void replay();
    // The scroll speed a play starts with (world units per second).
    virtual float GetStartSpeed() const;
    // A beat of the music (the controller listens to its own music controller's beats).
    void Tick(int bpm) override;

    // ============================================================ camera, focus and chart actions
    // (GameControllerCamera.cpp). Every tween started here has an identity (the stage camera,
    // the stage's transform, the main camera, or one fixed address per shake target and kind);
    // a new zoom kills the running tweens of its identity without completing them, a new shake
    // completes the running one of its identity first, so the recorded pose comes back.
    // Stage camera to defaultMapCameraSize x (1 - zoom) over the duration, then back over the
    // back time; nothing when that target is 0 or less.
    virtual void AddCameraZoom(float zoom, float duration, float back);
    // Stage camera to defaultMapCameraSize / zoom; nothing for a zoom of 0 or a target of 0 or less.
    virtual void SetCameraZoom(float zoom, float duration);
    // mapZoomScale = zoom + 1; the stage's scale to that times its default (or to -default / z
    // for a negative z).
    virtual void SetMapZoom(float zoom, float duration);
    // The main camera's size tweens to the size; earlier tweens of that camera are killed
    // first, also for a size of 0 or less, which starts none.
    virtual void SetMainCamZoom46(float size, float duration);
    // Shakes the stage (first spec) and the main camera (second spec), each "duration,strength",
    // by the kinds enabled; vibrato 10, randomness 90, fading out; the pose comes back at the end.
    virtual void ScreenShake(const std::string& stageSpec, const std::string& cameraSpec, bool position,
                             bool rotation, bool scale);
    void ScreenShakePosition(const std::string& stageSpec, const std::string& cameraSpec);
    void ScreenShakeRotation(const std::string& stageSpec, const std::string& cameraSpec);
    void ScreenShakeScale(const std::string& stageSpec, const std::string& cameraSpec);
    // The identity of the shake of target 0 (stage) or 1 (main camera) and kind 0 (position),
    // 1 (rotation) or 2 (scale): a fixed address, and its name "ScreenShake" + target + kind.
    static const void* ShakeIdentityOf(int target, int kind);
    static std::string ShakeIdentityName(int target, int kind);
    void LockFocusCharacter();
    void UnlockFocusCharacter();
    void SetTimeCameraFocusObject(float seconds);
    // Unregisters what AddTick registered, except the extra partner characters.
    virtual void RemoveTick(MapData* map);
    // The player-side and opponent-side main characters (exchanged while character swap is on).
    Character* PlayerSideCharacter() const;
    Character* OpponentSideCharacter() const;
    static bool IsSwapOn();
    // Debug commands of the in-game debug panel.
    void DebugChangeCharacter();
    void DebugFreePlayGame();
    void DebugLandscapeGame();
    void DebugNoteUpGame();
    void DebugTwoBrakkanGame();
    void DebugShootingGame();
    void DebugSwapCharacter();
    void DebugSkipTime(float seconds);
    void DebugGameOver();

    // ============================================================ loading sequence
    // Plays one stage animation object and ends when it has finished, by kind: an animator
    // (its first clip at its state's speed), a dialogue ("maps/" + stage or song id +
    // "Dialogue"), a site video, a plain video; anything else is logged and ends at once.
    engine::Routine PlayMapAnimationRoutine(engine::GameObject* animation);
    // Destroys every start animation object that is still there and empties the list.
    void DestroyStartAnimations();
    // A chosen stage (not empty, not the default) is in use on a stage that takes changes.
    bool IsChosenMapInUse() const;
    // Toast of a chosen stage whose template cannot be had.
    static constexpr const char* CHOSEN_MAP_FAILED_TEXT_ID = "text_3006";
    static constexpr const char* CHOSEN_MAP_FAILED_TEXT = "Download failed";
    // Error line of a stage animation object of no known kind.
    static constexpr const char* UNKNOWN_ANIMATION_ERROR = "Co animation null hoac khong hop le";
    // Error line of a chosen note skin without a theme.
    static constexpr const char* MISSING_NOTE_SKIN_ERROR =
        "Character selection khong ton tai trong Resources/notes. Kiem tra lai id cua nhan vat trong "
        "CharacterSelectCell->characterModel";
    // The render layer of the stage's objects.
    static constexpr const char* MAP_LAYER = "Map";
    // The stage template of the song could not be had after its download: without the scene's
    // dialog the player goes home (GoToHome); with it the loading overlay ends and the
    // download-failed popup is shown. Either way "DownloadSongFail:" + id is sent and the error
    // logged; the play never starts (the state stays PREPARING).
    void OnSongDownloadFailed(const Song& failedSong);
    // distanceMoving = |local y of the first spawn anchor - world y of the perfect area|.
    void ComputeDistanceMoving();
    // The screen aspect (9:16) the stage is laid out for: the camera fit keeps its width
    // on other screens, within the size limits below.
    static constexpr float DESIGN_ASPECT = 0.5625f;
    static constexpr float MIN_MAIN_CAMERA_SIZE = 3.5f;
    static constexpr float MAX_MAIN_CAMERA_SIZE = 10.0f;
    // Error line and analytics event of a song whose stage cannot be had.
    static constexpr const char* MAP_NOT_FOUND_ERROR = "Map is not found from downloaded asset ";
    static constexpr const char* DOWNLOAD_SONG_FAIL_EVENT = "DownloadSongFail:";
    // ============================================================ leaving the play
    // The final fill of the play result: mode, week flags, counts, accuracy, score, top
    // percent and, last, the date.
    void FillGameActivityData();
    // Fills the play result and pushes it as a finished song to the activity queue.
    void ReportFinishedGame();
    // Leaves through the held background load behind an interstitial.
    engine::Routine ExitWithAdRoutine();
    // The "<mode>_song_index_<index>" design event with the score as its value.
    void LogSongScore();
    void OnEndAdShown(bool shown);
    void OnEndAdClosed();
    void OnExitAdShown(bool shown);
    void OnExitAdClosed();
    // The song before this one behind an ad; home with an ad when there is none.
    void PreviousLevel();
    // Lets the held background load of the next level activate (no ad of its own: the
    // callers have shown one).
    void AllowActiveScene() override;
    void NextLevelCorFinish();
    void OnBtnNextClick();
    void OnBtnClearWeekClick();
    // Accuracy in percent (100 before any judged note) and the top percent (1 to 99,
    // smaller is better) of the play so far.
    float GetAccuracy() const;
    int GetTopPercent() const;

    // ============================================================ queries and commands
    bool isPlaying() const { return gameState == GameState::PLAYING; }
    bool isPreparing() const { return gameState == GameState::PREPARING; }
    bool IsGameLoaded() const { return isGameLoaded; }
    float GetSpeedRate() const { return judging::SpeedRate(boxSpeed, baseBoxSpeed); }

    // The frame's song clock c in seconds: a touch stamped on the game clock happened at song
    // time c - (the frame's game clock - its stamp). It is a function of the frame's clock, so
    // it reads the same anywhere in a frame, also before the play's own update (scripted
    // touches are timed by it at the start of the frame). For now the music time as the
    // playback clock gives it (0 without a music controller).
    virtual double SongClock() const;
    // NoteTimeOffset, for code that times touches to the notes' arrival at the line (a mode
    // whose tiles arrive otherwise answers for them).
    virtual float GetNoteTimeOffset() const { return NoteTimeOffset(); }

    // Refused while an animation sequence runs, and while the music cannot start unless how
    // is 2. Accepted: the game counts as started, how above 0 lets notes be handed out, and
    // the play begins.
    void startGame(int how);
    // The music has ended: the play goes to PRE_GAME_OVER, the score to the level state, then
    // the stage's end animations (and one-time dialogs), the ad and the result hand-over.
    void EndSong();
    // The debug seek, forward or back: the music and the chart cursor move to the time, the
    // spawner starts again from there and the timed triggers before it are replayed.
    void SeekToTime(float seconds);
    // Stops the menu music and loads the game scene of the current mode; an unknown scene is
    // logged and nothing changes.
    void ReloadScene() override;
    // The same song again through the scene loaded by StartLoadNextLevel, behind an ad; home
    // with an ad when the level state has no song to replay.
    void ReplayLevel();
    // Shifts the box container (its transform, its recorded position and boxContainerY) up by
    // `deltaY`.
    void UpdateBoxPosition(float deltaY);
    // The pool of boxes of a tag: for an empty tag the untagged pool (a new, unlisted one while
    // that is not there yet), else the tag's pool, made on first use. Every object a new pool
    // makes is bound to this controller.
    SceneObjectPool GetPoolGameObject(const std::string& tag, bool isLong);

    // ------------------------------------------------------------ play loop
    // The after-frame step: the object focus follows its object (PLAYING and PAUSE_TUTORIAL).
    void LateUpdate() override;
    void UpdateObjectFocus();
    // Turns every chart note due at the spawn clock into a tile, after the drop and thinning
    // rules; see GameControllerPlay.cpp.
    void SpawnDueNotes();
    BoxBase* SpawnBox(const BoxBaseData& note, float startTime, float length, float boxSize, bool playerSide,
                      int noteId, bool continuation, bool visible, const std::string& tag, int midi);
    engine::GameObject* GetBoxObject(float boxSize, int noteId, const std::string& tag, bool playerSide);
    // The lane of a note id (id mod 4; 0 for a negative id) and its anchor's local position.
    std::pair<int, engine::Vector3> GetLaneAnchorPosition(int noteId, bool rising, bool opponent);
    // Every pool the controller owns: the untagged short and long pools, then the tag pools in
    // key order.
    std::vector<SceneObjectPool> AllBoxPools();
    // The box container at boxSpeed = the start speed.
    void resetSpeed();
    // Scroll speed in world units per second; the tiles are laid out again so that arrival
    // times stay the same. 0 or less is refused (logged).
    void ChangeSpeed(float speed);
    // To the start speed times the multiplier over the seconds (at once for 0 or less).
    void ChangeScrollSpeed(float multiplier, float seconds);
    // To the current speed plus delta over the seconds.
    void AddScrollSpeed(float delta, float seconds);
    // The logged, linear move of the scroll speed to a target both of the above make.
    void TweenScrollSpeed(float target, float seconds);
    // The lead-in and spawn clocks in double seconds. leadInTime and spawnClock are their
    // single-precision copies; a copy set from elsewhere (a test, a mode) wins over the double
    // until the clocks are taken again.
    double LeadInSeconds() const;
    double SpawnClockSeconds() const;
    // Sets the lead-in (a jump in song time, a revival, a reset) and puts the box container where
    // it belongs for it.
    void SetLeadInTime(double seconds);
    // Takes this frame's lead-in from the clocks: while the music runs, its song time plus
    // timeMoving; before it starts (and while it waits again after a revival) the game clock's
    // seconds since the lead-in last changed. Nothing is summed frame by frame, so the tiles stay
    // on the music for any length of song and at any frame rate.
    void TakeLeadInFromClocks();
    // The spawn clock from the lead-in: the lead-in while it is below timeMoving, else the music
    // time plus timeMoving.
    void TakeSpawnClock();
    // The box container at -leadInTime * boxSpeed plus the tap-area shifts since the last
    // relayout, and its recorded world position. A mode whose tiles scroll another way
    // places its container itself.
    virtual void PlaceBoxContainer();
    // Time scale and music playback speed; false for 0 or less and for the current factor.
    bool changeGameSpeed(float factor);
    // The judge window in world units: the speed rate, capped at MAX_MULTI_TOUCH_AREA.
    float GetJudgeWindow() const;
    // The music length the play runs to (0 without music).
    float MusicLength() const;

    // ------------------------------------------------------------ pause, countdown and skip
    engine::Routine StartCountdownRoutine(bool resumed);
    engine::Routine ResumeAfterCountdownRoutine(float seconds, bool resumed);
    // The tutorial's pause: only from PLAYING; tiles stop, touches are still handled.
    void PauseTutorial();
    void ResumeTutorial();
    // The older skip: ends every sequence at once and hides its animations.
    void SkipAnimationOld();
    engine::Routine PlayRemainingAnimationsRoutine();

    // Spawner links and the tiles touched in the last frame.
    std::array<engine::Ref<BoxBase>, 4> laneLastBoxes{};
    // The lane's last player box while it still shows that lane's last note, else none.
    BoxBase* LaneLastBox(std::size_t lane) const;
    engine::Ref<BoxBase> lastSpawnedBox;
    std::vector<engine::Ref<engine::GameObject>> touchedBoxObjects;
    // The state a pause came from and whether the music was playing then: a pause outside
    // PREPARING and PLAYING resumes to that state instead of restarting the play.
    GameState stateBeforePause = GameState::PREPARING;
    bool musicPlayingBeforePause = false;

    // ------------------------------------------------------------ tap areas
    // A lane's frame animator moves this far down (the second area's up) while pressed, in
    // TOUCH_PRESS_TIME each way.
    static constexpr float TOUCH_PRESS_OFFSET = 0.18f;
    static constexpr float TOUCH_PRESS_TIME = 0.1f;
    // The touch-effect pool of the template's TouchEffect id ("default" for a template without
    // one): made on first use with one inactive copy of the template under the controller.
    SceneObjectPool GetTouchEffectPool(engine::GameObject* effectTemplate);
    // The frame animators of a tap area: every one among its children, inactive ones included.
    static std::vector<engine::Ref<ImageAnimate>> FrameAnimatorsOf(engine::Transform* tapArea);

    void PushObjectPreventTouchDown(engine::BoxCollider2D* collider);
    void PushObjectPreventTouchUp(engine::BoxCollider2D* collider);
    void RemoveObjectPreventTouchDown(engine::BoxCollider2D* collider);
    void RemoveObjectPreventTouchUp(engine::BoxCollider2D* collider);

    // ============================================================ touches and judging
    // (GameControllerTouch.cpp)
    // The frame's touches (or the mouse where the host has no touch support): presses, holds
    // and releases of boxes, each judged at the touch's own moment.
    virtual void HandleTouch();
    // Whether bot play presses each player box itself as it reaches the line (a mode whose bot
    // plays through its own input answers false).
    virtual bool BotPressesBoxes() const { return true; }
    // The lane whose anchor is nearest in x (the lowest index on a tie); -1 without anchors.
    virtual int GetLanePress(float x, bool rising);
    virtual JudgeResult JudgeTouchedBox(BoxBase* box);
    // Every box the point reaches, exact test first, widened test only when that finds none;
    // by priority, then nearer the line, then spawn number.
    virtual std::vector<BoxBase*> FindBoxesAtPoint(engine::Vector3 point, bool longOnly, bool holding);
    virtual bool IsPointOnBox(engine::Vector3 point, BoxBase* box, bool isLong, bool holding);
    virtual bool IsPointOnBoxWide(engine::Vector3 point, BoxBase* box, bool isLong, bool holding);
    // Whether the point lies strictly inside the bounds (x and y) of a live collider.
    virtual bool IsPointInColliders(const std::vector<engine::Ref<engine::BoxCollider2D>>& colliders,
                                    engine::Vector2 point);
    virtual void HandleBoxTouch(BoxBase* box, int touchIndex, engine::Vector3 point, engine::Vector2 touchPoint);
    virtual void UpdateLongTouch(BoxBase* box, int touchIndex, engine::Vector3 point);
    virtual void EndBoxTouch(BoxBase* box, int touchIndex);
    virtual void HandleTapWithoutBox(engine::Vector2 point, const std::vector<engine::GameObject*>& hitBoxes);
    virtual bool HasOwnBoxOnScreen();
    virtual bool HasMissedBoxOnSide();
    virtual JudgeResult PlayBoxTouchedEffectText(BoxBase* box);
    virtual void PlayBoxTouchedEffectTextByState(JudgeResult result);
    // A judgement text from the pool at scoreTextPosition; none without a pool.
    virtual TextScoreBonusEffect* ShowScoreBonusText();
    virtual void TruePressButton(bool opponent);
    virtual void OnTouchedBox(BoxBase* box);
    // A box's y at the moment of the touch being handled (its y now outside touch handling).
    float BoxYAtTouch(const BoxBase* box) const;
    // The song time of the touch being handled; the frame's song time outside touch handling.
    double TouchSongTime() const;
    // The hit offset in seconds of a touch on the box (positive when late).
    double HitOffset(const BoxBase* box) const;
    // The automatic press of a player box (bot play, the auto-play skill) once it touches the
    // line: taken as at the box's arrival, so the box is judged on the perfect line whatever
    // the frame rate. False when the box was touched already.
    bool AutoTouchBox(BoxBase* box, float containerY);
    // The hit offset as the judgement text shows it: milliseconds cut to two decimals.
    static std::string TimingText(double offsetSeconds);
    // Every untouched player box whose pass test holds at the touch's moment is missed.
    void MissPassedBoxes();
    // Every box in use in the pools, plain, then tagged (by key), then long.
    std::vector<BoxBase*> BoxesInPools();
    // The box held by the last press or hold.
    engine::Ref<engine::GameObject> holdingBoxObject;
    engine::Ref<BoxBase> lastTouchedBox;

    // ============================================================ score, misses and health
    // (GameControllerScore.cpp)
    int GetScoreTouchedBonus(JudgeResult result);
    virtual void AddScore(int points);
    virtual void updateScore(int value);
    virtual void OnUpdateAccuracy();
    void countBoxPass(bool playerBox);
    void countBoxInScreen();
    virtual void ResetHpReduceWhenMissNote(Difficulty difficulty);
    virtual void ResetHPReduceWhenPressWrongNote(Difficulty difficulty);
    virtual void MissNote(int lane, int damage, const std::string& tag);
    virtual void MissPressButton(int lane, bool rising);
    virtual void MissNoteCore(int lane, int damage, const std::string& tag);
    virtual void DecreaseHP(float amount, int minimum);
    virtual bool IsUnDying();
    virtual void HandleTouchSuccessNote(BoxBase* box);
    // The hold bonus of a player long box whose touch ended.
    virtual void HandleEndTouchSuccessNote(BoxBase* box);
    virtual void HandleMissNote(BoxBase* box);
    virtual void OnUpdateHealthBar();
    virtual void PreGameOver();
    virtual void PlayLoseAnimations();
    virtual engine::Routine PlayLoseAnimationsRoutine();
    virtual void FinishLoseAnimations();
    virtual void ShowGameOver();
    virtual void CheckAndShowRevivalPopup();
    virtual void gameOver();
    virtual void Revival(bool half);
    void StartSlowMotion();
    void FinishSlowMotion();
    void SetSlowMotionInTime(int seconds);
    // Highest combo of the play.
    int maxCombo = 0;
    // Every player box judged or missed, in that order: its note's start, lane and length and
    // the judgement ("PERFECT", "GOOD", "COOL", "BAD" or "MISS").
    struct PlayedNote {
        float start = 0.0f;
        int lane = 0;
        float length = 0.0f;
        std::string result;
    };
    std::vector<PlayedNote> playedNotes;
    void RecordPlayedNote(const BoxBase* box, const std::string& result);
    // Seconds the last revival rewound the music (at most the rewind time, at most the music
    // time then).
    float lastRevivalRewind = 0.0f;
    // Game-over steps taken (for runs without a HUD).
    int gameOverShownCount = 0;
    bool isGameOverFinal = false;

protected:
    // Set while one touch is handled: its song time and its age in the frame.
    bool touchMomentSet_ = false;
    double touchSongTime_ = 0.0;
    double touchAge_ = 0.0;
public:

protected:
    // The loading sequence's own steps: a character routine of one role (the song's own stage
    // while a chosen stage replaced it, else none), one stage animation, and the final step
    // that ends with isGameLoaded.
    engine::Routine LoadCharacterSteps(CharacterRole role, engine::Ref<MapData> songStage);
    engine::Routine PlayMapAnimationSteps(engine::Ref<engine::GameObject> animation);
    void FinishLoading();

    // Seconds the hand-out and the judging run behind the music: the chart offset, the music
    // offset and the stage's data offset (the player's note delay is already out of the
    // music time: the playback clock subtracts it).
    float NoteTimeOffset() const;

private:
    // The play's judgement counts, misses and combo as the judging core counts them, and back.
    judging::Tally TallyNow() const;
    void KeepTally(const judging::Tally& tally);
    // The judgement and combo step of every judged tile, whoever judged it: its count, the
    // combo and the highest combo.
    void CountJudgement(JudgeResult result);
    // The judgement text of a judged tile: the next sorting order, the combo as its number and
    // the timing text (empty for a judgement given from outside).
    void ShowJudgementText(JudgeResult result, const std::string& timing);

    double leadInSeconds_ = 0.0;
    double spawnClockSeconds_ = 0.0;
    // While the music does not run: the game-clock moment the lead-in last stood at
    // leadInSeconds_ (unset: the next lead-in frame sets it).
    bool leadInAnchored_ = false;
    double leadInAnchorSeconds_ = 0.0;
    double leadInAnchorClock_ = 0.0;
    // What UpdateBoxPosition moved the container by since the last relayout.
    double containerShift_ = 0.0;
    // The chart actions of the trigger types Play_Animation, Change_Character and Lyric.
    void PlayCharacterAnimation(const std::string& animation, const std::string& who);
    void ChangeCharacterByEvent(const std::string& who, const std::string& newName);
    void ShowLyric(const Rilo::NoteEventItem& item);
    void DebugStartMode(GameMode mode);

    // The banner area followed and the listener id there.
    engine::Ref<engine::Component> bannerArea_;
    int bannerListener_ = -1;
};
