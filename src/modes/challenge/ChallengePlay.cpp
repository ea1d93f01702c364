/*
 * Carries a challenge play from its progress reports to the result scene and the way out. Reports
 * go into GameActivityCenter as copies; Handle takes back a broken report or the finished song,
 * stores what the result scene needs in DataTransaction and opens that scene. Leaving runs as a
 * coroutine on the game controller, with an interstitial before the next scene.
 */
#include "modes/challenge/ChallengePlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "gameplay/controller/GameController.h"
#include "progression/AchievementHandlers.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

// A name the scene manager does not know is logged and the current scene stays open.
void LoadSceneIfKnown(const std::string& scene) {
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogError("ChallengePlay: the scene '" + engine::Debug::Printable(scene) + "' cannot be loaded");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

}  // namespace

ChallengePlay::ChallengePlay() : handlerId(GameActivity::NewGuid()) {}

void ChallengePlay::RegisterChallengeHandler() {
    if (registered_) return;
    GameActivityCenter::Instance()->Register(this);
    registered_ = true;
}

void ChallengePlay::Dispose() {
    if (!registered_) return;
    registered_ = false;
    if (GameActivityCenter* center = GameActivityCenter::Instance()) center->Unregister(this);
}

void ChallengePlay::PushChallengeProgress() {
    GameController& game = Game();
    game.FillGameActivityData();
    if (!game.playResult) return;
    // The record is copied because playResult goes on changing with the play; handlerId marks the
    // copy so that Handle can tell this play's broken reports from another's.
    auto record = std::make_shared<ChallengeProgressRecord>(*game.playResult, handlerId);
    ++progressReports;
    GameActivityCenter::Instance()->PushActivity(std::make_shared<ChallengeProgressActivity>(std::move(record)));
}

void ChallengePlay::Handle(const std::shared_ptr<IGameActivity>& activity) {
    // Once a result has been opened, whatever is still queued is dropped, so a finished song
    // arriving after a broken challenge cannot replace CHALLENGE_BROKEN.
    if (!activity || resultOpened_) return;
    GameController& game = Game();
    DataTransaction& data = *DataTransaction::Instance();
    if (const auto* broken = dynamic_cast<const ChallengeBrokenActivity*>(activity.get())) {
        const auto* record = dynamic_cast<const ChallengeProgressRecord*>(broken->Record().get());
        if (!record || record->ownerId != handlerId) {
            GameLog::Log("ChallengePlay: a broken report of another play is ignored");
            return;
        }
        if (logsBrokenChallenge) GameLog::Log("Broke Challenge!!!");
        game.PauseGame();
        data.onBrokeChallengeContext = std::dynamic_pointer_cast<ChallengeBrokenContext>(activity->Context());
        OpenChallengeResult(PlayOutcome::CHALLENGE_BROKEN);
        return;
    }
    if (const auto finished = std::dynamic_pointer_cast<FinishedSongActivity>(activity)) {
        // Compares the identity of the record, not its content: only an activity holding this
        // play's own PlayResult object passes.
        if (!game.playResult || finished->Record() != game.playResult) {
            GameLog::Log("ChallengePlay: the finished song of another play is ignored");
            return;
        }
        // Stored before the result opens, since ChallengeCoinBonus matches the challenge against
        // this stored activity.
        data.onFinishedSongActivity = finished;
        OpenChallengeResult(finished->Record()->isWin ? PlayOutcome::WIN : PlayOutcome::LOSE);
    }
}

int ChallengePlay::ChallengeCoinBonus(PlayOutcome outcome) {
    DataTransaction& data = *DataTransaction::Instance();
    // Set before the early returns, so a multiplier left by an earlier play is cleared even when
    // the bonus is 0.
    data.xCoinTimes = 1;
    if (outcome != PlayOutcome::WIN) return 0;
    const std::shared_ptr<PlayingChallenge> playing = PlayingChallenge::current;
    if (!playing || !playing->achievement || !data.onFinishedSongActivity) return 0;
    const auto achievement = std::const_pointer_cast<ChallengeAchievement>(playing->achievement);
    if (!achievement->IsMatch(data.onFinishedSongActivity)) return 0;
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> song = level ? level->GetCurrentSong() : nullptr;
    // -1 means that the song has no bonus of its own, or that there is no song. A song bonus of 0
    // is kept as 0; only -1 falls back to COIN_BONUS_CHALLENGE. The level is dereferenced only
    // when a song was found, which needs a level.
    const int bonus = song ? song->GetCoinBonus(level->gameDifficultMode) : -1;
    return bonus == -1 ? GameSettings::COIN_BONUS_CHALLENGE : bonus;
}

void ChallengePlay::StoreChallengeResult(PlayOutcome outcome) {
    DataTransaction::Instance()->gameResult = outcome;
    Game().GrantCoinBonus(outcome);
}

void ChallengePlay::OpenChallengeResult(PlayOutcome outcome) {
    resultOpened_ = true;
    handedOver = outcome;
    Game().StoreGameResult(outcome);
    LoadSceneIfKnown(SceneController::SCENE_CHALLENGE_GAME_RESULT());
}

void ChallengePlay::ChallengeGameOver() {
    GameController& game = Game();
    game.PushGameOverResult();
    if (!game.playResult) return;
    // The record is shared, not copied, so a finished-song activity already queued with it also
    // leads to LOSE in Handle.
    game.playResult->isWin = false;
    DataTransaction::Instance()->onFinishedSongActivity = std::make_shared<FinishedSongActivity>(game.playResult);
}

void ChallengePlay::LoadNextSceneHeld(const std::string& scene) {
    GameController& game = Game();
    if (game.nextSceneLoad) return;
    game.nextSceneLoad = engine::SceneManager::LoadSceneAsync(scene);
    if (game.nextSceneLoad) game.nextSceneLoad->setAllowSceneActivation(false);
}

void ChallengePlay::GoToModeSelect() {
    GameController& game = Game();
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(false);
    game.StartCoroutine(GoToModeSelectRoutine(leaveDelay));
}

// The scene name is taken by value because the coroutine can outlive the caller's argument while
// it waits; the callbacks copy it again because they may run after the routine has ended.
engine::Routine ChallengePlay::WaitAdThenLoad(float seconds, std::string scene) {
    co_yield engine::WaitForSeconds{seconds};
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        LoadSceneIfKnown(scene);
        co_return;
    }
    ads->ShowAdsAndLoading(
        true,
        [scene](bool shown) {
            if (!shown) LoadSceneIfKnown(scene);
        },
        [scene] { LoadSceneIfKnown(scene); });
}

engine::Routine ChallengePlay::GoToModeSelectRoutine(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    const LevelController* level = LevelController::ins;
    const std::string target =
        level && !level->eventId.empty() ? level->eventId : SceneController::SCENE_MODE_SELECT();
    // The delay has already passed above, so the inner wait is 0: a leaveDelay of 1.0 gives 1
    // second in all, not 2.
    co_yield WaitAdThenLoad(0.0f, target);
}

void EnsureChallengeEventHandler() {
    if (engine::FindObjectOfType<ChallengeEventHandler>(true)) return;
    engine::GameObject::Create("ChallengeEventHandler")->AddComponent<ChallengeEventHandler>();
}
