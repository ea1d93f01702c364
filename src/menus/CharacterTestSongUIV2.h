#pragma once
// CharacterTestSongUIV2: a song cell of the second character test list. It works out the lock
// state from the song itself, always plays on hard and loads the character test scene.
#include "menus/SongUI.h"

class CharacterTestSongUIV2 : public SongUI {
public:
    static constexpr const char* CHARACTER_TEST_PLAY_EVENT = "CharacterTestV2:PlaySong:";
    static constexpr const char* CHARACTER_TEST_WATCH_ADS_EVENT = "CharacterTestV2:WatchAds:";

    CharacterTestSongUIV2() { gameMode = GameMode::CharacterTestV2; }

    void UnlockWithAd() override { UnlockWithAdSending(CHARACTER_TEST_WATCH_ADS_EVENT); }
    void LoadGameScene() override;
    // The passed lock values are ignored: an online song with no ad price is free, any other
    // follows the stored unlock; the ads needed are the song's own price when online, else the
    // game's default, less the ads watched unless the song is marked unlocked.
    void SetInfo(const std::string& index, std::shared_ptr<Song> song, int stars, int numAdsRemain, bool isFavorite,
                 bool isUnlocked, int numAdsToUnlock, ListSongController* list) override;
    void BeginPlay() override;
};
