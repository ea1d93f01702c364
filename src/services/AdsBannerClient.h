#pragma once
// AdsBannerClient: the banner cloud function at ServiceSettings::adsBannersUrl, token A in
// "cloudToken", no redirects followed. Sent through SendRequest (cloud-call switch); the view
// and click reports call nothing back.
#include "services/IAdsBannerClient.h"
#include "services/ServiceClient.h"

class AdsBannerClient : public ServiceClient, public IAdsBannerClient {
public:
    using ServiceClient::ServiceClient;

    // GET on the base URL itself with the query gamePackageId, os.
    void GetBanners(std::function<void(CloudAdsBannerCollection)> onSuccess, std::function<void()> onFailed) override;
    // POST base + "/view"; the JSON also goes to the debug log after "VIEW: ".
    void ReportView(const OnAdsBannerViewedRequest& request) override;
    // POST base + "/click".
    void ReportClick(const OnAdsBannerClickedRequest& request) override;
};
