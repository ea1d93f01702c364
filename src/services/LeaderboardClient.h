#pragma once
// LeaderboardClient: the leaderboard cloud function at ServiceSettings::leaderboardUrl, token A
// in "cloudToken", no redirects followed. Sent through SendRequest (cloud-call switch).
#include "services/ILeaderboardClient.h"
#include "services/ServiceClient.h"

class LeaderboardClient : public ServiceClient, public ILeaderboardClient {
public:
    using ServiceClient::ServiceClient;

    // GET base + "/" with the query os, deviceId, gamePackageId, gameModeName.
    void GetGameModeLeaderboard(const GetGameModeLeaderboardRequest& request,
                                std::function<void(GetGameModeLeaderboardResponse)> onSuccess,
                                std::function<void()> onFailed) override;
    // POST base + "/player" with the request as JSON.
    void PostGameModeScore(const PostGameModeScoreRequest& request,
                           std::function<void(PostGameModeScoreResponse)> onSuccess,
                           std::function<void()> onFailed) override;
};
