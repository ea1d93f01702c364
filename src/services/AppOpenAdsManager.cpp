#include "services/AppOpenAdsManager.h"

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "frame/GameLog.h"
#include "frame/GameSettings.h"

namespace {
// GAP: PlayerProgressStore::GetGamePlayCount once the progress store exists.
int LaunchCount() { return engine::PlayerPrefs::GetInt("number_time_play_game", 0); }
}  // namespace

void AppOpenAdsManager::AppOpen_LoadAds(std::function<void()> onLoaded) {
    if (LaunchCount() < GameSettings::NUM_PLAY_TO_SHOW_APP_OPEN_ADS) return;
    adLoaded_ = false;  // a previously loaded ad is dropped
    // No advertising network is reachable: the request fails.
    GameLog::LogError("App open ad failed to load: no advertising network");
    (void)onLoaded;
}

void AppOpenAdsManager::AppOpen_ShowAdIfAvailable(bool /*fromResume*/) {
    if (showing_ || LaunchCount() < GameSettings::NUM_PLAY_TO_SHOW_APP_OPEN_ADS || !IsAdAvailable() ||
        shownCount_ >= GameSettings::MAX_APP_OPEN_ADS_PER_RUN)
        return;
    showing_ = true;
    ++shownCount_;
    adLoaded_ = false;
    lastShownTime = engine::Time::realtimeSinceStartup();
    showing_ = false;
}
