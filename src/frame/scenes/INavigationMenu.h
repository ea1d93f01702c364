#pragma once
// INavigationMenu: Menu buttons, each with a fixed name.
#include <string>

class INavigationMenu {
public:
    virtual ~INavigationMenu() = default;
    virtual void OnMenuClick(const std::string& name) = 0;
};
