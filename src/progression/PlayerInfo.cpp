/*
 * Shows the player's coin balance and pays coins for watched ads. On start a header registers with
 * `PlayerInfoController`, renews the day's ad count and draws itself. The offer runs from
 * `OnAddMoreCoin` through the dialog and the ad to `GrantAdReward`, which changes the store and
 * then has the registered headers redraw. The balance and the count live in `PlayerProgressStore`,
 * not in the header, so several headers can show the same state.
 */
#include "progression/PlayerInfo.h"

#include <chrono>
#include <string>

#include "engine/core/Messages.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/core/TimeStampHelper.h"
#include "frame/ui/ToastManager.h"
#include "progression/PlayerInfoController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"

namespace {
std::string Tr(const char* id, const char* fallback) {
    return TextTranslator::Instance()->GetCurrentLanguageText(id, fallback);
}
}  // namespace

PlayerInfo::PlayerInfo() {
    // The message name is tied to the method for the whole class, so the first header constructed
    // does it and later ones skip it.
    static const bool registered = [] {
        engine::Messages::Register<PlayerInfo>("OnAddMoreCoin", &PlayerInfo::OnAddMoreCoin);
        return true;
    }();
    (void)registered;
}

void PlayerInfo::Start() {
    PlayerInfoController::Instance()->Register(this);
    if (GameSettings::IS_COIN_SYSTEM_ENABLED < 1) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // The reset has to precede the drawing, because the button's visibility depends on the day's
    // ad count.
    DailyReset();
    UpdateCoinInfo();
}

void PlayerInfo::OnDestroy() {
    // `Current` is used instead of `Instance` so that a header going away does not create a
    // controller just to leave it.
    if (PlayerInfoController* controller = PlayerInfoController::Current()) controller->Unregister(this);
}

void PlayerInfo::DailyReset() {
    // Cutting the time down to midnight makes this a comparison of dates. With day 10 stored,
    // 00:05 on day 11 gives a difference of one day and resets the count; with a stored 23:00 the
    // reset would wait until 23:00 the next day. A clock set back gives a negative difference and
    // resets nothing.
    const GameDateTime today = std::chrono::floor<std::chrono::days>(TimeStampHelper::Now());
    const GameDateTime last = PlayerProgressStore::GetLastCoinAdTime();
    if (today - last >= std::chrono::days(1)) {
        PlayerProgressStore::SetCoinAdsCountToday(0);
        PlayerProgressStore::SetLastCoinAdTime(today);
    }
}

void PlayerInfo::UpdateCoinInfo() {
    if (getMoreCoinButton)
        getMoreCoinButton->SetActive(GameSettings::GET_MORE_COIN_BY_ADS_ENABLE >= 1 &&
                                     PlayerProgressStore::GetCoinAdsCountToday() < GameSettings::NUM_GET_MORE_COIN_PER_DAY);
    if (coinText) coinText->text = std::to_string(PlayerProgressStore::GetCoins());
}

void PlayerInfo::OnAddMoreCoin() {
    CommonPopup* popup = CommonPopup::ins.get();
    if (!popup) return;
    std::string message = Tr(MESSAGE_ID, MESSAGE);
    // Replaces the first {0} alone, 3 being the placeholder's length; a translation without it is
    // shown unchanged.
    if (const size_t at = message.find("{0}"); at != std::string::npos)
        message.replace(at, 3, std::to_string(GameSettings::COIN_GET_MORE_BY_ADS));
    popup->Show(
        Tr(TITLE_ID, TITLE), message, Tr(YES_ID, YES),
        [] {
            // Serves two cases: it is passed to the ad call as its failure callback and is called
            // directly when there is no ads manager.
            auto fail = [] { ToastManager::Instance()->showToast(Tr(NO_ADS_ID, NO_ADS)); };
            // The coins are paid even when this header went away while the ad showed.
            auto reward = [] { GrantAdReward(); };
            if (AdsManager* ads = AdsManager::ins.get())
                ads->ShowRewardedAd(reward, fail, nullptr, true);
            else
                fail();
        },
        Tr(NO_ID, NO),
        [] {
            if (CommonPopup::ins) CommonPopup::ins->Hide();
        },
        true);
}

// Static, so it needs no living header. The count rises before the refresh so that the redraw sees
// it: with a limit of 5, the fifth ad makes 5 < 5 false and the button disappears at once.
void PlayerInfo::GrantAdReward() {
    PlayerProgressStore::AddCoins(GameSettings::COIN_GET_MORE_BY_ADS);
    PlayerProgressStore::SetCoinAdsCountToday(PlayerProgressStore::GetCoinAdsCountToday() + 1);
    PlayerInfoController::Instance()->UpdatePlayerCoin();
    if (CommonPopup::ins) CommonPopup::ins->Hide();
    AnalyticsService::NewDesignEvent(REWARD_EVENT);
}
