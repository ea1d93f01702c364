/*
 * Each row's lock figures are computed afresh from the song and PlayerProgressStore, and SongUI
 * then receives them to fill the cell and to run the play.
 */
#include "menus/CharacterTestSongUIV2.h"

#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

void CharacterTestSongUIV2::SetInfo(const std::string& index, std::shared_ptr<Song> newSong, int stars,
                                    int /*numAdsRemain*/, bool isFavorite, bool /*isUnlocked*/,
                                    int /*numAdsToUnlock*/, ListSongController* list) {
    bool unlocked = false;
    int needed = 0, remaining = 0;
    if (newSong) {
        // Without a song the row stays locked with zero ads needed and left.
        unlocked = (newSong->IsOnline && newSong->costAds == 0) || PlayerProgressStore::IsSongUnlocked(gameMode, *newSong);
        needed = newSong->IsOnline ? newSong->costAds : GameSettings::ADS_TO_UNLOCK_SONG;
        // An online song priced at 3 ads with 1 watched has 2 left; its unlock mark makes that 0
        // whatever was watched.
        remaining = newSong->unlock ? 0 : needed - PlayerProgressStore::GetSongAdsWatched(gameMode, newSong->id);
    }
    SongUI::SetInfo(index, std::move(newSong), stars, remaining, isFavorite, unlocked, needed, list);
}

void CharacterTestSongUIV2::LoadGameScene() {
    // The mode is set before the scene load is asked for.
    if (LevelController* level = LevelController::ins) level->SetGameMode(gameMode);
    LoadSceneWithProgress(SceneController::SCENE_GAME_CHARACTER_TEST_V2());
}

void CharacterTestSongUIV2::BeginPlay() { StartPlayWith(gameMode, Difficulty::hard, CHARACTER_TEST_PLAY_EVENT); }
