#pragma once
// PlayerInfo: the coin header of a screen: the player's coins and, while the day's limit is
// not reached, a button that offers coins for watching a rewarded ad. The offer count starts
// again each calendar day; the day is kept in the store's fixed date form.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class PlayerInfo : public engine::Component {
public:
    static constexpr const char* TITLE_ID = "text_3011";
    static constexpr const char* TITLE = "Get More Coins";
    static constexpr const char* MESSAGE_ID = "text_3010";
    static constexpr const char* MESSAGE = "Get free {0} coins more by watch an ads. \n Thank you for support us.";
    static constexpr const char* YES_ID = "text_3012";
    static constexpr const char* YES = "Yes";
    static constexpr const char* NO_ID = "text_3013";
    static constexpr const char* NO = "No";
    static constexpr const char* NO_ADS_ID = "text_3001";
    static constexpr const char* NO_ADS = "No ads or network is not available, please try again later";
    static constexpr const char* REWARD_EVENT = "Coin:GetMore:WatchAds";

    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> getMoreCoinButton;

    PlayerInfo();
    void Start() override;
    void OnDestroy() override;

    // Resets the day's ad count when the last offer was on an earlier day.
    void DailyReset();
    void UpdateCoinInfo();
    void UpdateInfo() { UpdateCoinInfo(); }
    // Bound to the get-more-coins button: the offer dialog.
    void OnAddMoreCoin();

    // The reward of one watched ad: the coins, the day's count, every header refreshed, the
    // dialog closed and the analytics event.
    static void GrantAdReward();
};
