/*
 * Reports a banner click as a design event ending in the ad's id.
 */
#include "frame/BannerAdEventLogger.h"

#include "frame/AnalyticsSink.h"

void BannerAdEventLogger::OnBannerClick(const std::string& adsId) {
    AnalyticsSink::NewDesignEvent("BannerAds:Click-" + adsId);
}
