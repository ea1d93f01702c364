#pragma once
// ChallengeStore: "ChallengeStorage_GetOver_<song>_<challenge>" marks a passed challenge,
// "ChallengeStorage_GetOverByAds_<song>_<challenge>" one passed by watching an ad; a mark
// counts when it holds exactly 1.
#include <string>

#include "frame/stores/IChallengeStore.h"
#include "frame/stores/PrefsStore.h"

class ChallengeStore : public PrefsStore, public IChallengeStore {
public:
    static constexpr const char* PASSED_KEY_PREFIX = "ChallengeStorage_GetOver_";
    static constexpr const char* PASSED_BY_ADS_KEY_PREFIX = "ChallengeStorage_GetOverByAds_";
    static constexpr const char* UNLOCK_ALL_KEY = "UnlockAllChallengeKey";

    void MarkPassed(const std::string& songKey, const std::string& challengeId) override;
    bool IsPassed(const std::string& songKey, const std::string& challengeId) override;
    void MarkPassedByAds(const std::string& songKey, const std::string& challengeId) override;
    bool IsPassedByAds(const std::string& songKey, const std::string& challengeId) override;
    // Stores 0 under the by-ads key.
    void ClearPassedByAds(const std::string& songKey, const std::string& challengeId) override;
    void UnlockAll() override;
    bool IsAllUnlocked() override;
};
