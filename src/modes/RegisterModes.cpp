/*
 * Gathers the mode families' registrations behind one guarded entry point. Component types go in
 * first, then each family's mode, so the types are known before a mode that may need them
 * registers.
 */
#include "modes/RegisterModes.h"

#include "engine/core/FeatureRegistry.h"
#include "modes/battle/RegisterBattleMode.h"
#include "modes/challenge/RegisterChallengeMode.h"
#include "modes/chartest/RegisterCharacterTestMode.h"
#include "modes/food/RegisterFood.h"
#include "modes/hopping/RegisterHopping.h"
#include "modes/landscape/RegisterLandscapeMode.h"
#include "modes/noteup/RegisterNoteUpMode.h"
#include "modes/shooting/RegisterShootingMode.h"

void RegisterModesTypes() {
    RegisterBattleModeTypes();
    RegisterShootingTypes();
    RegisterChallengeTypes();
}

void RegisterModes() {
    // Begin answers false when this group is already registered, which turns a repeated call into
    // a no-op. RegisterModesTypes called directly does not pass this guard.
    if (!engine::FeatureRegistry::Begin("modes")) return;
    RegisterModesTypes();
    RegisterNoteUpMode();
    RegisterLandscapeMode();
    RegisterBattleMode();
    RegisterHoppingMode();
    RegisterShootingMode();
    RegisterFoodMode();
    RegisterChallengeMode();
    RegisterCharacterTestMode();
}
