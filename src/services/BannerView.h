#pragma once
// BannerView: the ad network's bottom banner as the game sees it. No ad network draws one here,
// so AdsManager::bannerView stays none unless a test (or a later ad layer) sets one; its
// height is then whatever was set, which is what the tap-area layout asks of it.
class BannerView {
public:
    virtual ~BannerView() = default;
    // Height on the screen in pixels.
    virtual float GetHeightInPixels() const { return heightInPixels_; }
    void SetHeightInPixels(float pixels) { heightInPixels_ = pixels; }

private:
    float heightInPixels_ = 0;
};
