/*
 * Turns each challenge call into one design event without a value. The public methods differ only
 * in the prefix and suffix they give to Send, which joins the parts and hands the text to
 * AnalyticsSink.
 */
#include "frame/analytics/ChallengeEventLogger.h"

#include "frame/analytics/AnalyticsSink.h"

void ChallengeEventLogger::Send(const char* prefix, const std::string& challengeId, const std::string& achievementId,
                                const char* suffix) {
    // The ids go in unescaped, so a ":" inside one would add a level to the event id. An
    // achievement "a2" of challenge "c1" broken off during play gives
    // "IChallengeEvent:OnBrokeChallenge:c1:a2:playing".
    AnalyticsSink::NewDesignEvent(prefix + challengeId + ":" + achievementId + suffix);
}

void ChallengeEventLogger::OnStartedChallenge(const std::string& challengeId, const std::string& achievementId) {
    Send("IChallengeEvent:OnStartedChallenge:", challengeId, achievementId, "");
}

void ChallengeEventLogger::OnChallengeCollected(const std::string& challengeId, const std::string& achievementId) {
    Send("IChallengeEvent:OnChallengeCollected:", challengeId, achievementId, "");
}

void ChallengeEventLogger::OnWatchAdsToGetOver(const std::string& challengeId, const std::string& achievementId) {
    Send("IChallengeEvent:OnWatchAdsToGetOver:", challengeId, achievementId, "");
}

void ChallengeEventLogger::OnWatchAdsToPlay(const std::string& challengeId, const std::string& achievementId) {
    Send("IChallengeEvent:OnWatchAdsToPlay:", challengeId, achievementId, "");
}

void ChallengeEventLogger::OnChallengeFailed(const std::string& challengeId, const std::string& achievementId) {
    Send("IChallengeEvent:OnChallengeFailed:", challengeId, achievementId, "");
}

// Shares its prefix with OnBrokeChallengeEndGame; the suffix alone tells the two apart.
void ChallengeEventLogger::OnBrokeChallengePlaying(const std::string& challengeId, const std::string& achievementId) {
    Send("IChallengeEvent:OnBrokeChallenge:", challengeId, achievementId, ":playing");
}

void ChallengeEventLogger::OnBrokeChallengeEndGame(const std::string& challengeId, const std::string& achievementId) {
    Send("IChallengeEvent:OnBrokeChallenge:", challengeId, achievementId, ":endGame");
}
