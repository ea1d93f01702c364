#pragma once
// AdsManager: the game's single ad service (interstitials behind a loading cover, rewarded
// ads with their fallbacks, the bottom banner). No advertising network can be reached from
// here, so by default no ad is ever ready: every request takes its "no ad" path at once,
// which callers already handle (the scene loads at once, a reward is refused). Tests make an
// interstitial ready with SetInterstitialReady and end a shown one with CloseInterstitial; they
// set `rewardedStandIn` to have a rewarded ad (or a rewarded interstitial) ready and to say how
// it ends: watched to its reward, failed while showing, or closed early.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Object.h"
#include "services/BannerView.h"

class AdsManager : public engine::Component {
public:
    static constexpr const char* REWARDED_FAILED_EVENT = "Ads:FailedShow:RewardedVideo";

    // How a shown rewarded ad ends.
    enum class AdOutcome { Reward, Fail, Skip };
    struct RewardedStandIn {
        bool rewardedReady = false;
        bool rewardedInterstitialReady = false;
        AdOutcome outcome = AdOutcome::Reward;
        // Real seconds the ad shows before it ends; 0 ends it inside the call.
        float showSeconds = 0;
    };
    RewardedStandIn rewardedStandIn;
    int rewardedShownCount = 0;

    // The live instance (empty when there is none).
    static inline engine::Ref<AdsManager> ins;

    // Interstitial. None ready: the fade overlay (when up) ends over 0.5 s, the design event
    // "Ads:FailedShow:Interstitial" goes out, onResult(false) runs at once and onClose never
    // runs. A ready one is shown: the fade overlay starts over 0.5 s, the banner hides, a
    // non-main placement sends "Ads:ShowAds:NotMain", onResult(true) runs; when the ad is
    // closed the banner shows again and onClose runs once.
    void ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClose);
    // Rewarded ad, else rewarded interstitial, else an interstitial whose close counts as the
    // reward, else onFail at once with the design event "Ads:FailedShow:RewardedVideo". A shown
    // ad ends in onReward, onFail or onSkip. Any action may be empty.
    void ShowRewardedAd(std::function<void()> onReward, std::function<void()> onFail,
                        std::function<void()> onSkip = nullptr, bool hideLoading = true);
    bool IsRewardedInterstitialAdReady() const;
    bool IsInterstitialReady() const;
    bool IsRewardedAdReady() const;

    // The bottom banner's view; none here, as no ad network draws one.
    std::shared_ptr<BannerView> bannerView;

    void showBannerView(bool force = false);
    void hideBannerView(bool force = false);
    bool isBannerShown() const { return bannerShown_; }

    void Awake() override;
    void OnDestroy() override;

    // Stand-in controls. A ready interstitial is used up by being shown.
    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    bool isShowingInterstitial() const { return showingInterstitial_; }
    // Closes the interstitial on screen (nothing when none is): the banner comes back and the
    // shown ad's onClose runs.
    void CloseInterstitial();

private:
    engine::Routine EndRewardedLater(float seconds, bool closeIsReward, std::function<void()> onReward,
                                     std::function<void()> onFail, std::function<void()> onSkip);
    void EndRewarded(bool closeIsReward, const std::function<void()>& onReward, const std::function<void()>& onFail,
                     const std::function<void()>& onSkip) const;

    bool bannerShown_ = false;
    bool interstitialReady_ = false;
    bool showingInterstitial_ = false;
    std::function<void()> onInterstitialClosed_;
};
