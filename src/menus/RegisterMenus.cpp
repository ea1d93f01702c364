/*
 * Wires the menus into the engine in a fixed order: resets, then component types, then the scenes
 * built from the hooks. Each reset returns static state of the menu classes to null, empty or -1,
 * so that nothing one run left behind reaches the next. The resets and the types can also be
 * registered alone, without passing the guard in RegisterMenus.
 */
#include "menus/RegisterMenus.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "menus/ListCharacterController.h"
#include "menus/CharacterVoiceButton.h"
#include "menus/CharacterSelectTypes.h"
#include "menus/CharacterViews.h"
#include "menus/ListSongController.h"
#include "menus/NoticeNewVersionController.h"
#include "menus/NoticeTypes.h"
#include "menus/SettingTypes.h"
#include "menus/SongCellTypes.h"
#include "menus/SongOptionPopup.h"
#include "menus/SongUI.h"

void RegisterMenusResets() {
    using engine::ProcessReset;
    // Scene singletons: raw instances would dangle once their objects are gone.
    ProcessReset::Register("Menu scene singletons", [] {
        NoticeNewVersionController::ins = nullptr;
        SongOptionPopup::ins = nullptr;
        CharacterDetailUI::ins = nullptr;
    });
    ProcessReset::Register("Menu lists", [] {
        ListSongController::listSongIds.clear();
        ListSongController::freePlaySongs.clear();
        ListSongController::videoSongs.clear();
    });
    ProcessReset::Register("Song cell hooks", [] {
        // An empty hook also lets go of whatever the stored callable had captured from the run
        // that set it.
        SongUI::onCoinsChanged = nullptr;
        SongUI::openSongOptions = nullptr;
        SongUI::rebuildOwningList = nullptr;
    });
    ProcessReset::Register("Character test grid hooks", [] {
        CharacterItemUI::showCharacterDetail = nullptr;
        CharacterDetailUI::openCharacterIndex = -1;
    });
}

void RegisterMenusTypes() {
    RegisterNoticeTypes();
    RegisterSettingTypes();
    RegisterSongCellTypes();
    RegisterListCharacterTypes();
    RegisterCharacterVoiceButtonType();
    RegisterCharacterSelectTypes();
}

void RegisterMenus(const MenuHooks& hooks) {
    // The guard comes first, so a repeated call leaves before it adds a second set of resets.
    if (!engine::FeatureRegistry::Begin("menus")) return;
    RegisterMenusResets();
    RegisterMenusTypes();
    RegisterMenuScenes(hooks);
}
