#pragma once
// BannerView: the ad network's bottom banner as the game sees it. Nothing draws one here, so
// AdsManager::bannerView stays none; the interface is what the tap-area layout asks of it.
class BannerView {
public:
    virtual ~BannerView() = default;
    // Height on the screen in pixels.
    virtual float GetHeightInPixels() const = 0;
};
