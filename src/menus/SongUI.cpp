/*
 * Drives one row of the song list: it shows the song and its lock state, and handles favourites,
 * play, unlocking and downloads. Play and both unlock paths go through PrepareSong, which fetches
 * a missing map and then calls back. Playing continues over PlayWhenKnown, BeginPlay and
 * StartPlayWith to InterstitialThenLoad and the scene load. Since the row can disappear or be
 * refilled during these waits, callbacks hold an engine::Ref and look the row up again, and
 * lasting state lives in PlayerProgressStore.
 */
#include "menus/SongUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameSettings.h"
#include "frame/core/NetworkConnectionStatus.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/DownloadManager.h"
#include "menus/DownloadButtonUI.h"
#include "menus/HighScore.h"
#include "menus/ListSongController.h"
#include "menus/ModeSelectController.h"
#include "menus/SelectMode.h"
#include "menus/SongDiscAvatar.h"
#include "services/AdsManager.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "songs/SwapCharacterSelect.h"

namespace songcell {

void ShowOverlay() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
}

void HideOverlay() {
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
}

// Falls back to the given text when there is no translator, and shows nothing when there is no
// toast manager.
void Toast(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

void DesignEvent(const std::string& id) { AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(id); }

}  // namespace songcell

using namespace songcell;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get()) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.get()) t->text = text;
}

const char* const kNoAdsText = "No ads or network is not available, please try again later";
const char* const kUnlockedText = "Unlocked successfully";
const char* const kNoCoinsText = "Not enough coin!";

}  // namespace

// ---- filling the row ----

std::string SongUI::PlainText(const std::string& text) {
    // A '<' is followed by a zero-width space, so no part of a name or singer reads as a tag.
    std::string out;
    // Room for the unchanged text. Each '<' adds three bytes, the UTF-8 form of the zero-width
    // space, so "a<b" grows from 3 bytes to 6.
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += "\xE2\x80\x8B";
    }
    return out;
}

void SongUI::ShowStars(int count) {
    // With three stars and a count of 2, indexes 0 and 1 are switched on and 2 off. A count of 0
    // or less hides the whole row and one above the size shows it in full.
    for (std::size_t i = 0; i < Stars.size(); ++i) SetActive(Stars[i], static_cast<int>(i) < count);
}

void SongUI::OnEnable() {
    // The score may have changed while the row was inactive, so the stars are read again. A row
    // that was not filled yet has no ID to look up.
    if (!songID.empty()) ShowStars(GameStatic::getHighScoreStar(songID));
}

void SongUI::SetInfo(const std::string& index, std::shared_ptr<Song> newSong, int stars, int numAdsRemain,
                     bool isFavorite, bool isUnlocked, int numAdsToUnlock, ListSongController* /*list*/) {
    // song and songID come first because UpdateLockState, the high score and RefreshDownloadButton
    // below read them. A null song leaves the ID and texts empty.
    song = std::move(newSong);
    songID = song ? song->id : std::string();
    if (SelectGameNoteDirection* toggle = selectGameNoteDirection.get()) toggle->Init(song, this);
    SetText(indexTxt, index);
    if (engine::Text* name = songNameTxt.get()) {
        const std::string shown = song ? PlainText(song->songName) : std::string();
        // The prefix is joined on after PlainText has run, so it is shown exactly as defined.
        name->text = song && song->songType == SongType::ADS ? ADS_SONG_PREFIX + shown : shown;
    }
    SetText(singerTxt, song ? PlainText(song->singer) : std::string());
    ShowStars(stars);
    if (TabHeader* star = favoriteStar.get()) star->setActive(isFavorite);
    UpdateLockState(isUnlocked, numAdsRemain);
    // The starting figure from which UnlockWithAdSending works out how many ads are left.
    totalNumAdsToUnlock = numAdsToUnlock;
    // The high score display is optional: a layout without that child, or without the component on
    // it, is filled without one.
    if (engine::Transform* child = transform()->Find(HIGH_SCORE_PATH))
        if (HighScore* score = child->gameObject()->GetComponent<HighScore>()) score->RefreshInfo(gameMode, songID);
    if (SwapCharacterSelect* swap = swapCharacterSelect.get(); swap && song) swap->Init(song);
    RefreshDownloadButton();
}

void SongUI::SetInfo(const std::string& index, const std::string& name, const std::string& singer, int stars,
                     const std::string& songId, int numAdsRemain, bool isFavorite, bool isUnlocked,
                     int numAdsToUnlock) {
    // This overload fills the row from loose values and leaves song untouched. On a row that has
    // no song, UpdateLockState then assumes unlocking by ads, and PlayWhenKnown refuses to start.
    SetText(indexTxt, index);
    SetText(songNameTxt, PlainText(name));
    SetText(singerTxt, PlainText(singer));
    songID = songId;
    ShowStars(stars);
    if (TabHeader* star = favoriteStar.get()) star->setActive(isFavorite);
    UpdateLockState(isUnlocked, numAdsRemain);
    totalNumAdsToUnlock = numAdsToUnlock;
}

void SongUI::updateInfo(std::shared_ptr<Song> newSong) {
    // Changes the song, its texts and the picture; stars, favourite and lock state keep the values
    // of the last SetInfo.
    song = std::move(newSong);
    songID = song ? song->id : std::string();
    SetText(songNameTxt, song ? PlainText(song->songName) : std::string());
    if (singerTxt) SetText(singerTxt, song ? PlainText(song->singer) : std::string());
    if (engine::Image* picture = avatar.get())
        if (SongDiscAvatar* discs = SongDiscAvatar::ins.get()) picture->sprite = discs->getAvatar(songID);
}

void SongUI::RefreshDownloadButton() {
    DownloadButtonUI* button = downloadButton.get();
    if (!button) return;
    // A missing song counts as on the device, which hides the button and keeps the null pointer
    // away from IsDownloaded.
    const bool onDevice =
        !song || song->isIncludeInBuild || AssetDeliveryDownload::Instance()->IsDownloaded(*song);
    DownloadManager* manager = DownloadManager::Instance.get();
    if (!onDevice && GameSettings::ENABLE_DOWNLOAD_SONG_BUTTON > 0 && manager) {
        button->gameObject()->SetActive(true);
        // Asks the manager instead of remembering the state, so a refilled row shows the spinner
        // of a download that is already running for its song.
        SetActive(button->iconLoading, manager->IsDownloadingSong(song));
    } else {
        button->gameObject()->SetActive(false);
        SetActive(button->iconLoading, false);
    }
}

int SongUI::CoinPrice(const Song& s) {
    // -1 stands for the general price from GameSettings. Other values are used as they are: 300
    // costs 300 coins and 0 costs nothing.
    return s.numCoinUnlock == -1 ? GameSettings::COIN_UNLOCK_SONG : s.numCoinUnlock;
}

// Both branches set the same group of objects, because a reused row may still show the other
// state. A new object that depends on the lock has to be switched in both.
void SongUI::UpdateLockState(bool isUnlocked, int numAdsRemain) {
    if (isUnlocked) {
        SetActive(unlockGroup, true);
        if (TabHeader* star = favoriteStar.get()) star->gameObject()->SetActive(true);
        SetActive(unlockByCoinObject, false);
        SetActive(unlockButton, false);
        SetActive(iconLock, false);
        // Colour 1 is for unlocked rows and colour 0 for locked ones; if the list is too short the
        // background keeps its colour.
        if (engine::Image* bg = mainBackground.get(); bg && backgroundColor.size() > 1) bg->color = backgroundColor[1];
        if (engine::Image* header = tabHeader.get()) header->gameObject()->SetActive(true);
    } else {
        SetActive(unlockGroup, false);
        if (TabHeader* star = favoriteStar.get()) star->gameObject()->SetActive(false);
        SetActive(iconLock, true);
        if (engine::Image* bg = mainBackground.get(); bg && !backgroundColor.empty()) bg->color = backgroundColor[0];
        if (engine::Image* header = tabHeader.get()) header->gameObject()->SetActive(false);
        // A row filled without a song has no unlock type of its own and is offered for ads.
        const SongUnlockType type = song ? song->unlockType : SongUnlockType::BY_ADS;
        const bool byAds = type == SongUnlockType::ALL || type == SongUnlockType::BY_ADS;
        SetActive(unlockButton, byAds);
        if (byAds) SetText(numAdsRemainText, "x" + std::to_string(numAdsRemain));
        // ALL shows the ad and coin buttons side by side, but the coin button also needs the coin
        // system switched on. With it off, a BY_COIN song shows neither.
        const bool byCoin = GameSettings::IS_COIN_SYSTEM_ENABLED >= 1 &&
                            (type == SongUnlockType::ALL || type == SongUnlockType::BY_COIN);
        SetActive(unlockByCoinObject, byCoin);
        if (byCoin && song) SetText(numCoinNeedText, std::to_string(CoinPrice(*song)));
    }
    SetActive(songOption, isUnlocked);
}

void SongUI::SetVoteNumber(int n) {
    if (engine::Text* votes = numVoteTxt.get()) {
        votes->gameObject()->SetActive(true);
        votes->text = std::to_string(n) + " Yêu cầu";
    }
    // The vote count is shown in place of the rank.
    if (engine::Text* rank = rankText.get()) rank->gameObject()->SetActive(false);
}

// ---- favourites ----

void SongUI::ToggleFavorite(GameMode mode) {
    if (songID.empty()) return;
    // The new state is worked out from the store, not from the star on screen, so a row with an
    // outdated star still flips the real value.
    const bool now = !PlayerProgressStore::IsFavoriteSong(mode, songID);
    PlayerProgressStore::SetFavoriteSong(mode, songID, now ? 1 : 0);
    if (TabHeader* star = favoriteStar.get()) star->setActive(now);
}

void SongUI::toggleLikeSong() { ToggleFavorite(gameMode); }

void SongUI::OnClickCustomSongOptionPopup() {
    // SongOptionPopup installs this handler when it is constructed; before that, a press does
    // nothing.
    if (openSongOptions && song) openSongOptions(song, gameMode);
}

// ---- preparing the map ----

namespace {

// The song and callback are taken by value, because the steps go on long after PrepareSong has
// returned and must keep both alive.
engine::Routine PrepareSteps(engine::Ref<SongUI> self, std::shared_ptr<Song> song, std::function<void()> callback,
                             bool endLoading) {
    ShowOverlay();
    co_yield engine::WaitForSeconds{0.5f};
    AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    co_yield delivery->CheckAndDownloadMap(song, true, true);
    // The row may have been destroyed during the download. The overlay was raised here, so it has
    // to come down here, and the callback is dropped.
    if (!self.get()) {
        HideOverlay();
        co_return;
    }
    // The outcome is judged by whether the map is loaded now. The callback runs before the overlay
    // goes; with endLoading false the overlay stays up and the callback's own path has to end it.
    if (delivery->IsLoaded(*song)) {
        if (callback) callback();
        if (endLoading) HideOverlay();
    } else {
        SceneController::DownloadSongFailPopup(*song);
        HideOverlay();
    }
}

}  // namespace

void SongUI::PrepareSong(std::function<void()> callback) {
    // Here the callback runs before PrepareSong returns. Otherwise it runs after the download, or
    // not at all if that fails, so callers must not count on either moment.
    if (!song || song->isIncludeInBuild) {
        if (callback) callback();
        return;
    }
    // Run on the delivery object, which outlives the cell: a cell gone meanwhile still takes the
    // overlay down.
    AssetDeliveryDownload::Instance()->StartCoroutine(
        PrepareSteps(engine::Ref<SongUI>(this), song, std::move(callback), EndsLoadingAfterPrepare()));
}

// ---- play ----

void SongUI::Play() {
    // An ADS entry is a link and not a playable song: this branch ends without touching the level
    // state.
    if (song && song->songType == SongType::ADS) {
        std::string url = song->songAdsUrl;
        // An entry without its own link borrows the first non-empty one from an ad song with the
        // same weekId; if there is none, the store link is next.
        if (url.empty())
            if (const LevelController* level = LevelController::ins; level && level->songDataAds)
                for (const auto& other : level->songDataAds->listSong)
                    if (other && other->weekId == song->weekId && !other->songAdsUrl.empty()) {
                        url = other->songAdsUrl;
                        break;
                    }
        if (url.empty()) url = GameSettings::MORE_SONGS_STORE_URL;
        if (url.empty()) return;
        // The link comes with the catalogue: only web addresses go to the browser.
        if (!url.starts_with("https://") && !url.starts_with("http://")) {
            engine::Debug::LogWarning("SongUI: the link of \"" + engine::Debug::Printable(songID) +
                                      "\" is no web address; nothing is opened");
            return;
        }
        engine::Application::OpenURL(url);
        return;
    }
    // Taken before PrepareSong, so the time spent on downloading the map is part of the measured
    // load.
    if (LevelController* level = LevelController::ins) level->timeStartLoadGame = engine::Time::realtimeSinceStartup();
    engine::Ref<SongUI> self(this);
    PrepareSong([self] {
        if (SongUI* cell = self.get()) cell->PlayWhenKnown();
    });
}

void SongUI::PlayWhenKnown() {
    if (!song) {
        engine::Debug::LogError("Song :: " + engine::Debug::Printable(songID) + " undefined!!!");
        return;
    }
    // The check needs both the setting and a network object; if either is missing, play begins
    // straight away.
    if (ModeSelectController::CHECK_NETWORK_BEFORE_WEEK_START == 1) {
        if (NetworkConnectionStatus* network = NetworkConnectionStatus::ins.get()) {
            engine::Ref<SongUI> self(this);
            network->checkNetwork([self](bool connected) {
                // The answer can come later, when the row may no longer exist.
                SongUI* cell = self.get();
                if (!cell) return;
                if (!connected) {
                    Toast("text_3001", kNoAdsText);
                    return;
                }
                cell->BeginPlay();
            });
            return;
        }
    }
    BeginPlay();
}

void SongUI::BeginPlay() {
    const NoteDirection direction = noteDirection;
    // A cell of the ball-hopping list plays in that mode, one of the landscape list in landscape
    // (its layout has no rising notes); the free-play lists by the note direction.
    GameMode mode = direction == NoteDirection::DOWN_TO_UP ? GameMode::FreePlayNoteUp : GameMode::FreePlay;
    // The list's own mode wins over the direction: a landscape row set to DOWN_TO_UP still plays
    // in FreePlayLandscape.
    if (gameMode == GameMode::FreePlayLandscape || gameMode == GameMode::TarnwickFreePlay) mode = gameMode;
    // The row's picker decides the difficulty; without one the level's current value is kept, and
    // without a level it is normal.
    StartPlayWith(mode,
                  selectMode ? selectMode->currentDifficultMode
                             : (LevelController::ins ? LevelController::ins->gameDifficultMode : Difficulty::normal),
                  PLAY_EVENT);
}

void SongUI::StartPlayWith(GameMode mode, Difficulty difficulty, const std::string& playEvent) {
    LevelController* level = LevelController::ins;
    if (!level || songID.empty()) {
        engine::Debug::LogError("SongUI: no level state to start \"" + engine::Debug::Printable(songID) + "\"");
        return;
    }
    // Tested after the checks above, so a refused start doesn't block the next press. Once set,
    // the flag is cleared in LoadSceneWithProgress if the scene can't be loaded.
    if (playStarting_) return;
    playStarting_ = true;
    // Difficulty and side are written before StartGame, so the level state is complete when the
    // game starts. A row without a side picker resets the swap to false, so an earlier song's
    // choice doesn't linger.
    level->gameDifficultMode = difficulty;
    level->isSwapCharacter = swapCharacterSelect ? swapCharacterSelect->isSwapCharacter : false;
    level->StartGame(mode, songID, false);
    if (AudioManager2* audio = AudioManager2::Instance()) {
        audio->StopBGM();
        audio->PlaySFX("confirmMenu", "", -1);
    }
    ShowOverlay();
    engine::Ref<SongUI> self(this);
    // The second function may use self unchecked, because InterstitialThenLoad runs it directly
    // after the first one returned true.
    StartCoroutine(InterstitialThenLoad([self] { return static_cast<bool>(self.get()); },
                                        [self] { self->LoadGameScene(); }));
    DesignEvent(playEvent + songID);
}

// Shared with SongOptionPopup, hence the two functions in place of a row: alive tells whether the
// starter still exists, and load is called only after it has said yes.
engine::Routine SongUI::InterstitialThenLoad(std::function<bool()> alive, std::function<void()> load) {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (!alive()) co_return;
    AdsManager* ads = AdsManager::ins.get();
    // Early plays skip the ad. With a minimum of 3, play counts 0, 1 and 2 load at once and 3 is
    // the first to reach ShowAdsAndLoading.
    if (PlayerProgressStore::GetGamePlayCount() < GameSettings::SCENE_ADS_MIN_PLAY_COUNT || !ads) {
        load();
        co_return;
    }
    // The first callback loads when it is told that no ad was shown; with shown true it does
    // nothing and the load is left to the second. Both keep copies of alive and load, since this
    // coroutine ends right after the call, and both ask alive again because an ad takes time.
    ads->ShowAdsAndLoading(
        false,
        [alive, load](bool shown) {
            if (!shown && alive()) load();
        },
        [alive, load] {
            if (alive()) load();
        });
}

void SongUI::LoadGameScene() { LoadSceneWithProgress(LevelController::GetSceneGameName()); }

namespace {

engine::Routine LoadWithProgress(std::shared_ptr<engine::AsyncOperation> op) {
    // Looks at the progress once per resume and rounds down, so 0.456 reads "45%". A missing
    // overlay skips the text but not the wait.
    while (!op->isDone()) {
        if (SceneLoading* loading = SceneLoading::Current())
            loading->ShowCustomLoadingText(std::to_string(static_cast<int>(std::floor(op->progress() * 100))) + "%");
        co_yield nullptr;
    }
}

}  // namespace

void SongUI::LoadSceneWithProgress(const std::string& sceneName) {
    SceneController::SetScreenOrientation(sceneName);
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!op) {
        // Undoes what StartPlayWith set up: without this the overlay would cover the list and the
        // flag would block another try.
        engine::Debug::LogError("SongUI: the scene \"" + sceneName + "\" cannot be loaded");
        HideOverlay();
        playStarting_ = false;
        return;
    }
    StartCoroutine(LoadWithProgress(op));
}

// ---- unlocking ----

void SongUI::viewAdsToUnlock() {
    engine::Ref<SongUI> self(this);
    // The map comes before the ad, so a failed download ends in its popup and the player isn't
    // asked to watch anything.
    PrepareSong([self] {
        if (SongUI* cell = self.get()) cell->UnlockWithAd();
    });
}

void SongUI::UnlockWithAd() { UnlockWithAdSending(WATCH_ADS_EVENT); }

void SongUI::UnlockWithAdSending(const std::string& watchEvent) {
    if (songID.empty()) return;
    engine::Ref<SongUI> self(this);
    // Raises the watched count; true when the song is now unlocked.
    auto countAd = [self]() -> std::pair<bool, int> {
        // self is used without a check, so callers must make sure the row exists before they call
        // this.
        SongUI* cell = self.get();
        const int watched = PlayerProgressStore::GetSongAdsWatched(cell->gameMode, cell->songID);
        PlayerProgressStore::SetSongAdsWatched(cell->gameMode, cell->songID, watched + 1);
        // With 3 ads needed and 1 watched before, 3 - 1 - 1 leaves 1 and the song stays locked;
        // the next ad gives 0 and unlocks it. The result can go below zero if more ads were
        // counted than needed, which also unlocks.
        const int remaining = cell->totalNumAdsToUnlock - watched - 1;
        if (remaining > 0) return {false, remaining};
        PlayerProgressStore::SetSongUnlock(cell->gameMode, cell->songID, 1);
        GameStatic::setLastSongsUnlock(cell->songID);
        GameStatic::countTotalNumberSongUnlock();
        return {true, remaining};
    };
    // With this flag the press itself counts as a watched ad and none is requested. A song that is
    // still locked is then played, while a newly unlocked one has its owning list rebuilt.
    if (GameSettings::AUTO_PLAY_FLAG) {
        const auto [unlocked, remaining] = countAd();
        if (!unlocked) {
            UpdateLockState(false, remaining);
            PlayWhenKnown();
        } else {
            UpdateLockState(true, remaining);
            if (listSongController && rebuildOwningList) rebuildOwningList(listSongController);
        }
        return;
    }
    AdsManager* ads = AdsManager::ins.get();
    auto onFail = [] {
        HideOverlay();
        Toast("text_3001", kNoAdsText);
    };
    if (!ads) {
        onFail();
        return;
    }
    ads->ShowRewardedAd(
        [self, countAd, watchEvent] {
            // The row may have gone while the ad was on screen; this check is also what countAd
            // relies on.
            SongUI* cell = self.get();
            if (!cell) return;
            const auto [unlocked, remaining] = countAd();
            cell->UpdateLockState(unlocked, remaining);
            if (unlocked) Toast("text_3003", kUnlockedText);
            // The song plays after each rewarded ad, even when more are needed to unlock it for
            // good.
            cell->PlayWhenKnown();
            DesignEvent(watchEvent + cell->songID);
        },
        onFail, nullptr, true);
}

void SongUI::OnClickUnlockByCoin() {
    if (!song) return;
    const int price = CoinPrice(*song);
    // An early check, so a player who is short of coins doesn't wait for a map download first.
    // Holding exactly the price is enough.
    if (PlayerProgressStore::GetCoins() < price) {
        Toast("text_3004", kNoCoinsText);
        return;
    }
    engine::Ref<SongUI> self(this);
    PrepareSong([self] {
        SongUI* cell = self.get();
        if (!cell || !cell->song) return;
        // Looked at again here: another press, or coins spent while the map downloaded, may
        // have changed both since the press.
        if (PlayerProgressStore::IsSongUnlocked(cell->gameMode, *cell->song)) {
            // PrepareSong may have left the overlay up, so each way out from here on takes it
            // down.
            HideOverlay();
            return;
        }
        const int cost = CoinPrice(*cell->song);
        if (PlayerProgressStore::GetCoins() < cost) {
            HideOverlay();
            Toast("text_3004", kNoCoinsText);
            return;
        }
        // The unlock is stored before the coins are taken, and onCoinsChanged runs after both so
        // that a listener reads the new balance.
        PlayerProgressStore::SetSongUnlock(cell->gameMode, cell->songID, 1);
        PlayerProgressStore::SpendCoins(cost);
        if (onCoinsChanged) onCoinsChanged();
        GameStatic::setLastSongsUnlock(cell->songID);
        GameStatic::countTotalNumberSongUnlock();
        cell->UpdateLockState(true, 0);
        Toast("text_3003", kUnlockedText);
        HideOverlay();
    });
}

// ---- download ahead ----

void SongUI::DownloadSong() {
    DownloadManager* manager = DownloadManager::Instance.get();
    if (!manager || !song) return;
    // The download belongs to the manager and can outlast the row, so the callbacks hold a Ref and
    // a copy of the ID.
    engine::Ref<SongUI> self(this);
    const std::string id = songID;
    manager->DownloadSong(
        song,
        [self, id](std::shared_ptr<Song>) {
            SongUI* cell = self.get();
            // The row may have been refilled with another song by now; comparing the ID keeps this
            // result from hiding that song's button.
            if (cell && cell->songID == id)
                if (DownloadButtonUI* button = cell->downloadButton.get()) button->gameObject()->SetActive(false);
        },
        [self, id](std::shared_ptr<Song>) {
            SongUI* cell = self.get();
            if (cell && cell->songID == id)
                if (DownloadButtonUI* button = cell->downloadButton.get()) SetActive(button->iconLoading, false);
        },
        nullptr);
    if (DownloadButtonUI* button = downloadButton.get()) SetActive(button->iconLoading, true);
}
