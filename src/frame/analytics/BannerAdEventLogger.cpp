/*
 * Reports a banner click as the design event "BannerAds:Click-" plus the id.
 */
#include "frame/analytics/BannerAdEventLogger.h"

#include "frame/analytics/AnalyticsSink.h"

void BannerAdEventLogger::OnBannerClick(const std::string& adsId) {
    AnalyticsSink::NewDesignEvent("BannerAds:Click-" + adsId);
}
