/*
 * Ties the progression's component types, scenes and callbacks into the engine, and lists the
 * static state to clear on a process reset. RegisterProgression passes its guard, registers the
 * resets, then the types and scenes, and installs the story score post last. The resets are
 * grouped under names: scene singletons, leaderboards and achievement handlers.
 */
#include "progression/RegisterProgression.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/ProcessReset.h"
#include "frame/scenes/SceneController.h"
#include "menus/SongUI.h"
#include "progression/AchievementHandlers.h"
#include "progression/AchievementScenes.h"
#include "progression/GachaController.h"
#include "progression/GameResultSceneController.h"
#include "progression/LeaderboardRegistry.h"
#include "progression/LeaderboardScreen.h"
#include "progression/ModeLocker.h"
#include "progression/ObjectEnableTypes.h"
#include "progression/PlayerInfoController.h"
#include "progression/RecommendAdjustLatencyDialog.h"
#include "progression/ResultScenes.h"
#include "progression/RewardScenes.h"
#include "progression/RewardSystem.h"
#include "progression/StoryScorePost.h"
#include "progression/WeekProgressionUI.h"
#include "progression/WeekSelect.h"

void RegisterProgressionResets() {
    // Scene singletons: raw instances would dangle once their objects are gone.
    engine::ProcessReset::Register("Progression scene singletons", [] {
        // These are statics, so they outlive the scenes that set them. The gacha callback is
        // dropped along with the singletons, since a handler may refer to objects of a scene that
        // is gone.
        WeekSelect::ins = nullptr;
        WeekProgressionUI::ins = nullptr;
        WeekProgressionUI::selectWeek = nullptr;
        RewardSystem::ins = nullptr;
        RewardSystem::onGachaItemsChanged = nullptr;
        GameResultSceneController::ins = nullptr;
    });
    engine::ProcessReset::Register("Leaderboards", [] { LeaderboardRegistry::Reset(); });
    engine::ProcessReset::Register("Achievement handlers", [] {
        // Ids, counter, last record and current challenge are cleared together, so that no part of
        // one run's achievement state meets fresh values of another.
        AchievementEventHandler::collectedIds.clear();
        AchievementEventHandler::evaluatedActivities = 0;
        AchievementEventHandler::lastRecord.reset();
        PlayingChallenge::current = nullptr;
    });
}

void RegisterProgression() {
    // Without this guard a second call would add the scene listener of RegisterRewardScenes and
    // the resets once more.
    if (!engine::FeatureRegistry::Begin("progression")) return;
    RegisterProgressionResets();
    RegisterObjectEnableTypes();
    RegisterModeLockerTypes();
    // A song bought with coins refreshes every coin header.
    SongUI::onCoinsChanged = [] {
        // A scene may have no coin header; the purchase then simply has nothing to refresh.
        if (PlayerInfoController* coins = PlayerInfoController::Current()) coins->UpdatePlayerCoin();
    };
    RegisterGachaTypes();
    RegisterRewardScenes();
    // The builder takes no scene, so the lambda only drops the argument the registry passes.
    engine::FeatureRegistry::Scene(SceneController::SCENE_LEADERBOARD(),
                                   [](const engine::Scene&) { BuildLeaderboardScene(); });
    RegisterRecommendAdjustLatencyDialogType();
    RegisterResultScenes();
    RegisterWeekSelectTypes();
    RegisterAchievementScenes();
    // The game-over panel posts the story score under the song result's rule.
    StoryScorePost::Install();
}
