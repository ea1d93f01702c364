#pragma once
// LuckyStarItemController: the lucky star's controller. Its chance follows the player's health
// rather than a fixed number: with p the health kept in percent of the full health, above
// `percentHp1` it is `probability_hp1`, else above `percentHp2` it is `probability_hp2`, else
// `probability_hp3` (the lower the health, the likelier a star). Without a health bar in the
// play (or a bar of no full health) no star comes.
#include "gameplay/assists/LuckyItemController.h"

class LuckyStarItemController : public LuckyItemController {
public:
    int percentHp1 = 0;
    int percentHp2 = 0;
    int probability_hp1 = 2;
    int probability_hp2 = 5;
    int probability_hp3 = 10;

    int GetProbability() override;
};
