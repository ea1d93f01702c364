/*
 * Forwards free-form design events unchanged and maps level start, completion and failure to
 * progression events, all through AnalyticsSink.
 */
#include "frame/analytics/CustomGameEventLogger.h"

#include "frame/analytics/AnalyticsSink.h"

void CustomGameEventLogger::LogDesignEvent(const std::string& id) { AnalyticsSink::NewDesignEvent(id); }

void CustomGameEventLogger::LogDesignEvent(const std::string& id, int value) {
    // The sink takes floats, which hold every integer exactly only up to 16777216; larger values
    // may be rounded.
    AnalyticsSink::NewDesignEvent(id, static_cast<float>(value));
}

void CustomGameEventLogger::OnCollectedAchievement(const std::string& achievementId) {
    AnalyticsSink::NewDesignEvent("ICustomGameEvent:OnCollectedAchievement:" + achievementId);
}

void CustomGameEventLogger::OnLevelStart(const std::string& id) {
    // Uses the overload without a score, so the sink receives std::nullopt rather than 0.
    AnalyticsSink::NewProgressionEvent(ProgressionStatus::Start, id);
}

void CustomGameEventLogger::OnLevelComplete(const std::string& id, int score) {
    AnalyticsSink::NewProgressionEvent(ProgressionStatus::Complete, id, score);
}

void CustomGameEventLogger::OnLevelFail(const std::string& id, int score) {
    AnalyticsSink::NewProgressionEvent(ProgressionStatus::Fail, id, score);
}
