/*
 * Keeps preloaded full-screen ads and a banner, and runs the flows that show them. A Request
 * method starts a load whose answer fills the matching member and installs the ad's event
 * callbacks. A Show method checks readiness, stores the caller's callbacks in members and starts
 * the ad, whose events later run them, mostly a frame later through NextFrame and Update. Load
 * times decide whether an ad is still usable, and the shared last-shown clocks space the ads out.
 * Awake claims the single instance and loads the unit ids; Init starts the SDK and the first
 * requests.
 */
#include "services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameModeInfo.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneNavigation.h"
#include "services/AnalyticsService.h"

using engine::ads::AdError;
using engine::ads::AdKind;
using engine::ads::AdsSdk;
using engine::ads::FullScreenAd;

namespace {

// The stored ad-removal flag (a purchase sets it).
constexpr const char* kRemoveAdsKey = "remove_ads";

void StartOverlay() {
    if (AlphaLoading* fade = AlphaLoading::Instance()) fade->StartLoading(AdsManager::FADE_SECONDS);
}

void EndOverlay() {
    if (AlphaLoading* fade = AlphaLoading::Current()) fade->EndLoading(AdsManager::FADE_SECONDS);
}

bool ActiveSceneIsAGameScene() {
    // Modes without an entry or with an empty scene name are skipped, so an unnamed active scene
    // does not count as a game scene.
    const std::string active = engine::SceneManager::GetActiveScene().name;
    for (int m = 0; m < GameModeCount; ++m)
        if (const GameModeInfo* info = GameModeInfo::Find(static_cast<GameMode>(m)))
            if (!info->gameScene.empty() && info->gameScene == active) return true;
    return false;
}

}  // namespace

float AdsManager::Now() {
    // The optional clock replaces engine time for the gap checks; UtcNow does the same for ad
    // ages, which are measured on wall time.
    return static_cast<float>(realtimeClock ? realtimeClock() : engine::Time::realtimeSinceStartupAsDouble());
}

AdsManager::UtcTime AdsManager::UtcNow() { return utcClock ? utcClock() : std::chrono::system_clock::now(); }

void AdsManager::RegisterResets() {
    // The ad unit record is read again from the packaged resources; the clocks go back to the
    // engine's real time and the system clock.
    engine::ProcessReset::Register("Ads", [] {
        AdsData::Reset();
        realtimeClock = nullptr;
        utcClock = nullptr;
        inGameScene = nullptr;
    });
}

void AdsManager::Awake() {
    // The static initializer runs once per process, so the reset action is registered a single
    // time however many managers wake up.
    static const bool resetRegistered = (RegisterResets(), true);
    (void)resetRegistered;
    // A second manager removes its own object and returns before touching any state; ins keeps
    // pointing at the first.
    if (ins && ins.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    ins = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    const UtcTime now = UtcNow();
    // Starting the ages at the present keeps an early resume from taking unset times as stale and
    // requesting ads before Init has run.
    interstitialLoadTime = rewardedLoadTime = rewardedInterstitialLoadTime = now;
    // Loads the record now, because the call that loads it skips the remote overrides; the later
    // calls in the Request methods apply them.
    AdsData::Get();
}

void AdsManager::OnDestroy() {
    // A duplicate destroyed by Awake is not the registered instance and must leave ins alone.
    if (ins.raw() == this) ins = nullptr;
}

void AdsManager::Update() {
    // bannerLoadFinished is also set by a failed load; showBannerView then finds nothing loaded
    // and requests again. Clearing the wait flag first makes this a single attempt. With ads
    // removed no banner is requested, so the wait simply goes on.
    if (showBannerWhenLoaded_ && bannerLoadFinished) {
        showBannerWhenLoaded_ = false;
        showBannerView(false);
    }
    if (nextFrame_.empty()) return;
    const int frame = engine::Time::frameCount();
    // Due actions are moved out before any runs, since an action may call NextFrame and so change
    // the vector being walked. An action queued in frame 10 is passed over by an Update in frame
    // 10 and runs in frame 11; one queued while these run waits for a later frame.
    std::vector<std::function<void()>> due;
    for (auto it = nextFrame_.begin(); it != nextFrame_.end();) {
        if (it->first < frame) {
            due.push_back(std::move(it->second));
            it = nextFrame_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& action : due)
        if (action) action();
}

void AdsManager::NextFrame(std::function<void()> action) {
    nextFrame_.emplace_back(engine::Time::frameCount(), std::move(action));
}

void AdsManager::SendAdEvent(const char* adType, const std::string& unitId) const {
    AnalyticsService::NewAdEvent("show", adType, AD_NETWORK, unitId);
}

// --- start-up ---

void AdsManager::Init(bool /*flag*/) {
    if (initStarted_) return;
    initStarted_ = true;
    // Callbacks hold a Ref and look it up on arrival, because the SDK may answer after this object
    // was destroyed.
    engine::Ref<AdsManager> self(this);
    AdsSdk::Initialize([self] {
        AdsManager* ads = self.get();
        if (!ads) return;
        ads->adsRemoved = engine::PlayerPrefs::GetInt(kRemoveAdsKey, 0) > 0;
        // Players who removed ads can still watch rewarded ones, so that kind is preloaded for
        // them.
        if (ads->adsRemoved) ads->RequestRewarded();
        else ads->requestAllAds();
        AdsSdk::SetApplicationVolume(GameSettings::ADS_VOLUME);
        ads->isAdsSdkReady = true;
    });
    // The banner shows once its first load ended (Update watches for it).
    showBannerWhenLoaded_ = true;
}

void AdsManager::requestAllAds() {
    if (adsRemoved) return;
    RequestBanner();
    RequestInterstitial();
    RequestRewarded();
    RequestRewardedInterstitial();
}

void AdsManager::RemoveAdsSuccess() {
    // Changes the running session; the stored flag is read in Init. The hide is forced because the
    // unforced form can leave the banner up.
    adsRemoved = true;
    hideBannerView(true);
}

// --- freshness and gate ---

bool AdsManager::Fresh(const UtcTime& loadTime) const {
    // The cast drops partial minutes: with an interval of 60, an age of 59 min 59 s counts as 59
    // and is fresh, while 60 min is not. If the wall clock is set back, the age turns negative and
    // also counts as fresh.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(UtcNow() - loadTime).count();
    return minutes < GameSettings::INTERSTITIAL_INTERVAL_MINUTES;
}

bool AdsManager::Showable(const std::shared_ptr<FullScreenAd>& ad, const UtcTime& loadTime) const {
    return ad && ad->CanShowAd() && Fresh(loadTime);
}

bool AdsManager::IsInterstitialReady() const { return Showable(interstitialAd, interstitialLoadTime); }
bool AdsManager::IsRewardedAdReady() const { return Showable(rewardedAd, rewardedLoadTime); }

bool AdsManager::IsRewardedInterstitialAdReady() {
    // Unlike its two siblings this check acts: with nothing to show it can start a load, so a
    // later call may succeed though this one returns false.
    if (Showable(rewardedInterstitialAd, rewardedInterstitialLoadTime)) return true;
    // One request at a time: asking again while one is under way would only replace it.
    if (!rewardedInterstitialLoading_) RequestRewardedInterstitial();
    return false;
}

bool AdsManager::InterstitialGateOpen(bool isMain) const {
    // Three conditions must hold: the gap since the last interstitial, the gap since the last
    // rewarded ad, and enough songs played. Both interstitial clocks are set together throughout
    // this code, so isMain in effect picks the gap. With a gap of 30 and the last ad at second
    // 100, the first test passes from second 130.
    const float now = Now();
    const float last = isMain ? lastTimeShowAdsFullVideo_ : lastTimeShowAdsFullVideo2_;
    const int gap = isMain ? GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS : GameSettings::INTERSTITIAL_GAP_OTHER_SECONDS;
    return now - last >= static_cast<float>(gap) && now - lastTimeShowAdsReward >= REWARD_GAP_SECONDS &&
           PlayerProgressStore::GetSongPlayCount() >= GameSettings::NUM_PLAY_TO_SHOW_ADS;
}

// --- interstitial ---

void AdsManager::ShowAdsAndLoading(bool isMain, std::function<void(bool)> onResult, std::function<void()> onClose) {
    // onResult runs before this method returns and tells whether an ad was started. onClose
    // follows later, and only after true; a failure of the show counts as a close, so the caller
    // can go on in either case.
    isShowingFullVideoAds = true;
    engine::Ref<AdsManager> self(this);
    auto shown = [self, isMain, onResult = std::move(onResult)](bool wasShown) {
        AdsManager* ads = self.get();
        if (!ads) return;
        if (wasShown) {
            StartOverlay();
            ads->hideBannerView(true);
            ads->lastTimeShowAdsFullVideo_ = ads->lastTimeShowAdsFullVideo2_ = Now();
            if (!isMain) AnalyticsService::NewDesignEvent("Ads:ShowAds:NotMain", 1);
        }
        // The flag set on entry is still true while onResult runs, even for a false result; it
        // takes the real outcome afterwards.
        if (onResult) onResult(wasShown);
        ads->isShowingFullVideoAds = wasShown;
    };
    auto closed = [self, onClose = std::move(onClose)] {
        AdsManager* ads = self.get();
        if (!ads) return;
        ads->showBannerView(false);
        if (onClose) onClose();
        ads->isShowingFullVideoAds = false;
    };
    if (adsRemoved || !InterstitialGateOpen(isMain)) {
        // A refusal leaves the preloaded ad untouched for a later call.
        shown(false);
        return;
    }
    // Stored before Show, so the ad's ending event finds it; the branch where nothing is shown
    // clears it again.
    adsFullScreenCloseCb = closed;
    const bool fresh = interstitialAd && Fresh(interstitialLoadTime);
    if (IsInterstitialReady()) {
        interstitialAd->Show();
        shown(true);
        SendAdEvent("interstitial", interstitialAd->unitId());
    } else {
        shown(false);
        adsFullScreenCloseCb = nullptr;
        EndOverlay();
        AnalyticsService::NewDesignEvent("Ads:FailedShow:Interstitial");
    }
    // A missing or stale ad is replaced for the next call. A fresh one that was shown asks for its
    // successor when it ends.
    if (!fresh) RequestInterstitial();
}

void AdsManager::RequestInterstitial() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = nullptr;
    // The age counts from the request, so after a failed load OnApplicationPause still sees a
    // fresh time and waits out the interval. ShowAdsAndLoading also tests the pointer and asks
    // again on its next call past the gate.
    interstitialLoadTime = UtcNow();
    engine::Ref<AdsManager> self(this);
    // With requests 4 and 5 both open the counter stands at 5, so the answer to 4 no longer
    // matches and cannot overwrite the newer ad.
    const int request = ++interstitialRequest_;
    AdsSdk::Load(AdKind::Interstitial, AdsData::Get().ads_interstitial_id,
                 [self, request](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                     AdsManager* ads = self.get();
                     // An answer to a request a newer one replaced is dropped.
                     if (!ads || request != ads->interstitialRequest_) return;
                     if (!ad) {
                         GameLog::LogError("Interstitial ad failed to load: ", error ? error->message : "");
                         AnalyticsService::NewDesignEvent("Ads:OnAdFailedToLoad:Interstitial");
                         return;
                     }
                     ads->interstitialAd = ad;
                     // An ad ends once: a duplicate close (or a close after a failure) does nothing.
                     auto ended = std::make_shared<bool>(false);
                     ad->OnAdFullScreenContentClosed = [self, ended] {
                         AdsManager* m = self.get();
                         if (!m || *ended) return;
                         *ended = true;
                         m->RequestInterstitial();
                         m->FullScreenClosed();
                     };
                     ad->OnAdFullScreenContentFailed = [self, ended](const AdError& e) {
                         AdsManager* m = self.get();
                         if (!m || *ended) return;
                         *ended = true;
                         GameLog::LogError("Interstitial ad failed to show: ", e.message);
                         m->RequestInterstitial();
                         AnalyticsService::NewDesignEvent("Ads:OnAdFailedToShow:Interstitial");
                         m->FullScreenClosed();
                     };
                 });
}

void AdsManager::FullScreenClosed() {
    // Shared end of a close and a failed show. The interstitial clocks restart here, so the gap
    // counts from the end of the ad and not from its start.
    EndOverlay();
    lastTimeShowAdsFullVideo_ = lastTimeShowAdsFullVideo2_ = Now();
    if (!adsFullScreenCloseCb) return;
    // Taken now, so a second close event before the next frame finds nothing to run.
    auto onClose = std::move(adsFullScreenCloseCb);
    adsFullScreenCloseCb = nullptr;
    engine::Ref<AdsManager> self(this);
    // Held back a frame, so the caller's code runs from Update and not inside the SDK's event.
    NextFrame([self, onClose] {
        if (onClose) onClose();
        if (AdsManager* ads = self.get()) ads->isShowingFullVideoAds = false;
    });
}

// --- rewarded ---

void AdsManager::ShowRewardedAd(std::function<void()> onReward, std::function<void()> onFail,
                                std::function<void()> onSkip, bool hideLoading) {
    // Tries a rewarded ad, then a rewarded interstitial, then a plain interstitial, and calls
    // onFail at once when none is ready. Otherwise the outcome comes later from the ad's events.
    isShowingRewardAds = true;
    engine::Ref<AdsManager> self(this);
    // One outcome per call: the first wrapper to run closes the flow for the other two.
    auto done = std::make_shared<bool>(false);
    // Copies of a wrapper share the done flag, so passing them to ShowRewardedInterstitialAd or
    // adsFullScreenCloseCb still gives a single outcome.
    auto wrap = [self, done, hideLoading](std::function<void()> callback, bool success) {
        return [self, done, hideLoading, callback = std::move(callback), success] {
            if (*done) return;
            *done = true;
            AdsManager* ads = self.get();
            if (ads) ads->isShowingRewardAds = false;
            // Runs even when the manager is gone, so the caller is not left waiting; the steps
            // after it need the manager.
            if (callback) callback();
            if (!ads) return;
            ads->showBannerView(false);
            if (hideLoading) EndOverlay();
            // Set after the callback, so the time the callback takes does not use up the reward
            // gap that holds back interstitials.
            if (success) ads->lastTimeShowAdsReward = Now();
        };
    };
    adsRewardSuccessCb = wrap(std::move(onReward), true);
    adsRewardFailCb = wrap(std::move(onFail), false);
    adsRewardSkipCb = wrap(std::move(onSkip), false);
    rewardEarned = false;

    const bool rewardedFresh = rewardedAd && Fresh(rewardedLoadTime);
    if (IsRewardedAdReady()) {
        rewardedAd->Show([self](const engine::ads::AdReward&) {
            if (AdsManager* ads = self.get()) {
                ads->rewardEarned = true;
                ads->Reward();
            }
        });
        SendAdEvent("rewarded video", rewardedAd->unitId());
    } else if (IsRewardedInterstitialAdReady()) {
        // The members are copied into by-value parameters, so the callee can store them into the
        // same members again.
        ShowRewardedInterstitialAd(adsRewardSuccessCb, adsRewardFailCb, adsRewardSkipCb);
    } else if (IsInterstitialReady()) {
        // Shown in the rewarded ad's place: its close (or failure) counts as success.
        interstitialAd->Show();
        adsFullScreenCloseCb = adsRewardSuccessCb;
        SendAdEvent("interstitial", interstitialAd->unitId());
    } else {
        auto fail = std::move(adsRewardFailCb);
        adsRewardFailCb = nullptr;
        if (fail) fail();
        AnalyticsService::NewDesignEvent(REWARDED_FAILED_EVENT);
    }
    // The stored fail callback doubles as the sign that an ad was started: the branch without any
    // ad has emptied it, and then there is no overlay to raise and no banner to hide.
    if (adsRewardFailCb) {
        StartOverlay();
        hideBannerView(true);
        lastTimeShowAdsReward = Now();
    }
    if (!rewardedFresh) RequestRewarded();
}

void AdsManager::RequestRewarded() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = nullptr;
    rewardedLoadTime = UtcNow();
    engine::Ref<AdsManager> self(this);
    const int request = ++rewardedRequest_;
    AdsSdk::Load(AdKind::Rewarded, AdsData::Get().ads_rewarded_id,
                 [self, request](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                     AdsManager* ads = self.get();
                     if (!ads || request != ads->rewardedRequest_) return;
                     if (!ad) {
                         GameLog::LogError("Rewarded ad failed to load: ", error ? error->message : "");
                         AnalyticsService::NewDesignEvent("Ads:OnAdFailedToLoad:rewardBasedVideo");
                         return;
                     }
                     ads->rewardedAd = ad;
                     auto ended = std::make_shared<bool>(false);
                     ad->OnAdFullScreenContentClosed = [self, ended] {
                         AdsManager* m = self.get();
                         if (!m || *ended) return;
                         *ended = true;
                         m->lastTimeShowAdsReward = Now();
                         m->RequestRewarded();
                         // Waits a frame before deciding on a skip, so a reward event that arrives
                         // just after the close still counts.
                         m->NextFrame([self] {
                             if (AdsManager* n = self.get(); n && !n->rewardEarned) n->RewardSkip();
                         });
                     };
                     ad->OnAdFullScreenContentFailed = [self, ended](const AdError& e) {
                         AdsManager* m = self.get();
                         if (!m || *ended) return;
                         *ended = true;
                         // A failed show ends through RewardSkip, like a close without a reward,
                         // so the caller gets onSkip and not onFail.
                         GameLog::LogError("Rewarded ad failed to show: ", e.message);
                         m->RequestRewarded();
                         AnalyticsService::NewDesignEvent("Ads:OnAdFailedToShow:rewardBasedVideo");
                         m->NextFrame([self] {
                             if (AdsManager* n = self.get(); n && !n->rewardEarned) n->RewardSkip();
                         });
                     };
                 });
}

void AdsManager::Reward() {
    // The clocks are set at the reward and again after the success callback, so the gaps count
    // from the later moment.
    const float now = Now();
    lastTimeShowAdsFullVideo_ = lastTimeShowAdsFullVideo2_ = lastTimeShowAdsReward = now;
    if (adsRewardSuccessCb) {
        // Taken out of the member, so a repeated reward event finds nothing to queue.
        auto success = std::move(adsRewardSuccessCb);
        adsRewardSuccessCb = nullptr;
        engine::Ref<AdsManager> self(this);
        NextFrame([self, success] {
            if (success) success();
            if (AdsManager* ads = self.get()) {
                const float t = Now();
                ads->lastTimeShowAdsFullVideo_ = ads->lastTimeShowAdsFullVideo2_ = ads->lastTimeShowAdsReward = t;
            }
        });
    }
    rewardEarned = true;
}

void AdsManager::RewardSkip() {
    // Emptied before the call, so a callback that starts another ad flow can store its own skip
    // callback without losing it here.
    auto skip = std::move(adsRewardSkipCb);
    adsRewardSkipCb = nullptr;
    if (skip) skip();
    // The wrapper ends the overlay just when hideLoading was set; this call covers the other case.
    EndOverlay();
    lastTimeShowAdsReward = Now();
}

void AdsManager::RewardError() {
    // The failure ending of a rewarded interstitial. It runs within the ad's event, without the
    // frame of delay a skip gets.
    auto fail = std::move(adsRewardFailCb);
    adsRewardFailCb = nullptr;
    if (fail) fail();
    EndOverlay();
}

// --- rewarded interstitial ---

void AdsManager::ShowRewardedInterstitialAd(std::function<void()> onSuccess, std::function<void()> onFail,
                                            std::function<void()> onSkip) {
    // ShowRewardedAd passes its wrappers here. A direct caller's functions are stored as given,
    // without the banner and flag handling the wrappers add.
    adsRewardSuccessCb = std::move(onSuccess);
    adsRewardFailCb = std::move(onFail);
    adsRewardSkipCb = std::move(onSkip);
    rewardEarned = false;
    if (!IsRewardedInterstitialAdReady()) {
        // The fail callback stays stored, as the flow's other endings do.
        if (adsRewardFailCb) adsRewardFailCb();
        AnalyticsService::NewDesignEvent("Ads:FailedShow:rewardedInterstitialAd");
        return;
    }
    StartOverlay();
    engine::Ref<AdsManager> self(this);
    // A local reference, since the opened event may empty the member before unitId is read below.
    auto ad = rewardedInterstitialAd;
    ad->Show([self](const engine::ads::AdReward&) {
        if (AdsManager* ads = self.get()) {
            ads->rewardEarned = true;
            ads->Reward();
        }
    });
    SendAdEvent("rewarded video", ad->unitId());
    RequestRewardedInterstitial();
}

void AdsManager::RequestRewardedInterstitial() {
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    rewardedInterstitialAd = nullptr;
    engine::Ref<AdsManager> self(this);
    const int request = ++rewardedInterstitialRequest_;
    // Cleared by the answer to the latest request, failed or not; until then
    // IsRewardedInterstitialAdReady starts no further load.
    rewardedInterstitialLoading_ = true;
    AdsSdk::Load(AdKind::RewardedInterstitial, AdsData::Get().ads_rewarded_interstitial_id,
                 [self, request](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                     AdsManager* ads = self.get();
                     if (!ads || request != ads->rewardedInterstitialRequest_) return;
                     ads->rewardedInterstitialLoading_ = false;
                     if (!ad) {
                         GameLog::LogError("Rewarded interstitial ad failed to load: ", error ? error->message : "");
                         AnalyticsService::NewDesignEvent("Ads:OnAdFailedToLoad:rewardedInterstitialAd");
                         return;
                     }
                     ads->rewardedInterstitialAd = ad;
                     // Here the age counts from the answer, unlike the other two kinds. A failed
                     // load leaves the old time, so a resume may ask again once that is stale.
                     ads->rewardedInterstitialLoadTime = UtcNow();
                     // A raw pointer, used for comparison alone: a shared_ptr captured in the ad's
                     // own callbacks would form a cycle and keep the ad alive.
                     FullScreenAd* raw = ad.get();
                     auto ended = std::make_shared<bool>(false);
                     // Once open, the ad leaves the member, so a later request does not destroy it
                     // on screen. The comparison spares a newer ad that has taken its place.
                     ad->OnAdFullScreenContentOpened = [self, raw] {
                         AdsManager* m = self.get();
                         if (m && m->rewardedInterstitialAd.get() == raw) m->rewardedInterstitialAd = nullptr;
                     };
                     ad->OnAdFullScreenContentFailed = [self, raw, ended](const AdError& e) {
                         AdsManager* m = self.get();
                         if (!m || *ended) return;
                         *ended = true;
                         GameLog::LogError("Rewarded interstitial ad failed to show: ", e.message);
                         if (m->rewardedInterstitialAd.get() == raw) m->rewardedInterstitialAd = nullptr;
                         m->RewardError();
                     };
                     ad->OnAdFullScreenContentClosed = [self, ended] {
                         AdsManager* m = self.get();
                         if (!m || *ended) return;
                         *ended = true;
                         m->RequestRewardedInterstitial();
                         m->lastTimeShowAdsReward = Now();
                         m->NextFrame([self] {
                             if (AdsManager* n = self.get(); n && !n->rewardEarned) n->RewardSkip();
                         });
                     };
                 });
}

// --- banner ---

void AdsManager::RequestBanner() {
    // An existing view means a load is under way or done, so repeated calls cost nothing; a failed
    // load drops the view and opens the way for a retry.
    if (adsRemoved || bannerView) return;
    bannerView = std::make_shared<BannerView>(AdsData::Get().ads_banner_id);
    engine::Ref<AdsManager> self(this);
    BannerView* raw = bannerView.get();
    bannerView->OnBannerAdLoaded = [self, raw] {
        AdsManager* ads = self.get();
        // An event from a view that is no longer the current one must not change the state.
        if (!ads || ads->bannerView.get() != raw) return;
        ads->bannerLoaded = ads->bannerLoadFinished = true;
        // A zero width would make the division meaningless, so the previous ratio stays.
        if (raw->GetWidthInPixels() > 0)
            BannerArea::heightDevideWidth = raw->GetHeightInPixels() / raw->GetWidthInPixels();
    };
    bannerView->OnBannerAdLoadFailed = [self, raw](const AdError& e) {
        AdsManager* ads = self.get();
        if (!ads || ads->bannerView.get() != raw) return;
        GameLog::LogError("Banner failed to load: ", e.message);
        ads->bannerView->Destroy();
        ads->bannerView = nullptr;
        AnalyticsService::NewDesignEvent("Ads:OnAdFailedToLoad:BannerView");
        // Finished means ended, not succeeded; this is what releases the wait in Update.
        ads->bannerLoadFinished = true;
    };
    bannerView->LoadAd();
}

void AdsManager::showBannerView(bool checkGameScene) {
    // The inGameScene hook, when set, stands in for the scene lookup. In a game scene the banner
    // needs both the switch on and enough plays: with a limit of 3, two plays show nothing and
    // three do.
    if (checkGameScene && (inGameScene ? inGameScene() : ActiveSceneIsAGameScene())) {
        if (GameSettings::IS_BANNER_IN_GAME < 1 ||
            PlayerProgressStore::GetSongPlayCount() < GameSettings::NUM_LEVEL_SHOW_BANNER_IN_GAME)
            return;
    }
    if (!bannerLoaded) {
        AnalyticsService::NewDesignEvent("Ads:FailedShow:bannerView");
        RequestBanner();
        return;
    }
    // Reached when an earlier banner loaded but a later load failed: bannerLoaded stays true while
    // the view is gone.
    if (!bannerView) {
        RequestBanner();
        return;
    }
    bannerView->Show();
    if (bannerView->GetWidthInPixels() > 0)
        BannerArea::heightDevideWidth = bannerView->GetHeightInPixels() / bannerView->GetWidthInPixels();
    isShowBanner = true;
}

void AdsManager::hideBannerView(bool force) {
    if (!force && (GameSettings::IS_BANNER_IN_GAME > 0 ||
                   PlayerProgressStore::GetSongPlayCount() >= GameSettings::NUM_LEVEL_SHOW_BANNER_IN_GAME))
        return;
    // The ratio drops to zero with the banner and is taken from the view again on the next show,
    // so BannerArea follows what is visible.
    if (bannerLoaded && bannerView) {
        bannerView->Hide();
        BannerArea::heightDevideWidth = 0;
    }
    isShowBanner = false;
}

// --- pause and resume ---

void AdsManager::OnApplicationPause(bool paused) {
    if (!paused) {
        // On resume, ads that aged in the background are replaced. Fresh looks at times alone, so
        // a recent interstitial or rewarded request is not repeated even if its ad has not
        // arrived.
        if (!Fresh(interstitialLoadTime)) RequestInterstitial();
        if (!Fresh(rewardedLoadTime)) RequestRewarded();
        if (!Fresh(rewardedInterstitialLoadTime)) RequestRewardedInterstitial();
    }
    // Applied again on both pause and resume, but not before the SDK has finished starting.
    if (isAdsSdkReady) AdsSdk::SetApplicationVolume(GameSettings::ADS_VOLUME);
}

// Scene navigation (frame) shows its scene-change ad through this step; see SceneNavigation.
namespace {
// The constant exists for its initializer, which installs the hook during static initialization,
// before any manager is awake; hence the lookup of ins at call time.
const bool kSceneAdInstalled = [] {
    SceneNavigation::showSceneAd = [](std::function<void(bool)> onResult, std::function<void()> onClose) {
        AdsManager* ads = AdsManager::ins.get();
        // False means that neither callback will run. True means that the request was taken;
        // whether an ad was shown comes through onResult.
        if (!ads) return false;
        ads->ShowAdsAndLoading(false, std::move(onResult), std::move(onClose));
        return true;
    };
    return true;
}();
}  // namespace
