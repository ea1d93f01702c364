#pragma once
// AchievementStore: the no-miss list of a week lives under "NoMissedSongsInWeekKey_<week>"
// as song ids joined with ","; the achievement id does not enter that key, so every
// achievement shares one list per week.
#include <string>
#include <vector>

#include "frame/stores/IAchievementStore.h"
#include "frame/stores/PrefsStore.h"

class AchievementStore : public PrefsStore, public IAchievementStore {
public:
    static constexpr const char* NO_MISS_KEY = "NoMissedSongsInWeekKey";
    static constexpr const char* COUNTER_KEY_PREFIX = "AchievementCounterKey_";
    static constexpr const char* COLLECTED_KEY_PREFIX = "AchievementStorage_Collected_";

    // The stored ids in stored order, empty items dropped, duplicates kept.
    std::vector<std::string> GetNoMissSongs(const std::string& achievementId, int week) override;
    // An empty id changes nothing and returns the current list. Otherwise the id is added,
    // the distinct ids (first occurrence order) are stored and returned.
    std::vector<std::string> AddNoMissSong(const std::string& achievementId, int week,
                                           const std::string& songId) override;
    // Removes every occurrence of a non-empty id.
    void RemoveNoMissSong(const std::string& achievementId, int week, const std::string& songId) override;
    int GetCounter(const std::string& achievementId) override;
    void IncrementCounter(const std::string& achievementId) override;
    // Stores 1, then sends the design event "ICustomGameEvent:OnCollectedAchievement:" + id.
    void MarkCollected(const std::string& achievementId) override;
    // The collected key holds exactly 1.
    bool IsCollected(const std::string& achievementId) override;

    static std::string NoMissKey(int week);

private:
    void StoreList(int week, const std::vector<std::string>& ids);
};
