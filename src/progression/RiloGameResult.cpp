/*
 * Fills a result panel at the end of a song and carries out its buttons. Two paths run side by
 * side: Start sets up the banner and the buttons, while OnEnable starts a timed coroutine that
 * writes the summary taken from LevelController and DataTransaction. A button that plays a song
 * passes through the version notice first, then a Do method that moves GameResultSceneController
 * on. The unlock paths write to PlayerProgressStore before they ask the scene to move. The scene's
 * isReplayPress flag is shared by the plain replay and the replay after an ad, so that one press
 * starts one replay.
 */
#include "progression/RiloGameResult.h"

#include <algorithm>
#include <cctype>

#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextUtils.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIFormat.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/activity/GachaMasterCollection.h"
#include "menus/NoticeNewVersionController.h"
#include "progression/CoinRewardInfo.h"
#include "progression/StoryScorePost.h"
#include "progression/GameResultSceneController.h"
#include "progression/LeaderboardRegistry.h"
#include "progression/PlayerInfo.h"
#include "progression/PlayerInfoController.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdsManager.h"
#include "services/BannerAds.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

std::string Translated(const std::string& content) {
    return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(content);
}

std::string TextById(const char* id, const char* fallback) {
    return TextTranslator::Instance()->GetCurrentLanguageText(id, fallback);
}

void Toast(const char* id, const char* fallback) { ToastManager::Instance()->showToast(TextById(id, fallback)); }

// Works byte by byte. The unsigned char parameter matters because std::toupper is undefined for
// negative values, which a plain char above 127 can be.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A reference that gives null is skipped, so a scene may leave out buttons it does not use.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* go = ref.get()) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.get()) t->text = text;
}

void PlayLineSound() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(RiloGameResult::LINE_SOUND, "", -1);
}

// Without a LevelController the panel behaves as in FreePlay, so the buttons still get a defined
// state.
GameMode CurrentMode() { return LevelController::ins ? LevelController::ins->gameMode : GameMode::FreePlay; }

std::shared_ptr<Song> CurrentSong() { return LevelController::ins ? LevelController::ins->GetCurrentSong() : nullptr; }

// Tells the modes where songs are locked one by one from the rest. A mode added to the enum but
// not here falls to the default, and UpdateButtons then picks its buttons by win or loss alone.
bool InFreePlayFamily(GameMode mode) {
    switch (mode) {
        case GameMode::FreePlay:
        case GameMode::TarnwickFreePlay:
        case GameMode::FreePlayShottingGame:
        case GameMode::FreePlayNoteUp:
        case GameMode::FreePlayLandscape:
        case GameMode::FreePlayNoteUpLandscape:
            return true;
        default:
            return false;
    }
}

// An online song carries its own price in ads; other songs share the one from the settings.
int AdCost(const Song& song) { return song.IsOnline ? song.costAds : GameSettings::ADS_TO_UNLOCK_SONG; }

}  // namespace

// Marks are replaced one argument at a time, so Fill("Top {0}%", {"12"}) gives "Top 12%". The
// search resumes after the inserted text, which keeps an argument containing its own mark from
// looping forever. A mark with no argument stays in the text.
std::string RiloGameResult::Fill(std::string format, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (std::size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + args[i].size()))
            format.replace(at, mark.size(), args[i]);
    }
    return format;
}

// The catalogue flag opens a song in all modes; the stored unlock is looked up for the given mode.
bool RiloGameResult::IsUnlocked(const Song& song, GameMode mode) {
    return song.unlock || PlayerProgressStore::IsSongUnlocked(mode, song);
}

// With a cost of 3 and 1 ad watched this gives 2; with 5 watched the clamp gives 0 instead of -2.
// The stored unlock is not looked at, so a song bought with coins can still give a positive
// number: ask IsUnlocked to learn whether it is open.
int RiloGameResult::AdsRemaining(const Song& song, GameMode mode) {
    if (song.unlock) return 0;
    return std::max(0, AdCost(song) - PlayerProgressStore::GetSongAdsWatched(mode, song.id));
}

RiloGameResult::Lines RiloGameResult::MakeLines() {
    Lines lines;
    const LevelController* level = LevelController::ins;
    const DataTransaction& data = *DataTransaction::Instance();
    const std::shared_ptr<Song> song = CurrentSong();
    const int score = level ? level->currentScore : 0;
    // The lookup needs a song id, so without a level or a song the current score doubles as the
    // high score.
    const int highScore = level && song ? level->GetHighScore(score, song->id) : score;
    const Difficulty difficulty = level ? level->gameDifficultMode : Difficulty::normal;
    if (song)
        lines.info = song->singer + INFO_SEPARATOR + song->songName + INFO_SEPARATOR +
                     Translated(Upper(::ToString(difficulty)));
    else
        lines.info = Translated(Upper(::ToString(difficulty)));
    // The format is translated before it is filled, so a translation has to keep the {0} and {1}
    // marks or the numbers drop out. The format's leading newline is what separates this line from
    // the one before.
    lines.score = Fill(Translated(SCORE_FORMAT), {TextUtils::FormatNumber(score), TextUtils::FormatNumber(highScore)});
    lines.performance = Fill(Translated(PERFORMANCE_FORMAT),
                             {std::to_string(data.perfectCount), std::to_string(data.goodCount),
                              std::to_string(data.coolCount), std::to_string(data.badCount),
                              std::to_string(data.missCount), UIFormat::PlainNumber(data.gameAccuracy)});
    // The number is kept beside its text because ResultTextRoutine decides by it whether the line
    // appears.
    lines.topPercent = data.topPercent;
    lines.top = Fill(Translated(TOP_FORMAT), {std::to_string(data.topPercent)});
    return lines;
}

void RiloGameResult::Start() {
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> song = CurrentSong();
    std::shared_ptr<Song> first;
    if (level && song) {
        const auto week = level->GetWeekSong(song->week);
        if (!week.empty()) first = week.front();
    }
    if (BannerAds* slot = banner.get()) {
        // The id is set before the object is activated, so code that runs on activation already
        // finds it. With no song in the week the id is just "result-".
        slot->id = std::string("result-") + (first ? first->singer : std::string());
        slot->gameObject()->SetActive(true);
    }
    // Skipped only when the week opens with the tutorial song; a missing song or an empty week
    // still gets here.
    if (!first || first->id != Song::TutorialId)
        GameLog::Log("RiloGameResult: the store review prompt is asked for (no review service in this build)");
    AppOpenAdsManager::Instance()->lastTimeShowAppOpenAd = AdsManager::Now();
    UpdateButtons();
    if (level && level->IsStoryMode()) StoryScorePost::PostIfRanked();
}

void RiloGameResult::OnEnable() {
    // A panel hidden before its last line starts over when it shows again (the routine stops
    // with the object).
    if (!isShown) StartCoroutine(ResultTextRoutine());
}

// The lines appear 1, 2, 3 and, if there is a top line, 4 seconds after the start. isShown follows
// one second after the last line, at 5 seconds with the top line or 4 without.
engine::Routine RiloGameResult::ResultTextRoutine() {
    // Taken once before the first wait, so later changes to the score or counters do not mix into
    // a summary already being written.
    const Lines lines = MakeLines();
    const DataTransaction& data = *DataTransaction::Instance();
    if (engine::Text* label = gameResultText.get()) {
        label->text = data.IsWin() ? Fill(VICTORY_FORMAT, {Translated("VICTORY")})
                                   : Fill(LOSE_FORMAT, {Translated("LOSE")});
        label->font = TextTranslator::Instance()->GetFontByCurrentLanguage(label->font);
    }
    if (CoinRewardInfo* coins = coinRewardInfo.get()) {
        // A bonus below 1 hides the whole coin block, and the gacha items with it, even if the
        // list holds some.
        if (data.coinBonus < 1) {
            coins->gameObject()->SetActive(false);
        } else {
            coins->gameObject()->SetActive(true);
            coins->SetInfo(data.coinBonus, data.xCoinTimes);
            std::vector<GachaItemData> items;
            // Null entries are dropped and the rest copied by value.
            for (const auto& item : data.listGachaItemRewards)
                if (item) items.push_back(*item);
            coins->SetItemRewardInfo(std::move(items));
        }
    }
    // The routine can start again after an interrupted run, so the leftovers of that run are
    // cleared first.
    resultLines.clear();
    SetText(txtResult, "");
    // The line is recorded and its sound requested even when no text object is set. The first line
    // passes true to overwrite the text; the later ones add to it.
    auto append = [this](const std::string& line, bool replace) {
        resultLines.push_back(line);
        PlayLineSound();
        if (engine::Text* t = txtResult.get()) t->text = replace ? line : t->text + line;
    };
    co_yield engine::WaitForSeconds{1.0f};
    append(lines.info, true);
    co_yield engine::WaitForSeconds{1.0f};
    append(lines.score, false);
    co_yield engine::WaitForSeconds{1.0f};
    append(lines.performance, false);
    // The limit itself is included: 90 shows the line, 91 leaves it out together with its
    // one-second wait.
    if (lines.topPercent <= MAX_TOP_PERCENT_SHOWN) {
        co_yield engine::WaitForSeconds{1.0f};
        append(lines.top, false);
    }
    // Read again here instead of keeping a pointer across the waits, during which the level
    // controller could go away.
    const LevelController* level = LevelController::ins;
    if (GameSettings::ENABLE_RECOMMEND_SONG_IN_RESULT > 0 && level && level->CanShowListSongRecommend())
        ShowRecommendedSongs();
    co_yield engine::WaitForSeconds{1.0f};
    // Set last, so a panel hidden during the final second still counts as unfinished and OnEnable
    // starts the text over.
    isShown = true;
}

void RiloGameResult::ShowRecommendedSongs() {
    if (isRecommendShown) return;
    // Keeps a restarted text routine from adding the same ids twice. It is set before the checks
    // below, so a call that finds no level or song also uses up the one run.
    isRecommendShown = true;
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> song = CurrentSong();
    if (!level || !song) return;
    const GameMode mode = level->gameMode;
    // Used here just to log whether the mode has a template; nothing is created from it.
    const engine::GameObject* cell = mode == GameMode::FreePlayShottingGame ? shootingSongTemplate.get()
                                     : mode == GameMode::FreePlayLandscape  ? landscapeSongTemplate.get()
                                                                            : songTemplate.get();
    for (const auto& recommended : level->GetListSongRecommend(song)) {
        if (!recommended) continue;
        recommendedSongIds.push_back(recommended->id);
        // The song cells come with the song lists; until then each recommendation is logged.
        GameLog::Log("RiloGameResult: recommended song " + recommended->id + " (stars " +
                     std::to_string(GameStatic::getHighScoreStar(recommended->id)) + ", ads left " +
                     std::to_string(AdsRemaining(*recommended, mode)) + ", unlocked " +
                     (IsUnlocked(*recommended, mode) ? "yes" : "no") + (cell ? "" : ", no cell template") + ")");
    }
}

// Sets the buttons from the mode, the result and the locks of the current and next song. Each path
// sets the three next-song buttons, so no state is left over from an earlier call.
void RiloGameResult::UpdateButtons() {
    const LevelController* level = LevelController::ins;
    const GameMode mode = CurrentMode();
    const bool won = DataTransaction::Instance()->IsWin();
    const std::shared_ptr<Song> song = CurrentSong();
    if (!InFreePlayFamily(mode)) {
        SetShown(btnHome, !won);
        SetShown(btnReplay, !won);
        SetShown(btnNext, won);
        SetShown(btnUnlockAndNext, false);
        SetShown(btnUnlockAndReplay, false);
        SetShown(btnUnlockByCoinAndNext, false);
        return;
    }
    SetShown(btnHome, true);
    // A missing song counts as unlocked, which also guards the dereference two lines down.
    const bool unlocked = !song || IsUnlocked(*song, mode);
    SetShown(btnReplay, unlocked);
    SetShown(btnUnlockAndReplay, !unlocked);
    if (!unlocked) SetText(txtNumAdsRemainCurrentSong, "x" + std::to_string(AdsRemaining(*song, mode)));
    const bool custom = level && level->isCustomSong;
    // After a loss or a custom song there is no way on to a next song, only home and replay.
    if (!won || custom) {
        SetShown(btnNext, false);
        SetShown(btnUnlockAndNext, false);
        SetShown(btnUnlockByCoinAndNext, false);
        return;
    }
    const std::shared_ptr<Song> next = level ? level->GetNextSong() : nullptr;
    // With no next song the else branch shows the plain next button and leaves the outcome to the
    // scene.
    if (next && !IsUnlocked(*next, mode)) {
        const SongUnlockType type = next->unlockType;
        SetShown(btnNext, false);
        // Type ALL offers both ways, ads and coins. A BY_COIN song while the coin system is off
        // shows none of the three next buttons, leaving home and replay.
        SetShown(btnUnlockAndNext, type == SongUnlockType::ALL || type == SongUnlockType::BY_ADS);
        SetShown(btnUnlockByCoinAndNext, GameSettings::IS_COIN_SYSTEM_ENABLED >= 1 &&
                                             (type == SongUnlockType::ALL || type == SongUnlockType::BY_COIN));
        SetText(txtNumAdsRemainNextSong, "x" + std::to_string(AdsRemaining(*next, mode)));
        SetText(txtNumCoinNeedNextSong, std::to_string(next->GetCoinUnlockPrice()));
    } else {
        SetShown(btnNext, true);
        SetShown(btnUnlockAndNext, false);
        SetShown(btnUnlockByCoinAndNext, false);
    }
}

// ---------------------------------------------------------------- buttons

void RiloGameResult::ThroughNewVersionNotice(const std::shared_ptr<Song>& song, void (RiloGameResult::*action)()) {
    NoticeNewVersionController* notice = NoticeNewVersionController::ins.get();
    // Without a notice or a song the action runs at once, so each action has to cope with a
    // missing song itself.
    if (!notice || !song) {
        (this->*action)();
        return;
    }
    // The answer may come after the panel is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<RiloGameResult> self(this);
    notice->CheckAndShowNewGameVersionPopup(song, GameSettings::NEW_VERSION_GAME_URL, [self, action] {
        if (RiloGameResult* panel = self.get()) (panel->*action)();
    });
}

void RiloGameResult::OnClickBtnNext() {
    ThroughNewVersionNotice(LevelController::ins ? LevelController::ins->GetNextSong() : nullptr,
                            &RiloGameResult::DoNext);
}

void RiloGameResult::OnClickBtnReplay() { ThroughNewVersionNotice(CurrentSong(), &RiloGameResult::DoReplay); }

void RiloGameResult::OnClickBtnUnlockAndNext() {
    ThroughNewVersionNotice(LevelController::ins ? LevelController::ins->GetNextSong() : nullptr,
                            &RiloGameResult::DoUnlockAndNext);
}

void RiloGameResult::OnClickBtnUnlockAndReplay() {
    ThroughNewVersionNotice(CurrentSong(), &RiloGameResult::DoUnlockAndReplay);
}

void RiloGameResult::OnClickButtonUnlockByCoinAndNext() {
    ThroughNewVersionNotice(LevelController::ins ? LevelController::ins->GetNextSong() : nullptr,
                            &RiloGameResult::DoUnlockByCoinAndNext);
}

void RiloGameResult::OnClickBtnHome() {
    // Clears the custom song before leaving, since UpdateButtons withholds the next-song buttons
    // while one is set.
    if (LevelController* level = LevelController::ins) level->ResetCustomSong();
    if (GameResultSceneController* scene = GameResultSceneController::ins.get()) scene->OnBtnHomeClick();
}

void RiloGameResult::DoNext() {
    if (GameResultSceneController* scene = GameResultSceneController::ins.get()) scene->OnBtnNextClick();
}

// The flag lives on the scene and is set before the coroutine starts, so a second press during its
// one-second wait does nothing.
void RiloGameResult::DoReplay() {
    GameResultSceneController* scene = GameResultSceneController::ins.get();
    if (!scene || scene->isReplayPress) return;
    scene->isReplayPress = true;
    StartCoroutine(PanelReplayRoutine());
}

// Callers set isReplayPress first. The scene is looked up again after the wait because it may have
// been destroyed meanwhile.
engine::Routine RiloGameResult::PanelReplayRoutine() {
    if (GameResultSceneController* scene = GameResultSceneController::ins.get()) scene->StartLoadNextLevel();
    co_yield engine::WaitForSeconds{1.0f};
    if (GameResultSceneController* scene = GameResultSceneController::ins.get()) scene->ReplayLevel();
}

void RiloGameResult::DoUnlockAndNext() {
    UnlockByAd(LevelController::ins ? LevelController::ins->GetNextSong() : nullptr, true);
}

void RiloGameResult::DoUnlockAndReplay() {
    GameResultSceneController* scene = GameResultSceneController::ins.get();
    // Checked here so that no ad is requested once a replay is under way. The flag is not set yet:
    // if the ad fails, the buttons must keep working.
    if (scene && scene->isReplayPress) return;
    UnlockByAd(CurrentSong(), false);
}

void RiloGameResult::UnlockByAd(std::shared_ptr<Song> song, bool thenNext) {
    AdsManager* ads = AdsManager::ins.get();
    if (!song || !ads) {
        Toast(NO_ADS_ID, NO_ADS_TEXT);
        return;
    }
    // Mode and song are fixed at the press, so the reward is booked for them even if the level
    // controller changes while the ad plays.
    const GameMode mode = CurrentMode();
    engine::Ref<RiloGameResult> self(this);
    ads->ShowRewardedAd(
        [self, song, mode, thenNext] {
            // Each rewarded ad adds one to the stored count. With a cost of 3, the ad that raises
            // it from 2 to 3 leaves 0 and unlocks the song; the one from 1 to 2 just saves the
            // progress.
            const int watched = PlayerProgressStore::GetSongAdsWatched(mode, song->id) + 1;
            PlayerProgressStore::SetSongAdsWatched(mode, song->id, watched);
            if (AdCost(*song) - watched <= 0) {
                PlayerProgressStore::SetSongUnlock(mode, song->id, 1);
                GameStatic::setLastSongsUnlock(song->id);
                GameStatic::countTotalNumberSongUnlock();
                Toast(UNLOCKED_ID, UNLOCKED_TEXT);
            }
            AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("FreePlay:WatchAds:" + song->id);
            GameResultSceneController* scene = GameResultSceneController::ins.get();
            // Comes after the store writes, so the watched ad counts even if the scene is gone by
            // now.
            if (!scene) return;
            if (thenNext) {
                scene->NextLevel();
                return;
            }
            if (scene->isReplayPress) return;
            scene->isReplayPress = true;
            // The coroutine runs on the panel, so this step needs it alive; the bookkeeping above
            // does not.
            if (RiloGameResult* panel = self.get()) panel->StartCoroutine(panel->PanelReplayRoutine());
        },
        [] { Toast(NO_ADS_ID, NO_ADS_TEXT); });
}

// Looks up the next song again, since the notice may have delayed this call since the press.
void RiloGameResult::DoUnlockByCoinAndNext() {
    const std::shared_ptr<Song> next = LevelController::ins ? LevelController::ins->GetNextSong() : nullptr;
    if (!next) return;
    const int price = next->GetCoinUnlockPrice();
    // Exactly the price is enough: with a price of 100, 100 coins pass and 99 end in the toast
    // with nothing written.
    if (PlayerProgressStore::GetCoins() < price) {
        Toast(NO_COIN_ID, NO_COIN_TEXT);
        return;
    }
    PlayerProgressStore::SetSongUnlock(CurrentMode(), next->id, 1);
    PlayerProgressStore::SpendCoins(price);
    // Called after the spend, so that a refresh works from the reduced balance.
    PlayerInfoController::Instance()->UpdatePlayerCoin();
    GameStatic::setLastSongsUnlock(next->id);
    GameStatic::countTotalNumberSongUnlock();
    Toast(UNLOCKED_ID, UNLOCKED_TEXT);
    if (GameResultSceneController* scene = GameResultSceneController::ins.get()) scene->NextLevel();
}
