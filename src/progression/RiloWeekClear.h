#pragma once
// RiloWeekClear: the week-clear panel of the result scene, shown instead of the song result
// when the last song of a story week was won and the player pressed Next. It sums up the week
// (singer, difficulty, week score and its best), shows the week's coin bonus and plays the
// week road: the next week unlocking, or the current week marked cleared. A week played as a
// try is not stored complete.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "progression/CoinRewardInfo.h"
#include "progression/WeekProgressionUI.h"

class Song;

class RiloWeekClear : public engine::Component {
public:
    engine::Ref<engine::Text> txtResult;
    // Shown when a new week unlocks; txtResult2 lists its songs.
    engine::Ref<engine::GameObject> gUnlockWeek;
    engine::Ref<engine::Text> txtResult2;
    engine::Ref<WeekProgressionUI> weekProgressionUI;
    engine::Ref<CoinRewardInfo> coinRewardInfo;
    // The routine ran to its end.
    bool isShown = false;

    void Start() override;
    void OnEnable() override;
    engine::Routine WeekClearRoutine();

    // "<color=#FBEF73>" + the first song's singer in upper case + "</color>\n" + the songs'
    // names joined by " - ".
    static std::string UnlockedWeekText(const std::vector<std::shared_ptr<Song>>& songs);
};
