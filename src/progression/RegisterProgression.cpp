#include "progression/RegisterProgression.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "frame/scenes/SceneController.h"
#include "progression/LeaderboardRegistry.h"
#include "progression/LeaderboardScreen.h"
#include "progression/ModeLocker.h"
#include "progression/ObjectEnableTypes.h"
#include "progression/WeekSelect.h"

void RegisterProgressionResets() {
    // Scene singletons: raw instances would dangle once their objects are gone.
    engine::ProcessReset::Register("Progression scene singletons", [] { WeekSelect::ins = nullptr; });
    engine::ProcessReset::Register("Leaderboards", [] { LeaderboardRegistry::Reset(); });
}

void RegisterProgression() {
    if (!engine::FeatureRegistry::Begin("progression")) return;
    RegisterProgressionResets();
    RegisterObjectEnableTypes();
    RegisterModeLockerTypes();
    engine::FeatureRegistry::Scene(SceneController::SCENE_LEADERBOARD(),
                                   [](const engine::Scene&) { BuildLeaderboardScene(); });
}
