#pragma once
// GamePlayer: one player of an online top list, as the leaderboard function stores it. The
// JSON keys are the field names. A record read from an answer starts empty; ForThisDevice
// makes the record of this device's player (profile name, device id, package id).
#include <nlohmann/json.hpp>
#include <string>

class GamePlayer {
public:
    std::string name;
    std::string playerId;
    std::string gamePackageId;

    GamePlayer() = default;
    virtual ~GamePlayer() = default;
    GamePlayer(const GamePlayer&) = default;
    GamePlayer& operator=(const GamePlayer&) = default;

    static GamePlayer ForThisDevice();

    // For this device's player the profile's current name; for anybody else the stored one.
    std::string Name() const;
    void SetName(std::string value) { name = std::move(value); }
    const std::string& PlayerId() const { return playerId; }
    bool IsMainPlayer() const;

    // This device's player, made on first use in a run and kept (so a score post carries the
    // name the profile had then). SetCurrentPlayer replaces it; ResetCurrentPlayer makes the
    // next read build it afresh (tests start from a fresh profile).
    static const GamePlayer& CurrentPlayer();
    static void SetCurrentPlayer(GamePlayer player);
    static void ResetCurrentPlayer();
};

// A player of a top list with the score it ranks by (the game-mode lists sort by Score).
class LeaderboardPlayer : public GamePlayer {
public:
    int score = 0;

    int Score() const { return score; }
};

void to_json(nlohmann::json& j, const GamePlayer& p);
void from_json(const nlohmann::json& j, GamePlayer& p);
void to_json(nlohmann::json& j, const LeaderboardPlayer& p);
void from_json(const nlohmann::json& j, LeaderboardPlayer& p);
