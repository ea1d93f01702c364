// Every way the running play is stopped, resumed or moved in time: the start and resume
// countdown, pause and resume with the stage's media, the tutorial pause, the freeze of a broken
// challenge, the skip of the stage's animation sequence and the jumps in song time.
//
// Countdown, first start with timeMoving <= 2: PLAYING after 2 - timeMoving seconds (the tiles
// begin to scroll), the music timeMoving seconds later, so 2 seconds after the countdown began,
// just when the first tiles reach the perfect line. A resume counts 2 seconds, then waits what
// is left of the lead-in when the pause came before the music had started.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frame/core/BoostState.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/InGameAnimationControl.h"
#include "services/AdsManager.h"
#include "songs/DataEventHandler.h"
#include "songs/MusicController.h"
#include "songs/SiteVideoPlayer.h"

namespace {

// The seconds of one replay step: the frame time, or a 60 fps frame while time stands still
// (the pause panel sets the time scale to 0, and a step of 0 would never reach the end).
float ReplayStep() {
    const float dt = engine::Time::deltaTime();
    return dt > 0.0f ? dt : 1.0f / 60.0f;
}

// The scene's timed triggers in the order of their trigger times.
std::vector<TimeMusicTrigger*> TimedTriggers() {
    std::vector<TimeMusicTrigger*> triggers = engine::FindObjectsOfType<TimeMusicTrigger>();
    std::stable_sort(triggers.begin(), triggers.end(),
                     [](const TimeMusicTrigger* a, const TimeMusicTrigger* b) { return a->timeTrigger < b->timeTrigger; });
    return triggers;
}

bool MusicIsPlaying(MusicController* music) { return music && music->IsMusicRunning(); }

InGameAnimationControl* AnimationControl(engine::GameObject* object) {
    return object ? object->GetOrAddComponent<InGameAnimationControl>() : nullptr;
}

}  // namespace

// ================================================================ countdown

engine::Routine GameController::StartCountdownRoutine(bool resumed) {
    co_yield engine::WaitForEndOfFrame{};
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    const float seconds = resumed ? 2.0f : std::fabs(2.0f - timeMoving);
    countdownRoutine = StartCoroutine(ResumeAfterCountdownRoutine(seconds, resumed));
    if (GameUI* ui = gameUI.get()) ui->StartGameCount();
    StartCoroutine(CameraZoomRoutine());
}

engine::Routine GameController::ResumeAfterCountdownRoutine(float seconds, bool resumed) {
    co_yield engine::WaitForSeconds{seconds};
    if (gameState == GameState::PAUSE) co_return;
    if (GameUI* ui = gameUI.get()) ui->EndAnimation();
    {
        engine::WaitUntil loaded{[this] { return isGameLoaded; }};
        co_yield loaded;
    }
    gameState = GameState::PLAYING;
    if (!resumed) {
        // A skip to the song's start time before play began has already moved the lead-in on
        // (SkipTime adds timeMoving to it): the tiles then stand where the music is, and
        // waiting the lead-in again would let them run that far ahead of it.
        leadInTimeLeft = std::max(0.0f, timeMoving - leadInTime);
        currentTimeMusic = static_cast<float>(timeWaitBeforStart);
        if (leadInTimeLeft > 0.0f) co_yield engine::WaitForSeconds{leadInTimeLeft};
        if (gameState == GameState::PAUSE) co_return;
    } else if (leadInTimeLeft > 0.0f) {
        co_yield engine::WaitForSeconds{leadInTimeLeft};
        // Paused again while the lead-in ran out: the next resume starts the music.
        if (gameState == GameState::PAUSE) co_return;
    }
    if (MusicController* music = musicController.get()) music->PlayMusic();
    ResumeMapMedia();
    countdownRoutine = engine::RoutineHandle();
}

engine::Routine GameController::CameraZoomRoutine() {
    if (isCameraZoomStarted) co_return;
    isCameraZoomStarted = true;
    isFocusLocked = true;
    // The stage camera jumps to a zoom of 1.4 and comes back to 1 over 150 / tempo seconds;
    // the focus stays locked for as long.
    SetCameraZoom(1.4f, 0.0f);
    // The jump lands with the next tween step; the way back starts once it has.
    co_yield engine::WaitForNextFrame{};
    co_yield engine::WaitForNextFrame{};
    const int bpm = GetCurrentBpm();
    const float back = bpm > 0 ? 150.0f / static_cast<float>(bpm) : 0.0f;
    SetCameraZoom(1.0f, back);
    co_yield engine::WaitForSeconds{back};
    isFocusLocked = false;
}

// ================================================================ pause and resume

void GameController::PauseGame() {
    MusicController* music = musicController.get();
    if (gameState != GameState::PAUSE && gameState != GameState::PAUSE_TUTORIAL) {
        stateBeforePause = gameState;
        musicPlayingBeforePause = MusicIsPlaying(music);
        gameState = GameState::PAUSE;
    }
    if (music) music->PauseMusic();
    if (MapData* map = mapData.get()) {
        for (SiteVideoPlayer* video : map->GetComponentsInChildren<SiteVideoPlayer>(true))
            if (video->isActiveAndEnabled()) video->Pause();
        for (engine::Animator* animator : map->GetComponentsInChildren<engine::Animator>(true)) {
            pausedAnimatorSpeeds.try_emplace(animator->GetInstanceID(), animator->speed);
            animator->speed = 0.0f;
        }
    }
}

void GameController::ResumeGame() {
    if (gameState == GameState::PAUSE_TUTORIAL) return;
    // A pause in the end animations, the game-over sequence or a freeze goes back to where it
    // was: restarting the play there would end the song twice or play on at zero health.
    if (gameState == GameState::PAUSE && stateBeforePause != GameState::PREPARING &&
        stateBeforePause != GameState::PLAYING) {
        gameState = stateBeforePause;
        if (musicPlayingBeforePause)
            if (MusicController* music = musicController.get()) music->PlayMusic();
        ResumeMapMedia();
        return;
    }
    gameState = GameState::PREPARING;
    if (isGameStarted) StartCoroutine(StartCountdownRoutine(leadInTime > 0.0f));
    else startGame(1);
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView();
}

void GameController::ResumeMapMedia() {
    // The lucky star bought before the song is handed out once, when play starts or resumes.
    if (BoostState::IsActive(BoostType::LuckyStar))
        if (LuckyItemManager* lucky = LuckyItemManager::ins.get()) {
            BoostState::SetActive(BoostType::LuckyStar, false);
            lucky->GenerateLuckyItem(LuckyItemType::LuckyStarItemBoost);
        }
    if (MapData* map = mapData.get()) {
        for (SiteVideoPlayer* video : map->GetComponentsInChildren<SiteVideoPlayer>(false)) {
            if (!video->isPlayed) continue;
            video->Play();
            break;
        }
        for (engine::Animator* animator : map->GetComponentsInChildren<engine::Animator>(true)) {
            auto found = pausedAnimatorSpeeds.find(animator->GetInstanceID());
            if (found != pausedAnimatorSpeeds.end()) animator->speed = found->second;
        }
    }
}

void GameController::PauseTutorial() {
    if (gameState != GameState::PLAYING) return;
    gameState = GameState::PAUSE_TUTORIAL;
    if (MusicController* music = musicController.get()) music->PauseMusic();
}

void GameController::ResumeTutorial() {
    if (gameState != GameState::PAUSE_TUTORIAL) return;
    gameState = GameState::PLAYING;
    if (MusicController* music = musicController.get()) music->PlayMusic();
}

void GameController::FreezeGame() {
    if (gameState == GameState::PREPARING) return;
    gameState = static_cast<GameState>(6);
    if (MusicController* music = musicController.get()) music->PauseMusic();
    MapData* map = mapData.get();
    if (!map) return;
    const std::vector<SiteVideoPlayer*> videos = map->GetComponentsInChildren<SiteVideoPlayer>(false);
    for (std::size_t i = 1; i < videos.size(); ++i) videos[i]->Pause();
    const std::vector<engine::Animator*> animators = map->GetComponentsInChildren<engine::Animator>(true);
    for (std::size_t i = 1; i < animators.size(); ++i) {
        pausedAnimatorSpeeds.try_emplace(animators[i]->GetInstanceID(), animators[i]->speed);
        animators[i]->speed = 560.0f;
    }
}

// ================================================================ the stage's animation sequence

void GameController::SkipAnimation() {
    if (!animationRoutine) return;
    for (const auto& ref : playingAnimations) {
        InGameAnimationControl* control = AnimationControl(ref.get());
        if (!control || control->isPlayed) continue;
        if (!control->canIgnore) break;
        control->isPlayed = true;
    }
    StopCoroutine(animationRoutine);
    animationRoutine = StartCoroutine(PlayRemainingAnimationsRoutine());
}

engine::Routine GameController::PlayRemainingAnimationsRoutine() {
    const std::vector<engine::Ref<engine::GameObject>> list = playingAnimations;
    for (const auto& ref : list) {
        engine::GameObject* object = ref.get();
        if (!object) continue;
        InGameAnimationControl* control = AnimationControl(object);
        if (control && !control->isPlayed) co_yield PlayMapAnimationRoutine(object);
        else object->SetActive(false);
    }
    if (GameUI* ui = gameUI.get()) ui->EndAnimation();
    animationRoutine = engine::RoutineHandle();
    if (onAnimationsDone) onAnimationsDone();
}

void GameController::SkipAnimationOld() {
    if (onAnimationsDone) onAnimationsDone();
    if (animationRoutine) StopCoroutine(animationRoutine);
    animationRoutine = engine::RoutineHandle();
    const auto hide = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
        for (const auto& ref : list)
            if (engine::GameObject* object = ref.get(); object && object->activeSelf()) object->SetActive(false);
    };
    hide(startAnimations);
    if (const MapData* map = mapData.get()) {
        hide(map->listEndAnimation);
        hide(map->listLoseAnimation);
    }
    if (GameUI* ui = gameUI.get()) ui->EndAnimation();
}

// ================================================================ jumps in song time

void GameController::SkipTime(float seconds) {
    MusicController* music = musicController.get();
    if (!music) return;
    const float now = music->GetCurrentTimePlay();
    float newTime = now + seconds;
    const float length = MusicLength();
    if (length > 0.0f && newTime > length) {
        engine::Debug::LogWarning("Skip to " + std::to_string(newTime) + " s is past the music's end; it stops at " +
                                  std::to_string(length) + " s");
        newTime = length;
    }
    const float skipped = newTime - now;
    music->SetTimePlayMusic(newTime);
    for (SceneObjectPool& pool : AllBoxPools()) pool.ReturnAll();
    // The container moves down with the lead-in (PlaceBoxContainer).
    SetLeadInTime(LeadInSeconds() + static_cast<double>(timeMoving) + static_cast<double>(skipped));
    music->SkipNoteToTime(newTime);
    const std::vector<TimeMusicTrigger*> triggers = TimedTriggers();
    const float step = ReplayStep();
    for (float t = 0.0f; newTime > t; t += step) {
        for (TimeMusicTrigger* trigger : triggers) trigger->CheckAndTrigger(t);
        if (DataEventHandler* events = DataEventHandler::ins) events->TriggerEvent(t);
    }
}

void GameController::SeekToTime(float newTime) {
    MusicController* music = musicController.get();
    if (!music) return;
    const float length = MusicLength();
    if (length > 0.0f && newTime > length) newTime = length;
    if (newTime < 0.0f) newTime = 0.0f;
    const float oldTime = music->GetCurrentTimePlay();
    music->SetTimePlayMusic(newTime);
    for (SceneObjectPool& pool : AllBoxPools()) pool.ReturnAll();
    boxInScreenCount = boxPassCount = generatedNoteCount = 0;
    touchedBoxObjects.clear();
    lastPlayerNoteTime = lastPlayerNoteEndTime = -10.0f;
    laneLastNoteTimes.fill(-10.0f);
    laneLastNoteLengths.fill(-10.0f);
    laneLastBoxes.fill(engine::Ref<BoxBase>());
    lastSpecialNoteTimes.clear();
    const double d = static_cast<double>(oldTime) - newTime + timeMoving;
    SetLeadInTime(LeadInSeconds() + d);
    TakeSpawnClock();
    music->DebugSeekNoteToTime(newTime);
    // Triggers and chart events up to the new time fire; later triggers that had fired are
    // armed again (at their time, not now).
    const std::vector<TimeMusicTrigger*> triggers = TimedTriggers();
    const float step = ReplayStep();
    float t = 0.0f;
    while (true) {
        for (TimeMusicTrigger* trigger : triggers) trigger->DebugCheckAndTrigger(t);
        if (t >= newTime) break;
        if (DataEventHandler* events = DataEventHandler::ins) events->TriggerEvent(t);
        t = std::min(t + step, newTime);
    }
}
