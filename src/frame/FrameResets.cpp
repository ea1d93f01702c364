#include "frame/FrameResets.h"

#include "engine/ProcessReset.h"
#include "frame/BannerArea.h"
#include "frame/BoostState.h"
#include "frame/CanvasHelper.h"
#include "frame/CommonPopup.h"
#include "frame/GameLog.h"
#include "frame/GameSettings.h"
#include "frame/NetworkConnectionStatus.h"
#include "frame/PlayerProgressStore.h"
#include "frame/SceneController.h"
#include "frame/SettingController.h"
#include "frame/StoreClock.h"

void RegisterFrameResets() {
    using engine::ProcessReset;
    ProcessReset::Register("GameSettings", [] { GameSettings::ResetToDefaults(); });
    ProcessReset::Register("GameLog", [] { GameLog::SetEnabled(false); });
    // Scene singletons: raw instances would dangle once their objects are gone.
    ProcessReset::Register("Scene singletons (frame)", [] {
        CommonPopup::ins = nullptr;
        BannerArea::ins = nullptr;
        NetworkConnectionStatus::ins = nullptr;
    });
    ProcessReset::Register("Screen flags and lists (frame)", [] {
        PlayerProgressStore::replayScreenShown = false;
        PlayerProgressStore::isFirstHomeBoot = true;
        PlayerProgressStore::loginBonusShown = false;
        PlayerProgressStore::isPlayingTutorial = false;
        SettingController::CurrentAudioOutputDeviceSelected.clear();
        SettingController::maxRefreshRate = -1;
        SceneController::ResetScreenOrientation();
        // Computed from the settings' versions, which were just reset.
        SceneController::ResetSceneNamesForTests();
        BannerArea::heightDevideWidth = 0;
        // The canvas helpers' list, the last screen seen and the screen-change listeners.
        CanvasHelper::ResetScreenState();
        BoostState::ResetBoosts();
    });
    ProcessReset::Register("Store clock", [] { StoreClock::ResetSources(); });
}
