#pragma once
// AppOpenAdsManager: loads and shows the app-open ad through the advertising SDK, once at
// start-up from the home screen and when the player returns to the app. Nothing is loaded or
// shown before the NUM_PLAY_TO_SHOW_APP_OPEN_ADS-th launch (PlayerProgressStore's launch
// count); an ad older than `freshHours` is not shown; at most MAX_APP_OPEN_ADS_PER_RUN show in a
// run; on return the ad waits APP_OPEN_ADS_INTERVAL seconds after any other full-screen ad.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdsSdk.h"
#include "frame/core/Singleton.h"

class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
public:
    std::shared_ptr<engine::ads::FullScreenAd> appOpenAd;
    bool isShowingAppOpenAd = false;
    std::chrono::system_clock::time_point loadTime;
    int freshHours = 4;
    // Seconds since start-up when the last app-open ad closed.
    float lastTimeShowAppOpenAd = -1000000;
    bool isInit = false;

    // Below the launch threshold: nothing (onLoaded never runs). Otherwise drops a loaded ad
    // and requests a new one; onLoaded runs when it arrives, never on failure (which logs).
    void AppOpen_LoadAds(std::function<void()> onLoaded);
    bool AppOpen_IsAdAvailable(bool checkGap) const;
    // Shows the loaded ad unless one is showing, the launch count is below the threshold, no
    // fresh ad is there (or, with checkGap, another full-screen ad was up too recently), or this
    // run's ads reached MAX_APP_OPEN_ADS_PER_RUN.
    void AppOpen_ShowAdIfAvailable(bool checkGap);
    void OnInit() { isInit = true; }

    void OnApplicationPause(bool paused) override;

    int shownCount() const { return shownCount_; }
    // Requests made since the start of the run (the threshold let through).
    int loadRequests() const { return loadRequests_; }

private:
    int shownCount_ = 0;
    int loadRequests_ = 0;
};
