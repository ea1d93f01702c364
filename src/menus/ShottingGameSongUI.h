#pragma once
// ShottingGameSongUI: a song cell of the shooting mode's list: it plays in its own mode and loads
// the shooting game scene.
#include "menus/SongUI.h"

class ShottingGameSongUI : public SongUI {
public:
    static constexpr const char* SHOOTING_PLAY_EVENT = "ShootingGameFreePlay:PlaySong:";
    static constexpr const char* SHOOTING_WATCH_ADS_EVENT = "ShottingGameFreePlay:WatchAds:";

    ShottingGameSongUI() { gameMode = GameMode::FreePlayShottingGame; }

    void UnlockWithAd() override { UnlockWithAdSending(SHOOTING_WATCH_ADS_EVENT); }
    void LoadGameScene() override;
    void SetInfo(const std::string& index, std::shared_ptr<Song> song, int stars, int numAdsRemain, bool isFavorite,
                 bool isUnlocked, int numAdsToUnlock, ListSongController* list) override {
        SongUI::SetInfo(index, std::move(song), stars, numAdsRemain, isFavorite, isUnlocked, numAdsToUnlock, list);
    }
    void BeginPlay() override;
};
