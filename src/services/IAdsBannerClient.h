#pragma once
// The cross-promotion banner cloud function: the banner list, and view and click reports.
#include <functional>

#include "frame/core/CloudAdsBannerCollection.h"
#include "services/ServiceRecords.h"

class IAdsBannerClient {
public:
    virtual ~IAdsBannerClient() = default;
    virtual void GetBanners(std::function<void(CloudAdsBannerCollection)> onSuccess,
                            std::function<void()> onFailed) = 0;
    virtual void ReportView(const OnAdsBannerViewedRequest& request) = 0;
    virtual void ReportClick(const OnAdsBannerClickedRequest& request) = 0;
};
