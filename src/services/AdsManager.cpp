#include "services/AdsManager.h"

#include "engine/GameObject.h"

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

bool AdsManager::IsInterstitialReady() const { return false; }
bool AdsManager::IsRewardedAdReady() const { return false; }
bool AdsManager::IsRewardedInterstitialAdReady() const { return false; }

void AdsManager::ShowAdsAndLoading(bool /*isMain*/, std::function<void(bool)> onResult,
                                   std::function<void()> /*onClose*/) {
    // GAP: the ad gate, the fade overlay and the design event "Ads:FailedShow:Interstitial"
    // come with the advertising layer; here no interstitial is ever ready.
    if (onResult) onResult(false);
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
