/*
 * Takes the player from a finished play to the next scene, with coroutines for the timed waits and
 * callbacks for the interstitials. Start queues the play's activity; after that a button or the
 * back key picks the next song, a replay or home, and those paths meet in AfterInterstitial. A
 * replay loads the game scene early into nextSceneLoad and holds its activation until
 * NextLevelCorFinish or a boost step lets it go. The song, mode and event id come from
 * LevelController::ins, which may be null, and the win or loss from DataTransaction. Callbacks
 * that may run after the scene has gone hold an engine::Ref and do nothing once it is empty.
 */
#include "progression/GameResultSceneController.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/ExitGamePopup.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/screens/GameOverController.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

// False when there is no LevelController, so the interstitial call then gets the non-story value.
bool InStoryMode() { return LevelController::ins && LevelController::ins->IsStoryMode(); }

void ShowOverlay() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
}

void HideOverlay() {
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
}

}  // namespace

void GameResultSceneController::Awake() {
    SceneController::Awake();
    ins = this;
}

// Clears ins only while it still names this object; if another controller has woken in the
// meantime, its registration stays.
void GameResultSceneController::OnDestroy() {
    if (ins.raw() == this) ins = nullptr;
}

// The overlay goes first, so the panel that ShowGameResult opens is not covered by it.
void GameResultSceneController::Start() {
    SceneController::Start();
    HideOverlay();
    ShowGameResult();
}

// The key is marked taken before anything else runs, so no other panel acts on the same press. The
// custom song is reset ahead of the home routine, which reads the LevelController's mode and event
// id only after its wait.
void GameResultSceneController::Update() {
    if (engine::Input::GetKeyDown(ExitGamePopup::BackKey) && !ExitGamePopup::IsBackKeyTaken()) {
        ExitGamePopup::BackKeyTaken();
        if (LevelController* level = LevelController::ins) level->ResetCustomSong();
        OnBtnHomeClick();
    }
}

void GameResultSceneController::ShowGameResult() {
    if (engine::GameObject* panel = resultPanel.get()) panel->SetActive(true);
    DataTransaction& data = *DataTransaction::Instance();
    // The panel is already active here, so without a record the player still sees the result and
    // can use its buttons; only the activity is left out.
    if (!data.matchRecorder) {
        GameLog::LogError("GameResultSceneController: no play record was handed over; nothing is reported");
        return;
    }
    std::shared_ptr<IGameActivity> activity;
    if (data.IsWin())
        activity = std::make_shared<FinishedSongActivity>(data.matchRecorder);
    else
        activity = std::make_shared<LostGameActivity>(data.matchRecorder);
    GameActivityCenter::Instance()->PushActivity(std::move(activity));
}

void GameResultSceneController::ShowResultScreen() {
    if (engine::GameObject* panel = resultPanel.get()) panel->SetActive(true);
}

void GameResultSceneController::ShowGameOverScreen(engine::Animator* animator) {
    engine::GameObject* panel = gGameOver.get();
    // The animator is stored in the GameOverController before the panel is activated, so the
    // controller already holds it when it becomes active. LeaveSound later finds the same animator
    // there and triggers "Confirm" on it.
    if (animator) {
        if (GameOverController* over = panel ? panel->GetComponent<GameOverController>() : nullptr)
            over->animator = animator;
        animator->gameObject()->SetActive(true);
    }
    if (panel) panel->SetActive(true);
}

void GameResultSceneController::OnBtnNextClick() {
    if (LevelController::ins && LevelController::ins->IsClearWeek())
        ShowWeekClearScreen();
    else
        NextLevel();
}

// The festive panel needs all of its conditions: the event setting above 0, a panel assigned, a
// week above 0 and a hero left to unlock. With currentWeek 0 the plain panel shows even during the
// event.
void GameResultSceneController::ShowWeekClearScreen() {
    bool xmas = false;
    const LevelController* level = LevelController::ins;
    if (GameSettings::EVENT_XMAS > 0 && gWeekClearXmas && level && level->currentWeek > 0) {
        // A festive week clear while some player character can still be won by ads.
        const auto& heroes = SelectedCharacterResource::Instance()->heroes;
        xmas = heroes && heroes->HasUnlockableByPrefix(CharacterResourceCollection::HERO_PREFIX);
    }
    if (engine::GameObject* panel = (xmas ? gWeekClearXmas : gWeekClear).get()) panel->SetActive(true);
    if (engine::GameObject* panel = resultPanel.get()) panel->SetActive(false);
}

// ClearWeek comes first because NextLevel then asks the same LevelController for the song to play.
void GameResultSceneController::OnBtnClearWeekClick() {
    if (LevelController* level = LevelController::ins) level->ClearWeek();
    NextLevel();
}

void GameResultSceneController::NextLevel() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("confirmMenu", "", -1);
    LevelController* level = LevelController::ins;
    const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
    std::shared_ptr<Song> next;
    // The character test modes never advance: next stays null and the player goes home, as when
    // the list has no further song. A non-null next also proves that level is set, which the lines
    // below rely on.
    if (level && mode != GameMode::CharacterTest && mode != GameMode::CharacterTestV2) next = level->NextSong();
    if (!next) {
        StartCoroutine(ResultHomeRoutine());
        return;
    }
    // Rising-note play falls back to plain free play when the next song has no note-up unlock. The
    // unlock below uses the mode chosen here, so in that case it is stored under FreePlay, and so
    // is the unlock from any other mode except FreePlayNoteUp.
    GameMode playMode = mode;
    if (playMode == GameMode::FreePlayNoteUp && !next->IsNoteUpUnlocked(GameMode::FreePlay))
        playMode = GameMode::FreePlay;
    if (level->CanUnlockSong())
        PlayerProgressStore::SetSongUnlock(playMode == GameMode::FreePlayNoteUp ? GameMode::FreePlayNoteUp : GameMode::FreePlay,
                                           next->id, 1);
    // These values are copied now because the callback may run much later, when the interstitial
    // closes, and must not depend on the LevelController's state at that time.
    const Difficulty difficulty = level->gameDifficultMode;
    const bool story = level->IsStoryMode();
    const bool tryWeek = level->isTryWeek;
    engine::Ref<GameResultSceneController> self(this);
    AfterInterstitial([self, next, playMode, difficulty, story, tryWeek] {
        GameResultSceneController* c = self.get();
        if (!c) return;
        if (story)
            c->StartCoroutine(c->PrepareSongAndLoad(next, playMode, difficulty, tryWeek));
        else
            c->StartCoroutine(c->LoadGameSceneForSong(next, playMode, difficulty, false, true, nullptr));
    });
}

// Modes without a song list of their own, such as StoryMode and Food, lead to mode select.
std::string GameResultSceneController::GetSongListSceneName(GameMode mode) {
    switch (mode) {
        case GameMode::FreePlay:
        case GameMode::FreePlayNoteUp:
            return SCENE_LEVEL_SELECT();
        case GameMode::TarnwickFreePlay:
            return SCENE_LEVEL_SELECT_TARNWICK();
        case GameMode::FreePlayShottingGame:
            return SCENE_LEVEL_SELECT_SHOTTING_GAME();
        case GameMode::CharacterTest:
            return SCENE_LEVEL_SELECT_CHARACTER_TEST();
        case GameMode::TwoBrakkan:
            return SCENE_LEVEL_SELECT_TWO_BRAKKAN();
        case GameMode::CharacterTestV2:
            return SCENE_LEVEL_SELECT_CHARACTER_TEST_V2();
        default:
            return SCENE_MODE_SELECT();
    }
}

// Not a plain getter: in the listed modes it empties the LevelController's event id. That has to
// happen before the IsDefaultEventID test, since an event id that is not the default replaces the
// mode's song list as the target.
std::string GameResultSceneController::HomeTarget() {
    LevelController* level = LevelController::ins;
    if (!level) return SCENE_MODE_SELECT();
    std::string target = GetSongListSceneName(level->gameMode);
    switch (level->gameMode) {
        case GameMode::TarnwickFreePlay:
        case GameMode::FreePlayShottingGame:
        case GameMode::CharacterTest:
        case GameMode::Food:
        case GameMode::CharacterTestV2:
            level->eventId.clear();
            break;
        default:
            break;
    }
    if (!level->IsDefaultEventID()) target = level->eventId;
    return target;
}

// Each part is skipped on its own when its object is missing, so a won play without a game-over
// animator still gets the music stop and the sound.
void GameResultSceneController::LeaveSound() {
    if (AudioManager2* audio = AudioManager2::Instance()) {
        audio->StopBGM();
        audio->PlaySFX("gameOverEnd", "", -1);
    }
    if (engine::GameObject* panel = gGameOver.get())
        if (GameOverController* over = panel->GetComponent<GameOverController>())
            if (engine::Animator* animator = over->animator.get()) animator->SetTrigger("Confirm");
}

// `then` may run before this returns (no ads manager) or long afterwards, so callers capture a Ref
// and copied values, not bare pointers.
void GameResultSceneController::AfterInterstitial(std::function<void()> then) {
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        then();
        return;
    }
    ads->ShowAdsAndLoading(
        InStoryMode(),
        [then](bool shown) {
            // With shown true this does nothing, because the close callback passed next runs
            // `then`; running it in both places would start the follow-up twice. With shown false
            // this is the call that continues.
            if (!shown) then();
        },
        then);
}

void GameResultSceneController::LoadTarget(const std::string& scene) {
    std::string target = scene;
    if (!engine::SceneManager::HasScene(target)) {
        // An event id naming no scene of this build: the player is not left on the result.
        GameLog::LogError("GameResultSceneController: the scene '" + engine::Debug::Printable(target) +
                          "' does not exist; going to mode select");
        target = SCENE_MODE_SELECT();
    }
    ChangeScene(target);
}

// The flag is never lowered again, so a second press, or the back key after the button, cannot
// start a second home routine.
void GameResultSceneController::OnBtnHomeClick() {
    if (homeStarted_) return;
    homeStarted_ = true;
    StartCoroutine(ResultHomeRoutine());
}

engine::Routine GameResultSceneController::ResultHomeRoutine() {
    // Set here too because NextLevel and ReplayLevel start this routine directly; a home press
    // during its wait is then ignored.
    homeStarted_ = true;
    LeaveSound();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    const std::string target = HomeTarget();
    engine::Ref<GameResultSceneController> self(this);
    AfterInterstitial([self, target] {
        if (GameResultSceneController* c = self.get()) c->LoadTarget(target);
    });
}

void GameResultSceneController::OnBtnReplayClick() { StartCoroutine(ResultReplayRoutine()); }

// The load starts before the wait, so the game scene is read in while the sound and the animation
// play.
engine::Routine GameResultSceneController::ResultReplayRoutine() {
    LeaveSound();
    StartLoadNextLevel();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    // The game scene has been left: this scene's own replay serves.
    ReplayLevel();
}

void GameResultSceneController::ReplayLevel() {
    LevelController* level = LevelController::ins;
    if (level && level->ReplaySong())
        StartCoroutine(PreloadNextSceneRoutine());
    else
        StartCoroutine(ResultHomeRoutine());
}

// Does nothing when a load is already held, so both the replay routine and NextLevelCorFinish may
// call it. When the scene does not exist nextSceneLoad stays null, which NextLevelCorFinish takes
// as the sign to go home.
void GameResultSceneController::StartLoadNextLevel() {
    if (nextSceneLoad) return;
    nextSceneName = LevelController::GetSceneGameName();
    if (!engine::SceneManager::HasScene(nextSceneName)) {
        GameLog::LogError("GameResultSceneController: the game scene '" + engine::Debug::Printable(nextSceneName) +
                          "' does not exist");
        return;
    }
    nextSceneLoad = engine::SceneManager::LoadSceneAsync(nextSceneName);
    // Without the hold the game scene would take over as soon as it is loaded, in the middle of
    // the interstitial or the boost offer.
    if (nextSceneLoad) nextSceneLoad->setAllowSceneActivation(false);
}

engine::Routine GameResultSceneController::PreloadNextSceneRoutine() {
    ShowOverlay();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    engine::Ref<GameResultSceneController> self(this);
    AfterInterstitial([self] {
        if (GameResultSceneController* c = self.get()) c->NextLevelCorFinish();
    });
}

void GameResultSceneController::NextLevelCorFinish() {
    const LevelController* level = LevelController::ins;
    // Only a lost play with a replay pressed gets an offer, and only for boosts not yet active.
    // With health active, a ghost tapping item in the level and no lucky star item, the list holds
    // GhostTap alone and Range(0, 1) picks index 0.
    if (!DataTransaction::Instance()->IsWin() && isReplayPress) {
        std::vector<BoostType> offers;
        if (!BoostState::IsActive(BoostType::Health)) offers.push_back(BoostType::Health);
        if (level && level->HasGhostTappingItem() && !BoostState::IsActive(BoostType::GhostTap))
            offers.push_back(BoostType::GhostTap);
        if (level && level->HasLuckyStarBoostItem() && !BoostState::IsActive(BoostType::LuckyStar))
            offers.push_back(BoostType::LuckyStar);
        if (!offers.empty()) {
            const BoostType pick = offers[engine::Random::Range(0, static_cast<int>(offers.size()))];
            HideOverlay();
            ShowBoostItemAutoUse(pick);
            // The held load stays in nextSceneLoad while the offer is open; the scene does not
            // change until activation is allowed.
            return;
        }
    }
    // ReplayLevel can be reached without the early load, so it is started here if needed; a load
    // still null after that means there is no scene to enter.
    if (!nextSceneLoad) StartLoadNextLevel();
    if (!nextSceneLoad) {
        // No game scene to go to: the player goes home instead of waiting on the overlay.
        HideOverlay();
        StartCoroutine(ResultHomeRoutine());
        return;
    }
    const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
    // The landscape modes turn the screen first and activate the scene a second later, under the
    // overlay.
    if (mode == GameMode::FreePlayLandscape || mode == GameMode::FreePlayNoteUpLandscape) {
        SetScreenOrientation(nextSceneName);
        ShowOverlay();
        StartCoroutine(ActivateAfterOrientation());
        return;
    }
    nextSceneLoad->setAllowSceneActivation(true);
}

engine::Routine GameResultSceneController::ActivateAfterOrientation() {
    co_yield engine::WaitForSeconds{1.0f};
    if (nextSceneLoad) nextSceneLoad->setAllowSceneActivation(true);
}

void GameResultSceneController::ShowBoostItemAutoUse(BoostType item) {
    engine::Ref<engine::GameObject> popup;
    switch (item) {
        case BoostType::Health:
            popup = itemBoostUseAutoPopup;
            break;
        case BoostType::GhostTap:
            popup = itemGhostTappingBoostUseAutoPopup;
            break;
        case BoostType::LuckyStar:
            popup = itemLuckyStarBoostUseAutoPopup;
            break;
        default:
            return;
    }
    if (engine::GameObject* go = popup.get()) {
        go->SetActive(true);
        return;
    }
    // The build has no such offer: the replay goes on without it.
    GameLog::Log("GameResultSceneController: no offer popup for the boost " + std::string(BoostState::Name(item)));
    if (nextSceneLoad) nextSceneLoad->setAllowSceneActivation(true);
}
