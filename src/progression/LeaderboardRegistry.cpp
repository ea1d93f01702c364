#include "progression/LeaderboardRegistry.h"

void NullLeaderboard::PostScore(int /*score*/, std::function<void()> /*onSuccess*/,
                                std::function<void(std::string)> onFailure) {
    if (onFailure) onFailure(NO_LEADERBOARD);
}

std::shared_ptr<Leaderboard> LeaderboardRegistry::GetLeaderboard(GameMode /*mode*/) {
    static const std::shared_ptr<Leaderboard> none = std::make_shared<NullLeaderboard>();
    return none;
}
