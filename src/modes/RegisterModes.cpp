#include "modes/RegisterModes.h"

#include "engine/core/FeatureRegistry.h"
#include "modes/battle/RegisterBattleMode.h"

void RegisterModesTypes() { RegisterBattleModeTypes(); }

void RegisterModes() {
    if (!engine::FeatureRegistry::Begin("modes")) return;
    RegisterModesTypes();
    RegisterBattleMode();
}
