#include "progression/RegisterProgression.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "menus/SongUI.h"
#include "progression/ModeLocker.h"
#include "progression/ObjectEnableTypes.h"
#include "progression/PlayerInfoController.h"
#include "progression/WeekSelect.h"

void RegisterProgressionResets() {
    // Scene singletons: raw instances would dangle once their objects are gone.
    engine::ProcessReset::Register("Progression scene singletons", [] { WeekSelect::ins = nullptr; });
}

void RegisterProgression() {
    if (!engine::FeatureRegistry::Begin("progression")) return;
    RegisterProgressionResets();
    RegisterObjectEnableTypes();
    RegisterModeLockerTypes();
    // A song bought with coins refreshes every coin header.
    SongUI::onCoinsChanged = [] {
        if (PlayerInfoController* coins = PlayerInfoController::Current()) coins->UpdatePlayerCoin();
    };
}
