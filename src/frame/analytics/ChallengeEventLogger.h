/*
 * Declares the concrete challenge logger that AnalyticsEvents creates and exposes as an
 * IChallengeEvent. All its overrides funnel into one private helper, so the layout of the event id
 * is decided in a single place.
 */
#pragma once
// ChallengeEventLogger: sends each call as exactly one analytics event; holds no state.
#include <string>

#include "frame/analytics/IChallengeEvent.h"

class ChallengeEventLogger : public IChallengeEvent {
public:
    void OnStartedChallenge(const std::string& challengeId, const std::string& achievementId) override;
    void OnChallengeCollected(const std::string& challengeId, const std::string& achievementId) override;
    void OnWatchAdsToGetOver(const std::string& challengeId, const std::string& achievementId) override;
    void OnWatchAdsToPlay(const std::string& challengeId, const std::string& achievementId) override;
    void OnChallengeFailed(const std::string& challengeId, const std::string& achievementId) override;
    void OnBrokeChallengePlaying(const std::string& challengeId, const std::string& achievementId) override;
    void OnBrokeChallengeEndGame(const std::string& challengeId, const std::string& achievementId) override;

private:
    // Static because it needs nothing from the object. The prefix must bring its own trailing ":"
    // and a suffix its leading one, since only the separator between the two ids is added here.
    static void Send(const char* prefix, const std::string& challengeId, const std::string& achievementId,
                     const char* suffix);
};
