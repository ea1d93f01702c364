// GameController: the end of a song and every way out of the game scene: the stage's end
// animations and one-time dialogs, the interstitial outside story mode, the final fill of the
// play result, the hand-over to the result scene with the coins and items won, and the
// next, previous and replayed level and home buttons.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioDeviceChecker.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/StoreClock.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/judging/Judging.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "gameplay/activity/GachaMasterCollection.h"
#include "gameplay/activity/GameActivity.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/Song.h"

namespace {

// Stored dialogs shown once after a song: the first launch's win dialog and the advice to
// calibrate the latency of a Bluetooth output.
constexpr const char* kTutorialWinDialog = "maps/TutorialWinDialogCanvas";
constexpr const char* kLatencyDialog = "maps/TutorialAdjustLatencyAudioCanvas";
// Compared with the song's id to keep the latency advice away from the tutorial song.
constexpr const char* kTutorialSongId = "tutorial";

AudioManager2* Audio() { return AudioManager2::Instance(); }

void ShowBanner() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView();
}

void StartLoadingOverlay() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
}

// A new copy of a stored dialog under the stage, appended to its end animations; nothing
// when the build has no such object.
bool AddEndDialog(MapData& map, const char* path) {
    auto stored = engine::Resources::TryLoad<engine::Prefab>(path);
    if (!stored) {
        // A missing dialog is logged and reported as false, so the caller can tell that the player
        // has seen nothing.
        engine::Debug::LogWarning(std::string("GameController: the dialog ") + path + " is not in this build");
        return false;
    }
    engine::GameObject* dialog = engine::Instantiate(*stored);
    if (!dialog) return false;
    dialog->transform()->SetParent(map.transform(), false);
    // Kept hidden while it waits its turn: it is appended behind the stage's own end animations,
    // which are played in order.
    dialog->SetActive(false);
    map.listEndAnimation.emplace_back(dialog);
    return true;
}

// Loads a scene when the build has it; an unknown one is logged and the play stays.
void LoadSceneIfKnown(const std::string& scene) {
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogError("GameController: the scene '" + engine::Debug::Printable(scene) +
                                "' cannot be loaded");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

}  // namespace

// ================================================================ the end of the song

void GameController::EndSong() {
    // The end can be signalled more than once; without this guard the score would be added to the
    // level again and the end animations started a second time.
    if (songEnded) return;
    songEnded = true;
    GameLog::Log("Song end. Start bonus time");
    // Read before the music is paused below, so it is the time at which the song really ended.
    songEndTime = GetCurrentTimePlay();
    gameState = GameState::PRE_GAME_OVER;
    if (MusicController* music = musicController.get()) music->PauseMusic();
    LevelController* level = LevelController::ins;
    if (level) {
        level->EndSong();
        level->AddScore(score);
    }
    FocusCharacter(nullptr);

    MapData* map = mapData.get();
    if (PlayerProgressStore::isPlayingTutorial) {
        // The first launch went straight into this song: its dialog ends the play, which
        // then goes home instead of to the result.
        if (map) AddEndDialog(*map, kTutorialWinDialog);
        // Cleared so that the next song ends normally. The second flag is set even when the dialog
        // could not be made, and it is what later sends the play home instead of to the result.
        PlayerProgressStore::isPlayingTutorial = false;
        isTutorialDialogShown = true;
    } else if (GameSettings::ADJUST_LATENCY_ENABLE > 0 && !PlayerProgressStore::IsLatencyDialogShown() &&
               AudioDeviceChecker::IsBluetoothAudioConnected() && songID != kTutorialSongId && level &&
               level->CanShowRecommendAdjustLatencyAudioDialog()) {
        // Remembered as shown only after the dialog was really added; without a map or the stored
        // object the advice remains due for a later song.
        if (map && AddEndDialog(*map, kLatencyDialog)) PlayerProgressStore::SetLatencyDialogShown(true);
    }

    // Tested after the dialogs have been appended, so a stage without animations of its own still
    // plays a dialog.
    if (!map || map->listEndAnimation.empty()) {
        FinishAfterEndAnimations();
        return;
    }
    isAnimationDone = false;
    // A copy, so the sequence keeps its own list when the map's is changed later.
    playingAnimations = map->listEndAnimation;
    animationRoutine = StartCoroutine(PlayEndAnimationsRoutine());
}

engine::Routine GameController::PlayEndAnimationsRoutine() {
    ShowBanner();
    if (GameUI* ui = gameUI.get()) ui->StartAnimation();
    engine::Ref<GameController> self(this);
    // Lets the rest of the sequence be cut short: whoever calls it gets the same finish as the
    // natural end of the routine.
    onAnimationsDone = [self] {
        if (GameController* game = self.get()) game->FinishAfterEndAnimations();
    };
    FocusCharacter(nullptr);
    if (MapData* map = mapData.get(); map && map->backgroundMusicEnd)
        if (AudioManager2* audio = Audio()) {
            // The stage's own end music, if it has any, replaces the background music while the
            // animations run.
            audio->PlayBGMusicTemp(map->backgroundMusicEnd, false);
            audio->SetBGMLoop(true);
        }
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    // The loop waits between its steps, and the member may change during a wait. Iterating over a
    // local copy keeps the iterators valid.
    const std::vector<engine::Ref<engine::GameObject>> list = playingAnimations;
    // One animation after the other, each waited for before the next begins; objects that are gone
    // by then are passed over.
    for (const auto& ref : list)
        if (engine::GameObject* animation = ref.get()) co_yield PlayMapAnimationRoutine(animation);
    // The handle and the callback are dropped before the finish, so that nothing can stop or
    // finish a sequence that is already over.
    animationRoutine = engine::RoutineHandle();
    onAnimationsDone = nullptr;
    FinishAfterEndAnimations();
}

// Three ways lead here: straight from EndSong when there is nothing to play, at the end of the
// routine, or through the callback that cuts it short.
void GameController::FinishAfterEndAnimations() {
    onAnimationsDone = nullptr;
    AudioManager2* audio = Audio();
    // Ends the music of the end animations before the stage's instrumental track, if there is one,
    // is started below.
    if (audio) audio->StopBGM();
    isAnimationDone = true;
    if (MapData* map = mapData.get(); map && map->musicInst && audio) {
        audio->PlayBGMusicTemp(map->musicInst, false);
        audio->SetBGMLoop(true);
    }
    BoostState::ResetBoosts();
    ShowBanner();
    const LevelController* level = LevelController::ins;
    AdsManager* ads = AdsManager::ins.get();
    if ((level && level->IsStoryMode()) || !ads) {
        // Story mode shows no interstitial; without an ad service none can be shown.
        WinGame();
        return;
    }
    engine::Ref<GameController> self(this);
    // The way on hangs on the two callbacks: if no ad was shown the first one continues, and if
    // one was shown it waits for the second, when the ad is closed. Both hold a reference to the
    // controller, which may be gone by then.
    ads->ShowAdsAndLoading(
        true,
        [self](bool shown) {
            if (GameController* game = self.get()) game->OnEndAdShown(shown);
        },
        [self] {
            if (GameController* game = self.get()) game->OnEndAdClosed();
        });
}

void GameController::OnEndAdShown(bool shown) {
    // When an ad is shown nothing happens yet, otherwise the result would be stored here and again
    // on closing, with the coins paid twice.
    if (!shown) WinGame();
}

void GameController::OnEndAdClosed() { WinGame(); }

void GameController::WinGame() { GoToResultScreen(PlayOutcome::WIN); }

void GameController::GoToResultScreen(PlayOutcome outcome) {
    // The first launch's tutorial goes home without storing a result, so it earns neither coins
    // nor items.
    if (isTutorialDialogShown) {
        LoadSceneIfKnown(SceneController::SCENE_HOME());
        return;
    }
    // Has to come before the load, because the result scene shows what is stored here.
    StoreGameResult(outcome);
    LoadSceneIfKnown(SceneController::SCENE_GAME_RESULT());
}

// ================================================================ the result

void GameController::FillGameActivityData() {
    // The record is updated in place, so calling this again simply refreshes it with the current
    // counters. It leaves isWin alone, which the callers set afterwards.
    PlayResult* result = playResult.get();
    if (!result) return;
    const LevelController* level = LevelController::ins;
    // Without a level controller the record falls back to free play and to a week that is neither
    // cleared nor tried.
    result->SetGameMode(level ? level->gameMode : GameMode::FreePlay);
    result->isClearWeek = level && level->IsClearWeek();
    result->isTryWeek = level && level->isTryWeek;
    result->missCount = missCount;
    result->accuracy = GetAccuracy();
    result->score = score;
    result->coolCount = coolCount;
    result->goodCount = goodCount;
    result->perfectCount = perfectCount;
    result->rating = GetTopPercent();
    // Last: the record's time is when it was complete.
    result->date = StoreClock::LocalNow();
}

void GameController::StoreGameResult(PlayOutcome outcome) {
    FillGameActivityData();
    if (playResult) playResult->isWin = outcome == PlayOutcome::WIN;
    DataTransaction& data = *DataTransaction::Instance();
    data.perfectCount = perfectCount;
    data.goodCount = goodCount;
    data.coolCount = coolCount;
    data.badCount = badCount;
    data.missCount = missCount;
    data.gameAccuracy = GetAccuracy();
    data.topPercent = GetTopPercent();
    data.matchRecorder = playResult;
    data.gameResult = outcome;
    // Called once the result is stored; it is the step that changes the player's saved coins and
    // items.
    GrantCoinBonus(outcome);
}

void GameController::GrantCoinBonus(PlayOutcome outcome) {
    // The result scene shows what this play won: nothing is left over from an earlier play,
    // also when coins are off or the bot played.
    DataTransaction& data = *DataTransaction::Instance();
    data.coinBonus = 0;
    data.xCoinTimes = 1;
    data.listGachaItemRewards.clear();
    // These two early returns come after the reset, so the result shows 0 coins and no items
    // instead of the values of an earlier play.
    if (!GameSettings::IS_COIN_SYSTEM_ENABLED) return;
    if (LevelController::ins && LevelController::ins->isBotPlay) return;
    data.coinBonus = ComputeCoinBonus(outcome);
    PlayerProgressStore::AddCoins(data.coinBonus);
    RollGachaItemRewards(outcome);
}

int GameController::ComputeCoinBonus(PlayOutcome outcome) {
    DataTransaction& data = *DataTransaction::Instance();
    data.xCoinTimes = 1;
    // A lost play keeps this 0, so it earns nothing whatever the character's multiplier is. The
    // multiplier itself is still recorded.
    int base = 0;
    if (outcome == PlayOutcome::WIN) {
        // The catalogue's record: the music controller's copy of the song keeps no coin values.
        const LevelController* level = LevelController::ins;
        const std::shared_ptr<Song> current = level ? level->GetCurrentSong() : nullptr;
        const Difficulty difficulty = level ? level->gameDifficultMode : Difficulty::normal;
        // -1 means that the song sets no value of its own, or that there is no current song; the
        // general bonus then applies. A song that sets 0 really pays nothing.
        base = current ? current->GetCoinBonus(difficulty) : -1;
        if (base == -1) base = GameSettings::COIN_BONUS_END_SONG;
    }
    const MapData* map = mapData.get();
    const Character* player = map ? map->myPlayer.get() : nullptr;
    // Without a character or its resource the base is paid once, with the factor of 1 set at the
    // start.
    if (!player || !player->characterResource) return base;
    const int times = player->characterResource->GetCoinMultiplier();
    data.xCoinTimes = times;
    // The recorded factor is already contained in the returned amount: a base of 50 with a
    // multiplier of 3 returns 150, so it must not be applied again when the coins are added.
    return base * times;
}

void GameController::RollGachaItemRewards(PlayOutcome outcome) {
    DataTransaction& data = *DataTransaction::Instance();
    // Emptied before the conditions are tested, so a play that wins no items leaves an empty list.
    data.listGachaItemRewards.clear();
    const LevelController* level = LevelController::ins;
    // Items need a win, the gacha system switched on and a current song id of at least 1.
    if (outcome != PlayOutcome::WIN || GameSettings::GACHA_SYSTEM_ENABLE < 1 || !level || level->currentSongId < 1)
        return;
    const std::shared_ptr<GachaMasterCollection> collection = GachaMasterCollection::Load();
    if (!collection) return;
    for (const GachaMaster& master : collection->ActiveGachaMasters()) {
        // From 1 to below the drop range; a range of 2 or less always drops one.
        const int count = engine::Random::Range(1, std::max(2, GameSettings::GACHA_DROP_RANGE));
        // The same count goes to the player's saved items and to the list for the result scene, so
        // what is shown matches what was given.
        PlayerProgressStore::AddGachaItemCount(master.itemRequire.id, count);
        data.listGachaItemRewards.push_back(std::make_shared<GachaItemData>(master.itemRequire, count));
    }
}

float GameController::GetAccuracy() const { return TallyNow().Accuracy(); }

// The PERFECT share is of the player's boxes that left the screen (opponent boxes are not judged).
int GameController::GetTopPercent() const { return TallyNow().TopPercent(judgedNoteCount); }

// ================================================================ activities

void GameController::ReportFinishedGame() {
    // Refreshes the record first, so the activity carries the counters of this moment.
    FillGameActivityData();
    PushFinishedGameActivity();
}

void GameController::PushFinishedGameActivity() {
    if (!playResult) return;
    GameLog::Log("PushFinishedGameActivity: " + playResult->ToString());
    GameActivityCenter::Instance()->PushActivity(std::make_shared<FinishedSongActivity>(playResult));
    
}

void GameController::PushGameOverResult() {
    FillGameActivityData();
    if (!playResult) return;
    // Set after the fill, which does not write this field, and before the activity is handed over.
    playResult->isWin = false;
    GameActivityCenter::Instance()->PushActivity(std::make_shared<LostGameActivity>(playResult));
    
}

// ================================================================ leaving for a menu

void GameController::GoToHome() {
    if (AudioManager2* audio = Audio()) audio->StopBGM();
    StartLoadingOverlay();
    ShowBanner();
    StartCoroutine(ShowAdThenContinueRoutine());
}

engine::Routine GameController::ShowAdThenContinueRoutine() {
    // Gives the loading overlay started in GoToHome time to appear before the ad or the next scene
    // takes over.
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    const LevelController* level = LevelController::ins;
    const GameMode mode = level ? level->gameMode : GameMode::FreePlay;
    // Both story modes return to the mode selection, all others to the level selection.
    std::string target = mode == GameMode::StoryMode || mode == GameMode::StoryModeNoteUp
                             ? SceneController::SCENE_MODE_SELECT()
                             : SceneController::SCENE_LEVEL_SELECT();
    // A play started from an event returns there: the event's id is used directly as the name of
    // the scene and overrides the choice above.
    if (level && !level->eventId.empty()) target = level->eventId;
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        LoadSceneIfKnown(target);
        co_return;
    }
    // The callbacks hold a copy of the scene's name and no reference to the controller, so they
    // work after this routine has ended. As at the end of a song, just one of them loads: the
    // first if no ad was shown, otherwise the second.
    ads->ShowAdsAndLoading(
        true,
        [target](bool shown) {
            if (!shown) LoadSceneIfKnown(target);
        },
        [target] { LoadSceneIfKnown(target); });
}

// ================================================================ next, previous, replay

void GameController::LogSongScore() {
    const LevelController* level = LevelController::ins;
    if (!level) return;
    // The name is made of the mode and the current song, so a song with id 12 ends in
    // "_song_index_12".
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(
        ::ToString(level->gameMode) + "_song_index_" + std::to_string(level->currentSongId), score);
}

void GameController::NextLevel() {
    gameState = GameState::PRE_GAME_OVER;
    // Logged before NextSong moves the level on, otherwise the score would be booked under the
    // following song.
    LogSongScore();
    LevelController* level = LevelController::ins;
    std::shared_ptr<Song> next = level ? level->NextSong() : nullptr;
    if (AudioManager2* audio = Audio()) audio->PlaySFX("confirmMenu", "", -1);
    if (!next) {
        // No next song, or no level controller, means the way home. After this point the level is
        // known to exist.
        GoToHome();
        return;
    }
    GameMode mode = level->gameMode;
    // A next song whose note-up version is still locked is played in plain free play. The change
    // is made in a local copy that is passed on to the unlock and the load, while the level's own
    // mode is not written here.
    if (mode == GameMode::FreePlayNoteUp && !next->IsNoteUpUnlocked(GameMode::FreePlay)) mode = GameMode::FreePlay;
    if (level->CanUnlockSong()) PlayerProgressStore::SetSongUnlock(mode, next->id, 1);
    if (level->IsStoryMode())
        StartCoroutine(PrepareSongAndLoad(next, mode, level->gameDifficultMode, level->isTryWeek));
    else
        StartCoroutine(LoadGameSceneForSong(next, mode, level->gameDifficultMode, false, true, nullptr));
}

void GameController::PreviousLevel() {
    StartLoadNextLevel();
    gameState = GameState::PRE_GAME_OVER;
    LevelController* level = LevelController::ins;
    if (level) level->AddScore(score);
    // The level moves back one song, and the load started above is then released after the ad. If
    // there is no previous song the player goes home instead.
    if (level && level->PreviousSong())
        StartCoroutine(ExitWithAdRoutine());
    else
        GoToHome();
}

void GameController::ReplayLevel() {
    gameState = GameState::PRE_GAME_OVER;
    LevelController* level = LevelController::ins;
    // Starts no load itself: the routine ends in AllowActiveScene, which releases one that was
    // prepared before, as DebugStartMode does with StartLoadNextLevel.
    if (level && level->ReplaySong())
        StartCoroutine(ExitWithAdRoutine());
    else
        GoToHome();
}

void GameController::StartLoadNextLevel() {
    // A load is already held ready; a second one would replace the handle and leave the first
    // waiting for a release.
    if (nextSceneLoad) return;
    const std::string scene = LevelController::GetSceneGameName();
    SetScreenOrientation(scene);
    nextSceneLoad = engine::SceneManager::LoadSceneAsync(scene);
    // The scene loads in the background but does not appear until AllowActiveScene, so the ad can
    // be shown in the meantime.
    if (nextSceneLoad) nextSceneLoad->setAllowSceneActivation(false);
}

engine::Routine GameController::ExitWithAdRoutine() {
    StartLoadingOverlay();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (AudioManager2* audio = Audio()) audio->StopBGM();
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        // With no ad service there is no callback to wait for, so the held scene is released
        // directly.
        AllowActiveScene();
        co_return;
    }
    engine::Ref<GameController> self(this);
    ads->ShowAdsAndLoading(
        true,
        [self](bool shown) {
            if (GameController* game = self.get()) game->OnExitAdShown(shown);
        },
        [self] {
            if (GameController* game = self.get()) game->OnExitAdClosed();
        });
}

void GameController::OnExitAdShown(bool shown) {
    // Nothing to do when an ad is on screen: the scene is released when it closes.
    if (!shown) AllowActiveScene();
}

void GameController::OnExitAdClosed() { AllowActiveScene(); }

void GameController::AllowActiveScene() {
    // The load held by StartLoadNextLevel goes first; the other one is released only when this is
    // empty. With neither there is nothing to do.
    if (nextSceneLoad) {
        nextSceneLoad->setAllowSceneActivation(true);
        return;
    }
    // A song started through the screen's own song start holds its load there.
    if (pendingSceneLoad) pendingSceneLoad->setAllowSceneActivation(true);
}

void GameController::NextLevelCorFinish() { AllowActiveScene(); }

void GameController::OnBtnNextClick() {
    const LevelController* level = LevelController::ins;
    GameUI* ui = gameUI.get();
    // All parts have to be there, the panel included. The panel then takes over, and
    // OnBtnClearWeekClick is the way on from it.
    if (level && level->IsClearWeek() && ui && ui->gWeekClear) {
        ui->ShowWeekClearScreen();
        return;
    }
    // Without a week-clear panel to show, a cleared week goes on like any other (the button
    // would otherwise do nothing).
    NextLevel();
}

void GameController::OnBtnClearWeekClick() {
    // The week is closed before NextLevel asks for the following song, so that the choice is made
    // from the level's state after the clearing.
    if (LevelController* level = LevelController::ins) level->ClearWeek();
    NextLevel();
}
