/*
 * Lets a song row unlock its song through rewarded ads and start the hop mode. A press enters
 * UnlockWithAd; the ad's callbacks lead to OnUnlockAdRewarded or OnNoAdsAvailable, and
 * CountWatchedAd writes each ad to PlayerProgressStore until the quota is met. RefreshView then
 * redraws the lock state from the store, which holds the progress, rather than from a count kept
 * in the row.
 */
#include "modes/hopping/TarnwickSongUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "menus/HighScore.h"
#include "menus/SelectMode.h"
#include "services/AdsManager.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace Tarnwick {

namespace {

void Toast(const char* id, const char* fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

}  // namespace

void TarnwickSongUI::SetInfo(const std::string& index, std::shared_ptr<Song> newSong, int stars, int numAdsRemain,
                             bool isFavorite, bool isUnlocked, int numAdsToUnlock, ListSongController* list) {
    // The base fills the row and refreshes "UnlockGroup/Highscore" for this row's mode.
    SongUI::SetInfo(index, std::move(newSong), stars, numAdsRemain, isFavorite, isUnlocked, numAdsToUnlock, list);
}

// Returns true when this ad completes the quota. With 3 ads needed and 1 stored, 2 is stored and 1
// remains, so the row stays locked; the next call reaches 0 and unlocks.
bool TarnwickSongUI::CountWatchedAd() {
    const int watched = PlayerProgressStore::GetSongAdsWatched(gameMode, songID);
    PlayerProgressStore::SetSongAdsWatched(gameMode, songID, watched + 1);
    // The count was read before this ad was added, hence the extra 1. The result goes below 0 if
    // the quota was already met, which also unlocks.
    const int left = totalNumAdsToUnlock - watched - 1;
    if (left > 0) {
        UpdateLockState(false, left);
        return false;
    }
    PlayerProgressStore::SetSongUnlock(gameMode, songID, 1);
    GameStatic::setLastSongsUnlock(songID);
    GameStatic::countTotalNumberSongUnlock();
    UpdateLockState(true, left);
    return true;
}

void TarnwickSongUI::UnlockWithAd() {
    if (songID.empty()) return;
    // The owning list is rebuilt only when the press unlocks the song; until then the row alone is
    // redrawn.
    if (GameSettings::AUTO_PLAY_FLAG) {
        // No ad during auto-play: the press counts as one watched.
        if (!CountWatchedAd())
            RefreshView();
        else if (listSongController && rebuildOwningList)
            rebuildOwningList(listSongController);
        return;
    }
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        OnNoAdsAvailable();
        return;
    }
    // The ad can outlast the row, so the callbacks hold a Ref and test it. If the row has gone
    // when no ad comes, the loading screen is still ended, a step OnNoAdsAvailable would otherwise
    // do.
    engine::Ref<TarnwickSongUI> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (TarnwickSongUI* row = self.get()) row->OnUnlockAdRewarded();
        },
        [self] {
            if (TarnwickSongUI* row = self.get())
                row->OnNoAdsAvailable();
            else if (SceneLoading* loading = SceneLoading::Current())
                loading->EndLoading();
        },
        nullptr, true);
}

void TarnwickSongUI::OnUnlockAdRewarded() {
    if (songID.empty()) return;
    // Earlier ads of the quota refresh the row without a message; the analytics event below is
    // sent for each rewarded ad.
    if (CountWatchedAd()) Toast("text_3003", "Unlocked successfully");
    RefreshView();
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(TARNWICK_WATCH_ADS_EVENT + songID);
}

void TarnwickSongUI::OnNoAdsAvailable() {
    engine::Debug::Log(NO_ADS_LOG);
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    Toast("text_3001", "No ads or network is not available, please try again later");
}

void TarnwickSongUI::RefreshView() {
    if (songID.empty()) return;
    // The overload that takes the song is preferred; a row without a song object falls back to the
    // id.
    const bool unlocked = song ? PlayerProgressStore::IsSongUnlocked(gameMode, *song)
                               : PlayerProgressStore::IsSongUnlocked(gameMode, songID);
    // More ads may be stored than are needed, and the row must not get a negative count.
    const int left = std::max(0, totalNumAdsToUnlock - PlayerProgressStore::GetSongAdsWatched(gameMode, songID));
    UpdateLockState(unlocked, left);
    if (engine::Transform* child = transform()->Find(HIGH_SCORE_PATH))
        if (HighScore* score = child->gameObject()->GetComponent<HighScore>()) score->RefreshInfo(gameMode, songID);
}

void TarnwickSongUI::LoadGameScene() {
    // Set before loading, so that the mode is already in LevelController when the new scene comes
    // up.
    if (LevelController* level = LevelController::ins) level->SetGameMode(gameMode);
    LoadSceneWithProgress(SceneController::SCENE_GAME_TARNWICK());
}

void TarnwickSongUI::BeginPlay() {
    const LevelController* level = LevelController::ins;
    // The difficulty chosen in the menu comes first, then the level controller's, then normal.
    StartPlayWith(gameMode,
                  selectMode ? selectMode->currentDifficultMode : (level ? level->gameDifficultMode : Difficulty::normal),
                  TARNWICK_PLAY_EVENT);
}

}  // namespace Tarnwick
