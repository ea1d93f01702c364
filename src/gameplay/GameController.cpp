/*
 * Runs a play from scene start to its end. Start applies the settings and gives the song to the
 * music controller, which holds the chart and the playing time; startGame sets the music going.
 * Update then draws notes from the chart ahead of time, keeps their indices pending until they
 * reach the perfect line, and counts them there as hit or missed. Seeking has to move the music,
 * its note index and the pending list together. The tap line is computed as a target first and
 * applied or animated in a second step.
 */
#include "gameplay/GameController.h"

#include "frame/TextTranslator.h"
#include "frame/ToastManager.h"

#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "frame/BannerArea.h"
#include "services/AdsManager.h"
#include "engine/Log.h"
#include "engine/PlaybackClock.h"
#include "engine/SceneManager.h"
#include "frame/AudioDeviceChecker.h"
#include "frame/AudioManager2.h"
#include "frame/GameSettings.h"
#include "frame/SceneController.h"
#include "frame/SettingController.h"
#include "songs/DataEventHandler.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"

namespace {

// The note delay setting of the Bluetooth output.
constexpr const char* kBluetoothOutput = "bluetooth";

bool IsBotPlay() { return LevelController::ins && LevelController::ins->isBotPlay; }

}  // namespace

void GameController::Awake() {
    SceneController::Awake();
    THIS = this;
}

void GameController::ReloadScene() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    engine::SceneManager::LoadScene(LevelController::GetSceneGameName());
}

void GameController::Start() {
    SceneController::Start();
    // The tap areas take the player's height and transparency.
    LoadTapAreaPositionConfig();
    // Zero seconds puts the line in place at once, at the target loaded just before.
    UpdateTapAreaPosition(0);
    SetTapAreaTransparent();
    // The stage-loading step: the stage's event track joins the scene's note event dispatcher.
    // It runs once every object of the scene has woken, so both are known by then.
    if (MapData* map = mapData.get()) DataEventHandler::AttachStage(map->gameObject());
    if (!musicController) musicController = GetComponentInChildren<MusicController>(true);
    MusicController* music = musicController.get();
    if (!music) return;
    // A song already set on this controller wins over the level controller's current one.
    if (!song && LevelController::ins) song = LevelController::ins->GetCurrentSong();
    if (!song) {
        engine::Debug::LogError("GameController: there is no song to play");
        OnMusicLoadFailed();
        return;
    }
    LoadNoteTimeDelayConfig();
    // This controller counts the beats of its music.
    music->listTick.push_back(gameObject());
    music->Init(song, this);
    music->LoadMusic(music->currentSong);
}

GameController::GameController(const GameController& other) = default;

void GameController::OnDestroy() {
    if (MusicController* music = musicController.get()) {
        music->Dispose();
        // The link back is cleared only while it still points here, so a controller that has since
        // taken over the music keeps its own.
        if (music->gameController == this) music->gameController = nullptr;
    }
    musicController = nullptr;
}

void GameController::LoadNoteTimeDelayConfig() {
    std::string output;
    // The Bluetooth entry is used only when latency adjustment is on and such a device is
    // connected.
    if (GameSettings::ADJUST_LATENCY_ENABLE >= 1 && AudioDeviceChecker::IsBluetoothAudioConnected())
        output = kBluetoothOutput;
    // The setting is in milliseconds and the clock takes seconds: 120 is passed on as 0.12.
    noteDelay_ = SettingController::GetTimeNoteDelay(output);
    // The playback clock subtracts it from every music time; nothing else adds it again.
    engine::PlaybackClock::Get().SetNoteDelay(output, noteDelay_ / 1000.0);
}

// The shift in seconds between chart time and music time. The map's own offset is in milliseconds,
// so 250 adds 0.25; without a map it adds nothing.
float GameController::NoteTimeOffset() const {
    const MapData* map = mapData.get();
    const float dataOffset = map ? map->DataOffsetTime() : 0.0f;
    return GameSettings::DELTA_TIME_DEFAULT + GameSettings::DELTA_TIME_PLAY_MUSIC + dataOffset / 1000.0f;
}

// ================================================================ starting and ending

void GameController::startGame(int mode) {
    // Counts every call, including those turned away below.
    ++startGameCount;
    MusicController* music = musicController.get();
    if (!music) return;
    // Mode 2 starts the play even while the music controller does not allow it yet.
    if (!music->CanStartGame() && mode != 2) return;
    // Modes above 0 also switch note generation on; mode 0 starts the music and leaves that switch
    // as it was.
    if (mode > 0) music->SetCanGenerateNextNote(true);
    StartPlay();
}

void GameController::StartPlay() {
    // Update does nothing while this is set, so a play following an ended one needs it cleared.
    songEnded = false;
    gameState = GameState::PLAYING;
    if (MusicController* music = musicController.get()) music->PlayMusic();
}

void GameController::replay() {
    MusicController* music = musicController.get();
    if (!music) return;
    // Needed because startGame(1) is refused while the music controller does not allow a start.
    music->SetCanStartGame(true);
    // The spawned count is not reset here: SeekToTime sets it from the note index at the new time.
    notesHandedOut = notesSkipped = notesHit = notesMissed = 0;
    const float start = music->currentSong ? music->currentSong->startTime : 0.0f;
    SeekToTime(start);
    startGame(1);
}

void GameController::EndSong() {
    // Runs once per play; StartPlay arms it again.
    if (songEnded) return;
    songEnded = true;
    songEndTime = GetCurrentTimePlay();
    gameState = GameState::GAME_OVER;
    // Notes still on their way when the music stopped never reach the perfect line.
    notesMissed += static_cast<int>(pending_.size());
    pending_.clear();
    // Told last, when the end time, the state and the missed count are final.
    if (LevelController::ins) LevelController::ins->EndSong();
}

void GameController::OnMusicLoadFailed() {
    // Repeated reports lead to a single toast and at most one scene change.
    if (musicLoadFailed) return;
    musicLoadFailed = true;
    ToastManager::Instance()->showToast(
        TextTranslator::Instance()->GetCurrentLanguageText(MUSIC_LOAD_FAILED_TEXT_ID, MUSIC_LOAD_FAILED_TEXT), false);
    // The play is left for the home screen, when this build has one.
    const std::string& home = SceneController::SCENE_HOME();
    if (engine::SceneManager::HasScene(home)) engine::SceneManager::LoadScene(home);
}

// ================================================================ seeking

void GameController::SkipTime(float seconds) { SeekToTime(seconds); }

void GameController::SeekToTime(float seconds) {
    MusicController* music = musicController.get();
    if (!music) return;
    music->SetTimePlayMusic(seconds);
    // Despite its name this call is part of ordinary play, since replay comes through here. It has
    // to run before the note index is read below.
    music->DebugSeekNoteToTime(seconds);
    // Every note before the new time counts as spawned; none is on its way.
    pending_.clear();
    notesSpawned_ = music->currentNoteIndex;
}

float GameController::GetStartSpeed() const {
    const MusicController* music = musicController.get();
    const LevelData* chart = music ? music->levelData.get() : nullptr;
    return GameSettings::DEFAULT_BOX_SPEED + (chart ? chart->offsetSpeed : 0.0f);
}

// ================================================================ the play

void GameController::Update() {
    if (gameState != GameState::PLAYING || songEnded) return;
    MusicController* music = musicController.get();
    if (!music) return;
    const double t = music->GetCurrentTimePlayAsDouble();
    const double offset = NoteTimeOffset();
    if (LevelData* chart = music->levelData.get()) {
        const int count = static_cast<int>(chart->boxes.size());
        // A positive numNote caps the notes spawned; otherwise the whole chart is played, so 0
        // with 300 boxes gives 300.
        const int limit = chart->numNote > 0 ? chart->numNote : count;
        // A note is handed out when it would appear, NOTE_TRAVEL_TIME before the perfect line.
        const auto clock = static_cast<float>(t + NOTE_TRAVEL_TIME - offset);
        // With a travel time of 2 and an offset of 0.5, at music time 10 the clock is 11.5 while
        // the line time further down is 9.5, exactly the travel time apart. Skipped notes count as
        // handed out but do not use up the limit.
        while (music->CanGenerateNextNote() && notesSpawned_ < limit) {
            BoxBaseData* note = music->GetNextNote(clock);
            if (!note) break;
            ++notesHandedOut;
            if (note->isSkip) {
                ++notesSkipped;
                continue;
            }
            ++notesSpawned_;
            // Stored as an index into the chart's boxes, which requires GetNextNote to return an
            // element of that same vector.
            pending_.push_back(static_cast<int>(note - chart->boxes.data()));
        }
        // Notes at the perfect line: the bot hits each one; nobody else touches.
        const double lineTime = t - offset;
        const bool bot = IsBotPlay();
        // The list is compacted in place and keeps its order. With 4, 5 and 6 pending and the
        // first two at the line, 6 moves to slot 0 and the resize leaves one entry.
        std::size_t kept = 0;
        for (const int index : pending_) {
            // An index outside the chart is dropped without being counted.
            if (index < 0 || index >= count) continue;
            BoxBaseData& note = chart->boxes[static_cast<std::size_t>(index)];
            // A note exactly at the line time counts as having reached it.
            if (note.start_time > lineTime) {
                pending_[kept++] = index;
                continue;
            }
            // A note's tempo takes effect when it reaches the line, whether it is hit or missed; a
            // bpm of 0 keeps the current tempo.
            if (note.bpm > 0) music->ChangeBPM(note.bpm);
            if (bot) {
                note.isPlayed = true;
                ++notesHit;
            } else {
                ++notesMissed;
            }
        }
        pending_.resize(kept);
    }
    // Checked after the pending notes, so those reaching the line in this frame are judged before
    // EndSong counts the rest as missed.
    if (music->CheckEndSong()) EndSong();
}

void GameController::Tick(int /*bpm*/) { ++beatsTicked; }

void GameController::HandleEvent(const Rilo::NoteEventItem& /*item*/) { ++eventsHandled; }

float GameController::GetCurrentTimePlay() const {
    return musicController ? musicController->GetCurrentTimePlay() : 0.0f;
}

int GameController::GetCurrentBpm() const { return musicController ? musicController->bpm : 0; }

// The pointer leads into the chart's own list, so it must not be kept beyond the chart; it is null
// when there is none.
const std::vector<BPMInfo>* GameController::GetChartTempoSegments() const {
    const LevelData* chart = musicController ? musicController->levelData.get() : nullptr;
    return chart ? &chart->listBPMChanged : nullptr;
}

// ================================================================ touch blockers and replay

namespace {
// Null colliders and ones already listed are ignored, so callers may push the same collider
// repeatedly.
void PushOnce(std::vector<engine::Ref<engine::BoxCollider2D>>& list, engine::BoxCollider2D* collider) {
    if (!collider) return;
    for (auto& c : list)
        if (c.raw() == collider) return;
    list.emplace_back(collider);
}
}  // namespace

void GameController::PushObjectPreventTouchDown(engine::BoxCollider2D* collider) {
    PushOnce(objectsPreventTouchDown, collider);
}

void GameController::PushObjectPreventTouchUp(engine::BoxCollider2D* collider) {
    PushOnce(objectsPreventTouchUp, collider);
}

void GameController::StartLoadNextLevel() {
    // Leaving PLAYING also stops Update from handing out or judging notes while the music is
    // paused.
    gameState = GameState::PREPARING;
    if (MusicController* music = musicController.get()) music->PauseMusic();
}

void GameController::ReplayLevel() {
    const std::string scene = LevelController::GetSceneGameName();
    if (!scene.empty() && engine::SceneManager::HasScene(scene)) {
        ReloadScene();
        return;
    }
    // Without a game scene to load, the play restarts in place with the chart already loaded.
    replay();
}

// ================================================================ tap areas

bool GameController::IsHasNoteDownToUp() const {
    if (!LevelController::ins) return false;
    const GameMode mode = LevelController::ins->gameMode;
    return mode == GameMode::FreePlayNoteUp || mode == GameMode::StoryModeNoteUp ||
           mode == GameMode::FreePlayNoteUpLandscape || mode == GameMode::TwoBrakkan;
}

float GameController::CalculateTapAreaPositionY() const {
    // Modes with rising notes use a fixed line, whatever the player's height setting or the
    // banner.
    if (IsHasNoteDownToUp()) return GameSettings::TAP_LINE_POSITION_Y;
    const float y = SettingController::TapAreaPosition();
    if (SettingController::TapAreaPositionSetting() != 0) return y;
    // LOW follows a banner that shows (the ad layer reports its height over width while it
    // does): the line sits TAP_LINE_OFFSET_LOW above the banner's top.
    const bool bannerShown = AdsManager::ins && BannerArea::heightDevideWidth > 0;
    const float safeHeight = engine::Screen::safeArea().height;
    if (!bannerShown || safeHeight <= 0) return y;
    const engine::Camera* camera = engine::Camera::main();
    // Half the visible height in world units; 5 is used when there is no main camera.
    const float size = camera ? camera->orthographicSize : 5.0f;
    const float bannerPixels = static_cast<float>(engine::Screen::width()) * BannerArea::heightDevideWidth;
    // Turns the banner's share of the safe area into world height, measured up from the bottom
    // edge at minus size. A width of 1080 and a ratio of 0.15 give 162 pixels; over a safe area of
    // 1800 that is 0.09, so with size 5 the banner's top is at -4.1 before the offset is added.
    return bannerPixels / safeHeight * 2.0f * size - size + GameSettings::TAP_LINE_OFFSET_LOW;
}

void GameController::LoadTapAreaPositionConfig() {
    // Sets the targets only; tapAreaY moves when UpdateTapAreaPosition is called.
    tapAreaPositionY = CalculateTapAreaPositionY();
    tapArea2PositionY = GameSettings::PLAYER_TAP_LINE_POSITION_Y;
}

void GameController::UpdateTapAreaPosition(float seconds) {
    // The field's address serves as the tween's id. An earlier move is ended first, even for an
    // immediate change, as it would otherwise go on writing the old course into tapAreaY.
    engine::Tween::KillById(&tapAreaY);
    if (seconds <= 0) {
        tapAreaY = tapAreaPositionY;
        return;
    }
    // The tween's callbacks go through this reference and do nothing useful once it gives null,
    // instead of touching a controller that is gone.
    engine::Ref<GameController> self(this);
    engine::Tween::To(
        [self] {
            const GameController* g = self.get();
            return g ? g->tapAreaY : 0.0f;
        },
        [self](float v) {
            if (GameController* g = self.get()) g->tapAreaY = v;
        },
        tapAreaPositionY, seconds)
        ->SetUpdate(true)
        ->SetLink(this)
        ->SetId(&tapAreaY);
}

// Relative, unlike the tap line: repeated calls add up.
void GameController::UpdateBoxPosition(float delta) { boxContainerY += delta; }

void GameController::SetTapAreaTransparent() {
    tapAreaAlpha = SettingController::TapAreaTransparentEnabled() ? TAP_AREA_TRANSPARENT_ALPHA : 1.0f;
}
