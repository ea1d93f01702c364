/*
 * Small steps shared by both character test simulators. Most lean on the level state or the ad
 * layer and fall back to a plain result when that is absent: no bot play, the default win bonus,
 * or a direct scene load.
 */
#include "modes/chartest/SimulatorSteps.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameSettings.h"
#include "gameplay/DataTransaction.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace chartest {

bool BotPlay() { return LevelController::ins && LevelController::ins->isBotPlay; }

double ClockWhileWaiting(double clock, double arrival, double waitStartedAt) {
    // With arrival 10, a wait begun 2 seconds ago and a clock of 10.5, the result is 12. The inner
    // max keeps a start time in the future from pulling the result below the arrival.
    const double waited = std::max(0.0, engine::Time::timeAsDouble() - waitStartedAt);
    return std::max(clock, arrival + waited);
}

int TestCoinBonus(PlayOutcome outcome) {
    // Reset before the outcome is looked at, so a lost play clears the multiplier too.
    DataTransaction::Instance()->xCoinTimes = 1;
    if (outcome != PlayOutcome::WIN) return 0;
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> current = level ? level->GetCurrentSong() : nullptr;
    // -1 marks no bonus, both for a song that sets none and for no current song; a bonus of 0 is
    // kept as 0.
    const int bonus = current ? current->GetCoinBonus(level->gameDifficultMode) : -1;
    return bonus == -1 ? GameSettings::COIN_BONUS_CHARACTER_TEST : bonus;
}

void LoadSceneIfKnown(const std::string& scene) {
    if (!engine::SceneManager::HasScene(scene)) {
        engine::Debug::LogError("character test: the scene '" + engine::Debug::Printable(scene) +
                                "' cannot be loaded");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

// The name is taken by value because the coroutine outlives the caller's string.
engine::Routine LeaveForSongList(std::string songList) {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (LevelController* level = LevelController::ins) level->eventId.clear();
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        LoadSceneIfKnown(songList);
        co_return;
    }
    // The first callback loads only when no ad was shown; otherwise loading is left to the second,
    // so the list does not load under the ad.
    ads->ShowAdsAndLoading(
        true,
        [songList](bool shown) {
            if (!shown) LoadSceneIfKnown(songList);
        },
        [songList] { LoadSceneIfKnown(songList); });
}

}  // namespace chartest
