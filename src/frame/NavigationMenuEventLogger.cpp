/*
 * Reports a menu click as a design event with the clicked name at its end.
 */
#include "frame/NavigationMenuEventLogger.h"

#include "frame/AnalyticsSink.h"

void NavigationMenuEventLogger::OnMenuClick(const std::string& name) {
    AnalyticsSink::NewDesignEvent("INavigationMenu:click:" + name);
}
