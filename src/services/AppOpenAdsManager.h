#pragma once
// AppOpenAdsManager: loads and shows the app-open ad; lives across scenes. Ads are loaded
// and shown only from the NUM_PLAY_TO_SHOW_APP_OPEN_ADS-th launch on (the play count of
// PlayerProgressStore), at most MAX_APP_OPEN_ADS_PER_RUN a run.
//
// No advertising network can be reached from here, so this is a stand-in: by default every
// load request fails (the reason goes to the game log) and no ad is ever available. Tests
// set `standIn.loadDelay` to have a requested ad load after that many real seconds.
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"

class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
public:
    struct StandIn {
        // Real seconds until a requested ad has loaded; negative: every request fails.
        float loadDelay = -1;
    };
    StandIn standIn;

    // Below the launch threshold: nothing (onLoaded never runs). Otherwise drops a loaded ad
    // (and a request still under way) and requests a new one; on success keeps it with its
    // load time and calls onLoaded once; on failure logs the reason and does not call onLoaded.
    void AppOpen_LoadAds(std::function<void()> onLoaded);
    // Shows the loaded ad unless one is showing, the launch count is below the threshold,
    // no valid ad is there, or this run's ads reached MAX_APP_OPEN_ADS_PER_RUN.
    void AppOpen_ShowAdIfAvailable(bool fromResume);

    bool IsAdAvailable() const { return adLoaded_; }
    int shownCount() const { return shownCount_; }
    // Requests made since the start of the run (the threshold let through).
    int loadRequests() const { return loadRequests_; }
    // When the last full-screen ad was shown (seconds since start-up); the song result panel
    // sets it so that no app-open ad follows at once.
    float lastShownTime = -1000.0f;

private:
    static engine::Routine LoadAfter(engine::Ref<AppOpenAdsManager> self, int request, float delay,
                                     std::function<void()> onLoaded);

    bool adLoaded_ = false;
    bool showing_ = false;
    int shownCount_ = 0;
    int loadRequests_ = 0;
    float loadTime_ = 0;
};
