#pragma once
// CustomGameEventLogger: sends each call as exactly one analytics event; holds no state.
#include <string>

#include "frame/analytics/ICustomGameEvent.h"

class CustomGameEventLogger : public ICustomGameEvent {
public:
    void LogDesignEvent(const std::string& id) override;
    void LogDesignEvent(const std::string& id, int value) override;
    void OnCollectedAchievement(const std::string& achievementId) override;
    void OnLevelStart(const std::string& id) override;
    void OnLevelComplete(const std::string& id, int score) override;
    void OnLevelFail(const std::string& id, int score) override;
};
