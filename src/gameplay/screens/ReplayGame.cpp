/*
 * Decides how a lost play goes on: revived for free, revived through an ad, or ended. OnEnable
 * starts the countdown and picks the button; the countdown's end, FreeRevival and Skip then lead
 * out of the panel. They reach the running play through GameController::THIS, which is looked up
 * at the moment of use and checked for null.
 */
#include "gameplay/screens/ReplayGame.h"

#include "frame/scenes/AlphaLoading.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameModeInfo.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/controller/GameController.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"

namespace {

void EndOverlay() {
    if (AlphaLoading* fade = AlphaLoading::Current()) fade->EndLoading(AdsManager::FADE_SECONDS);
}

void StopMusic() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
}

void EndPlay() {
    if (GameController* game = GameController::THIS.get()) game->gameOver();
}

}  // namespace

// Until replayScreenShown is set or the play count passes NUM_PLAY_FREE_REPLAY, the mode alone
// decides. After that the song time must also be no greater than NUM_PLAY_FREE_REVIVAL, which is
// compared as seconds.
bool ReplayGame::FreeRevivalShown() {
    const LevelController* level = LevelController::ins;
    const bool modeAllows = !level || GameModeInfo::Of(level->gameMode).freeRevival;
    const bool offeredBefore = PlayerProgressStore::replayScreenShown ||
                               PlayerProgressStore::GetGamePlayCount() > GameSettings::NUM_PLAY_FREE_REPLAY;
    if (!offeredBefore) return modeAllows;
    const GameController* game = GameController::THIS.get();
    const float songTime = game ? game->currentTimeMusic : 0;
    return songTime <= static_cast<float>(GameSettings::NUM_PLAY_FREE_REVIVAL) && modeAllows;
}

void ReplayGame::OnEnable() {
    // The callback keeps a Ref because the panel may be destroyed before the three seconds are
    // over.
    engine::Ref<ReplayGame> self(this);
    if (TimeCountDown* countdown = txtCountDown.get())
        countdown->StartRun(
            COUNTDOWN_SECONDS,
            [self](bool) {
                if (ReplayGame* panel = self.get()) {
                    panel->ShowAdsRewardToRevival();
                    panel->HidePanel();
                }
            },
            [](int) {});
    // Both references are needed: with either one missing, neither button is touched.
    if (btnRevival && btnFreeRevival) {
        const bool free = FreeRevivalShown();
        btnFreeRevival->SetActive(free);
        btnRevival->SetActive(!free);
    }
}

void ReplayGame::ShowAdsRewardToRevival() {
    AdsManager* ads = AdsManager::ins.get();
    auto fail = [] {
        EndPlay();
        EndOverlay();
    };
    if (!ads) {
        // No ad service: the revival cannot be paid for.
        fail();
        return;
    }
    ads->ShowRewardedInterstitialAd(
        [] {
            if (GameController* game = GameController::THIS.get()) game->Revival(false);
            EndOverlay();
            StopMusic();
        },
        fail, fail);
}

void ReplayGame::FreeRevival() {
    HidePanel();
    const GameController* running = GameController::THIS.get();
    const float songTime = running ? running->currentTimeMusic : 0;
    // The flag is true within the time limit, unlike the ad path, which passes false whatever the
    // song time.
    if (GameController* game = GameController::THIS.get())
        game->Revival(songTime <= static_cast<float>(GameSettings::NUM_PLAY_FREE_REVIVAL));
    StopMusic();
}

void ReplayGame::Skip() {
    HidePanel();
    EndPlay();
    // Left running, the countdown would reach its end and ask for the ad after the offer was
    // declined.
    if (TimeCountDown* countdown = txtCountDown.get()) countdown->Stop();
}

void ReplayGame::HidePanel() { gameObject()->SetActive(false); }
