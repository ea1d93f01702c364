/*
 * Keeps the plain mark, the by-ads mark and the unlock-all switch as separate integer entries
 * behind the inherited Set and Get. No query here combines them, so a caller must ask for each
 * one.
 */
#include "frame/stores/ChallengeStore.h"

namespace {
// Song "a" and challenge "b" under the plain prefix give "ChallengeStorage_GetOver_a_b"; a changed
// layout would no longer find marks already saved.
std::string Key(const char* prefix, const std::string& songKey, const std::string& challengeId) {
    return prefix + songKey + "_" + challengeId;
}
}  // namespace

void ChallengeStore::MarkPassed(const std::string& songKey, const std::string& challengeId) {
    Set(Key(PASSED_KEY_PREFIX, songKey, challengeId), 1);
}
bool ChallengeStore::IsPassed(const std::string& songKey, const std::string& challengeId) {
    return Get(Key(PASSED_KEY_PREFIX, songKey, challengeId), 0) == 1;
}
void ChallengeStore::MarkPassedByAds(const std::string& songKey, const std::string& challengeId) {
    Set(Key(PASSED_BY_ADS_KEY_PREFIX, songKey, challengeId), 1);
}
bool ChallengeStore::IsPassedByAds(const std::string& songKey, const std::string& challengeId) {
    return Get(Key(PASSED_BY_ADS_KEY_PREFIX, songKey, challengeId), 0) == 1;
}
// The 0 reads back like an absent entry, and the plain mark stays.
void ChallengeStore::ClearPassedByAds(const std::string& songKey, const std::string& challengeId) {
    Set(Key(PASSED_BY_ADS_KEY_PREFIX, songKey, challengeId), 0);
}
void ChallengeStore::UnlockAll() { Set(UNLOCK_ALL_KEY, 1); }
bool ChallengeStore::IsAllUnlocked() { return Get(UNLOCK_ALL_KEY, 0) == 1; }
