#pragma once
// TarnwickSongUI: a row of the ball-hopping song list. It shows the mode's high score of the
// song, unlocks a locked song by rewarded ads (without playing it: the row only counts the ad
// and shows what is left) and starts the song in the ball-hopping game scene.
#include <memory>
#include <string>
#include <utility>

#include "menus/SongUI.h"

namespace Tarnwick {

class TarnwickSongUI : public SongUI {
public:
    static constexpr const char* TARNWICK_PLAY_EVENT = "TarnwickFreePlay:PlaySong:";
    static constexpr const char* TARNWICK_WATCH_ADS_EVENT = "TarnwickFreePlay:WatchAds:";
    static constexpr const char* NO_ADS_LOG = "No ads avaiable now";

    TarnwickSongUI() { gameMode = GameMode::TarnwickFreePlay; }

    void UnlockWithAd() override;
    void LoadGameScene() override;
    void SetInfo(const std::string& index, std::shared_ptr<Song> song, int stars, int numAdsRemain, bool isFavorite,
                 bool isUnlocked, int numAdsToUnlock, ListSongController* list) override;
    void toggleLikeSong() override { ToggleFavorite(gameMode); }
    void BeginPlay() override;

    // A rewarded ad was watched to the end: counts it; the last one unlocks the song with a toast.
    void OnUnlockAdRewarded();
    // No ad could be shown: the loading overlay ends and a toast says so; nothing is counted.
    void OnNoAdsAvailable();
    // Shows the lock state and high score the stored progress gives.
    void RefreshView();

private:
    // Counts one watched ad for the song; true when it unlocked the song. Shows the new state.
    bool CountWatchedAd();
};

}  // namespace Tarnwick
