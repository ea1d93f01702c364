#include "app/GameRegistration.h"

#include "app/Boot.h"
#include "app/SettingsScreen.h"
#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "frame/FrameTypes.h"
#include "frame/core/GameModeInfo.h"
#include "frame/RegisterFrame.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/RegisterGameplay.h"
#include "menus/RegisterMenus.h"
#include "modes/RegisterModes.h"
#include "progression/AchievementScenes.h"
#include "progression/ObjectEnableTypes.h"
#include "progression/GachaController.h"
#include "progression/ModeLocker.h"
#include "progression/ModeSelectGates.h"
#include "progression/ModeSelectRewards.h"
#include "progression/RegisterProgression.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdsManager.h"
#include "services/RegisterServices.h"
#include "songs/RegisterSongs.h"
#include "songs/SongTypes.h"

// The mode families in the order they register, one "FAMILY(Name) \" line each: a family is a
// folder src/modes/<name>/ with its Register<Name>() (see the README's Design section).
#define FOURLANE_MODE_FAMILIES(FAMILY) \
    /* end of the mode families */

#define FOURLANE_DECLARE_FAMILY(family) void Register##family();
FOURLANE_MODE_FAMILIES(FOURLANE_DECLARE_FAMILY)
#undef FOURLANE_DECLARE_FAMILY

namespace app {

namespace {

// The objects every run needs before its first screen, made once: the boot objects (remote
// configuration, then the level state), then the ad services; the ads SDK starts once, with
// the ad manager.
void EnsureRunObjects() {
    CreateBootObjects();
    if (!AdsManager::ins) engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>()->Init();
    AppOpenAdsManager::Instance();
}

}  // namespace

bool RegisterAll() {
    RegisterFrame();
    RegisterServices();
    RegisterSongs();
    RegisterGameplay();
    MenuHooks hooks;
    hooks.makeRunObjects = EnsureRunObjects;
    hooks.openSettings = [] { OpenSettingsScreen(); };
    hooks.decorateModeSelect = [](const ModeSelectParts& parts) {
        AttachModeSelectGates(parts);
        AttachModeSelectRewards(parts);
        AttachAchievementScreens(parts);
    };
    RegisterMenus(hooks);
    RegisterProgression();
    RegisterModes();
#define FOURLANE_CALL_FAMILY(family) Register##family();
    FOURLANE_MODE_FAMILIES(FOURLANE_CALL_FAMILY)
#undef FOURLANE_CALL_FAMILY
    // Everything is registered: every game mode must have its record by now.
    GameModeInfo::CheckAtStart();
    return engine::FeatureRegistry::Problems().empty();
}

void RegisterAllTypes() {
    using engine::FeatureRegistry;
    FeatureRegistry::Label("frame");
    RegisterFrameTypes();
    FeatureRegistry::Label("songs");
    RegisterSongTypes();
    FeatureRegistry::Label("gameplay");
    RegisterGameplayTypes();
    FeatureRegistry::Label("menus");
    RegisterMenusTypes();
    FeatureRegistry::Label("progression");
    RegisterObjectEnableTypes();
    RegisterModeLockerTypes();
    RegisterGachaTypes();
    FeatureRegistry::Label("modes");
    RegisterModesTypes();
    FeatureRegistry::Label("");
}

void RegisterAllResets() {
    RegisterFrameResets();
    RegisterServicesResets();
    RegisterSongsResets();
    RegisterGameplayResets();
    RegisterMenusResets();
    RegisterProgressionResets();
}

const std::string& StartSceneName() { return SceneController::SCENE_HOME(); }

}  // namespace app
