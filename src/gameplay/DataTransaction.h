#pragma once
// DataTransaction: carries the last play's results from the game scene to its result scene;
// lives across scenes.
#include <memory>

#include "frame/Singleton.h"
#include "gameplay/BattleScorePair.h"

class DataTransaction : public Singleton<DataTransaction> {
public:
    // The battle scores of the last two-player play; none before one ends.
    std::shared_ptr<BattleScorePair> twoBrakkanGamePlay;
};
