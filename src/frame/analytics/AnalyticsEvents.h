#pragma once
// AnalyticsEvents: the one hub through which game code reports player actions of these areas;
// each area has its own logger, reached through its interface. Created on first use.
//
//   AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("DownloadSongFail:" + songId);
#include <memory>

#include "frame/analytics/IBannerAdEvent.h"
#include "frame/analytics/IChallengeEvent.h"
#include "frame/analytics/ICustomGameEvent.h"
#include "frame/analytics/IFreePlayEvent.h"
#include "frame/scenes/INavigationMenu.h"

class AnalyticsEvents {
public:
    static AnalyticsEvents& Instance();

    AnalyticsEvents();

    const std::unique_ptr<ICustomGameEvent> CustomGameEvents;
    const std::unique_ptr<IBannerAdEvent> BannerAdEvents;
    const std::unique_ptr<IChallengeEvent> ChallengeEvents;
    const std::unique_ptr<IFreePlayEvent> FreePlayEvents;
    const std::unique_ptr<INavigationMenu> NavigationMenuEvents;
};
