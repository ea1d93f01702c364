#pragma once
// The cloud banner service's answer and the cached banner list, in the same JSON form:
//   { "banners": [ { "id", "adsId", "text", "url", "bgUrl", "imageUrl",
//                    "gamePackageIds": [...], "gameVersion" } ],
//     "bannerOrders": [...], "savedDate": "..." }
// `savedDate` is set to the local time when the record is made (that is, when an answer
// arrives) and kept in the cache; the list is fetched again once it is
// CLOUD_ADS_BANNER_EXPIRE_HOURS old.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct RawCloudAdsBanner {
    std::string id;
    std::string adsId;  // "home-banner", "home-fullscreen", "support", "force-update"
    std::string text;
    std::string url;
    std::string bgUrl;
    std::string imageUrl;
    std::vector<std::string> gamePackageIds;
    std::string gameVersion;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RawCloudAdsBanner, id, adsId, text, url, bgUrl, imageUrl,
                                                gamePackageIds, gameVersion)

class CloudAdsBannerCollection {
public:
    // A new record: no banners, savedDate = now (StoredDate text of StoreClock::LocalNow()).
    CloudAdsBannerCollection();
    virtual ~CloudAdsBannerCollection() = default;
    CloudAdsBannerCollection(const CloudAdsBannerCollection&) = default;
    CloudAdsBannerCollection& operator=(const CloudAdsBannerCollection&) = default;

    std::vector<RawCloudAdsBanner> banners;
    std::vector<std::string> bannerOrders;
    std::string savedDate;

    // Empty savedDate: never expires. A savedDate that cannot be read: expired (logged as
    // "Invalid parse date"). Otherwise expired once the hours since it reach
    // CLOUD_ADS_BANNER_EXPIRE_HOURS.
    virtual bool Expired() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CloudAdsBannerCollection, banners, bannerOrders, savedDate)

// The collection the banner store hands out when nothing usable is cached: no banners,
// always expired, so the banner service fetches a fresh list.
class ExpiredCloudAdsBannerCollection : public CloudAdsBannerCollection {
public:
    bool Expired() const override { return true; }
};
