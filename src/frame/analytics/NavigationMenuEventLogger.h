#pragma once
// NavigationMenuEventLogger: sends each call as exactly one analytics event; holds no state.
#include <string>

#include "frame/scenes/INavigationMenu.h"

class NavigationMenuEventLogger : public INavigationMenu {
public:
    void OnMenuClick(const std::string& name) override;
};
