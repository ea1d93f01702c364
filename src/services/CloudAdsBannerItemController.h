#pragma once
// CloudAdsBannerItemController: one carousel slot of cloud promotional banners.
#include "engine/core/Component.h"

class CloudAdsBannerItemController : public engine::Component {
public:
    // The folder, under the persistent data folder, where cloud banner images are cached.
    static constexpr const char* CacheImageFolder = "CloudBannerImage";
};
