#pragma once
// The scene components that connect the activity queue to the progress systems.
//
// AchievementEventHandler evaluates the achievement collection for each finished play, lost
// play and stage action event, shows what was collected in the scene's notification panel and
// grants the rewards at once (through RewardSystem::Apply, so that leaving the scene early
// loses nothing); only the reward popups wait 4 s, and only when the scene has a RewardSystem.
//
// ChallengeEventHandler follows a challenge play: it turns a running record that breaks the
// playing challenge into a ChallengeBrokenActivity, and at the end of the play records the
// challenge as passed or reports it broken.
//
// Both register with GameActivityCenter when they start and unregister when destroyed. Errors
// raised while evaluating are not caught here: the queue logs them and still hands the activity
// to its other handlers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/activity/GameActivity.h"
#include "progression/Achievement.h"

class AchievementNotificationController;

class AchievementEventHandler : public engine::Component, public ActivityHandler {
public:
    // Seconds between the evaluation and the reward popups.
    static constexpr float kRewardPopupDelay = 4.0f;

    engine::Ref<AchievementNotificationController> achievementNotificationController;
    // The packaged catalogue when none is set before the start.
    std::shared_ptr<AchievementCollection> achievementCollection;

    // Ids of every achievement the handlers collected since the process started (or the last
    // reset), in collection order: what a headless run reports.
    static inline std::vector<std::string> collectedIds;
    // Activities evaluated since the process started (or the last reset).
    static inline int evaluatedActivities = 0;
    // The record of the last play evaluated: the game scene and the result scene both report
    // the same play, and its counters must move once.
    static inline std::weak_ptr<const PlayResult> lastRecord;

    AchievementEventHandler();
    void Handle(const std::shared_ptr<IGameActivity>& activity) override;

    void Start() override;
    void OnDestroy() override;
    void Dispose();

    // A play of the bot or of a custom time range counts for nothing.
    static bool PlayCounts();
    // Each achievement's rewards in list order, appended as they are (duplicates kept).
    static std::vector<std::shared_ptr<RewardData>> GatherRewards(const std::vector<AchievementPtr>& achievements);

private:
    bool registered_ = false;
};

// The challenge being played: set by the challenge screens before a challenge play starts,
// cleared when it ends. The condition answers IsBroken and IsMatch; the achievement gives the
// second half of the stored key and of the analytics events.
struct PlayingChallenge {
    std::string challengeId;
    std::shared_ptr<const IChallengeCondition> challenge;
    std::shared_ptr<const ChallengeAchievement> achievement;

    static inline std::shared_ptr<PlayingChallenge> current;
};

class ChallengeEventHandler : public engine::Component, public ActivityHandler {
public:
    ChallengeEventHandler();
    void Handle(const std::shared_ptr<IGameActivity>& activity) override;

    void Start() override;
    void OnDestroy() override;
    void Dispose();

private:
    bool registered_ = false;
};
