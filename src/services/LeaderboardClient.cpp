/*
 * Sends the two leaderboard calls under one base address with the same token header. Each method
 * has httpClient_ make a routine and hands it to SendRequest with both callbacks, naming the
 * expected response type as the template argument.
 */
#include "services/LeaderboardClient.h"

#include "services/ServiceSettings.h"

void LeaderboardClient::GetGameModeLeaderboard(const GetGameModeLeaderboardRequest& request,
                                               std::function<void(GetGameModeLeaderboardResponse)> onSuccess,
                                               std::function<void()> onFailed) {
    const ServiceSettings& settings = ServiceSettings::Current();
    // Values are given raw because the HTTP client percent-encodes them; encoding here as well
    // would turn a space into %2520.
    const HttpPairs query = {{"os", request.os},
                             {"deviceId", request.deviceId},
                             {"gamePackageId", request.gamePackageId},
                             {"gameModeName", request.gameModeName}};
    SendRequest<GetGameModeLeaderboardResponse>(
        httpClient_->Get(settings.leaderboardUrl + "/", TokenHeader(settings.tokenA), query, HttpRedirects::Refuse),
        std::move(onSuccess), std::move(onFailed));
}

void LeaderboardClient::PostGameModeScore(const PostGameModeScoreRequest& request,
                                          std::function<void(PostGameModeScoreResponse)> onSuccess,
                                          std::function<void()> onFailed) {
    const ServiceSettings& settings = ServiceSettings::Current();
    // The record goes to the PostJson template, which needs a to_json for it and sends it as the
    // body, not as query pairs.
    SendRequest<PostGameModeScoreResponse>(httpClient_->PostJson(settings.leaderboardUrl + "/player", request,
                                                                 TokenHeader(settings.tokenA), HttpRedirects::Refuse),
                                           std::move(onSuccess), std::move(onFailed));
}
