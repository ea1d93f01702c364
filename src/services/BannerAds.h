#pragma once
// BannerAds: a promotional banner view. The class-wide week banner list is filled by the
// banner service; its count adds to the number of story weeks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/BannerDataList.h"

class BannerAds : public engine::Component {
public:
    static inline std::vector<BannerData> listWeekBanner;

    // The banner slot's id (the song result panel sets "result-" + a singer's name).
    std::string id;
};
