#pragma once
// TwoBrakkanGameResult: the battle result panel. This one shows the panel with both sides'
// short names and scores and names the winner (the higher score; equal scores are a draw).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "gameplay/BattleScorePair.h"

class TwoBrakkanGameResult : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> txtWinner;
    engine::Ref<engine::Text> txtFirstPlayer;
    engine::Ref<engine::Text> txtSecondPlayer;

    // The pair shown last; none before Show.
    std::shared_ptr<BattleScorePair> shownPair;

    // Fills and shows the panel; with no pair the panel shows empty figures.
    void Show(std::shared_ptr<BattleScorePair> pair);
};
