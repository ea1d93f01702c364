/*
 * Caches one top list per ranked mode and exchanges scores with the leaderboard client. Answers to
 * both Load and PostScore go through SetPlayers, which keeps the sorted players and the rows built
 * from them in step. The registry owns the boards and hands out shared pointers; an answer that
 * arrives after its board is destroyed finds the alive_ handle expired and is dropped.
 */
#include "progression/LeaderboardRegistry.h"

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"
#include "services/ApplicationClient.h"
#include "services/ILeaderboardClient.h"
#include "services/ServiceRecords.h"

// Adapts the simple callbacks to the list form. An empty callback stays empty instead of being
// wrapped, so the null tests in the other overload still hold; every failure is reported with the
// same POST_FAILED text.
void Leaderboard::PostScore(int score, std::function<void()> onSuccess, std::function<void(std::string)> onFailure) {
    OnPlayers success;
    if (onSuccess) success = [onSuccess](const Players&) { onSuccess(); };
    std::function<void()> failed;
    if (onFailure) failed = [onFailure] { onFailure(GameModeLeaderboard::POST_FAILED); };
    PostScore(score, std::move(success), std::move(failed));
}

ILeaderboardClient* GameModeLeaderboard::Client() const {
    if (client_) return client_;
    ApplicationClient* app = ApplicationClient::Instance();
    return app ? app->LeaderboardClient() : nullptr;
}

void GameModeLeaderboard::SetPlayers(Players players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const LeaderboardPlayer& a, const LeaderboardPlayer& b) { return a.Score() > b.Score(); });
    players_ = std::move(players);
    // The rows are rebuilt after the sort, so entry i always belongs to player i.
    entries_.clear();
    entries_.reserve(players_.size());
    for (const LeaderboardPlayer& p : players_) entries_.push_back(Entry{GamePlayer(p), p.score});
}

int GameModeLeaderboard::MinTopScore() const {
    // The size test also keeps front() from being called on an empty list. With 99 players the
    // result is 0; with 100 whose lowest score is 1200 it is 1200, so CanEnterTop refuses 1200 and
    // accepts 1201.
    if (static_cast<int>(players_.size()) < TOP_SIZE) return 0;
    int lowest = players_.front().score;
    for (const LeaderboardPlayer& p : players_) lowest = std::min(lowest, p.score);
    return lowest;
}

bool GameModeLeaderboard::CanEnterTop(int score) const {
    return (score >= 1 && players_.empty()) || MinTopScore() < score;
}

std::string GameModeLeaderboard::BestScoreKey() const { return "Leaderboard" + ToString(GameMode()); }

void GameModeLeaderboard::Load(OnPlayers onSuccess, std::function<void()> onFailed) {
    // An empty list counts as not fetched, so a board whose answer held no players asks again at
    // the next Load.
    if (!players_.empty()) {
        if (onSuccess) onSuccess(players_);
        return;
    }
    ILeaderboardClient* client = Client();
    if (!client) {
        if (onFailed) onFailed();
        return;
    }
    GetGameModeLeaderboardRequest request;
    request.SetGameMode(GameMode());
    // The boards live for the run (or until a process reset): a weak handle skips a late answer.
    std::weak_ptr<bool> alive = alive_;
    client->GetGameModeLeaderboard(
        request,
        [this, alive, onSuccess](GetGameModeLeaderboardResponse response) {
            if (alive.expired()) return;
            SetPlayers(response.topPlayers);
            if (onSuccess) onSuccess(players_);
        },
        [alive, onFailed] {
            if (!alive.expired() && onFailed) onFailed();
        });
}

void GameModeLeaderboard::PostScore(int score, OnPlayers onSuccess, std::function<void()> onFailed) {
    const std::string key = BestScoreKey();
    // A score that fails either test ends here with neither callback run, so callers must not wait
    // for one. A stored best of 500 stops another 500, and the default of 0 stops scores of 0 or
    // less. An uncached list skips the second test.
    if (engine::PlayerPrefs::GetInt(key, 0) >= score) return;
    if (!players_.empty() && !CanEnterTop(score)) return;
    ILeaderboardClient* client = Client();
    if (!client) {
        if (onFailed) onFailed();
        return;
    }
    PostGameModeScoreRequest request;
    request.player = GamePlayer::CurrentPlayer();
    request.SetGameMode(GameMode());
    request.score = score;
    std::weak_ptr<bool> alive = alive_;
    client->PostGameModeScore(
        request,
        [this, alive, key, score, onSuccess](PostGameModeScoreResponse response) {
            if (alive.expired()) return;
            SetPlayers(response.topPlayers);
            // The best is stored only once the post has succeeded, so a failed post can be
            // repeated with the same score.
            engine::PlayerPrefs::SetInt(key, score);
            if (onSuccess) onSuccess(players_);
        },
        [alive, onFailed] {
            if (!alive.expired() && onFailed) onFailed();
        });
}

void NullLeaderboard::Load(OnPlayers onSuccess, std::function<void()> /*onFailed*/) {
    if (onSuccess) onSuccess(players_);
}

namespace {
std::vector<std::shared_ptr<GameModeLeaderboard>>& BoardList() {
    static std::vector<std::shared_ptr<GameModeLeaderboard>> boards;
    return boards;
}
}  // namespace

const std::vector<std::shared_ptr<GameModeLeaderboard>>& LeaderboardRegistry::Boards() {
    auto& boards = BoardList();
    // Also true after Reset, which is how the boards come to be made afresh.
    if (boards.empty()) {
        boards.push_back(std::make_shared<StoryModeLeaderboard>());
        boards.push_back(std::make_shared<FreePlayLeaderboard>());
        boards.push_back(std::make_shared<FreePlayNoteUpLeaderboard>());
        boards.push_back(std::make_shared<TarnwickFreePlayLeaderboard>());
    }
    return boards;
}

// Never returns null, so callers can use the result without a test.
std::shared_ptr<Leaderboard> LeaderboardRegistry::GetLeaderboard(GameMode mode) {
    for (const auto& board : Boards())
        if (board->GameMode() == mode) return board;
    return std::make_shared<NullLeaderboard>();
}

// Drops only the registry's own references; a board that a caller still holds lives on and still
// accepts its answers.
void LeaderboardRegistry::Reset() { BoardList().clear(); }
