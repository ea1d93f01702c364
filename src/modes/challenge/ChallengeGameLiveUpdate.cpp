/*
 * Keeps the challenge label in step with the play: progress reports arrive through
 * GameActivityCenter, and the playing achievement computes the text afresh from the record of
 * each. The registered_ flag pairs the registration with a single unregistration.
 */
#include "modes/challenge/ChallengeGameLiveUpdate.h"

#include "frame/core/SupportedActivitiesAttribute.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "progression/AchievementHandlers.h"

ChallengeGameLiveUpdate::ChallengeGameLiveUpdate() : handlerId(GameActivity::NewGuid()) {
    SupportedActivitiesAttribute::Declare<ChallengeGameLiveUpdate, ChallengeProgressActivity>();
}

std::string ChallengeGameLiveUpdate::ProgressText(const PlayResult& record) {
    const std::shared_ptr<PlayingChallenge> playing = PlayingChallenge::current;
    if (!playing || !playing->achievement) return {};
    return playing->achievement->GetProgressText(record);
}

void ChallengeGameLiveUpdate::ShowText(const PlayResult& record) {
    if (engine::Text* label = txtChallengeGameInformation.get()) label->text = ProgressText(record);
}

void ChallengeGameLiveUpdate::Start() {
    GameActivityCenter::Instance()->Register(this);
    registered_ = true;
    ShowText(PlayResult());
}

void ChallengeGameLiveUpdate::Handle(const std::shared_ptr<IGameActivity>& activity) {
    // The cast yields null for a null activity as well as for another kind, so one test covers
    // both.
    const auto* progress = dynamic_cast<const ChallengeProgressActivity*>(activity.get());
    if (!progress || !progress->Record()) return;
    ShowText(*progress->Record());
}

void ChallengeGameLiveUpdate::OnDestroy() { Dispose(); }

void ChallengeGameLiveUpdate::Dispose() {
    if (!registered_) return;
    // Cleared before the center is asked for, so a second Dispose returns early even if the center
    // was already gone.
    registered_ = false;
    if (GameActivityCenter* center = GameActivityCenter::Instance()) center->Unregister(this);
}
