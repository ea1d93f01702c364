#include "frame/NavigationMenuEventLogger.h"

#include "services/AnalyticsService.h"

void NavigationMenuEventLogger::OnMenuClick(const std::string& name) {
    AnalyticsService::NewDesignEvent("INavigationMenu:click:" + name);
}
