#pragma once
// FreePlayController: the screen around a song list. It fixes the screen's game mode, opens the
// first tab, runs a remembered search ("search_<text>" as the stored sub-screen), offers the
// back button and can pop up a newly unlocked song. It is a scene of its own or, in the
// single-scene layout, a sub-screen of the mode select scene.
//
// FreePlayTabHeaderController builds the tab bar above the list from the catalogue: "ALL",
// "NEW" (only when the catalogue names new songs), "Favorite", one tab per story week that has
// songs for the list's mode (labelled with the singer of the week's first song), then the
// search box.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"

class ListSongController;
class SongUI;

class FreePlayController : public SceneController {
public:
    engine::Ref<engine::GameObject> unlockSongScreen;
    engine::Ref<TabHeader> tabAllSongs, tabNewsSongs, tabFavoriteSongs, tabVideoSongs;
    engine::Ref<SongUI> unlockSongUI;
    engine::Ref<ListSongController> listSongController;
    std::string unlockSongID;
    std::vector<std::string> unlockSongList;
    int headerTabDefault = 1;
    GameMode gameMode = GameMode::FreePlay;
    bool hasStarted = false;
    int selectedTab = -1;
    // Times selectListSong rebuilt the list (what "nothing happens" is seen by).
    int listLoads = 0;

    void Start() override;
    void OnEnable() override;
    void selectListSong(int tab, bool force);
    void OpenSubScreen(const std::string& subScene) override;
    // Waits one physics step, then searches `key` in the list.
    engine::Routine SearchSong(std::string key);
    void checkAndShowUnlockSong();
    void hideUnlockSongScreen();
    void OnBackButtonClick();

private:
    void PopUpUnlockScreen();
};

class FreePlayTabHeader : public TabHeader {
public:
    engine::Ref<engine::Image> icon;
    int week = 0;
    // Sets the picture when given; the icon keeps its picture's aspect in any case.
    void SetIcon(std::shared_ptr<engine::Sprite> picture);
};

class FreePlayTabHeaderController : public TabController {
public:
    engine::Ref<TabHeader> tabAllPrefab, tabNewPrefab, tabFavoritePrefab;
    engine::Ref<FreePlayTabHeader> tabHeaderPrefab;
    engine::Ref<engine::GameObject> gSearchBox;
    engine::Ref<ListSongController> listSongController;

    // Builds the bar in place of collecting the headers.
    void Start() override;

    struct WeekInfo {
        int week = 0;
        std::string weekId;
        std::string weekName;
        std::shared_ptr<engine::Sprite> iconMyPlayer, iconOP;
    };
    // The week tabs' descriptions for a list of `mode`: weeks with songs only, in week order.
    static std::vector<WeekInfo> WeekTabs(GameMode mode);

private:
    TabHeader* MakeTab(TabHeader* prefab, const std::string& label);
};
