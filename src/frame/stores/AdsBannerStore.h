#pragma once
// AdsBannerStore: tap marks under "BannerClickedKey_<id>", the banner list as indented JSON
// under "AdsBannersCacheKey".
#include <memory>
#include <string>

#include "frame/stores/IAdsBannerStore.h"
#include "frame/stores/PrefsStore.h"

class AdsBannerStore : public PrefsStore, public IAdsBannerStore {
public:
    static constexpr const char* CLICKED_KEY_PREFIX = "BannerClickedKey_";
    static constexpr const char* CACHE_KEY = "AdsBannersCacheKey";

    void MarkBannerClicked(const std::string& bannerId) override;
    // The mark holds more than 0.
    bool IsBannerClicked(const std::string& bannerId) override;
    // The cached list; an ExpiredCloudAdsBannerCollection when nothing is cached or the
    // cached text is not a readable banner list (a damaged cache is fetched again rather
    // than failing the banner screens).
    std::shared_ptr<CloudAdsBannerCollection> LoadBanners() override;
    void SaveBanners(const CloudAdsBannerCollection& banners) override;
};
