#pragma once
// AdsManager: the game's single gateway to the advertising SDK (engine::ads::AdsSdk). It keeps
// one ad of each full-screen kind loaded (interstitial, rewarded, rewarded interstitial) and a
// bottom banner, decides whether an interstitial may show now (a main and a secondary time gap,
// 5 s after a rewarded ad, the songs played), shows rewarded ads with their fallback chain
// (rewarded, then rewarded interstitial, then an interstitial whose close counts as success),
// covers the screen with the loading overlay while an ad is up and reports ad events.
//
// The SDK hands its events to the main thread a frame later; every field here is written on the
// main thread only. Gaps use real seconds since start-up and freshness UTC minutes; both clocks
// can be replaced (tests use fake ones).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdsSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "services/AdsData.h"
#include "services/BannerView.h"

class AdsManager : public engine::Component {
public:
    static constexpr const char* REWARDED_FAILED_EVENT = "Ads:FailedShow:RewardedVideo";
    static constexpr const char* AD_NETWORK = "ads-sdk";
    // Seconds after a rewarded ad before any interstitial may show.
    static constexpr float REWARD_GAP_SECONDS = 5;
    static constexpr float FADE_SECONDS = 0.5f;

    using UtcTime = std::chrono::system_clock::time_point;
    // Real seconds since start-up (empty: the engine's real time) and the UTC wall clock
    // (empty: the system clock).
    static inline std::function<double()> realtimeClock;
    static inline std::function<UtcTime()> utcClock;
    static float Now();
    static UtcTime UtcNow();
    // The ad scene check of the banner: the active scene is a game scene (empty: any game mode's
    // game scene by its mode record).
    static inline std::function<bool()> inGameScene;

    // The process reset of the ad record and the clocks (also registered by the first instance).
    static void RegisterResets();

    // The live instance (empty when there is none).
    static inline engine::Ref<AdsManager> ins;

    // --- state ---
    std::shared_ptr<BannerView> bannerView;
    bool isShowBanner = false;
    std::shared_ptr<engine::ads::FullScreenAd> interstitialAd, rewardedAd, rewardedInterstitialAd;
    bool rewardEarned = false;
    bool adsRemoved = false;
    float lastTimeShowAdsReward = 0;
    std::function<void()> adsRewardSuccessCb, adsRewardFailCb, adsRewardSkipCb;
    std::function<void()> adsFullScreenCloseCb;
    bool isShowingRewardAds = false, isShowingFullVideoAds = false;
    bool bannerLoaded = false, bannerLoadFinished = false;
    bool isAdsSdkReady = false;
    UtcTime interstitialLoadTime, rewardedLoadTime, rewardedInterstitialLoadTime;

    float LastTimeShowAdsFullVideo() const { return lastTimeShowAdsFullVideo_; }
    float LastTimeShowAdsFullVideo2() const { return lastTimeShowAdsFullVideo2_; }

    // Starts the SDK once (a second call does nothing); the flag has no effect. When the SDK is
    // up the ads are requested (only the rewarded one when ads are removed) and the volume set.
    void Init(bool flag = false);

    // Interstitial: onResult(false) at once when ads are removed, the gate refuses or no fresh
    // ad can show; otherwise the ad shows, onResult(true) runs and onClose runs once on a later
    // frame after the ad closed.
    void ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClose);
    // Rewarded flow: exactly one of onReward, onFail (at once when nothing can show, with
    // REWARDED_FAILED_EVENT) and onSkip per call. Any action may be empty.
    void ShowRewardedAd(std::function<void()> onReward, std::function<void()> onFail,
                        std::function<void()> onSkip = nullptr, bool hideLoading = true);
    // Rewarded interstitial: onFail at once when none is ready.
    void ShowRewardedInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                    std::function<void()> onSkip);
    // Loaded, showable and fresh; when not, one is requested.
    bool IsRewardedInterstitialAdReady();
    bool IsInterstitialReady() const;
    bool IsRewardedAdReady() const;
    // Whether the interstitial gate lets one show now.
    bool InterstitialGateOpen(bool isMain) const;

    void showBannerView(bool checkGameScene = false);
    void hideBannerView(bool force = false);
    bool isBannerShown() const { return isShowBanner; }

    void RemoveAdsSuccess();
    void requestAllAds();
    // One kind's request: drops the loaded ad and asks the SDK for the current unit id.
    void RequestInterstitial();
    void RequestRewarded();
    void RequestRewardedInterstitial();
    void RewardSkip();
    void RewardError();
    void Reward();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool Fresh(const UtcTime& loadTime) const;
    bool Showable(const std::shared_ptr<engine::ads::FullScreenAd>& ad, const UtcTime& loadTime) const;
    void RequestBanner();
    void FullScreenClosed();
    void NextFrame(std::function<void()> action);
    void SendAdEvent(const char* adType, const std::string& unitId) const;

    float lastTimeShowAdsFullVideo_ = -1000000;
    float lastTimeShowAdsFullVideo2_ = 0;
    bool initStarted_ = false;
    bool showBannerWhenLoaded_ = false;
    int interstitialRequest_ = 0, rewardedRequest_ = 0, rewardedInterstitialRequest_ = 0;
    bool rewardedInterstitialLoading_ = false;
    // Actions for a later frame, with the frame that queued them.
    std::vector<std::pair<int, std::function<void()>>> nextFrame_;
};
