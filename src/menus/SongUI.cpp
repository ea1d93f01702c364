#include "menus/SongUI.h"

#include "songs/Song.h"

void SongUI::ToggleFavorite(GameMode) {}
void SongUI::UnlockWithAd() {}
void SongUI::LoadGameScene() {}
void SongUI::SetInfo(const std::string&, std::shared_ptr<Song> s, int, int, bool, bool, int, ListSongController*) {
    song = std::move(s);
    songID = song ? song->id : std::string();
}
void SongUI::toggleLikeSong() { ToggleFavorite(gameMode); }
void SongUI::BeginPlay() {}
void SongUI::Play() {}
void SongUI::viewAdsToUnlock() {}
void SongUI::OnClickUnlockByCoin() {}
void SongUI::OnClickCustomSongOptionPopup() {}
void SongUI::DownloadSong() {}
void SongUI::updateInfo(std::shared_ptr<Song> s) { song = std::move(s); }
void SongUI::SetInfo(const std::string&, const std::string&, const std::string&, int, const std::string& songId, int,
                     bool, bool, int) {
    songID = songId;
}
void SongUI::UpdateLockState(bool, int) {}
void SongUI::SetVoteNumber(int) {}
void SongUI::OnEnable() {}
int SongUI::CoinPrice(const Song& s) { return s.GetCoinUnlockPrice(); }
void SongUI::PrepareSong(std::function<void()> callback) {
    if (callback) callback();
}
void SongUI::PlayWhenKnown() {}
void SongUI::UnlockWithAdSending(const std::string&) {}
void SongUI::StartPlayWith(GameMode, Difficulty, const std::string&) {}
void SongUI::LoadSceneWithProgress(const std::string&) {}
void SongUI::ShowStars(int) {}
void SongUI::RefreshDownloadButton() {}
