#pragma once
// LeaderboardRegistry: the online top list of each game mode. No mode has one in this build:
// every mode gets the null leaderboard, whose top list is empty and whose score posts fail at
// once, so the result screens show no ranks and lose nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/GameMode.h"
#include "services/GamePlayer.h"

class Leaderboard {
public:
    struct Entry {
        GamePlayer player;
        int score = 0;
    };
    virtual ~Leaderboard() = default;
    // The last fetched top list (possibly empty).
    virtual const std::vector<Entry>& TopList() const = 0;
    virtual void PostScore(int score, std::function<void()> onSuccess, std::function<void(std::string)> onFailure) = 0;
};

class NullLeaderboard : public Leaderboard {
public:
    static constexpr const char* NO_LEADERBOARD = "no leaderboard for this game mode";
    const std::vector<Entry>& TopList() const override { return empty_; }
    void PostScore(int score, std::function<void()> onSuccess, std::function<void(std::string)> onFailure) override;

private:
    std::vector<Entry> empty_;
};

class LeaderboardRegistry {
public:
    static std::shared_ptr<Leaderboard> GetLeaderboard(GameMode mode);
};
