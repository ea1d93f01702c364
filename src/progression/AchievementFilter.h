#pragma once
// The conditions achievements are built from. A filter answers whether an activity context
// satisfies it, reports its progress and describes itself; some also replace keywords in the
// achievement's texts, give an avatar icon, or judge a running play record.
//
// Every filter carries the id of the achievement evaluating it (achievementId); the owning
// achievement writes it before each IsMatch and Progress. Composites do not pass it on.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "frame/core/ComparisonKind.h"
#include "gameplay/activity/GameActivity.h"

using CompareMode = ComparisonKind;

enum class ConditionMode : int {
    AND = 0,
    OR = 1,
};

// Progress reached and progress needed; filters that do not count report Zero.
class AchievementProgress {
public:
    AchievementProgress(int current, int target) : current_(current), target_(target) {}
    static AchievementProgress Zero() { return AchievementProgress(0, 0); }
    int Current() const { return current_; }
    int Target() const { return target_; }

private:
    int current_ = 0;
    int target_ = 0;
};

class IAchievementFilter {
public:
    virtual ~IAchievementFilter() = default;
    virtual bool IsMatch(const std::shared_ptr<IActivityContext>& context) = 0;
    virtual AchievementProgress Progress() = 0;
};

class IKeywordFilter {
public:
    virtual ~IKeywordFilter() = default;
    // The text with this filter's "~name~" keywords replaced by their values.
    virtual std::string ReplaceKeywords(const std::string& text) = 0;
};

class IAvatarAchievementFilter {
public:
    virtual ~IAvatarAchievementFilter() = default;
    virtual std::shared_ptr<engine::Sprite> Icon() = 0;
};

class IMatchRecordFilter {
public:
    virtual ~IMatchRecordFilter() = default;
    // The running play can no longer satisfy the filter.
    virtual bool IsBroken(const PlayResult& running) = 0;
    // Coloured condition text for the live challenge display.
    virtual std::string DescribeLive(const PlayResult& running) = 0;
    // Coloured condition text for a finished play.
    virtual std::string DescribeResult(const std::shared_ptr<MatchRecordContext>& context) = 0;
};

class BaseAchievementFilter : public IAchievementFilter {
public:
    std::string achievementId;
    // The asset name, for log lines.
    std::string name;

    AchievementProgress Progress() override = 0;
    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override = 0;
    virtual std::string Description() = 0;
    virtual bool IsAvatarAchievementFilter() { return dynamic_cast<IAvatarAchievementFilter*>(this) != nullptr; }
};

using FilterPtr = std::shared_ptr<BaseAchievementFilter>;

// Helpers shared by the filters.
namespace achievement_text {
inline constexpr const char* RED = "#FF0000";
inline constexpr const char* GREEN = "#00FF00";
// The English text translated to the current language, or itself without a translation.
std::string Translate(const std::string& english);
// Every "{index}" of the template replaced by the value.
std::string Format(std::string text, const std::vector<std::string>& values);
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
std::string Join(const std::vector<std::string>& parts, const std::string& separator);
// A float as a plain decimal number ("95", "92.5").
std::string Decimal(float value);
}  // namespace achievement_text

// The record of a finished play, or none when the context is of another kind.
const PlayResult* FinishedRecord(const std::shared_ptr<IActivityContext>& context);

// Counts how often all its targets held, and compares the count with a threshold.
class BaseCountableFilter : public BaseAchievementFilter, public IKeywordFilter {
public:
    int count = 0;
    CompareMode compareModes = CompareMode::EQUALS;
    std::vector<FilterPtr> targets;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    // Countable filters have no description: std::logic_error.
    std::string Description() override;
    bool IsAvatarAchievementFilter() override;
    std::string ReplaceKeywords(const std::string& text) override;
    virtual void IncrementCount() = 0;
    virtual int GetCount() = 0;
    std::shared_ptr<engine::Sprite> Icon();
    std::vector<IKeywordFilter*> KeyworkFilters();
};

// The counter in memory: shared by every achievement using this filter, never saved.
class VolatineCountableFilter : public BaseCountableFilter {
public:
    int currentCount = 0;
    void IncrementCount() override { ++currentCount; }
    int GetCount() override { return currentCount; }
    AchievementProgress Progress() override { return AchievementProgress(currentCount, count); }
};

// The counter in the achievement store, keyed by the evaluating achievement's id.
class NoneVolatineCountableFilter : public BaseCountableFilter {
public:
    void IncrementCount() override;
    int GetCount() override;
    AchievementProgress Progress() override { return AchievementProgress(GetCount(), count); }
};

class BaseMultipleFilter : public BaseAchievementFilter, public IKeywordFilter {
public:
    ConditionMode conditionMode = ConditionMode::AND;
    std::vector<FilterPtr> targets;

    // Requires achievementId: without one it logs and holds nothing.
    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    bool IsAvatarAchievementFilter() override;
    std::string ReplaceKeywords(const std::string& text) override;
    std::shared_ptr<engine::Sprite> Icon();
    std::vector<IKeywordFilter*> KeyworkFilters();

protected:
    bool MatchTargets(const std::shared_ptr<IActivityContext>& context);
};

class MultipleFilter : public BaseMultipleFilter {
public:
    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override { return MatchTargets(context); }
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override { return ""; }
};

// All members must hold; the first failing one stops the evaluation.
class CombinedFilter : public BaseAchievementFilter, public IMatchRecordFilter {
public:
    std::vector<FilterPtr> filters;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    std::string Description() override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    bool IsBroken(const PlayResult& running) override;
    std::string DescribeLive(const PlayResult& running) override;
    std::string DescribeResult(const std::shared_ptr<MatchRecordContext>& context) override;
};

// One group must hold; the first holding group stops the evaluation.
class OrFilter : public BaseAchievementFilter, public IMatchRecordFilter {
public:
    std::vector<std::shared_ptr<CombinedFilter>> orCollection;

    bool IsMatch(const std::shared_ptr<IActivityContext>& context) override;
    std::string Description() override;
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    // Broken when every group is (an empty list counts as broken).
    bool IsBroken(const PlayResult& running) override;
    std::string DescribeLive(const PlayResult& running) override;
    std::string DescribeResult(const std::shared_ptr<MatchRecordContext>& context) override;
};
