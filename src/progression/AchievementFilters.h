#pragma once
// The concrete achievement conditions: thresholds on the counts of a finished play, top
// percent, action events, difficulty, game mode, pressed lanes, day and hour, song, week and
// story-week progress. Every kind reports Zero progress. Filters that read a play record
// answer false for any context that is not a finished play.
#include <memory>
#include <string>

#include "frame/core/GameMode.h"
#include "progression/AchievementFilter.h"

class Song;

// A count (or value) of the play record compared with a threshold.
class ThresholdFilter : public BaseAchievementFilter, public IMatchRecordFilter {
public:
    CompareMode compareModes = CompareMode::LESS_THAN;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
    bool IsBroken(const PlayResult& running) override;
    std::string DescribeLive(const PlayResult& running) override;
    std::string DescribeResult(const std::shared_ptr<MatchRecordContext>& context) override;

protected:
    virtual const char* Label() const = 0;
    virtual int Threshold() const = 0;
    virtual int Value(const PlayResult& record) const = 0;
};

class CoolFilter : public ThresholdFilter {
public:
    int cool = 0;

protected:
    const char* Label() const override { return "Cool"; }
    int Threshold() const override { return cool; }
    int Value(const PlayResult& record) const override { return record.coolCount; }
};

class GoodFilter : public ThresholdFilter {
public:
    int good = 0;

protected:
    const char* Label() const override { return "Good"; }
    int Threshold() const override { return good; }
    int Value(const PlayResult& record) const override { return record.goodCount; }
};

class PerfectFilter : public ThresholdFilter {
public:
    int perfect = 0;

protected:
    const char* Label() const override { return "Perfect"; }
    int Threshold() const override { return perfect; }
    int Value(const PlayResult& record) const override { return record.perfectCount; }
};

class MissFilter : public ThresholdFilter {
public:
    int totalMiss = 0;

    // "No miss" when the threshold is below 1.
    std::string Description() override;
    // A miss filter every play passes.
    static std::shared_ptr<MissFilter> UnlimitMissFilter();

protected:
    const char* Label() const override { return "Miss"; }
    int Threshold() const override { return totalMiss; }
    int Value(const PlayResult& record) const override { return record.missCount; }
};

class ScoreFilter : public ThresholdFilter {
public:
    int score = 0;

protected:
    const char* Label() const override { return "Score"; }
    int Threshold() const override { return score; }
    int Value(const PlayResult& record) const override { return record.score; }
};

// Accuracy in percent, compared as a decimal; never broken during a play.
class AccuracyFilter : public BaseAchievementFilter, public IMatchRecordFilter {
public:
    float accuracy = 0.0f;
    CompareMode compareModes = CompareMode::LESS_THAN;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
    bool IsBroken(const PlayResult&) override { return false; }
    std::string DescribeLive(const PlayResult& running) override;
    std::string DescribeResult(const std::shared_ptr<MatchRecordContext>& context) override;
};

// The play ranked better than `rating` percent of top players (a lower top percent is better).
// A two-player battle result never holds.
class TopPercentFilter : public BaseAchievementFilter, public IMatchRecordFilter {
public:
    float rating = 0.0f;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
    bool IsBroken(const PlayResult&) override { return false; }
    std::string DescribeLive(const PlayResult& running) override;
    std::string DescribeResult(const std::shared_ptr<MatchRecordContext>& context) override;
};

// The play reached the top 1 percent.
class MaxTopPercentFilter : public BaseAchievementFilter, public IMatchRecordFilter {
public:
    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
    bool IsBroken(const PlayResult&) override { return false; }
    std::string DescribeLive(const PlayResult& running) override;
    std::string DescribeResult(const std::shared_ptr<MatchRecordContext>& context) override;
};

class ActionEventFilter : public BaseAchievementFilter {
public:
    std::string eventId;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
};

class DifficultyModeFilter : public BaseAchievementFilter {
public:
    Difficulty difficultMode = Difficulty::easy;

    DifficultyModeFilter() = default;
    explicit DifficultyModeFilter(Difficulty difficulty) : difficultMode(difficulty) {}
    static std::shared_ptr<DifficultyModeFilter> Easy() { return std::make_shared<DifficultyModeFilter>(Difficulty::easy); }
    static std::shared_ptr<DifficultyModeFilter> Normal() {
        return std::make_shared<DifficultyModeFilter>(Difficulty::normal);
    }
    static std::shared_ptr<DifficultyModeFilter> Hard() { return std::make_shared<DifficultyModeFilter>(Difficulty::hard); }
    static std::shared_ptr<DifficultyModeFilter> Hell() { return std::make_shared<DifficultyModeFilter>(Difficulty::hell); }

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
};

class GameModeFilter : public BaseAchievementFilter, public IKeywordFilter {
public:
    ::GameMode gameMode = ::GameMode::FreePlay;
    bool playedInMode = true;

    ::GameMode GameMode() const { return gameMode; }
    bool PlayedInMode() const { return playedInMode; }
    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
    // "~mode~": the mode's name in green.
    std::string ReplaceKeywords(const std::string& text) override;
};

class LimitLaneFilter : public BaseAchievementFilter {
public:
    int limitLane = 0;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
};

// Played on a day of the week (0 Sunday .. 6 Saturday) within whole hours, both ends included.
class PlayAtDayOfWeekFilter : public BaseAchievementFilter {
public:
    int dayOfWeek = 0;
    float fromHour = 0.0f;
    float toHour = 0.0f;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
};

// A song of the current song list, by id or by index. Without a target song it holds nothing,
// and its texts and keywords are empty.
class SongFilter : public BaseAchievementFilter, public IKeywordFilter, public IAvatarAchievementFilter {
public:
    bool targetSpecificSong = false;
    int songIndex = 0;
    std::string songId;

    bool TargetSpecificSong() const { return targetSpecificSong; }
    std::shared_ptr<Song> TargetSong() const;
    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
    std::string ReplaceKeywords(const std::string& text) override;
    std::shared_ptr<engine::Sprite> Icon() override;
};

class WeekFilter : public BaseAchievementFilter, public IKeywordFilter, public IAvatarAchievementFilter {
public:
    int week = 0;
    std::string weekId;
    bool useWeekId = false;

    int Week() const;
    bool UseWeekId() const { return useWeekId; }
    std::shared_ptr<Song> FirstSong() const;
    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    // Fails with the ordinal error for a week of 0 or below (without useWeekId).
    std::string Description() override;
    std::string ReplaceKeywords(const std::string& text) override;
    std::shared_ptr<engine::Sprite> Icon() override;

    // The week of each mode's unlock, capped at the last week of the game.
    static std::shared_ptr<WeekFilter> ShootingWeekFilter();
    static std::shared_ptr<WeekFilter> NoteUpWeekFilter();
    static std::shared_ptr<WeekFilter> ChallengeWeekFilter();
    static std::shared_ptr<WeekFilter> TwoBrakkanWeekFilter();
    static std::shared_ptr<WeekFilter> TarnwickWeekFilter();
};

// A week completed in story mode with every song's misses within the miss filter. The songs
// played cleanly are kept per week in the achievement store.
class StoryModeWeekFilter : public BaseAchievementFilter, public IKeywordFilter, public IAvatarAchievementFilter {
public:
    std::shared_ptr<::WeekFilter> weekFilter;
    std::shared_ptr<MissFilter> missFilter;

    const std::shared_ptr<::WeekFilter>& WeekFilter() const { return weekFilter; }
    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override;
    std::string ReplaceKeywords(const std::string& text) override;
    std::shared_ptr<engine::Sprite> Icon() override;

    static std::shared_ptr<StoryModeWeekFilter> UnlockShottingModeFilter();
    static std::shared_ptr<StoryModeWeekFilter> UnlockNoteUpModeFilter();
    static std::shared_ptr<StoryModeWeekFilter> UnlockChallengeModeFilter();
    static std::shared_ptr<StoryModeWeekFilter> UnlockTwoBrakkanFilter();
    static std::shared_ptr<StoryModeWeekFilter> UnlockTarnwickModeFilter();
};
