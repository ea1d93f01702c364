#pragma once
// DataTransaction: carries what the result screens show from the game scene to the result
// scene: the judgement counts, accuracy, top percent and outcome, the play's record, the coins
// and items granted, and the extras of some modes. One per process; it survives scene changes
// and is never cleared as a whole: each play overwrites the fields it uses, so a field a mode
// does not write (the food disks outside the food mode, the battle scores outside the battle
// mode) keeps an earlier play's value.
#include <memory>
#include <vector>

#include "frame/core/Singleton.h"
#include "gameplay/BattleScorePair.h"
#include "gameplay/controller/GameState.h"
#include "gameplay/screens/PlayResult.h"

// Records of the progress systems, handed over by reference only.
class ChallengeBrokenContext;
class FinishedSongActivity;
struct GachaItemData;

class DataTransaction : public Singleton<DataTransaction> {
public:
    // Percent.
    float gameAccuracy = 0;
    int topPercent = 0;
    int perfectCount = 0;
    int goodCount = 0;
    int coolCount = 0;
    int badCount = 0;
    int missCount = 0;
    PlayOutcome gameResult = PlayOutcome::LOSE;
    // The play's record; none before a play is handed over.
    std::shared_ptr<PlayResult> matchRecorder;
    // Coins granted for the play, and the multiplier shown next to them.
    int coinBonus = 0;
    int xCoinTimes = 1;
    // What broke the challenge of a lost challenge play, and the finished challenge song's activity.
    std::shared_ptr<ChallengeBrokenContext> onBrokeChallengeContext;
    std::shared_ptr<FinishedSongActivity> onFinishedSongActivity;
    // The battle scores of the last two-player play.
    std::shared_ptr<BattleScorePair> twoBrakkanGamePlay;
    // Food disks of the last food play.
    int totalDisk = 0;
    // Items won with the play.
    std::vector<std::shared_ptr<GachaItemData>> listGachaItemRewards;

    bool IsWin() const { return gameResult == PlayOutcome::WIN; }
};
