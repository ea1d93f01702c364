#pragma once
// The cached cloud banner list and the banners the player has tapped.
#include <memory>
#include <string>

#include "frame/core/CloudAdsBannerCollection.h"

class IAdsBannerStore {
public:
    virtual ~IAdsBannerStore() = default;

    virtual void MarkBannerClicked(const std::string& bannerId) = 0;
    virtual bool IsBannerClicked(const std::string& bannerId) = 0;
    virtual std::shared_ptr<CloudAdsBannerCollection> LoadBanners() = 0;
    virtual void SaveBanners(const CloudAdsBannerCollection& banners) = 0;
};
