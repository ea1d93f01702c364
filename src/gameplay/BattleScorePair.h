#pragma once
// The score records of a two-player battle play. The battle does not use the controller's single
// score, combo and health: each side keeps its own record, and the pair decides the winner.
//   BattleLevelSummary weighs a chart's notes for both sides (a long note weighs as many box
//   sizes as it covers) and gives each side a multiplier, the other side's share of the weight
//   doubled, so that with perfect runs both sides reach about the same score.
//   BattlePlayerStats counts one side's judged hits and misses and its score.
//   BattleScorePair holds the two sides (firstPlayer: the chart's player-character notes,
//   secondPlayer: the opponent-character notes), forwards hits and misses and decides the outcome.
// The battle health bar and the battle result panel read the pair.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "frame/core/JudgeResult.h"

class LevelData;

enum class BattleOutcome : int { Draw = 0, FirstPlayerWin = 1, SecondPlayerWin = 2 };

// "Draw", "FirstPlayerWin" or "SecondPlayerWin".
const char* ToString(BattleOutcome outcome);

struct BattleLevelSummary {
    int totalWeightedNotes = 0;
    int allNotes = 0;
    int playerWeightedNotes = 0;
    int playerNotes = 0;
    int opponentWeightedNotes = 0;
    int opponentNotes = 0;
    // Two decimals each; they add up to 2. A chart without notes gives both 1.00.
    float playerScoreMultiplier = 1.0f;
    float opponentScoreMultiplier = 1.0f;
    const LevelData* levelData = nullptr;

    BattleLevelSummary() = default;
    // Weighs the chart's working note list at the live controller's scroll speed (the base box
    // speed setting without one).
    explicit BattleLevelSummary(const LevelData& chart);
    // The same at a given scroll speed.
    BattleLevelSummary(const LevelData& chart, float speed);

    // The weight of a note `length` seconds long at that speed: the number of box sizes its
    // scaled length covers (rounded up) for a long note, else 1.
    static int NoteWeight(float length, float speed, float boxSize);
    // A value rounded to two decimals, half away from zero.
    static float RoundTwoDecimals(float value);
};

// One side as the controller, the battle health bar and the result panel read it.
class IBattlePlayerStats {
public:
    virtual ~IBattlePlayerStats() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::string& ShortName() const = 0;
    virtual std::shared_ptr<engine::Sprite> Icon() const = 0;
    virtual int TotalNotes() const = 0;
    virtual int NoteCount() const = 0;
    virtual float NoteScore() const = 0;
    virtual int Score() const = 0;
    virtual int Combo() const = 0;
    virtual float ScoreMultiplier() const = 0;
    virtual int MissCount() const = 0;
    virtual int HitCount() const = 0;
    virtual int PerfectCount() const = 0;
    virtual int GoodCount() const = 0;
    virtual int CoolCount() const = 0;
    virtual int BadCount() const = 0;
    virtual void SetMissCount(int value) = 0;
    virtual void SetHitCount(int value) = 0;
    virtual void SetPerfectCount(int value) = 0;
    virtual void SetGoodCount(int value) = 0;
    virtual void SetCoolCount(int value) = 0;
    virtual void RecordHit(int touchedPieces, JudgeResult judgement) = 0;
    virtual void RegisterMiss() = 0;
    // "miss: <m>, hit: <h>, perfect: <p>, total notes: <t>, note score: <s>".
    virtual std::string ToText() const = 0;
};

struct BattlePlayerStats : IBattlePlayerStats {
    // A new GUID text per record.
    std::string id;
    // "Player 1" or "Player 2", and "P1" or "P2".
    std::string name;
    std::string shortName;
    // The icon of the side's stage character; may be empty.
    std::shared_ptr<engine::Sprite> icon;
    // Weighted and plain note counts of the side.
    int totalNotes = 0;
    int noteCount = 0;
    int missCount = 0;
    // Touched note pieces, less one per miss.
    int hitCount = 0;
    int perfectCount = 0;
    int goodCount = 0;
    int coolCount = 0;
    int badCount = 0;
    // The score base shared out over the side's weighted notes (0 for a side without notes).
    float noteScore = 0.0f;
    int score = 0;
    int combo = 0;
    float scoreMultiplier = 1.0f;

    BattlePlayerStats();
    BattlePlayerStats(std::string longName, std::string shortLabel, int weightedNotes, int notes,
                      std::shared_ptr<engine::Sprite> sideIcon, float multiplier);
    // A side that already stands at a score (the bar and panel tests and previews use it).
    BattlePlayerStats(std::string longName, std::string shortLabel, int sideScore, float multiplier);

    // Combo + 1 (BAD included), then the judgement's points times the multiplier, the product
    // taken in single precision and rounded to the nearest whole number, ties to even:
    // PERFECT 3 + min(combo, the combo bonus cap), GOOD 2, COOL 1, BAD 1.
    void RecordHit(int touchedPieces, JudgeResult judgement) override;
    // Combo back to 0, one more miss, one hit less.
    void RegisterMiss() override;
    std::string ToText() const override;

    const std::string& Id() const override { return id; }
    const std::string& Name() const override { return name; }
    const std::string& ShortName() const override { return shortName; }
    std::shared_ptr<engine::Sprite> Icon() const override { return icon; }
    int TotalNotes() const override { return totalNotes; }
    int NoteCount() const override { return noteCount; }
    float NoteScore() const override { return noteScore; }
    int Score() const override { return score; }
    int Combo() const override { return combo; }
    float ScoreMultiplier() const override { return scoreMultiplier; }
    int MissCount() const override { return missCount; }
    int HitCount() const override { return hitCount; }
    int PerfectCount() const override { return perfectCount; }
    int GoodCount() const override { return goodCount; }
    int CoolCount() const override { return coolCount; }
    int BadCount() const override { return badCount; }
    void SetMissCount(int value) override { missCount = value; }
    void SetHitCount(int value) override { hitCount = value; }
    void SetPerfectCount(int value) override { perfectCount = value; }
    void SetGoodCount(int value) override { goodCount = value; }
    void SetCoolCount(int value) override { coolCount = value; }

    // The points of a judgement at a combo (after the hit's own step), before the multiplier.
    static int Points(JudgeResult judgement, int combo);
    // A new random GUID text (8-4-4-4-12 hexadecimal digits).
    static std::string NewGuid();
};

class IBattleScorePair {
public:
    virtual ~IBattleScorePair() = default;
    virtual IBattlePlayerStats& FirstPlayer() = 0;
    virtual IBattlePlayerStats& SecondPlayer() = 0;
    virtual BattleOutcome DecideWinner() = 0;
    virtual BattleOutcome Outcome() const = 0;
    virtual void RecordHitFirst(int touchedPieces, JudgeResult judgement) = 0;
    virtual void RegisterMissFirst() = 0;
    virtual void RecordHitSecond(int touchedPieces, JudgeResult judgement) = 0;
    virtual void RegisterMissSecond() = 0;
};

struct BattleScorePair : IBattleScorePair {
    BattlePlayerStats firstPlayer;
    BattlePlayerStats secondPlayer;
    // Draw until decided.
    BattleOutcome outcome = BattleOutcome::Draw;

    BattleScorePair() = default;
    BattleScorePair(BattlePlayerStats first, BattlePlayerStats second)
        : firstPlayer(std::move(first)), secondPlayer(std::move(second)) {}

    IBattlePlayerStats& FirstPlayer() override { return firstPlayer; }
    IBattlePlayerStats& SecondPlayer() override { return secondPlayer; }
    // Equal scores: Draw; a lower first score: SecondPlayerWin; else FirstPlayerWin. Stored.
    BattleOutcome DecideWinner() override;
    BattleOutcome Outcome() const override { return outcome; }
    void RecordHitFirst(int touchedPieces, JudgeResult judgement) override {
        firstPlayer.RecordHit(touchedPieces, judgement);
    }
    void RegisterMissFirst() override { firstPlayer.RegisterMiss(); }
    void RecordHitSecond(int touchedPieces, JudgeResult judgement) override {
        secondPlayer.RecordHit(touchedPieces, judgement);
    }
    void RegisterMissSecond() override { secondPlayer.RegisterMiss(); }
};
