/*
 * Turns queued game activities into collected achievements, granted rewards and challenge results.
 * Each handler declares in its constructor the activity kinds it takes, joins GameActivityCenter
 * in Start and leaves it through Dispose. An achievement activity is dropped if the play does not
 * count or its record was just seen; otherwise it is evaluated, shown and rewarded in that order.
 * The challenge path works only while PlayingChallenge::current is set. The last record and the
 * counters are static, so they outlive the handler of any one scene.
 */
#include "progression/AchievementHandlers.h"

#include "engine/core/Routine.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/SupportedActivitiesAttribute.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "progression/AchievementScreens.h"
#include "progression/RewardSystem.h"
#include "songs/LevelController.h"

namespace {

// Shows the entries of an earlier grant once the delay has passed; the grant itself is done.
engine::Routine ShowGrantedLater(std::vector<RewardDisplayInfo> granted) {
    // The list is a by-value parameter, so the coroutine owns it across the wait. The reward
    // system is looked up again afterwards because it may have gone in the meantime.
    co_yield engine::WaitForSeconds{AchievementEventHandler::kRewardPopupDelay};
    if (RewardSystem* system = RewardSystem::ins.get()) system->ShowGranted(std::move(granted));
}

// The record of a finished or lost play; none for other activities.
std::shared_ptr<const PlayResult> PlayRecordOf(const IGameActivity& activity) {
    if (const auto* won = dynamic_cast<const FinishedSongActivity*>(&activity)) return won->Record();
    if (const auto* lost = dynamic_cast<const LostGameActivity*>(&activity)) return lost->Record();
    return nullptr;
}

}  // namespace

// ---- achievements ----

AchievementEventHandler::AchievementEventHandler() {
    SupportedActivitiesAttribute::Declare<AchievementEventHandler, FinishedSongActivity, LostGameActivity,
                                          ActionEventActivity>();
}

bool AchievementEventHandler::PlayCounts() {
    const LevelController* level = LevelController::ins;
    // Without a LevelController nothing rules the play out, so it counts. With one, a
    // startTimeCustom of 30 alone is enough to reject it, while zero or a negative value leaves
    // that bound unset.
    if (!level) return true;
    return !level->isBotPlay && level->startTimeCustom <= 0 && level->endTimeCustom <= 0;
}

std::vector<std::shared_ptr<RewardData>> AchievementEventHandler::GatherRewards(
    const std::vector<AchievementPtr>& achievements) {
    std::vector<std::shared_ptr<RewardData>> rewards;
    for (const auto& achievement : achievements) {
        if (!achievement) continue;
        for (const auto& reward : achievement->Rewards())
            if (reward) rewards.push_back(reward);
    }
    return rewards;
}

void AchievementEventHandler::Handle(const std::shared_ptr<IGameActivity>& activity) {
    if (!activity || !PlayCounts()) return;
    if (const std::shared_ptr<const PlayResult> record = PlayRecordOf(*activity)) {
        // Compared by identity, not content: two plays with equal numbers are both evaluated. The
        // weak pointer keeps no record alive, and an expired one locks to null, which cannot equal
        // the non-null record here. Action events have no record and skip this check.
        if (lastRecord.lock() == record) return;
        // Stored before evaluation, so a second report of this play is skipped even if Evaluate
        // throws.
        lastRecord = record;
    }
    if (!achievementCollection) achievementCollection = AchievementCollection::Load();
    // A filter error leaves this call here; the queue logs it and goes on with the others.
    const std::vector<AchievementPtr> collected = achievementCollection->Evaluate(activity);
    ++evaluatedActivities;
    for (const auto& achievement : collected)
        if (achievement) collectedIds.push_back(achievement->Id());
    if (AchievementNotificationController* panel = achievementNotificationController.get()) panel->Show(collected);
    // With rewards switched off, the ids and the notification above are still done; only the grant
    // and its popups are skipped.
    if (GameSettings::IS_REWARD_ACHIEVEMENT_ENABLED < 1) return;
    const std::vector<std::shared_ptr<RewardData>> rewards = GatherRewards(collected);
    // Granted now: the store writes must not depend on the player staying in the scene.
    std::vector<RewardDisplayInfo> granted = RewardSystem::Apply(rewards);
    if (RewardSystem::ins) StartCoroutine(ShowGrantedLater(std::move(granted)));
}

void AchievementEventHandler::Start() {
    if (!achievementCollection) achievementCollection = AchievementCollection::Load();
    GameActivityCenter::Instance()->Register(this);
    registered_ = true;
}

void AchievementEventHandler::OnDestroy() { Dispose(); }

void AchievementEventHandler::Dispose() {
    // The flag makes a second call harmless, for example a Dispose by hand followed by the one
    // from OnDestroy.
    if (!registered_) return;
    registered_ = false;
    if (GameActivityCenter* center = GameActivityCenter::Instance()) center->Unregister(this);
}

// ---- challenges ----

ChallengeEventHandler::ChallengeEventHandler() {
    SupportedActivitiesAttribute::Declare<ChallengeEventHandler, ChallengeProgressActivity, FinishedSongActivity>();
}

void ChallengeEventHandler::Handle(const std::shared_ptr<IGameActivity>& activity) {
    if (!activity) return;
    const auto* progressActivity = dynamic_cast<const ChallengeProgressActivity*>(activity.get());
    const bool finished = dynamic_cast<const FinishedSongActivity*>(activity.get()) != nullptr;
    if (!progressActivity && !finished) return;
    // This local pointer keeps the challenge, and the challengeId reference taken from it below,
    // alive even if current is cleared during the calls that follow.
    const std::shared_ptr<PlayingChallenge> playing = PlayingChallenge::current;
    if (!playing || !playing->challenge || !playing->achievement) {
        GameLog::LogError("ChallengeEventHandler: no challenge is being played; the activity is ignored");
        return;
    }
    const std::string& challengeId = playing->challengeId;
    const std::string achievementId = playing->achievement->Id();
    IChallengeEvent* events = AnalyticsEvents::Instance().ChallengeEvents.get();
    if (progressActivity) {
        const auto context = std::dynamic_pointer_cast<ChallengeProgressContext>(progressActivity->Context());
        if (!context || !context->Record()) return;
        if (!playing->challenge->IsBroken(*context->Record())) return;
        GameActivityCenter::Instance()->PushActivity(
            std::make_shared<ChallengeBrokenActivity>(playing->challenge, context->Record()));
        if (events) events->OnBrokeChallengePlaying(challengeId, achievementId);
        return;
    }
    // A pass is stored whether or not an analytics receiver is set; a failed challenge leaves the
    // store untouched and is only reported.
    if (playing->challenge->IsMatch(activity)) {
        StoreRegistry::Instance->GetChallengeStore()->MarkPassed(challengeId, achievementId);
    } else if (events) {
        events->OnBrokeChallengeEndGame(challengeId, achievementId);
    }
}

void ChallengeEventHandler::Start() {
    GameActivityCenter::Instance()->Register(this);
    registered_ = true;
}

void ChallengeEventHandler::OnDestroy() { Dispose(); }

void ChallengeEventHandler::Dispose() {
    if (!registered_) return;
    registered_ = false;
    if (GameActivityCenter* center = GameActivityCenter::Instance()) center->Unregister(this);
}
