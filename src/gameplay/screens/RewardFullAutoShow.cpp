/*
 * Counts down to a rewarded ad and turns its outcome into one of two events. OnEnable starts the
 * countdown, whose end calls ShowAdsReward; Skip is the common path for no ad, a failure and a
 * skip, and it closes the panel as well.
 */
#include "gameplay/screens/RewardFullAutoShow.h"

#include "engine/core/GameObject.h"
#include "frame/scenes/AlphaLoading.h"
#include "services/AdsManager.h"

namespace {
void EndOverlay() {
    if (AlphaLoading* fade = AlphaLoading::Current()) fade->EndLoading(AdsManager::FADE_SECONDS);
}
}  // namespace

void RewardFullAutoShow::OnEnable() {
    engine::Ref<RewardFullAutoShow> self(this);
    if (TimeCountDown* countdown = txtCountDown.get())
        countdown->StartRun(
            COUNTDOWN_SECONDS,
            [self](bool) {
                if (RewardFullAutoShow* panel = self.get()) {
                    panel->ShowAdsReward();
                    // With no ad service, onSkip handlers run inside ShowAdsReward and may destroy
                    // the panel, hence the second check.
                    if (RewardFullAutoShow* still = self.get()) still->gameObject()->SetActive(false);
                }
            },
            [](int) {});
    AdsManager* ads = AdsManager::ins.get();
    // Checked after StartRun, so that the Stop inside Skip acts on the countdown just started.
    if (!ads || !ads->IsRewardedInterstitialAdReady()) Skip();
}

void RewardFullAutoShow::ShowAdsReward() {
    engine::Ref<RewardFullAutoShow> self(this);
    auto skip = [self] {
        if (RewardFullAutoShow* panel = self.get()) panel->Skip();
        EndOverlay();
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        skip();
        return;
    }
    ads->ShowRewardedInterstitialAd(
        [self] {
            if (RewardFullAutoShow* panel = self.get()) panel->onAutoRun.Invoke();
            EndOverlay();
        },
        skip, skip);
}

void RewardFullAutoShow::Skip() {
    gameObject()->SetActive(false);
    if (TimeCountDown* countdown = txtCountDown.get()) countdown->Stop();
    onSkip.Invoke();
}
