#include "services/AppOpenAdsManager.h"

#include "engine/core/Time.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"

void AppOpenAdsManager::AppOpen_LoadAds(std::function<void()> onLoaded) {
    if (PlayerProgressStore::GetGamePlayCount() < GameSettings::NUM_PLAY_TO_SHOW_APP_OPEN_ADS) return;
    adLoaded_ = false;  // a previously loaded ad is dropped
    const int request = ++loadRequests_;
    if (standIn.loadDelay < 0) {
        // No advertising network is reachable: the request fails.
        GameLog::LogError("App open ad failed to load: no advertising network");
        return;
    }
    StartCoroutine(LoadAfter(engine::Ref<AppOpenAdsManager>(this), request, standIn.loadDelay, std::move(onLoaded)));
}

engine::Routine AppOpenAdsManager::LoadAfter(engine::Ref<AppOpenAdsManager> self, int request, float delay,
                                             std::function<void()> onLoaded) {
    co_yield engine::WaitForSecondsRealtime{delay};
    AppOpenAdsManager* ads = self.get();
    // A newer request replaced this one.
    if (!ads || ads->loadRequests_ != request) co_return;
    ads->adLoaded_ = true;
    ads->loadTime_ = engine::Time::realtimeSinceStartup();
    if (onLoaded) onLoaded();
}

void AppOpenAdsManager::AppOpen_ShowAdIfAvailable(bool /*fromResume*/) {
    if (showing_ || PlayerProgressStore::GetGamePlayCount() < GameSettings::NUM_PLAY_TO_SHOW_APP_OPEN_ADS ||
        !IsAdAvailable() || shownCount_ >= GameSettings::MAX_APP_OPEN_ADS_PER_RUN)
        return;
    showing_ = true;
    ++shownCount_;
    adLoaded_ = false;
    lastShownTime = engine::Time::realtimeSinceStartup();
    // The stand-in's ad closes as soon as it is shown.
    showing_ = false;
}
