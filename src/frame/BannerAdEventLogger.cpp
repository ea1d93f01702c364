#include "frame/BannerAdEventLogger.h"

#include "services/AnalyticsService.h"

void BannerAdEventLogger::OnBannerClick(const std::string& adsId) {
    AnalyticsService::NewDesignEvent("BannerAds:Click-" + adsId);
}
