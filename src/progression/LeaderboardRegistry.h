#pragma once
// The online top lists. Four modes have one (story, free play, rising-note free play and
// ball-hopping free play); each board caches its list for the whole run, fetching it at most
// once unless a score post answers with a newer one. The best score posted per mode is kept in
// the key-value store under "Leaderboard" + the mode's name. Every other mode gets a null
// board: an empty list at once, and posts that do nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/GameMode.h"
#include "services/GamePlayer.h"

class ILeaderboardClient;

class Leaderboard {
public:
    using Players = std::vector<LeaderboardPlayer>;
    using OnPlayers = std::function<void(const Players&)>;
    // A row of the list in the form the result screens read.
    struct Entry {
        GamePlayer player;
        int score = 0;
    };
    virtual ~Leaderboard() = default;

    virtual ::GameMode GameMode() const = 0;
    // The cached list, highest score first; equal scores keep the server's order.
    virtual const Players& TopPlayers() const = 0;
    // The same list as rows.
    virtual const std::vector<Entry>& TopList() const = 0;
    // Hands the list to onSuccess (required), fetching it first when none is cached; onFailed on
    // a failed fetch.
    virtual void Load(OnPlayers onSuccess, std::function<void()> onFailed) = 0;
    // Posts the score when it beats the stored best and can enter the cached list; onSuccess
    // gets the list the post answers with. Either callback may be empty.
    virtual void PostScore(int score, OnPlayers onSuccess, std::function<void()> onFailed) = 0;
    // The same post for callers that need no list: onFailure gets the reason.
    void PostScore(int score, std::function<void()> onSuccess, std::function<void(std::string)> onFailure);
    void PostScore(int score, std::nullptr_t, std::nullptr_t) { PostScore(score, OnPlayers(), std::function<void()>()); }
    void PostScore(int score) { PostScore(score, nullptr, nullptr); }
};

// A mode's board: the list fetched through the leaderboard client (ApplicationClient's unless
// one is handed in).
class GameModeLeaderboard : public Leaderboard {
public:
    static constexpr const char* POST_FAILED = "the score could not be posted";
    static constexpr int TOP_SIZE = 100;
    using Leaderboard::PostScore;

    const Players& TopPlayers() const override { return players_; }
    const std::vector<Entry>& TopList() const override { return entries_; }
    void Load(OnPlayers onSuccess, std::function<void()> onFailed) override;
    void PostScore(int score, OnPlayers onSuccess, std::function<void()> onFailed) override;

    // 0 while the list holds fewer than 100 players, else its lowest score.
    int MinTopScore() const;
    // The score is 1 or more and the list is empty, or the score is above MinTopScore.
    bool CanEnterTop(int score) const;
    // "Leaderboard" + the mode's name: the best score posted.
    std::string BestScoreKey() const;

    // Replaces the cached list (sorted, stable); tests and the posts use it.
    void SetPlayers(Players players);
    // Tests: the client the board talks to (none: ApplicationClient's).
    void SetClient(ILeaderboardClient* client) { client_ = client; }

private:
    ILeaderboardClient* Client() const;
    Players players_;
    std::vector<Entry> entries_;
    ILeaderboardClient* client_ = nullptr;
    // Lets a late answer see that its board is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class StoryModeLeaderboard : public GameModeLeaderboard {
public:
    ::GameMode GameMode() const override { return ::GameMode::StoryMode; }
};
class FreePlayLeaderboard : public GameModeLeaderboard {
public:
    ::GameMode GameMode() const override { return ::GameMode::FreePlay; }
};
class FreePlayNoteUpLeaderboard : public GameModeLeaderboard {
public:
    ::GameMode GameMode() const override { return ::GameMode::FreePlayNoteUp; }
};
class TarnwickFreePlayLeaderboard : public GameModeLeaderboard {
public:
    ::GameMode GameMode() const override { return ::GameMode::TarnwickFreePlay; }
};

// A mode without a board: an empty list, handed over at once; posts do nothing.
class NullLeaderboard : public Leaderboard {
public:
    using Leaderboard::PostScore;
    ::GameMode GameMode() const override { return mode_; }
    const Players& TopPlayers() const override { return players_; }
    const std::vector<Entry>& TopList() const override { return entries_; }
    void Load(OnPlayers onSuccess, std::function<void()> onFailed) override;
    void PostScore(int, OnPlayers, std::function<void()>) override {}

private:
    ::GameMode mode_ = ::GameMode::FreePlay;
    Players players_;
    std::vector<Entry> entries_;
};

class LeaderboardRegistry {
public:
    // The board of the mode; a new null board for a mode without one.
    static std::shared_ptr<Leaderboard> GetLeaderboard(GameMode mode);
    // The four boards, made on first use and kept for the run.
    static const std::vector<std::shared_ptr<GameModeLeaderboard>>& Boards();
    // Process reset: the boards are made afresh (their lists forgotten) at the next use.
    static void Reset();
};
