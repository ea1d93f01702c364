#pragma once
// Achievement progress in the key-value store: the no-miss song list of each week, the
// counters and the collected marks.
#include <string>
#include <vector>

class IAchievementStore {
public:
    virtual ~IAchievementStore() = default;

    virtual std::vector<std::string> GetNoMissSongs(const std::string& achievementId, int week) = 0;
    virtual std::vector<std::string> AddNoMissSong(const std::string& achievementId, int week,
                                                   const std::string& songId) = 0;
    virtual void RemoveNoMissSong(const std::string& achievementId, int week, const std::string& songId) = 0;
    virtual int GetCounter(const std::string& achievementId) = 0;
    virtual void IncrementCounter(const std::string& achievementId) = 0;
    virtual void MarkCollected(const std::string& achievementId) = 0;
    virtual bool IsCollected(const std::string& achievementId) = 0;
};
