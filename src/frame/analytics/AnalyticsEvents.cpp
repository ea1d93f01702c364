/*
 * Builds the analytics hub on the first Instance() call and gives each area its concrete logger
 * behind an interface pointer; the loggers pass their events on to AnalyticsSink.
 */
#include "frame/analytics/AnalyticsEvents.h"

#include "frame/analytics/BannerAdEventLogger.h"
#include "frame/analytics/ChallengeEventLogger.h"
#include "frame/analytics/CustomGameEventLogger.h"
#include "frame/analytics/FreePlayEventLogger.h"
#include "frame/analytics/NavigationMenuEventLogger.h"

AnalyticsEvents& AnalyticsEvents::Instance() {
    // Initialised exactly once, even when first calls come from several threads.
    static AnalyticsEvents instance;
    return instance;
}

AnalyticsEvents::AnalyticsEvents()
    : CustomGameEvents(std::make_unique<CustomGameEventLogger>()),
      BannerAdEvents(std::make_unique<BannerAdEventLogger>()),
      ChallengeEvents(std::make_unique<ChallengeEventLogger>()),
      FreePlayEvents(std::make_unique<FreePlayEventLogger>()),
      NavigationMenuEvents(std::make_unique<NavigationMenuEventLogger>()) {}
