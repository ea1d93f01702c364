#pragma once
// ICustomGameEvent: Design events by text id (with an optional integer value) and level progression (start, complete with score, fail with score).
#include <string>

class ICustomGameEvent {
public:
    virtual ~ICustomGameEvent() = default;
    virtual void LogDesignEvent(const std::string& id) = 0;
    // A design event carrying an integer value (a score, a count).
    virtual void LogDesignEvent(const std::string& id, int value) = 0;
    virtual void OnCollectedAchievement(const std::string& achievementId) = 0;
    virtual void OnLevelStart(const std::string& id) = 0;
    virtual void OnLevelComplete(const std::string& id, int score) = 0;
    virtual void OnLevelFail(const std::string& id, int score) = 0;
};
