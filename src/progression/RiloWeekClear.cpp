/*
 * Records the finished week and plays the week-clear panel as a timed coroutine. Start stores the
 * completion, while OnEnable launches the routine, which reveals the text in steps and then ends
 * either with the unlocked week or with a plain look at the week strip. Mode, week number, try
 * flag and song are copied into locals after the first wait, so later steps work from one
 * snapshot. UI references are fetched again after the waits, since the objects may be gone by
 * then. isShown is set on each way out and keeps a later enable from replaying the sequence.
 */
#include "progression/RiloWeekClear.h"

#include <algorithm>
#include <cctype>

#include "frame/audio/AudioManager2.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextUtils.h"
#include "progression/CoinRewardInfo.h"
#include "progression/RiloGameResult.h"
#include "progression/WeekProgressionUI.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

// The lambda takes unsigned char because std::toupper is undefined for the negative values that
// non-ASCII bytes give where char is signed.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void PlayLineSound() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(RiloGameResult::LINE_SOUND, "", -1);
}

}  // namespace

// An empty list or a null first song leaves the coloured heading empty, and null entries add no
// name. Songs "Alpha" and "Beta" collect "Alpha - Beta - ", which loses its last 3 characters and
// becomes "Alpha - Beta".
std::string RiloWeekClear::UnlockedWeekText(const std::vector<std::shared_ptr<Song>>& songs) {
    std::string text = "<color=#FBEF73>" + (songs.empty() || !songs.front() ? std::string() : Upper(songs.front()->singer)) +
                       "</color>\n";
    std::string names;
    for (const auto& song : songs)
        if (song) names += song->songName + " - ";
    // The last separator goes.
    if (names.size() >= 3) names.resize(names.size() - 3);
    return text + names;
}

void RiloWeekClear::Start() {
    const LevelController* level = LevelController::ins;
    if (level && !level->isTryWeek) level->SetWeekCompleteStatus(level->gameMode, level->currentWeek, 1);
}

void RiloWeekClear::OnEnable() {
    // isShown changes only when the routine ends, so an enable before that starts the sequence
    // from the beginning.
    if (!isShown) StartCoroutine(WeekClearRoutine());
}

engine::Routine RiloWeekClear::WeekClearRoutine() {
    co_yield engine::WaitForSeconds{0.5f};
    LevelController* level = LevelController::ins;
    if (!level) {
        isShown = true;
        co_return;
    }
    const GameMode mode = level->gameMode;
    const int week = level->currentWeek;
    const bool tryWeek = level->isTryWeek;
    const std::shared_ptr<Song> song = level->GetCurrentSong();
    const int weekScore = level->weekScore;
    // The week's best under the key the level state stores it with.
    const std::string weekId = song ? song->weekId : level->GetWeekIdByWeek(week);
    // The score just made may beat the stored one, so the larger counts: 900 now against a stored
    // 700 shows 900 as the best too.
    const int best = std::max(
        weekScore, PlayerProgressStore::GetHighScore(mode, level->eventId + LevelController::WeekScoreKeyPrefix + weekId));
    TextTranslator* translator = TextTranslator::Instance();
    const std::string info = Upper(song ? song->singer : std::string()) + RiloGameResult::INFO_SEPARATOR +
                             translator->GetCurrentLanguageTextByContentDefault(Upper(::ToString(level->gameDifficultMode)));
    const std::string scoreLine =
        RiloGameResult::Fill(translator->GetCurrentLanguageTextByContentDefault(RiloGameResult::SCORE_FORMAT),
                             {TextUtils::FormatNumber(weekScore), TextUtils::FormatNumber(best)});
    if (engine::Text* t = txtResult.get()) t->text = "";

    co_yield engine::WaitForSeconds{1.0f};
    PlayLineSound();
    if (engine::Text* t = txtResult.get()) t->text = info;
    co_yield engine::WaitForSeconds{0.5f};
    PlayLineSound();
    if (engine::Text* t = txtResult.get()) t->text += scoreLine;
    co_yield engine::WaitForSeconds{0.5f};

    const int coins = level->GetCoinBonusWhenClearWeek();
    if (CoinRewardInfo* view = coinRewardInfo.get()) {
        // A bonus of 0 hides the coin view, and SetInfo is then not called.
        view->gameObject()->SetActive(coins >= 1);
        if (coins >= 1) view->SetInfo(coins, 1);
    }
    const std::string nextWeekId = LevelController::GetNextWeekIdCanUnlock(week);
    const std::vector<std::shared_ptr<Song>> nextSongs = level->GetWeekSong(nextWeekId);
    // The store is asked last, so only when the next week has songs and this week was not a try.
    const bool nothingToUnlock =
        nextSongs.empty() || tryWeek || PlayerProgressStore::IsWeekUnlocked(mode, nextWeekId);
    if (nothingToUnlock) {
        WeekProgressionUI* road = weekProgressionUI.get();
        if (road) {
            road->gameObject()->SetActive(true);
            co_yield engine::WaitForSeconds{1.0f};
            if ((road = weekProgressionUI.get())) {
                if (tryWeek) {
                    road->ScrollToWeek(week, 0.5f);
                } else {
                    // The wait after this call is as long as the scroll. PlayAnimClearWeek kills
                    // the tweens linked to the strip, so starting it sooner would stop the scroll
                    // short of the week.
                    road->ScrollToWeek(week, 1.0f);
                    co_yield engine::WaitForSeconds{1.0f};
                    if ((road = weekProgressionUI.get())) road->PlayAnimClearWeek(week);
                }
            }
        }
        isShown = true;
        co_return;
    }
    PlayLineSound();
    if (engine::Text* t = txtResult2.get()) t->text = UnlockedWeekText(nextSongs);
    if (engine::GameObject* unlock = gUnlockWeek.get()) unlock->SetActive(true);
    WeekProgressionUI* road = weekProgressionUI.get();
    if (!road) {
        co_yield engine::WaitForSeconds{0.5f};
        isShown = true;
        co_return;
    }
    road->gameObject()->SetActive(true);
    co_yield engine::WaitForSeconds{1.0f};
    if ((road = weekProgressionUI.get())) road->ScrollToWeek(week, 0.5f);
    // Longer than the 0.5 second scroll, because PlayAnimUnlockNextWeek also kills a scroll that
    // is still running.
    co_yield engine::WaitForSeconds{1.0f};
    if ((road = weekProgressionUI.get())) road->PlayAnimUnlockNextWeek();
    co_yield engine::WaitForSeconds{0.5f};
    isShown = true;
}
