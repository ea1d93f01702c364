#pragma once
// The objects of the achievement screens and the event screen in the built-in scenes: the
// achievements and event buttons with the list panel in mode select, the notification panel and
// the achievement handler in the game and result scenes, and the event scene itself.
#include <string>
#include <vector>

struct ModeSelectParts;
class AchievementEventHandler;
class AchievementCenterController;

// The event scenes: one per packaged event, named by its id.
inline const std::vector<std::string>& EventSceneNames() {
    static const std::vector<std::string> names{"event1"};
    return names;
}

// The achievements button, the list panel (hidden) and the event button.
AchievementCenterController* AttachAchievementScreens(const ModeSelectParts& parts);
// The notification panel (hidden) and the handler that fills it, in the active scene.
AchievementEventHandler* CreateAchievementHandler();
// Registers the event scenes and places the handler in the scenes where plays end.
void RegisterAchievementScenes();
