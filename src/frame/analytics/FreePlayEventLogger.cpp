/*
 * Prefixes the given text with its free-play option and sends it as a design event without a
 * value.
 */
#include "frame/analytics/FreePlayEventLogger.h"

#include "frame/analytics/AnalyticsSink.h"

void FreePlayEventLogger::OnBotPlay(const std::string& text) {
    AnalyticsSink::NewDesignEvent("FreePlay:BotPlay::" + text);
}

void FreePlayEventLogger::OnCustomTime(const std::string& text) {
    AnalyticsSink::NewDesignEvent("FreePlay:CustomTime::" + text);
}
