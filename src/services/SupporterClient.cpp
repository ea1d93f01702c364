/*
 * Each call builds an HTTP request from the current service settings and passes it, with both
 * callbacks, to SendRequest, which turns the answer into the response type named in the template
 * argument. The calls keep no state of their own between requests.
 */
#include "services/SupporterClient.h"

#include "services/ServiceSettings.h"

void SupporterClient::SendFeedback(const SendFeedbackRequest& request,
                                   std::function<void(SendFeedbackResponse)> onSuccess,
                                   std::function<void()> onFailed) {
    // Settings are read anew for each call, so a changed address or token applies from the next
    // request on. Refusing redirects keeps the token header from following one to another address.
    const ServiceSettings& settings = ServiceSettings::Current();
    SendRequest<SendFeedbackResponse>(httpClient_->PostJson(settings.supporterUrl + "/feedback", request,
                                                            TokenHeader(settings.tokenB), HttpRedirects::Refuse),
                                      std::move(onSuccess), std::move(onFailed));
}

void SupporterClient::FollowUs(const FollowUsRequest& request, std::function<void(FollowUsResponse)> onSuccess,
                               std::function<void()> onFailed) {
    const ServiceSettings& settings = ServiceSettings::Current();
    SendRequest<FollowUsResponse>(httpClient_->PostJson(settings.supporterUrl + "/follow-us", request,
                                                        TokenHeader(settings.tokenB), HttpRedirects::Refuse),
                                  std::move(onSuccess), std::move(onFailed));
}

void SupporterClient::GetUserInformation(std::function<void(GetUserInformationResponse)> onSuccess,
                                         std::function<void()> onFailed) {
    const ServiceSettings& settings = ServiceSettings::Current();
    // A GET carries no JSON body, so the fields that the request fills in when made travel as
    // query pairs instead.
    const GetUserInformationRequest query;
    SendRequest<GetUserInformationResponse>(
        httpClient_->Get(settings.supporterUrl + "/user-information", TokenHeader(settings.tokenB),
                         HttpPairs{{"os", query.os}, {"deviceId", query.deviceId}, {"gamePackageId", query.gamePackageId}},
                         HttpRedirects::Refuse),
        std::move(onSuccess), std::move(onFailed));
}
