/*
 * Holds the basic steps of the play controller: waking, starting, handing the song to the loading
 * routine, accepting the start of play, and tearing down. Start finds a song and passes it to
 * initGame, which prepares the result, pools and configuration before launching LoadGameRoutine;
 * startGame later opens the play once animations and music allow it. Song time and tempo are read
 * through the music controller, with neutral answers when there is none. Line, tap-area and
 * container positions are cached in members, so code that moves one of those transforms must also
 * refresh its cached world position. Most steps are virtual, and mode controllers change the play
 * by overriding them.
 */
#include "gameplay/controller/GameController.h"

#include <sstream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "engine/animation/Tween.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioDeviceChecker.h"
#include "frame/audio/AudioManager2.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/assists/TutorialController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/notes/BoxBase.h"
#include "services/AdsManager.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/DataEventHandler.h"
#include "songs/EventHandler.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/NoteEventItem.h"

namespace {


// A number as the log shows it: "5", "1.5", "0.25".
std::string NumberText(double value) {
    // Default stream formatting keeps six significant digits and drops trailing zeros, so
    // 12.3456789 is logged as 12.3457.
    std::ostringstream out;
    out << value;
    return out.str();
}

void PushOnce(std::vector<engine::Ref<engine::BoxCollider2D>>& list, engine::BoxCollider2D* collider) {
    if (!collider) return;
    for (auto& c : list)
        if (c.raw() == collider) return;
    list.emplace_back(collider);
}

// Scales about the parent's origin, then stores the resulting world position: at ratio 1.5 a local
// y of -4 becomes -6. Without a line the stored position stays as it was.
void ScaleLocalPosition(engine::Transform* line, float ratio, engine::Vector3& worldPosition) {
    if (!line) return;
    line->setLocalPosition(line->localPosition() * ratio);
    worldPosition = line->position();
}

}  // namespace

// ================================================================ wake, start and destroy

GameController::GameController(const GameController& other) = default;

// The song side reaches the live play through RunningPlay::Current.
const bool kCurrentPlayReader = (RunningPlay::currentReader = [] { return static_cast<RunningPlay*>(GameController::THIS.get()); }, true);

MusicController* GameController::PlayMusicController() const { return musicController.get(); }

SongStage* GameController::PlayStage() const { return mapData.get(); }

// Clears the reference only when it still points at the caller, so a late release from an earlier
// music controller cannot detach the current one.
void GameController::ReleaseMusicController(const MusicController* music) {
    if (music && musicController == music) musicController = nullptr;
}

void GameController::Awake() {
    SceneController::Awake();
    // From here on RunningPlay's reader answers with this controller, because the function
    // installed above looks THIS up at each call.
    THIS = this;
    if (const LevelController* level = LevelController::ins)
        engine::Debug::Log("Time loaded scene game : " +
                           NumberText(engine::Time::realtimeSinceStartup() - level->timeStartLoadGame));
}

void GameController::Start() {
    SceneController::Start();
    // The tap areas take the player's height and transparency.
    LoadTapAreaPositionConfig();
    // Runs after the configuration is loaded because it moves the area to the target height read
    // there; 0 places it without a tween.
    UpdateTapAreaPosition(0);
    SetTapAreaTransparent();
    // A music controller already assigned is kept; the children are searched only when there is
    // none.
    if (!musicController) musicController = GetComponentInChildren<MusicController>(true);

    AssetDeliveryDownload::Instance()->UnloadAllCurrentAssets();
    if (GameSettings::AUTO_PLAY_FLAG) {
        if (engine::Transform* bottom = bottom1Transform.get()) {
            engine::Vector3 p = bottom->localPosition();
            p.y = AUTO_PLAY_BOTTOM_LINE_Y;
            bottom->setLocalPosition(p);
            // The bottom line's world position is cached, so it has to be read again after the
            // local move.
            bottomLinePosition = bottom->position();
        }
    }
    LevelController* level = LevelController::ins;
    // A song set before Start wins over the level state's current song.
    if (!song && level) song = level->GetCurrentSong();
    if (!song) {
        engine::Debug::LogError("GameController: there is no song to play");
        // A play whose music cannot come leaves as when the music fails to load; a controller
        // without a music controller has no play to leave.
        if (musicController) OnMusicLoadFailed();
        // Leaving here skips loading and the banner listener, so bannerListener_ stays -1 and
        // OnDestroy has nothing to unregister.
        return;
    }
    initGame(song, std::string(), false);
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    if (level)
        AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(::ToString(level->gameMode) + "_song_index_" +
                                                                     std::to_string(level->currentSongId));
    if (BannerArea* banner = BannerArea::ins.get()) {
        // The listener holds a Ref instead of a bare this and checks it on each call, so a size
        // change arriving after the controller is gone does nothing.
        engine::Ref<GameController> self(this);
        bannerArea_ = banner;
        bannerListener_ = banner->onSizeChanged.AddListener([self] {
            if (GameController* game = self.get()) game->OnBannerSizeChanged();
        });
    }
}

// The music controller is disposed while the reference to it still exists, and its back pointer is
// cleared only if it names this controller, so one already claimed by another is left alone.
void GameController::OnDestroy() {
    engine::Tween::KillLinked(this);
    if (MusicController* music = musicController.get()) {
        music->Dispose();
        if (music->gameController == this) music->gameController = nullptr;
    }
    musicController = nullptr;
    // The banner is stored as a plain Component, hence the cast. If it has already gone the cast
    // yields null and removal is skipped; the id check covers a play that never registered.
    if (auto* banner = dynamic_cast<BannerArea*>(bannerArea_.get()); banner && bannerListener_ >= 0)
        banner->onSizeChanged.RemoveListener(bannerListener_);
    bannerArea_ = nullptr;
    bannerListener_ = -1;
    // The auto-play flags are static and would otherwise carry over into the next play.
    StopAutoPlay();
}

// ================================================================ auto play

void GameController::AutoPlay() {
    // Sets both flags and refreshes the score display. The bottom line is not moved here; Start
    // lowers it only when the flag is already set by then.
    GameLog::Log("AUTO PLAY");
    GameSettings::AUTO_PLAY_FLAG = true;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
}

void GameController::StopAutoPlay() {
    GameSettings::AUTO_PLAY_FLAG = false;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
}

// ================================================================ set-up and loading

void GameController::initGame(std::shared_ptr<Song> playSong, const std::string& /*text*/, bool /*flag*/) {
    if (!playSong) return;
    const Difficulty difficulty =
        LevelController::ins ? LevelController::ins->gameDifficultMode : Difficulty::normal;
    // Creating and storing the result are separate virtual steps, so a mode can replace either
    // one. This happens before the loading routine starts, so the new record is in place for it.
    SetPlayResult(CreatePlayResult(playSong->id, playSong->week, playSong->weekId, difficulty));
    songID = playSong->id;
    isDataSwap = playSong->isDataSwap;
    boxSquarePool = GetPoolGameObject(std::string(), false);
    boxSquareLongPool = GetPoolGameObject(std::string(), true);
    LoadConfig();
    // playSong is moved away here and is empty afterwards, so everything needed from it is copied
    // above. The tutorial check that follows uses songID for the same reason.
    StartCoroutine(LoadGameRoutine(std::move(playSong)));
    AddTutorialIfItsSong();
}

void GameController::AddTutorialIfItsSong() {
    // The lesson runs on the tutorial song in story mode, and on the first launch's play of it
    // (which the home screen starts in free play).
    if (songID != Song::TutorialId) return;
    // Free play of the tutorial song gets no lesson unless the first-launch flag is set. An
    // existing TutorialController is kept, so a second initGame adds no duplicate.
    const bool story = LevelController::ins && LevelController::ins->gameMode == GameMode::StoryMode;
    if (!story && !PlayerProgressStore::isPlayingTutorial) return;
    if (!GetComponent<TutorialController>()) gameObject()->AddComponent<TutorialController>();
}

void GameController::LoadConfig() {
    LoadTapAreaPositionConfig();
    baseBoxSpeed = GameSettings::DEFAULT_BOX_SPEED;
    LoadNoteTimeDelayConfig();
}

std::shared_ptr<PlayResult> GameController::CreatePlayResult(const std::string& songId, int week,
                                                             const std::string& weekId, Difficulty difficulty) {
    auto result = std::make_shared<PlayResult>();
    result->songId = songId;
    result->week = week;
    result->weekId = weekId;
    result->difficulty = difficulty;
    return result;
}

std::shared_ptr<PlayResult> GameController::GetPlayResult() { return playResult; }

void GameController::SetPlayResult(std::shared_ptr<PlayResult> result) { playResult = std::move(result); }

void GameController::UsePrimaryTapAreaAsPerfectArea() { perfectArea = tTapArea; }

engine::Transform* GameController::GetPerfectArea(bool /*rising*/) { return perfectArea.get(); }

// Answers with the cached position of the first tap area, not with the transform in perfectArea,
// so the two can differ when perfectArea is set to something else.
engine::Vector3 GameController::GetPerfectAreaPosition(bool /*rising*/) { return tTapAreaPosition; }

// ================================================================ starting and ending

void GameController::startGame(int how) {
    // A refusal is silent and is not queued: the caller has to try again once the animations are
    // done. isAnimationDone begins as false, so calls before loading sets it are refused.
    if (!isAnimationDone) return;
    MusicController* music = musicController.get();
    // A value of 2 skips the music check altogether, even with no music controller. With 0 or 1
    // the music must exist and report that it can start.
    if (how != 2 && !(music && music->CanStartGame())) return;
    ++startGameCount;
    isGameStarted = true;
    // The tap areas wait hidden through the load (its note-skin step) and show as play starts.
    if (engine::Transform* area = tTapArea.get()) area->gameObject()->SetActive(true);
    if (UsesSecondBoxContainer())
        if (engine::Transform* area = tTapArea2.get()) area->gameObject()->SetActive(true);
    // With 0 the play starts but notes are not released by this call; 1 and 2 release them.
    if (how > 0 && music) music->SetCanGenerateNextNote(true);
    songEnded = false;
    StartCoroutine(StartCountdownRoutine(false));
}

void GameController::OnMusicLoadFailed() {
    // The flag makes the step run once, so repeated failure reports show one toast and request one
    // scene load.
    if (musicLoadFailed) return;
    musicLoadFailed = true;
    ToastManager::Instance()->showToast(
        TextTranslator::Instance()->GetCurrentLanguageText(MUSIC_LOAD_FAILED_TEXT_ID, MUSIC_LOAD_FAILED_TEXT), false);
    // The play is left for the home screen, when this build has one.
    const std::string& home = SceneController::SCENE_HOME();
    if (engine::SceneManager::HasScene(home)) engine::SceneManager::LoadScene(home);
}

void GameController::Tick(int /*bpm*/) { ++beatsTicked; }

float GameController::GetCurrentTimePlay() const {
    return musicController ? musicController->GetCurrentTimePlay() : 0.0f;
}

double GameController::SongClock() const {
    MusicController* music = musicController.get();
    return music ? music->GetCurrentTimePlayAsDouble() : 0.0;
}

int GameController::GetCurrentBpm() const { return musicController ? musicController->bpm : 0; }

const std::vector<BPMInfo>* GameController::GetChartTempoSegments() const {
    const LevelData* chart = musicController ? musicController->levelData.get() : nullptr;
    // The pointer refers into the chart owned by the music controller's level data, so it should
    // be used at once and not kept across a change of chart. Null means no music or no chart.
    return chart ? &chart->listBPMChanged : nullptr;
}

// ================================================================ screen, banner and tap area

void GameController::OnScreenSizeChanged(float oldSize, float newSize) {
    if (oldSize <= 0.0f) {
        engine::Debug::LogWarning("onSizeChange ignored: the old size " + NumberText(oldSize) + " is not above 0");
        return;
    }
    engine::Debug::Log("onSizeChange " + NumberText(oldSize) + " -> " + NumberText(newSize));
    // The ratio applies to the current positions, so successive calls multiply. Going from 5 to 6
    // scales by 1.2, and from 6 back to 5 by 0.833, which restores the layout only if each old
    // size is the one last applied.
    screenSizeRatio = newSize / oldSize;
    ScaleLocalPosition(bottom1Transform.get(), screenSizeRatio, bottomLinePosition);
    ScaleLocalPosition(topTransform.get(), screenSizeRatio, topLinePosition);
    UpdateTapAreaPosition(0.0f);
    if (engine::Transform* bg = background.get()) bg->setLocalScale(bg->localScale() * screenSizeRatio);
}

void GameController::OnBannerSizeChanged() {
    // The old height is saved before the new target is stored, since the difference moves the
    // notes. From -3.0 to -2.5 the container rises by 0.5, which keeps tiles at the same distance
    // from the tap area.
    const float old = tapAreaPositionY;
    tapAreaPositionY = CalculateTapAreaPositionY();
    if (tapAreaPositionY == old) return;
    UpdateTapAreaPosition(0.0f);
    UpdateBoxPosition(tapAreaPositionY - old);
}

void GameController::UpdateBoxPosition(float deltaY) {
    boxContainerY += deltaY;
    // Both totals grow even without a container. containerShift_ is the part PlaceBoxContainer
    // adds when it next positions the container; without it the next scroll would undo this move.
    containerShift_ += deltaY;
    engine::GameObject* container = boxsContainer.get();
    if (!container) return;
    engine::Transform* t = container->transform();
    engine::Vector3 p = t->localPosition();
    p.y += deltaY;
    t->setLocalPosition(p);
    boxesContainerPosition = t->position();
}

void GameController::DisableTouchAndMissNoteEvents() {
    Rilo::EventHandler* dispatcher = Rilo::EventHandler::ins.get();
    if (!dispatcher) return;
    for (const auto& item : dispatcher->noteEvents) {
        if (!item) continue;
        if (item->eventType != NoteEventType::TOUCHED_NOTE && item->eventType != NoteEventType::MISS_NOTE) continue;
        // The dispatcher's own items are changed in place and their former types are not kept, so
        // this step cannot be reversed from here.
        item->eventType = NoteEventType::NONE;
        item->ignoreGenerateNote = true;
    }
}

// ================================================================ scenes

void GameController::ReloadScene() {
    const std::string scene = LevelController::GetSceneGameName();
    // Checked before the menu music is stopped, so a failed reload leaves the sound and the scene
    // as they were.
    if (scene.empty() || !engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogError("GameController: there is no game scene '" + engine::Debug::Printable(scene) +
                                "' to load");
        return;
    }
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    engine::SceneManager::LoadScene(scene);
}

void GameController::PushObjectPreventTouchDown(engine::BoxCollider2D* collider) {
    PushOnce(objectsPreventTouchDown, collider);
}

void GameController::PushObjectPreventTouchUp(engine::BoxCollider2D* collider) {
    PushOnce(objectsPreventTouchUp, collider);
}

void GameController::RemoveObjectPreventTouchDown(engine::BoxCollider2D* collider) {
    // Compares what each reference reads as now, so passing null removes the entries whose
    // collider is gone.
    std::erase_if(objectsPreventTouchDown, [collider](const auto& c) { return c.get() == collider; });
}

void GameController::RemoveObjectPreventTouchUp(engine::BoxCollider2D* collider) {
    std::erase_if(objectsPreventTouchUp, [collider](const auto& c) { return c.get() == collider; });
}

// ================================================================ plain answers

bool GameController::IsHasNoteDownToUp() const { return isNoteDownToUp || isTwoBrakkanMode; }
// The boundary y = 0 counts as the tap zone, and x is ignored.
bool GameController::IsPressLine(float /*x*/, float y) { return y <= 0.0f; }
const std::vector<engine::Ref<engine::Transform>>& GameController::GetDefaultBoxPos(bool /*rising*/,
                                                                                   bool /*opponent*/) {
    return defaulBoxPos;
}
engine::GameObject* GameController::GetBoxsContainer(bool /*rising*/) { return boxsContainer.get(); }
// Returns the cached world position, which is as recent as the last step that moved the container
// and recorded it.
engine::Vector3 GameController::GetBoxesContainerPosition(bool /*rising*/) { return boxesContainerPosition; }
bool GameController::IsOpNoteSameWithPlayer() { return opNoteSameWithPlayer; }

// ================================================================ health bar

void GameController::LoadCustomCharacterHealthBar(Character* player, Character* opponent) {
    // The two sides are independent: a missing character, or one without the custom colour flag,
    // leaves that side's image colour untouched.
    HealthBar* bar = healthBar.get();
    if (!bar) return;
    if (player && player->isCustomHealthBarColor)
        if (engine::Image* image = bar->myHealthImage.get()) image->color = player->healthBarColor;
    if (opponent && opponent->isCustomHealthBarColor)
        if (engine::Image* image = bar->opHealthImage.get()) image->color = opponent->healthBarColor;
}

// ================================================================ steps whose behaviour comes later
// Neutral until the loading, spawning, judging, scoring, health, pause and end-of-song code
// arrives: nothing is done, and the answers are false, none or zero.

void GameController::OnMapReady(MapData* /*map*/) {}
void GameController::OnLoadCompleted() {}
void GameController::OnTapAreasChanged() {}
