#include "progression/RegisterProgression.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "gameplay/screens/GameOverController.h"
#include "progression/ModeLocker.h"
#include "progression/RecommendAdjustLatencyDialog.h"
#include "progression/ResultScenes.h"
#include "progression/RiloGameResult.h"
#include "progression/GameResultSceneController.h"
#include "progression/ObjectEnableTypes.h"
#include "progression/WeekSelect.h"

void RegisterProgressionResets() {
    // Scene singletons: raw instances would dangle once their objects are gone.
    engine::ProcessReset::Register("Progression scene singletons", [] {
        WeekSelect::ins = nullptr;
        GameResultSceneController::ins = nullptr;
    });
}

void RegisterProgression() {
    if (!engine::FeatureRegistry::Begin("progression")) return;
    RegisterProgressionResets();
    RegisterObjectEnableTypes();
    RegisterModeLockerTypes();
    RegisterRecommendAdjustLatencyDialogType();
    RegisterResultScenes();
    // The game-over panel posts the story score under the song result's rule.
    GameOverController::storyModeScorePost = &RiloGameResult::PostStoryModeScore;
}
