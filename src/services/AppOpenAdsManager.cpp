/*
 * Each ad goes through one cycle: a request stores it with its arrival time, showing it attaches
 * the handlers, and its close or failure clears it and requests the next. A show call that finds
 * no usable ad does nothing and requests none. The clocks and the times of the other full-screen
 * ads come from AdsManager.
 */
#include "services/AppOpenAdsManager.h"

#include <algorithm>
#include <ctime>

#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "services/AdsData.h"
#include "services/AdsManager.h"

using engine::ads::AdError;
using engine::ads::AdKind;
using engine::ads::AdsSdk;
using engine::ads::FullScreenAd;

namespace {

bool LaunchGateOpen() {
    return PlayerProgressStore::GetGamePlayCount() >= GameSettings::NUM_PLAY_TO_SHOW_APP_OPEN_ADS;
}

std::string LocalTimeText(std::chrono::system_clock::time_point t) {
    const std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&c, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void AppOpenAdsManager::AppOpen_LoadAds(std::function<void()> onLoaded) {
    if (!LaunchGateOpen()) return;
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd = nullptr;
    // Numbers the request so that a late answer can be told apart: after calls 1 and 2, the answer
    // to 1 finds the counter at 2 and is dropped without running its onLoaded.
    const int request = ++loadRequests_;
    engine::Ref<AppOpenAdsManager> self(this);
    AdsSdk::Load(AdKind::AppOpen, AdsData::Get().ads_app_open_id,
                 [self, request, onLoaded = std::move(onLoaded)](std::shared_ptr<FullScreenAd> ad,
                                                                 std::optional<AdError> error) {
                     AppOpenAdsManager* ads = self.get();
                     // A newer request replaced this one.
                     if (!ads || request != ads->loadRequests_) return;
                     if (!ad) {
                         GameLog::LogError("Failed to load the ad. (reason: ", error ? error->message : "", ")");
                         return;
                     }
                     ads->appOpenAd = ad;
                     // Age counts from arrival, not from the request. Ad and time are both set
                     // before onLoaded runs, so it can show the ad at once.
                     ads->loadTime = AdsManager::UtcNow();
                     GameLog::Log("App open ad loaded at ", LocalTimeText(ads->loadTime));
                     if (onLoaded) onLoaded();
                 });
}

bool AppOpenAdsManager::AppOpen_IsAdAvailable(bool checkGap) const {
    if (!appOpenAd) return false;
    // With freshHours at 4, an ad aged exactly 4 hours is already refused.
    if (AdsManager::UtcNow() - loadTime >= std::chrono::hours(freshHours)) return false;
    if (!checkGap) return true;
    const AdsManager* ads = AdsManager::ins.get();
    if (ads && (ads->isShowingRewardAds || ads->isShowingFullVideoAds)) return false;
    const float now = AdsManager::Now();
    float since = now - lastTimeShowAppOpenAd;
    // The smallest gap belongs to the latest ad. At 100 s, with 80, 0 and 0 from AdsManager and no
    // app-open ad closed yet, since becomes 20. A time still at its initial 0 makes start-up
    // itself count like an ad.
    if (ads)
        since = std::min({since, now - ads->LastTimeShowAdsFullVideo(), now - ads->LastTimeShowAdsFullVideo2(),
                          now - ads->lastTimeShowAdsReward});
    return since >= static_cast<float>(GameSettings::APP_OPEN_ADS_INTERVAL);
}

void AppOpenAdsManager::AppOpen_ShowAdIfAvailable(bool checkGap) {
    if (isShowingAppOpenAd || !LaunchGateOpen() || !AppOpen_IsAdAvailable(checkGap) ||
        shownCount_ >= GameSettings::MAX_APP_OPEN_ADS_PER_RUN)
        return;
    engine::Ref<AppOpenAdsManager> self(this);
    // This copy keeps the ad alive through Show even if a handler clears appOpenAd meanwhile.
    auto ad = appOpenAd;
    // An ad ends once: a second close (or a close after a failure) changes nothing.
    auto ended = std::make_shared<bool>(false);
    ad->OnAdFullScreenContentOpened = [self] {
        GameLog::Log("Displayed app open ad");
        if (AppOpenAdsManager* m = self.get()) m->isShowingAppOpenAd = true;
    };
    ad->OnAdFullScreenContentClosed = [self, ended] {
        AppOpenAdsManager* m = self.get();
        if (!m || *ended) return;
        *ended = true;
        GameLog::Log("Closed app open ad");
        // Cleared before the reload, so AppOpen_LoadAds does not call Destroy on the ad that just
        // ended.
        m->appOpenAd = nullptr;
        m->isShowingAppOpenAd = false;
        m->lastTimeShowAppOpenAd = AdsManager::Now();
        m->AppOpen_LoadAds(nullptr);
    };
    ad->OnAdFullScreenContentFailed = [self, ended](const AdError& e) {
        AppOpenAdsManager* m = self.get();
        if (!m || *ended) return;
        *ended = true;
        GameLog::LogError("Failed to present the ad (reason: ", e.message, ")");
        m->appOpenAd = nullptr;
        // lastTimeShowAppOpenAd stays as it was: a failed presentation starts no gap.
        m->isShowingAppOpenAd = false;
        m->AppOpen_LoadAds(nullptr);
    };
    ad->OnAdImpressionRecorded = [] { GameLog::Log("Recorded ad impression"); };
    ad->OnAdPaid = [](const engine::ads::AdValue& v) {
        GameLog::Log("Received paid event. (currency: ", v.currencyCode, ", value: ", v.valueMicros, ")");
    };
    ad->Show();
    // Counts Show calls, so a presentation that fails also uses up one of the run's allowance.
    ++shownCount_;
}

void AppOpenAdsManager::OnApplicationPause(bool paused) {
    GameLog::Log("App State is ", paused ? "true" : "false");
    if (!paused) AppOpen_ShowAdIfAvailable(true);
}
