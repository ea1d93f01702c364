#pragma once
// IBannerAdEvent: Taps on the promotional banner.
#include <string>

class IBannerAdEvent {
public:
    virtual ~IBannerAdEvent() = default;
    virtual void OnBannerClick(const std::string& adsId) = 0;
};
