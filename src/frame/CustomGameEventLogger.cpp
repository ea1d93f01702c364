/*
 * Passes game events on to the analytics service: achievements and custom ids as design events,
 * level starts and endings as progression events. A start carries no score, while completing and
 * failing do.
 */
#include "frame/CustomGameEventLogger.h"

#include "services/AnalyticsService.h"

void CustomGameEventLogger::LogDesignEvent(const std::string& id) { AnalyticsService::NewDesignEvent(id); }

void CustomGameEventLogger::LogDesignEvent(const std::string& id, int value) {
    // The service takes a float, which holds whole numbers exactly up to 16777216; larger values
    // may be rounded.
    AnalyticsService::NewDesignEvent(id, static_cast<float>(value));
}

void CustomGameEventLogger::OnCollectedAchievement(const std::string& achievementId) {
    AnalyticsService::NewDesignEvent("ICustomGameEvent:OnCollectedAchievement:" + achievementId);
}

void CustomGameEventLogger::OnLevelStart(const std::string& id) {
    AnalyticsService::NewProgressionEvent(ProgressionStatus::Start, id);
}

void CustomGameEventLogger::OnLevelComplete(const std::string& id, int score) {
    AnalyticsService::NewProgressionEvent(ProgressionStatus::Complete, id, score);
}

void CustomGameEventLogger::OnLevelFail(const std::string& id, int score) {
    AnalyticsService::NewProgressionEvent(ProgressionStatus::Fail, id, score);
}
