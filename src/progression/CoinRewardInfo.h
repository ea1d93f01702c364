#pragma once
// CoinRewardInfo: the coin line of the result screens: the coins a play earned (with the
// multiplier that made them), an offer to multiply them by watching a rewarded ad, and the
// gacha items the play dropped in a row of slots. Every reference is optional.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "gameplay/activity/GachaMasterCollection.h"

class CoinRewardInfo : public engine::Component {
public:
    static constexpr const char* BOOST_EVENT = "Coin:GetMore:WatchAds";

    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> boostCoinText;  // kept for the layout; nothing writes it
    engine::Ref<engine::GameObject> boostCoinButton;
    bool boosted = false;
    int coins = 0;
    std::vector<engine::Ref<engine::GameObject>> listItemReward;
    std::vector<engine::Ref<engine::Image>> listItemRewardIcon;
    std::vector<engine::Ref<engine::Text>> listItemRewardNum;
    engine::Ref<engine::GameObject> buttonGacha;

    CoinRewardInfo();

    // "+" + coins, with "(x<multiplier>)" when the multiplier is above 1. Once boosted, the
    // coins shown are the boost rate times the given coins. The boost offer shows while not
    // boosted and the offer is switched on.
    void SetInfo(int coinCount, int multiplier);
    // One slot per item (its icon and "x" + count), the other slots hidden; the gacha button
    // shows when there is at least one item.
    void SetItemRewardInfo(const std::vector<GachaItemData>& items);
    void SetItemRewardInfo(const std::vector<std::shared_ptr<GachaItemData>>& items);
    // Offers the boost's extra coins for a rewarded ad; the ad's reward pays them.
    void OnBoostCoin();

    // The coins the boost adds to `coins`: (rate - 1) x coins, rounded down.
    int BoostExtra() const;
};
