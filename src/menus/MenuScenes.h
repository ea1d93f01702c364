#pragma once
// The menu scenes: home (the catalogue loader, the intro, the dialog, the tap that enters the
// game, the full-screen banner slot, the version label and forced-update notice, the exit
// prompt, the debug console's commands) and mode select (the mode buttons, the difficulty
// picker, the sub-screens with the free-play song list, the story week panel, the lock warning,
// the settings button, the exit prompt). Registered by RegisterMenus.
#include <functional>
#include <map>
#include <string>

namespace engine {
class GameObject;
}
class ModeSelectController;
class NoticeForceUpdateController;
class SomethingWentWrong;

// What the mode select scene is made of, for the folders that add their parts to it.
struct ModeSelectParts {
    engine::GameObject* root = nullptr;
    ModeSelectController* screen = nullptr;
    // The mode buttons by object name ("TwoBrakkanButton", ...); each has a hidden "Lock" child.
    std::map<std::string, engine::GameObject*> modeButtons;
    // The lock warning popup.
    SomethingWentWrong* warning = nullptr;
};

// What the menu scenes take from the program around them, which lives above the menus.
struct MenuHooks {
    // Makes the objects every run needs before its first screen (the home scene calls it first).
    std::function<void()> makeRunObjects;
    // Opens the settings screen (mode select's "Settings" button).
    std::function<void()> openSettings;
    // Adds the mode lockers and feature switches to the mode select scene's buttons, before the
    // screen's objects start.
    std::function<void(const ModeSelectParts&)> decorateModeSelect;
};

void RegisterMenuScenes(const MenuHooks& hooks);

// Fills the mode-select sub-screen of that name as the scene is built, under the panel's title
// and back button: set by a mode folder whose screen lives there (an empty builder removes it).
// Setting it again replaces it.
void SetModeSelectSubScreenBuilder(const std::string& subScene, std::function<void(engine::GameObject* panel)> build);

// The home screen's version label and its forced-update notice (hidden unless due).
NoticeForceUpdateController* CreateHomeNotices();
