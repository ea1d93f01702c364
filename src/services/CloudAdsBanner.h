#pragma once
// The cloud cross-promotion banners, converted from the served entries by kind: home banners,
// the full-screen banner, the support-screen banner and the forced-update notice (for this
// game's own package). Any other kind becomes an empty banner that no slot shows.
#include <memory>
#include <string>
#include <vector>

#include "frame/core/CloudAdsBannerCollection.h"

class CloudAdsBanner {
public:
    virtual ~CloudAdsBanner() = default;
    std::string Id, AdsId, Content, GameUrl, BackgroundUrl, IconUrl;

    // Remembers the tap (so the banner goes to the end of its carousel) and reports it.
    virtual void OnClick();
    // The banner store has no tap mark for Id.
    bool IsNotClicked() const;

    // The served entry as the banner of its kind; the text's escapes (such as "\n") resolved,
    // or the raw text kept when they do not read.
    static std::shared_ptr<CloudAdsBanner> From(const RawCloudAdsBanner& raw);
    // Resolves the escape sequences \n \t \r \f \b \\ \" \' \/ and \uXXXX; false (and `out`
    // untouched) when a backslash starts anything else or the text ends in one.
    static bool Unescape(const std::string& text, std::string& out);
};

class HomeBanner : public CloudAdsBanner {};
class FullscreenBanner : public CloudAdsBanner {};
class SupportBanner : public CloudAdsBanner {};
class EmptyBanner : public CloudAdsBanner {};

class ForceUpdateBanner : public CloudAdsBanner {
public:
    std::string TargetPackageId, TargetVersion;
    // Reports the tap only: the notice never moves back.
    void OnClick() override;
    // It targets this game's package and asks for a version other than this one.
    bool IsApplicable() const;
};

namespace CloudAdsBanners {

// The collection's banners converted, in served order.
std::vector<std::shared_ptr<CloudAdsBanner>> All(const CloudAdsBannerCollection& collection);

// The banners of kind T not yet tapped, then those already tapped, each group in served order.
template <class T>
std::vector<std::shared_ptr<CloudAdsBanner>> OfKind(const CloudAdsBannerCollection& collection) {
    std::vector<std::shared_ptr<CloudAdsBanner>> fresh, tapped;
    for (auto& banner : All(collection)) {
        if (!dynamic_cast<T*>(banner.get())) continue;
        (banner->IsNotClicked() ? fresh : tapped).push_back(banner);
    }
    fresh.insert(fresh.end(), tapped.begin(), tapped.end());
    return fresh;
}

}  // namespace CloudAdsBanners
