/*
 * Adapts the song row and the HUD to character testing. SetInfo works out the lock state and
 * adverts left from per-character progress and passes them to the base row; UnlockWithAd leads, at
 * once or after a rewarded advert, to OnUnlockAdRewarded, which stores the new count and may
 * unlock the song. The character has to be set before SetInfo, because progress and high score are
 * looked up by it. The HUD class lets the back key pause a play that waits at a note, and fills a
 * translated score line.
 */
#include "modes/chartest/CharacterTestScreens.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextUtils.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/controller/GameController.h"
#include "menus/HighScore.h"
#include "services/AdsManager.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

constexpr const char* kUnlockedText = "Unlocked successfully";
constexpr const char* kNoAdsText = "No ads or network is not available, please try again later";

void ShowToast(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

}  // namespace

// ================================================================ the song cell

std::string CharacterTestSongUI::HighScoreKey() const { return currentCharacter.characterID + "_" + songID; }

void CharacterTestSongUI::SetInfo(const std::string& index, std::shared_ptr<Song> newSong, int stars,
                                  int /*numAdsRemain*/, bool isFavorite, bool /*isUnlocked*/, int /*numAdsToUnlock*/,
                                  ListSongController* list) {
    bool unlocked = true;
    int cost = 0, remaining = 0;
    if (newSong) {
        const std::string& character = currentCharacter.characterID;
        // An online song with costAds of 0 skips the lookup and stays unlocked; an offline song is
        // looked up whatever its costAds.
        if (!newSong->IsOnline || newSong->costAds > 0)
            unlocked = PlayerProgressStore::IsSongUnlockedForCharacter(newSong->id, character);
        cost = newSong->IsOnline ? newSong->costAds : GameSettings::ADS_TO_UNLOCK_SONG;
        // Adverts left is the price less those watched for this character: a price of 3 with 1
        // watched gives 2. A song whose own unlock flag is set gets 0.
        remaining = newSong->unlock ? 0
                                    : cost - PlayerProgressStore::GetSongAdsWatchedForCharacter(newSong->id, character);
    }
    // newSong is moved from here, so the code that reads it stands above. The caller's advert
    // counts and unlocked flag are ignored in favour of the values just computed.
    SongUI::SetInfo(index, std::move(newSong), stars, remaining, isFavorite, unlocked, cost, list);
    if (engine::Transform* child = transform()->Find(HIGH_SCORE_PATH))
        if (HighScore* score = child->gameObject()->GetComponent<HighScore>()) score->RefreshInfo(gameMode, HighScoreKey());
    if (TabHeader* star = favoriteStar.get()) star->gameObject()->SetActive(false);
}

int CharacterTestSongUI::OnUnlockAdRewarded(bool quiet) {
    const std::string& character = currentCharacter.characterID;
    const int watched = PlayerProgressStore::GetSongAdsWatchedForCharacter(songID, character) + 1;
    PlayerProgressStore::SetSongAdsWatchedForCharacter(songID, character, watched);
    // With a total of 3 and 1 advert stored, this call stores 2 and returns 1; the next stores 3,
    // returns 0 and takes the unlock branch.
    const int remaining = totalNumAdsToUnlock - watched;
    if (remaining > 0) {
        UpdateLockState(false, remaining);
    } else {
        PlayerProgressStore::SetSongUnlockForCharacter(songID, character, 1);
        GameStatic::setLastSongsUnlock(songID);
        GameStatic::countTotalNumberSongUnlock();
        UpdateLockState(true, 0);
        if (!quiet) ShowToast("text_3003", kUnlockedText);
    }
    if (!quiet)
        AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(std::string(WATCH_ADS_EVENT) + character + ":" +
                                                                     songID);
    return remaining;
}

void CharacterTestSongUI::UnlockWithAd() {
    if (songID.empty()) return;
    if (GameSettings::AUTO_PLAY_FLAG) {
        // Quiet, so auto play causes neither toast nor analytics event. The list is rebuilt only
        // once no adverts are left, when the row has become unlocked.
        const int remaining = OnUnlockAdRewarded(true);
        if (remaining <= 0 && listSongController && rebuildOwningList) rebuildOwningList(listSongController);
        return;
    }
    // Serves both for a missing ads manager and as the advert's failure callback; it captures
    // nothing, so it does not depend on the row still existing.
    auto onFail = [] {
        if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
        engine::Debug::Log(NO_ADS_LOG);
        ShowToast("text_3001", kNoAdsText);
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        onFail();
        return;
    }
    // The advert may finish after the row has been destroyed. The success callback therefore holds
    // a Ref and checks it, rather than capturing this.
    engine::Ref<CharacterTestSongUI> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (CharacterTestSongUI* cell = self.get()) cell->OnUnlockAdRewarded();
        },
        onFail, nullptr, true);
}

void CharacterTestSongUI::LoadGameScene() {
    if (LevelController* level = LevelController::ins) level->SetGameMode(gameMode);
    LoadSceneWithProgress(SceneController::SCENE_GAME_CHARACTER_TEST());
}

void CharacterTestSongUI::BeginPlay() {
    const LevelController* level = LevelController::ins;
    // The row's own selector wins, then the level controller's difficulty, then normal.
    const Difficulty difficulty = selectMode ? selectMode->currentDifficultMode
                                             : (level ? level->gameDifficultMode : Difficulty::normal);
    StartPlayWith(gameMode, difficulty, PLAY_EVENT);
}

// ================================================================ the HUD

void CharacterTestGameUI::Update() {
    const GameController* game = GameController::THIS.get();
    engine::GameObject* pause = buttonPause.get();
    const bool waiting = game && game->gameState == GameState::PAUSE_TUTORIAL;
    // The base update handles every case but one: the back key goes down while the play waits at a
    // note, the pause button is showing, the pause panel is not open and the key has not been
    // taken yet.
    if (!waiting || !pause || !pause->activeInHierarchy() || (pausePanel && pausePanel->activeSelf()) ||
        !engine::Input::GetKeyDown(ExitGamePopup::BackKey) || ExitGamePopup::IsBackKeyTaken()) {
        GameUI::Update();
        return;
    }
    ExitGamePopup::BackKeyTaken();
    // Clicking the button takes the same path as a press on it; without a Button component the
    // handler is called directly.
    if (auto* button = pause->GetComponent<engine::Button>()) button->Click();
    else OnPauseButtonClick();
}

void CharacterTestGameUI::UpdateScoreInfo() {
    engine::Text* text = textInfo.get();
    if (!text) return;
    const GameController* game = GameController::THIS.get();
    const LevelController* level = LevelController::ins;
    // The level controller's score plus that of this play: 1200 and 300 show as 1500.
    const int score = (level ? level->currentScore : 0) + (game ? game->score : 0);
    const float accuracy = game ? game->GetAccuracy() : 100.0f;
    const float speed = game ? game->GetSpeedRate() : 1.0f;
    // A value's position is its place number in the pattern: {4} is the song name, {5} the speed.
    // The list of numbers below runs in the same order, so a new place has to go into both.
    const std::vector<std::string> args = {TextUtils::FormatNumber(score),
                                           std::to_string(game ? game->missCount : 0),
                                           PlainNumber(accuracy, 2),
                                           game && game->song ? game->song->singer : std::string(),
                                           game && game->song ? game->song->songName : std::string(),
                                           PlainNumber(speed, 1)};
    const std::vector<double> numbers = {static_cast<double>(score), 0, accuracy, 0, 0, speed};
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string pattern =
        translator ? translator->GetCurrentLanguageTextByContentDefault(SCORE_PATTERN) : std::string(SCORE_PATTERN);
    text->text = FillPlaces(pattern, args, numbers);
}
