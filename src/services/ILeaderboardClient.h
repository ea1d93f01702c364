#pragma once
// The leaderboard cloud function: a mode's top list, and a score post that answers with it.
#include <functional>

#include "services/ServiceRecords.h"

class ILeaderboardClient {
public:
    virtual ~ILeaderboardClient() = default;
    virtual void GetGameModeLeaderboard(const GetGameModeLeaderboardRequest& request,
                                        std::function<void(GetGameModeLeaderboardResponse)> onSuccess,
                                        std::function<void()> onFailed) = 0;
    virtual void PostGameModeScore(const PostGameModeScoreRequest& request,
                                   std::function<void(PostGameModeScoreResponse)> onSuccess,
                                   std::function<void()> onFailed) = 0;
};
