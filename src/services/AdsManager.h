#pragma once
// AdsManager: the game's single ad service (interstitials behind a loading cover, rewarded
// ads with their fallbacks, the bottom banner). No advertising network can be reached from
// here, so no ad is ever ready: every request takes its "no ad" path at once, which callers
// already handle (the scene loads at once, a reward is refused).
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

class AdsManager : public engine::Component {
public:
    // The live instance (empty when there is none).
    static inline engine::Ref<AdsManager> ins;

    // Interstitial: with no ad (gate refused or none ready) onResult(false) runs at once and
    // onClose never runs; a shown ad calls onResult(true), then onClose once when closed.
    void ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClose);
    // Rewarded ad, else rewarded interstitial, else an interstitial whose close counts as the
    // reward, else onFail at once. Any action may be empty.
    void ShowRewardedAd(std::function<void()> onReward, std::function<void()> onFail,
                        std::function<void()> onSkip = nullptr, bool hideLoading = true);
    bool IsRewardedInterstitialAdReady() const;
    bool IsInterstitialReady() const;
    bool IsRewardedAdReady() const;

    void showBannerView(bool force = false);
    void hideBannerView(bool force = false);
    bool isBannerShown() const { return bannerShown_; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool bannerShown_ = false;
};
