#include "services/AdsManager.h"

#include "engine/GameObject.h"
#include "frame/AlphaLoading.h"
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
bool AdsManager::IsRewardedAdReady() const { return false; }
bool AdsManager::IsRewardedInterstitialAdReady() const { return false; }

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

void AdsManager::ShowRewardedAd(std::function<void()> /*onReward*/, std::function<void()> onFail,
                                std::function<void()> /*onSkip*/, bool /*hideLoading*/) {
    // GAP: the design event "Ads:FailedShow:RewardedVideo" comes with the analytics hub.
    if (onFail) onFail();
}

void AdsManager::showBannerView(bool /*force*/) {
    // No banner can load without an ad network, so nothing is shown.
    bannerShown_ = false;
}

void AdsManager::hideBannerView(bool /*force*/) { bannerShown_ = false; }
