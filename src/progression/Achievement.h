#pragma once
// Achievements: goals defined as data. Each names its texts, its icon, its rewards and an
// ordered list of condition filters. Each kind decides which activities it accepts and records
// its own completion; AchievementCollection tells which achievements an activity completes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "frame/core/GameMode.h"
#include "gameplay/activity/GameActivity.h"
#include "progression/AchievementFilter.h"
#include "progression/RewardData.h"

class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual std::string Id() const = 0;
    virtual std::shared_ptr<engine::Sprite> Icon() const = 0;
    virtual std::shared_ptr<engine::Sprite> SecondaryIcon() = 0;
    virtual std::string Title() = 0;
    virtual std::string Content() = 0;
    virtual bool Collected() const = 0;
    virtual bool IsMatch(const std::shared_ptr<IGameActivity>& activity) = 0;
    virtual AchievementProgress Progress() = 0;
    virtual bool UseAvatarAchievementFilter() = 0;
    virtual std::vector<std::shared_ptr<RewardData>> Rewards() const = 0;
};

using AchievementPtr = std::shared_ptr<IAchievement>;

class BaseAchievement : public IAchievement {
public:
    std::string id;
    std::shared_ptr<engine::Sprite> icon;
    std::vector<std::shared_ptr<RewardData>> rewards;
    // If true, using opponent avatar of song/week filter instead of default avatar icon.
    bool usedSongOrWeekSprite = false;
    std::string title;
    std::string content;
    std::vector<std::string> contents;
    std::vector<FilterPtr> filters;

    // Listed in the achievement screen.
    virtual bool Show() = 0;
    virtual std::vector<IKeywordFilter*> KeyworkFilters();
    AchievementProgress Progress() override;
    bool IsMatch(const std::shared_ptr<IGameActivity>& activity) override = 0;

    std::string Id() const override { return id; }
    std::shared_ptr<engine::Sprite> Icon() const override { return icon; }
    std::vector<std::shared_ptr<RewardData>> Rewards() const override { return rewards; }
    const std::vector<FilterPtr>& Filters() const { return filters; }
    const std::string& ContentOriginal() const { return content; }
    void ContentOriginal(const std::string& text) { content = text; }
    std::string ContentByLanguage() const;

    std::string Title() override;
    std::string Content() override;
    bool Collected() const override;
    bool UseAvatarAchievementFilter() override;
    // std::runtime_error when no filter gives an avatar; ask UseAvatarAchievementFilter first.
    std::shared_ptr<engine::Sprite> SecondaryIcon() override;

protected:
    // Every filter asked, even after one failed (countable filters count whenever their
    // targets hold); true when all held.
    bool AllFiltersHold(const IGameActivity& activity);
};

// Completed by an action event or a finished song other than the tutorial.
class GeneralAchievement : public BaseAchievement {
public:
    // Show in the achievement collection.
    bool show = true;
    bool Show() override { return show; }
    bool IsMatch(const std::shared_ptr<IGameActivity>& activity) override;

    // The built-in achievements that announce the unlocking of a game mode; every read builds
    // a new one.
    static std::shared_ptr<GeneralAchievement> TwoBrakkanModeAchievement();
    static std::shared_ptr<GeneralAchievement> ShottingModeAchievement();
    static std::shared_ptr<GeneralAchievement> TarnwickModeAchievement();
    static std::shared_ptr<GeneralAchievement> ChallengeAchievement();
    static std::shared_ptr<GeneralAchievement> NodeUpModeAchievement();
};

// Listed only once collected; completed by a finished song other than the tutorial.
class HiddenAchievement : public BaseAchievement {
public:
    bool Show() override { return Collected(); }
    bool IsMatch(const std::shared_ptr<IGameActivity>& activity) override;
};

// Completed by a lost play, the tutorial included.
class LostGameAchievement : public BaseAchievement {
public:
    bool show = true;
    bool Show() override { return show; }
    bool IsMatch(const std::shared_ptr<IGameActivity>& activity) override;
};

class SongFilter;

// The goal of one challenge of the challenge mode. It records nothing itself: the challenge
// store flags are written by its callers.
class ChallengeAchievement : public BaseAchievement {
public:
    std::shared_ptr<SongFilter> songFilter;
    Difficulty difficultMode = Difficulty::normal;
    std::vector<GameMode> gameModes;

    bool Show() override { return true; }
    bool IsMatch(const std::shared_ptr<IGameActivity>& activity) override;

    // The id of the song filter's target song; "" without one.
    std::string SongId() const;
    Difficulty DifficultMode() const { return difficultMode; }
    // FreePlay alone when no mode is given.
    std::vector<GameMode> GameModes() const;
    std::string Description();
    std::vector<IKeywordFilter*> KeyworkFilters() override;

    std::vector<IMatchRecordFilter*> MatchRecordFilters() const;
    bool IsBroken(const PlayResult& running) const;
    std::string GetProgressText(const PlayResult& running) const;
    std::string DescribeConditions(const std::shared_ptr<MatchRecordContext>& context) const;

    bool IsGotOver(const std::string& challengeId) const;
    bool IsGotOverByAds(const std::string& challengeId) const;
    // Passed by play: got over, and no longer by ads.
    void MarkGotOver(const std::string& challengeId) const;
    // Passed by watching an advertisement: both flags.
    void MarkGotOverByAds(const std::string& challengeId) const;
};

// The authored achievements, headed by the five mode-unlock achievements.
class AchievementCollection {
public:
    static constexpr const char* RESOURCE_PATH = "achievements/AchievementCollection";

    std::vector<std::shared_ptr<BaseAchievement>> allAchievements;

    std::vector<std::shared_ptr<BaseAchievement>>& BaseAchievementsData() { return allAchievements; }
    // A new list at every call; the mode-unlock achievements are built afresh.
    std::vector<AchievementPtr> AllAchievements() const;
    std::vector<AchievementPtr> UncollectedAchievements() const;
    // The uncollected achievements the activity completes, each asked once.
    std::vector<AchievementPtr> Evaluate(const std::shared_ptr<IGameActivity>& activity) const;

    // The catalogue from its JSON text; entries that do not read are left out, each with a
    // line in *errors (and the log).
    static std::shared_ptr<AchievementCollection> Parse(const std::string& text,
                                                        std::vector<std::string>* errors = nullptr);
    // The packaged catalogue; an empty collection when there is none.
    static std::shared_ptr<AchievementCollection> Load();
};
