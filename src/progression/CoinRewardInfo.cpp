/*
 * Writes the earned coins and dropped items into the result screen and runs the offer to boost the
 * coins with a rewarded ad. SetInfo stores the coin count that the offer is later computed from,
 * so it has to run before OnBoostCoin. The offer passes through a dialog and then the ad, and both
 * may outlast this component; the callbacks therefore hold a Ref to it, while the payment goes
 * straight to the player's store.
 */
#include "progression/CoinRewardInfo.h"

#include <cmath>
#include <string>

#include "engine/core/Messages.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/ToastManager.h"
#include "progression/PlayerInfo.h"
#include "progression/PlayerInfoController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"

namespace {

std::string Tr(const char* id, const char* fallback) {
    return TextTranslator::Instance()->GetCurrentLanguageText(id, fallback);
}

int Boosted(int coins) { return static_cast<int>(std::floor(GameSettings::COIN_BOOST_BY_ADS_RATIO * coins)); }

// The item's icon, when its record carries one.
template <class Item>
std::shared_ptr<engine::Sprite> IconOf(const Item& item) {
    // Decided at compile time: an item type without an icon field yields null, which clears the
    // slot's sprite and doesn't leave the last item's icon there.
    if constexpr (requires { item.icon; }) return item.icon;
    else return nullptr;
}

}  // namespace

CoinRewardInfo::CoinRewardInfo() {
    // The static makes the registration run once, at the first construction, however many of these
    // components are created.
    static const bool registered = [] {
        engine::Messages::Register<CoinRewardInfo>("OnBoostCoin", &CoinRewardInfo::OnBoostCoin);
        return true;
    }();
    (void)registered;
}

void CoinRewardInfo::SetInfo(int coinCount, int multiplier) {
    coins = boosted ? Boosted(coinCount) : coinCount;
    if (engine::Text* t = coinText.get()) {
        std::string text = "+" + std::to_string(coins);
        if (multiplier > 1) text += "(x" + std::to_string(multiplier) + ")";
        t->text = text;
    }
    if (engine::GameObject* button = boostCoinButton.get())
        button->SetActive(!boosted && GameSettings::GET_MORE_COIN_BY_ADS_ENABLE > 0);
}

// Rounds down like Boosted, so the sum matches what is shown. If the ratio were 1.5, 25 coins
// would give 12 extra, and the boosted line would read +37, which is 25 + 12.
int CoinRewardInfo::BoostExtra() const {
    return static_cast<int>(std::floor((GameSettings::COIN_BOOST_BY_ADS_RATIO - 1.0f) * coins));
}

void CoinRewardInfo::OnBoostCoin() {
    CommonPopup* popup = CommonPopup::ins.get();
    if (!popup) {
        GameLog::LogError("CoinRewardInfo: no dialog in the scene for the coin boost");
        return;
    }
    // Computed once when the dialog opens and captured by value, so the amount paid is the amount
    // promised in the message.
    const int extra = BoostExtra();
    std::string message = Tr("text_3010", "Get free {0} coins more by watch an ads. \n Thank you for support us.");
    // A translation without the {0} mark is shown as it stands, without the number.
    if (const std::size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, std::to_string(extra));
    engine::Ref<CoinRewardInfo> self(this);
    popup->Show(
        Tr("text_3011", "Get More Coins"), message, Tr("text_3012", "Yes"),
        [self, extra] {
            auto fail = [] {
                ToastManager::Instance()->showToast(
                    Tr("text_3001", "No ads or network is not available, please try again later"));
            };
            // The coins are paid even when the result screen went away while the ad showed.
            auto reward = [self, extra] {
                PlayerProgressStore::AddCoins(extra);
                PlayerInfoController::Instance()->UpdatePlayerCoin();
                // Only the display depends on the component still existing. The new text has no
                // multiplier suffix, and the flag makes later SetInfo calls show boosted counts
                // and hide the offer.
                if (CoinRewardInfo* view = self.get()) {
                    view->boosted = true;
                    if (engine::GameObject* button = view->boostCoinButton.get()) button->SetActive(false);
                    if (engine::Text* t = view->coinText.get()) t->text = "+" + std::to_string(Boosted(view->coins));
                }
                if (CommonPopup::ins) CommonPopup::ins->Hide();
                AnalyticsService::NewDesignEvent(BOOST_EVENT);
            };
            if (AdsManager* ads = AdsManager::ins.get())
                ads->ShowRewardedAd(reward, fail, nullptr);
            else
                fail();
        },
        Tr("text_3013", "No"),
        [] {
            if (CommonPopup::ins) CommonPopup::ins->Hide();
        },
        false);
}

void CoinRewardInfo::SetItemRewardInfo(const std::vector<GachaItemData>& items) {
    // The slots drive the loop, so items beyond the last slot are not shown: 5 items in 3 slots
    // show the first 3. The icon and number lists may be shorter than the slot list, hence their
    // own bounds checks.
    for (std::size_t i = 0; i < listItemReward.size(); ++i) {
        engine::GameObject* slot = listItemReward[i].get();
        if (!slot) continue;
        if (i >= items.size()) {
            slot->SetActive(false);
            continue;
        }
        slot->SetActive(true);
        if (i < listItemRewardIcon.size())
            if (engine::Image* icon = listItemRewardIcon[i].get()) icon->sprite = IconOf(items[i].item);
        if (i < listItemRewardNum.size())
            if (engine::Text* num = listItemRewardNum[i].get()) num->text = "x" + std::to_string(items[i].count);
    }
    if (engine::GameObject* button = buttonGacha.get()) button->SetActive(!items.empty());
}

void CoinRewardInfo::SetItemRewardInfo(const std::vector<std::shared_ptr<GachaItemData>>& items) {
    std::vector<GachaItemData> list;
    // Null entries are dropped before the slots are filled, so the items after them move up and
    // leave no gap in the row.
    for (const auto& item : items)
        if (item) list.push_back(*item);
    SetItemRewardInfo(list);
}
