#pragma once
// PlayResult: the statistics record of one play. The game controller creates it when the song
// loads, copies the score, judgement counts and misses into it as they change, fills the rest
// when the play ends and hands it to the result scene and the progress systems.
#include <string>
#include <vector>

#include "frame/core/GameDateTime.h"
#include "frame/core/GameMode.h"

class PlayResult {
public:
    int score = 0;
    int perfectCount = 0;
    int goodCount = 0;
    int coolCount = 0;
    int missCount = 0;
    // Top percent of the play, 1 to 99, smaller is better.
    int rating = 0;
    // Local time of the last fill; the epoch until then.
    GameDateTime date{};
    Difficulty difficulty = Difficulty::easy;
    int week = 0;
    std::string weekId;
    std::string songId;
    GameMode gameMode = GameMode::FreePlay;
    bool isClearWeek = false;
    bool isTryWeek = false;
    // Percent.
    float accuracy = 0.0f;
    bool isWin = true;
    // Distinct lanes touched or tapped, in the order first met.
    std::vector<int> pressedLanes;

    PlayResult() = default;
    virtual ~PlayResult() = default;
    PlayResult(const PlayResult&) = default;
    PlayResult& operator=(const PlayResult&) = default;

    // The mode played (the battle mode's record always answers its own).
    virtual GameMode GetGameMode() const { return gameMode; }
    void SetGameMode(GameMode mode) { gameMode = mode; }
    // Lists the lane unless it is listed already.
    void AddPressedLane(int lane);
    int CountPressedLanes() const { return static_cast<int>(pressedLanes.size()); }
    // "accuracy: .., miss .., rating .., date .., difficulty .., week .., game mode .., clear
    // week .., song id .., pressed lane .., try week ..", logged when the play is reported: the
    // accuracy as the two-decimal percentage it is, without trailing zeros ("91.66", "87.5",
    // "100"; a value with more digits is cut to two), the date
    // as "MM/dd/yyyy HH:mm:ss", enums by name, the flags "True" or "False" and the number of
    // distinct pressed lanes.
    std::string ToString() const;
};
