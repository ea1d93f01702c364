/*
 * Reports a menu click as the design event "INavigationMenu:click:" plus the name.
 */
#include "frame/analytics/NavigationMenuEventLogger.h"

#include "frame/analytics/AnalyticsSink.h"

void NavigationMenuEventLogger::OnMenuClick(const std::string& name) {
    AnalyticsSink::NewDesignEvent("INavigationMenu:click:" + name);
}
