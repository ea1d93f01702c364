/*
 * Registers the frame's types and its process-wide resets. RegisterFrame is the guarded entry that
 * does both, while RegisterFrameResets adds the resets alone and has no guard itself. The resets
 * put static state back to its starting values, so nothing from one run carries over to the next.
 */
#include "frame/RegisterFrame.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/BoostState.h"
#include "frame/ui/CanvasHelper.h"
#include "frame/ui/CommonPopup.h"
#include "frame/FrameTypes.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/NetworkConnectionStatus.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/SettingController.h"
#include "frame/stores/StoreClock.h"

void RegisterFrameResets() {
    using engine::ProcessReset;
    // Has to stay ahead of the screen flags, whose scene names are computed from these settings.
    ProcessReset::Register("GameSettings", [] { GameSettings::ResetToDefaults(); });
    ProcessReset::Register("GameLog", [] { GameLog::SetEnabled(false); });
    // Scene singletons: raw instances would dangle once their objects are gone.
    ProcessReset::Register("Frame scene singletons", [] {
        // Only the pointers are cleared; nothing is deleted here.
        CommonPopup::ins = nullptr;
        BannerArea::ins = nullptr;
        NetworkConnectionStatus::ins = nullptr;
    });
    ProcessReset::Register("Screen flags", [] {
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
    ProcessReset::Register("Back key takers", [] { ExitGamePopup::ResetBackKeyTakers(); });
}

void RegisterFrame() {
    // Begin answers false while "frame" is already registered, which keeps the resets from being
    // added twice.
    if (!engine::FeatureRegistry::Begin("frame")) return;
    RegisterFrameResets();
    // Component types survive a reset through the static guard inside this function, so calling it
    // again does not repeat them.
    RegisterFrameTypes();
}
