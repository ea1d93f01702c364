/*
 * Registers two named callbacks that put static gameplay state back to fixed starting values.
 * Registering changes none of that state itself; the assignments happen when the engine's reset
 * path runs the callbacks.
 */
#include "gameplay/GameplayResets.h"

#include "engine/ProcessReset.h"
#include "gameplay/TimeMusicTriggerManager.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/PlayerHealth2.h"

void RegisterGameplayResets() {
    using engine::ProcessReset;
    ProcessReset::Register("GameController", [] {
        GameController::THIS = nullptr;
        GameController::notDie = false;
        GameController::debugCharacterFlag = false;
        GameController::debugCharacterIndex = 0;
        GameController::SCORE_TOUCHED_PERFECT = 3;
        GameController::SCORE_TOUCHED_GOOD = 2;
        GameController::SCORE_TOUCHED_COOL = 1;
        // This flag belongs to another class but goes back together with the controller's own
        // statics.
        AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
    });
    // Scene singletons: raw instances would dangle once their objects are gone.
    ProcessReset::Register("Scene singletons (gameplay)", [] {
        // Just the pointers are cleared here; no object is destroyed.
        TimeMusicTriggerManager::instance = nullptr;
        PlayerHealth2::ins = nullptr;
        LuckyItemManager::ins = nullptr;
    });
}
