#pragma once
// Registers every scene of the game with the scene manager.
#include <string>

class ExitGamePopup;
class NoticeForceUpdateController;

namespace app {

// The scene the program opens first.
const std::string& StartSceneName();
void RegisterGameScenes();

// The exit confirmation the home and mode-select screens place: a dimmed screen with a box,
// the question and yes and no buttons, hidden until the back key.
ExitGamePopup* CreateExitGamePopup();
// The home screen's version label and its forced-update notice (hidden unless due).
NoticeForceUpdateController* CreateHomeNotices();

}  // namespace app
