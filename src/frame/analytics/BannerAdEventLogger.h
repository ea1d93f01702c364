#pragma once
// BannerAdEventLogger: sends each call as exactly one analytics event; holds no state.
#include <string>

#include "frame/analytics/IBannerAdEvent.h"

class BannerAdEventLogger : public IBannerAdEvent {
public:
    void OnBannerClick(const std::string& adsId) override;
};
