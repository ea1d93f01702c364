#pragma once
// CoinRewardInfo: the coin reward view of the result screens: the coins won, the multiplier
// that made them, and the gacha items won with them. Each label is optional.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "gameplay/activity/GachaMasterCollection.h"

class CoinRewardInfo : public engine::Component {
public:
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtMultiplier;
    engine::Ref<engine::Text> txtItems;

    int coins = 0;
    float multiplier = 1;
    std::vector<GachaItemData> items;

    // The coin label shows the coins, the multiplier label "x" + the multiplier ("x2", "x1.5").
    void SetInfo(int coinCount, float coinMultiplier);
    // The items label shows one "<item> x<count>" line per entry.
    void SetItemRewardInfo(std::vector<GachaItemData> rewards);
};
