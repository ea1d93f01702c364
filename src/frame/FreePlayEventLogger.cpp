/*
 * Sends free-play analytics events by appending the caller's text to a fixed prefix, so "x" passed
 * to OnBotPlay gives "FreePlay:BotPlay::x".
 */
#include "frame/FreePlayEventLogger.h"

#include "services/AnalyticsService.h"

void FreePlayEventLogger::OnBotPlay(const std::string& text) {
    AnalyticsService::NewDesignEvent("FreePlay:BotPlay::" + text);
}

void FreePlayEventLogger::OnCustomTime(const std::string& text) {
    AnalyticsService::NewDesignEvent("FreePlay:CustomTime::" + text);
}
