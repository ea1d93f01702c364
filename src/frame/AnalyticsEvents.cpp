/*
 * Gathers the game's event loggers behind one shared object that owns them.
 */
#include "frame/AnalyticsEvents.h"

#include "frame/BannerAdEventLogger.h"
#include "frame/ChallengeEventLogger.h"
#include "frame/CustomGameEventLogger.h"
#include "frame/FreePlayEventLogger.h"
#include "frame/NavigationMenuEventLogger.h"

// Built on the first call, so the loggers do not exist before something asks for them.
AnalyticsEvents& AnalyticsEvents::Instance() {
    static AnalyticsEvents instance;
    return instance;
}

// Each logger is created here, so none of the members starts out null.
AnalyticsEvents::AnalyticsEvents()
    : CustomGameEvents(std::make_unique<CustomGameEventLogger>()),
      BannerAdEvents(std::make_unique<BannerAdEventLogger>()),
      ChallengeEvents(std::make_unique<ChallengeEventLogger>()),
      FreePlayEvents(std::make_unique<FreePlayEventLogger>()),
      NavigationMenuEvents(std::make_unique<NavigationMenuEventLogger>()) {}
