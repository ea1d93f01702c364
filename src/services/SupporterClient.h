#pragma once
// SupporterClient: the supporter cloud function at ServiceSettings::supporterUrl, token B in
// "cloudToken", no redirects followed. Sent through SendRequest (cloud-call switch).
#include "services/ISupporterClient.h"
#include "services/ServiceClient.h"

class SupporterClient : public ServiceClient, public ISupporterClient {
public:
    using ServiceClient::ServiceClient;

    // POST base + "/feedback" with the request as JSON.
    void SendFeedback(const SendFeedbackRequest& request, std::function<void(SendFeedbackResponse)> onSuccess,
                      std::function<void()> onFailed) override;
    // POST base + "/follow-us" with the request as JSON.
    void FollowUs(const FollowUsRequest& request, std::function<void(FollowUsResponse)> onSuccess,
                  std::function<void()> onFailed) override;
    // GET base + "/user-information" with the query os, deviceId, gamePackageId.
    void GetUserInformation(std::function<void(GetUserInformationResponse)> onSuccess,
                            std::function<void()> onFailed) override;
};
