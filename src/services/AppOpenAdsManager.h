#pragma once
// AppOpenAdsManager: loads and shows the app-open ad; lives across scenes. Ads are loaded
// and shown only from the NUM_PLAY_TO_SHOW_APP_OPEN_ADS-th launch on, at most
// MAX_APP_OPEN_ADS_PER_RUN a run. No advertising network can be reached from here, so every
// load request fails (the reason goes to the game log) and no ad is ever available.
#include <functional>
#include <string>

#include "frame/Singleton.h"

class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
public:
    // Below the launch threshold: nothing (onLoaded never runs). Otherwise drops a loaded ad
    // and requests a new one; on success keeps it with its load time and calls onLoaded
    // once; on failure logs the reason and does not call onLoaded.
    void AppOpen_LoadAds(std::function<void()> onLoaded);
    // Shows the loaded ad unless one is showing, the launch count is below the threshold,
    // no valid ad is there, or this run's ads reached MAX_APP_OPEN_ADS_PER_RUN.
    void AppOpen_ShowAdIfAvailable(bool fromResume);

    bool IsAdAvailable() const { return adLoaded_; }
    int shownCount() const { return shownCount_; }
    // When the last full-screen ad was shown (seconds since start-up); the song result panel
    // sets it so that no app-open ad follows at once.
    float lastShownTime = -1000.0f;

private:
    bool adLoaded_ = false;
    bool showing_ = false;
    int shownCount_ = 0;
    float loadTime_ = 0;
};
