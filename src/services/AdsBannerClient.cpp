/*
 * Builds three banner requests and hands each to SendRequest together with the reply type it
 * expects. Settings are fetched anew in each call and nothing is kept here between calls, so the
 * address and token used are those current at the time of the request.
 */
#include "services/AdsBannerClient.h"

#include "frame/core/GameUtils.h"
#include "services/ServiceSettings.h"

void AdsBannerClient::GetBanners(std::function<void(CloudAdsBannerCollection)> onSuccess,
                                 std::function<void()> onFailed) {
    const ServiceSettings& settings = ServiceSettings::Current();
    // Both callbacks are moved on to SendRequest, so they are empty here once the call is made.
    SendRequest<CloudAdsBannerCollection>(
        httpClient_->Get(settings.adsBannersUrl, TokenHeader(settings.tokenA),
                         HttpPairs{{"gamePackageId", std::string(GameSettings::APP_IDENTIFIER)}, {"os", "android"}},
                         HttpRedirects::Refuse),
        std::move(onSuccess), std::move(onFailed));
}

void AdsBannerClient::ReportView(const OnAdsBannerViewedRequest& request) {
    const ServiceSettings& settings = ServiceSettings::Current();
    // Logged before the send, so the line is written whatever becomes of the request.
    GameLog::Log("VIEW: " + GameUtils::ToJson(request));
    SendRequest<GeneralResponse>(httpClient_->PostJson(settings.adsBannersUrl + "/view", request,
                                                       TokenHeader(settings.tokenA), HttpRedirects::Refuse),
                                 nullptr, nullptr);
}

void AdsBannerClient::ReportClick(const OnAdsBannerClickedRequest& request) {
    const ServiceSettings& settings = ServiceSettings::Current();
    SendRequest<GeneralResponse>(httpClient_->PostJson(settings.adsBannersUrl + "/click", request,
                                                       TokenHeader(settings.tokenA), HttpRedirects::Refuse),
                                 nullptr, nullptr);
}
