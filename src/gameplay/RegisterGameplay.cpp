/*
 * Connects the play to the engine in three parts: process resets, component types and scenes.
 * RegisterGameplay runs them in that order behind a FeatureRegistry gate, while the first two can
 * also be called alone. The reset callbacks put static state back to fixed values, so nothing set
 * in one run carries into the next.
 */
#include "gameplay/RegisterGameplay.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "gameplay/stage/Food.h"
#include "gameplay/DownloadManager.h"
#include "gameplay/GameScenes.h"
#include "gameplay/TimeMusicTriggerManager.h"
#include "gameplay/TriggerTypes.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/assists/LuckyItemTypes.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/assists/SkillTypes.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/cosmetics/RiloSpriteConverter.h"
#include "gameplay/devtools/DevToolTypes.h"
#include "gameplay/notes/NoteTypes.h"
#include "gameplay/assists/TutorialController.h"
#include "gameplay/screens/DialogTypes.h"
#include "gameplay/screens/HudTypes.h"
#include "gameplay/screens/TextGameController.h"
#include "gameplay/screens/RevivalPanelTypes.h"
#include "gameplay/stage/PlayerHealth2.h"
#include "gameplay/stage/StageEffectTypes.h"
#include "gameplay/stage/StageTypes.h"

// Stores named callbacks and changes no state itself. A new static in the play's classes needs its
// own line in one of them, or its value survives a reset.
void RegisterGameplayResets() {
    using engine::ProcessReset;
    ProcessReset::Register("GameController", [] {
        GameController::THIS = nullptr;
        GameController::notDie = false;
        GameController::debugCharacterFlag = false;
        GameController::debugCharacterIndex = 0;
        // The score values are assignable statics, so a change made during one run would otherwise
        // remain in the next.
        GameController::SCORE_TOUCHED_PERFECT = 3;
        GameController::SCORE_TOUCHED_GOOD = 2;
        GameController::SCORE_TOUCHED_COOL = 1;
        AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
    });
    // Scene singletons: raw instances would dangle once their objects are gone.
    ProcessReset::Register("Play scene singletons", [] {
        PreGameOverController::Instance = nullptr;
        TutorialController::ShownSteps.clear();
        TimeMusicTriggerManager::instance = nullptr;
        PlayerHealth2::ins = nullptr;
        LuckyItemManager::ins = nullptr;
        DownloadManager::Instance = nullptr;
    });
    ProcessReset::Register("Development tools", [] { ResetDevTools(); });
}

// Has no gate of its own and runs again after a process reset, so each registrar called here has
// to tolerate repeated calls, as RegisterTriggerTypes does with its static flag.
void RegisterGameplayTypes() {
    // A stage may name its dish of the food mode.
    Food::RegisterResourceType();
    RegisterStageTypes();
    RegisterNoteTypes();
    RegisterLuckyItemTypes();
    RegisterTriggerTypes();
    RegisterDialogTypes();
    RegisterRevivalPanelTypes();
    RegisterHudTypes();
    RegisterSkillTypes();
    RegisterStageEffectTypes();
    RegisterTextGameTypes();
    RegisterRiloSpriteConverterType();
    RegisterDevToolTypes();
}

void RegisterGameplay() {
    // Stands before the first registration, so a refused call adds no reset or scene twice.
    if (!engine::FeatureRegistry::Begin("gameplay")) return;
    RegisterGameplayResets();
    // The game scene instantiates stage templates, which hold these types.
    RegisterGameplayTypes();
    RegisterGameScenes();
}
