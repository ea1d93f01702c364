#include "services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/scenes/SceneNavigation.h"
#include "services/AnalyticsService.h"

namespace {
// Seconds of the fade overlay around an interstitial.
constexpr float kFadeSeconds = 0.5f;
}  // namespace

void AdsManager::Awake() {
    if (ins && ins.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    ins = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    if (ins.raw() == this) ins = nullptr;
}

bool AdsManager::IsInterstitialReady() const { return interstitialReady_ && !showingInterstitial_; }
bool AdsManager::IsRewardedAdReady() const { return rewardedStandIn.rewardedReady; }
bool AdsManager::IsRewardedInterstitialAdReady() const { return rewardedStandIn.rewardedInterstitialReady; }

void AdsManager::ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClose) {
    if (!IsInterstitialReady()) {
        if (AlphaLoading* fade = AlphaLoading::Current()) fade->EndLoading(kFadeSeconds);
        AnalyticsService::NewDesignEvent("Ads:FailedShow:Interstitial");
        if (onResult) onResult(false);
        return;
    }
    interstitialReady_ = false;
    showingInterstitial_ = true;
    onInterstitialClosed_ = std::move(onClose);
    if (AlphaLoading* fade = AlphaLoading::Instance()) fade->StartLoading(kFadeSeconds);
    hideBannerView();
    if (!isMain) AnalyticsService::NewDesignEvent("Ads:ShowAds:NotMain");
    if (onResult) onResult(true);
}

void AdsManager::CloseInterstitial() {
    if (!showingInterstitial_) return;
    showingInterstitial_ = false;
    showBannerView();
    // Taken first: the handler may ask for the next ad.
    auto onClose = std::move(onInterstitialClosed_);
    onInterstitialClosed_ = nullptr;
    if (onClose) onClose();
}

void AdsManager::ShowRewardedAd(std::function<void()> onReward, std::function<void()> onFail,
                                std::function<void()> onSkip, bool /*hideLoading*/) {
    // No loading indicator exists in this stand-in, so hideLoading changes nothing.
    const bool rewarded = IsRewardedAdReady() || IsRewardedInterstitialAdReady();
    if (!rewarded && !IsInterstitialReady()) {
        AnalyticsService::NewDesignEvent(REWARDED_FAILED_EVENT);
        if (onFail) onFail();
        return;
    }
    ++rewardedShownCount;
    // The last fallback uses up the ready interstitial; its close counts as the reward.
    const bool closeIsReward = !rewarded;
    if (closeIsReward) interstitialReady_ = false;
    if (rewardedStandIn.showSeconds <= 0) {
        EndRewarded(closeIsReward, onReward, onFail, onSkip);
        return;
    }
    StartCoroutine(EndRewardedLater(rewardedStandIn.showSeconds, closeIsReward, std::move(onReward), std::move(onFail),
                                    std::move(onSkip)));
}

engine::Routine AdsManager::EndRewardedLater(float seconds, bool closeIsReward, std::function<void()> onReward,
                                             std::function<void()> onFail, std::function<void()> onSkip) {
    co_yield engine::WaitForSecondsRealtime{seconds};
    EndRewarded(closeIsReward, onReward, onFail, onSkip);
}

void AdsManager::EndRewarded(bool closeIsReward, const std::function<void()>& onReward,
                             const std::function<void()>& onFail, const std::function<void()>& onSkip) const {
    switch (rewardedStandIn.outcome) {
        case AdOutcome::Reward:
            if (onReward) onReward();
            return;
        case AdOutcome::Fail:
            if (onFail) onFail();
            return;
        case AdOutcome::Skip:
            // Closing an interstitial is its reward: it cannot be skipped.
            if (closeIsReward) {
                if (onReward) onReward();
            } else if (onSkip) {
                onSkip();
            }
            return;
    }
}

void AdsManager::showBannerView(bool /*force*/) {
    // No banner can load without an ad network, so nothing is shown.
    bannerShown_ = false;
}

void AdsManager::hideBannerView(bool /*force*/) { bannerShown_ = false; }

// Scene navigation (frame) shows its scene-change ad through this step; see SceneNavigation.
namespace {
const bool kSceneAdInstalled = [] {
    SceneNavigation::showSceneAd = [](std::function<void(bool)> onResult, std::function<void()> onClose) {
        AdsManager* ads = AdsManager::ins.get();
        if (!ads) return false;
        ads->ShowAdsAndLoading(false, std::move(onResult), std::move(onClose));
        return true;
    };
    return true;
}();
}  // namespace
