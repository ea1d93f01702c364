#pragma once
// AnalyticsService: the in-process stand-in for the analytics platform. Every event becomes
// one JSON line appended to "<persistent data folder>/analytics.jsonl", so a run can be
// inspected afterwards. Writing never throws: a file that cannot be opened or written loses
// the event (with one warning line) and the game goes on.
//
//   {"type":"design","eventId":"Gacha:g1:Draw"}
//   {"type":"design","eventId":"Coin:Earn","value":25.0}
//   {"type":"ad","action":"show","adType":"interstitial","network":"ads-sdk","unitId":"..."}
//   {"type":"progression","status":"Complete","progression":"Normal_song_index_3","score":9100}
//   {"type":"resource","flowType":"Sink","currency":"Coin","amount":180.0,"itemType":"BonusCoin","itemId":"UnlockCharacterx"}
#include <optional>
#include <string>

#include "frame/analytics/AnalyticsSink.h"

class AnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    static void NewDesignEvent(const std::string& eventId);
    static void NewDesignEvent(const std::string& eventId, float value);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression);
    // An ad event: the action ("show"), the ad type ("interstitial", "rewarded video"), the ad
    // network and the ad unit id.
    static void NewAdEvent(const std::string& action, const std::string& adType, const std::string& network,
                           const std::string& unitId);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression, int score);
    // Currency earned (Source) or spent (Sink): currency name, amount, item type and item id.
    static void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId);
    // "Source" or "Sink".
    static const char* FlowName(ResourceFlow flow);

    // "Start", "Complete" or "Fail".
    static const char* StatusName(ProgressionStatus status);
    // Where the events of this run go.
    static std::string FilePath();
    // Makes this service the sink of the frame's event loggers.
    static void InstallAsSink();
};
