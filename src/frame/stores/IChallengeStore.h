/*
 * Lets callers record and query challenge results without depending on how they are stored.
 * Results are addressed by song and challenge together, while unlock-all takes no key and covers
 * the whole store.
 */
#pragma once
// Challenge results in the key-value store: passed, passed by watching an ad, unlock-all.
#include <string>

class IChallengeStore {
public:
    virtual ~IChallengeStore() = default;

    virtual void MarkPassed(const std::string& songKey, const std::string& challengeId) = 0;
    virtual bool IsPassed(const std::string& songKey, const std::string& challengeId) = 0;
    virtual void MarkPassedByAds(const std::string& songKey, const std::string& challengeId) = 0;
    virtual bool IsPassedByAds(const std::string& songKey, const std::string& challengeId) = 0;
    // Only the by-ads mark can be withdrawn through this interface.
    virtual void ClearPassedByAds(const std::string& songKey, const std::string& challengeId) = 0;
    virtual void UnlockAll() = 0;
    virtual bool IsAllUnlocked() = 0;
};
