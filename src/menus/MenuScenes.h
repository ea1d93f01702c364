#pragma once
// The menu scenes: home (the catalogue loader, the intro, the dialog, the tap that enters the
// game, the full-screen banner slot, the version label and forced-update notice, the exit
// prompt, the debug console's commands) and mode select (the free-play list and the story panel with a tab each, the
// settings button, the exit prompt). Registered by RegisterMenus.
#include <functional>

class NoticeForceUpdateController;

// What the menu scenes take from the program around them, which lives above the menus.
struct MenuHooks {
    // Makes the objects every run needs before its first screen (the home scene calls it first).
    std::function<void()> makeRunObjects;
    // Opens the settings screen (mode select's "Settings" button).
    std::function<void()> openSettings;
};

void RegisterMenuScenes(const MenuHooks& hooks);

// The home screen's version label and its forced-update notice (hidden unless due).
NoticeForceUpdateController* CreateHomeNotices();
