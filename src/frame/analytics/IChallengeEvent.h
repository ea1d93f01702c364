/*
 * Lets game code report the steps of a challenge without knowing the logger behind it. Every call
 * names both the challenge and the achievement.
 */
#pragma once
// IChallengeEvent: Challenge events: prefix + challenge id + ":" + achievement id (+ suffix).
#include <string>

class IChallengeEvent {
public:
    // Needed because AnalyticsEvents owns the logger through a unique_ptr to this interface and
    // deletes it that way.
    virtual ~IChallengeEvent() = default;
    virtual void OnStartedChallenge(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual void OnChallengeCollected(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual void OnWatchAdsToGetOver(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual void OnWatchAdsToPlay(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual void OnChallengeFailed(const std::string& challengeId, const std::string& achievementId) = 0;
    // Kept apart from the end-game variant so that the logger can mark when the challenge was
    // broken off.
    virtual void OnBrokeChallengePlaying(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual void OnBrokeChallengeEndGame(const std::string& challengeId, const std::string& achievementId) = 0;
};
