// Achievements: collection, texts, counting and grouping filters, the condition filters and
// the achievement kinds, evaluated against real activities and the real stores.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "gameplay/screens/TwoBrakkanPlayResult.h"
#include "progression/Achievement.h"
#include "progression/AchievementFilters.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// A filter answering as told, counting how often it was asked.
class FixedFilter : public BaseAchievementFilter {
public:
    explicit FixedFilter(bool answer) : answer(answer) {}
    bool answer;
    // Counts over the whole life of the object. Tests use it to tell a filter that answered from
    // one that was skipped because an earlier answer had settled the result.
    int asked = 0;
    bool IsMatch(const std::shared_ptr<IActivityContext>&) override {
        ++asked;
        return answer;
    }
    AchievementProgress Progress() override { return AchievementProgress::Zero(); }
    std::string Description() override { return answer ? "yes" : "no"; }
};

// A record filter whose brokenness is told.
class BrokenFilter : public CombinedFilter {
public:
    // Extends CombinedFilter so that it can be a member of an OrFilter's orCollection.
    explicit BrokenFilter(bool broken) : broken(broken) {}
    bool broken;
    // Ignores the record, so the group's judgement depends on nothing but the told flags.
    bool IsBroken(const PlayResult&) override { return broken; }
};

// Replaces "~k~" by a value.
class KeywordFilter : public FixedFilter, public IKeywordFilter {
public:
    // Always matches, so adding it to an achievement affects the texts but not whether it can be
    // collected.
    explicit KeywordFilter(std::string value) : FixedFilter(true), value(std::move(value)) {}
    std::string value;
    std::string ReplaceKeywords(const std::string& text) override {
        return achievement_text::ReplaceAll(text, "~k~", value);
    }
};

// Creates a record without adding the song to the level's list, so filters that look a song up
// still find nothing unless AddSong was called.
std::shared_ptr<PlayResult> Record(const std::string& songId = "s1") {
    auto record = std::make_shared<PlayResult>();
    record->songId = songId;
    return record;
}

// Wraps a record as an activity, the form that achievements and the collection evaluate. Filters
// asked directly take the context from Ctx instead.
std::shared_ptr<IGameActivity> Finished(std::shared_ptr<PlayResult> record) {
    return std::make_shared<FinishedSongActivity>(std::move(record));
}

std::shared_ptr<IActivityContext> Ctx(std::shared_ptr<PlayResult> record) {
    return std::make_shared<MatchRecordContext>(std::move(record));
}

// Leaves achievementId on the filters unset. Achievements hand their id to the filters directly on
// them, so only tests that ask a counter without an achievement must set it themselves.
template <class Kind = GeneralAchievement>
std::shared_ptr<Kind> Make(const std::string& id, std::vector<FilterPtr> filters = {}) {
    auto achievement = std::make_shared<Kind>();
    achievement->id = id;
    achievement->filters = std::move(filters);
    return achievement;
}

class AchievementTest : public testsupport::EngineTest {
protected:
    LevelController* level = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* levelObject = GameObject::Create("level");
        // The object is made inactive before the controller is added, so the tests decide what the
        // song list holds; it starts empty until AddSong is called.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        LevelController::ins = level;
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        EngineTest::TearDown();
    }
    // Appends to both lists, so the order of the calls is the order of the songs. Name and singer
    // derive from the id, which makes replaced keywords predictable: "s1" gives "Name s1" and
    // "Singer s1".
    std::shared_ptr<Song> AddSong(const std::string& id, int week) {
        auto song = std::make_shared<Song>(id, id, "Name " + id, "Singer " + id, true, false, true, false);
        song->week = week;
        level->listSong.push_back(song);
        level->orderedSongs.push_back(song);
        return song;
    }
    // Matches the id together with its quotes, so an event whose id merely begins the same is not
    // counted. A file that does not exist gives 0, as the read loop ends at once.
    int AnalyticsLines(const std::string& eventId) const {
        std::ifstream in(dataDir() + "/analytics.jsonl");
        int found = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + eventId + "\"") != std::string::npos) ++found;
        return found;
    }
};

// --- model ---

TEST_F(AchievementTest, AnAchievementWithoutFiltersIsCollectedOnceAtItsFirstAcceptedActivity) {
    AchievementCollection collection;
    auto plain = Make("plain");
    collection.allAchievements = {plain};
    // Without filters there is nothing to count, so both sides of the progress are 0; the
    // achievement is still collected by its first accepted activity.
    EXPECT_EQ(plain->Progress().Current(), 0);
    EXPECT_EQ(plain->Progress().Target(), 0);

    // Two activities in one frame: the second sees the flag the first wrote.
    auto first = collection.Evaluate(Finished(Record()));
    auto second = collection.Evaluate(Finished(Record()));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->Id(), "plain");
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(plain->Collected());
    EXPECT_EQ(PlayerPrefs::GetInt("AchievementStorage_Collected_plain", 0), 1);
    // One line for two evaluations: the collecting event is reported at the moment of collection
    // and not again for later activities.
    EXPECT_EQ(AnalyticsLines("ICustomGameEvent:OnCollectedAchievement:plain"), 1);
}

TEST_F(AchievementTest, ACollectedAchievementIsNoLongerEvaluatedSoItsFiltersStopCounting) {
    auto counter = std::make_shared<VolatineCountableFilter>();
    // With a threshold of 0 and MORE_THAN, the first activity raises the count to 1, and 1 > 0
    // collects the achievement. Had the second activity reached the filter, the count would be 2.
    counter->count = 0;
    counter->compareModes = CompareMode::MORE_THAN;
    counter->targets = {std::make_shared<FixedFilter>(true)};
    AchievementCollection collection;
    collection.allAchievements = {Make("counted", {counter})};
    EXPECT_EQ(collection.Evaluate(Finished(Record())).size(), 1u);
    collection.Evaluate(Finished(Record()));
    EXPECT_EQ(counter->currentCount, 1);
}

TEST_F(AchievementTest, AllAchievementsStartsWithFiveNewModeUnlocksEveryRead) {
    AchievementCollection collection;
    collection.allAchievements = {Make("authored")};
    auto a = collection.AllAchievements();
    auto b = collection.AllAchievements();
    const std::vector<std::string> ids = {"TwoBrakkanModeAchievement", "ShottingModeAchievement",
                                          "TarnwickModeAchievement", "ChallengeAchievement", "NodeUpModeAchievement",
                                          "authored"};
    ASSERT_EQ(a.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(a[i]->Id(), ids[i]);
        EXPECT_EQ(b[i]->Id(), ids[i]);
    }
    // The five unlocks are new objects at each read, while the authored one is the same pointer
    // both times. State kept in an unlock object would therefore be lost between reads; whether it
    // is collected has to come from the store, under its id.
    for (size_t i = 0; i < 5; ++i) EXPECT_NE(a[i], b[i]) << ids[i];
    EXPECT_EQ(a[5], b[5]);
    // An uncollected mode unlock is not shown, which also keeps it out of the achievement list
    // until then.
    EXPECT_FALSE(std::dynamic_pointer_cast<GeneralAchievement>(a[0])->Show());
    EXPECT_EQ(a[0]->Title(), "Two Brakkan mode is unlocked");
    EXPECT_EQ(a[4]->Content(), "You unlock Note Up mode! Let's enjoy!");
}

TEST_F(AchievementTest, TheStoryPlayClearingTheUnlockWeekCollectsTheModeUnlock) {
    const int savedWeek = GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK;
    // The unlock week is a global setting, so the previous value is saved and put back after the
    // plays below.
    GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK = 2;
    AddSong("w1", 1);
    AddSong("a", 2);
    AddSong("b", 2);
    ASSERT_GE(level->GetMaxWeek(), 2);
    AchievementCollection collection;
    // Plays one story song of week 2 and returns the ids collected by it. Each record has 7
    // misses, so the unlock cannot depend on a play without misses.
    auto play = [&](const std::string& song, bool clear) {
        auto record = Record(song);
        record->week = 2;
        record->SetGameMode(GameMode::StoryMode);
        record->isClearWeek = clear;
        record->missCount = 7;
        std::vector<std::string> ids;
        for (const auto& a : collection.Evaluate(Finished(record))) ids.push_back(a->Id());
        return ids;
    };
    // The same week with isClearWeek false collects nothing; the play that clears it collects
    // exactly one unlock, because only the two-player setting was pointed at week 2 and expected
    // to match.
    EXPECT_TRUE(play("a", false).empty());
    const auto collected = play("b", true);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0], "TwoBrakkanModeAchievement");
    GameSettings::TWO_PLAYER_MODE_UNLOCK_WEEK = savedWeek;
}

TEST_F(AchievementTest, TextsReplaceKeywordsAndPickTheLanguageEntry) {
    // The first filter offers no keywords and is passed over, the second turns "~k~" into "X".
    // Nothing here knows "~week~", so that placeholder stays in the title as written.
    auto achievement = Make("texts", {std::make_shared<FixedFilter>(true), std::make_shared<KeywordFilter>("X")});
    achievement->title = "Get ~k~ at ~week~";
    achievement->content = "default ~k~";
    achievement->contents = {"zero ~k~"};
    EXPECT_EQ(achievement->Title(), "Get X at ~week~");

    // Language entries count only while this switch is on, so the test saves it, tries both states
    // and restores it.
    const int savedEnable = GameSettings::SETTING_LANGUAGE_ENABLE;
    GameSettings::SETTING_LANGUAGE_ENABLE = 1;
    SettingController::CurrentLanguage(0);
    EXPECT_EQ(achievement->Content(), "zero X");
    SettingController::CurrentLanguage(1);  // equal to the number of entries
    // There is one entry, at index 0, so language 1 is past the end and the default content is
    // used instead of reading beyond the list.
    EXPECT_EQ(achievement->Content(), "default X");
    GameSettings::SETTING_LANGUAGE_ENABLE = 0;
    SettingController::CurrentLanguage(0);
    // Language 0 has an entry, but with the switch off the default content wins.
    EXPECT_EQ(achievement->Content(), "default X");
    GameSettings::SETTING_LANGUAGE_ENABLE = savedEnable;

    auto bare = Make("bare");
    bare->title = "Week ~week~";
    EXPECT_EQ(bare->Title(), "Week ~week~");
}

TEST_F(AchievementTest, SecondaryIconNeedsAnAvatarFilter) {
    auto achievement = Make("noavatar", {std::make_shared<FixedFilter>(true)});
    // The flag alone is not enough: without a filter that can supply an avatar, asking for the
    // secondary icon is an error.
    achievement->usedSongOrWeekSprite = true;
    EXPECT_FALSE(achievement->UseAvatarAchievementFilter());
    // Caught by hand rather than with EXPECT_THROW because the message, which names the
    // achievement, is checked too. FAIL covers the case where nothing is thrown.
    try {
        achievement->SecondaryIcon();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Achievement noavatar doesn't have any avatar achievement filter");
    }
    // The default song filter needs a song in the list to find one, so this comes before the icon
    // is asked for.
    AddSong("s1", 1);
    auto song = std::make_shared<SongFilter>();
    achievement->filters.push_back(song);
    EXPECT_TRUE(achievement->UseAvatarAchievementFilter());
    EXPECT_NO_THROW(achievement->SecondaryIcon());
}

// --- counting and groups ---

TEST_F(AchievementTest, VolatileCounterHoldsAtTheThresholdByComparison) {
    struct Case {
        CompareMode mode;
        std::vector<bool> expected;
    };
    // With a count of 3, MORE_THAN first holds at the fourth activity (4 > 3) and stays true,
    // while EQUALS holds at the third alone and is false again at the fourth. A counter with
    // EQUALS therefore has to be evaluated at the exact activity.
    for (const Case& c : {Case{CompareMode::MORE_THAN, {false, false, false, true, true}},
                          Case{CompareMode::EQUALS, {false, false, true, false, false}}}) {
        auto counter = std::make_shared<VolatineCountableFilter>();
        counter->count = 3;
        counter->compareModes = c.mode;
        counter->targets = {std::make_shared<FixedFilter>(true)};
        // Required even though this counter stores nothing: a counter without an id refuses to
        // match.
        counter->achievementId = "a";
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(counter->IsMatch(Ctx(Record())), c.expected[i]) << "activity " << i + 1;
        // The count goes on after the threshold, so progress can read 5 of 3. Whoever displays it
        // has to clamp it.
        EXPECT_EQ(counter->Progress().Current(), 5);
        EXPECT_EQ(counter->Progress().Target(), 3);
    }
}

TEST_F(AchievementTest, CountersCountOnlyWhenEveryTargetHoldsAndNeedAnId) {
    auto counter = std::make_shared<VolatineCountableFilter>();
    // One target holds and one does not, so the activity is not counted at all; there is no
    // partial credit per target.
    counter->targets = {std::make_shared<FixedFilter>(true), std::make_shared<FixedFilter>(false)};
    counter->achievementId = "a";
    EXPECT_FALSE(counter->IsMatch(Ctx(Record())));
    EXPECT_EQ(counter->currentCount, 0);
    counter->achievementId = "";
    try {
        counter->IsMatch(Ctx(Record()));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Achievement id is not assigned!");
    }
    // A logic_error, unlike the runtime_error for the missing id: a counter has no description of
    // its own to give.
    EXPECT_THROW(counter->Description(), std::logic_error);
}

TEST_F(AchievementTest, ThePersistentCounterLivesInTheStoreUnderTheAchievementId) {
    // Returns a separate filter at each call, so that nothing can pass between the two
    // achievements below except through the store.
    auto make = [] {
        auto counter = std::make_shared<NoneVolatineCountableFilter>();
        counter->count = 2;
        counter->compareModes = CompareMode::EQUALS;
        counter->targets = {std::make_shared<FixedFilter>(true)};
        return counter;
    };
    // The filter is given no id here, yet its count lands under "AchievementCounterKey_persist",
    // since the achievement passes its own id on.
    auto achievement = Make("persist", {make()});
    EXPECT_FALSE(achievement->IsMatch(Finished(Record())));
    EXPECT_EQ(PlayerPrefs::GetInt("AchievementCounterKey_persist", 0), 1);
    // A new filter object (as after a restart) reads the stored count and goes on from it.
    auto again = Make("persist", {make()});
    EXPECT_EQ(again->Progress().Current(), 1);
    // The stored 1 becomes 2, which equals the threshold, so the new filter holds at its first
    // activity.
    EXPECT_TRUE(again->IsMatch(Finished(Record())));
}

TEST_F(AchievementTest, LogicalGroupsStopEarlyAndJudgeBrokenness) {
    auto counter = std::make_shared<VolatineCountableFilter>();
    counter->targets = {std::make_shared<FixedFilter>(true)};
    counter->achievementId = "a";
    CombinedFilter combined;
    // The failing filter comes first, so the counter behind it is not asked and stays at 0. The
    // order inside a combined filter thus decides which counters advance.
    combined.filters = {std::make_shared<FixedFilter>(false), counter};
    EXPECT_FALSE(combined.IsMatch(Ctx(Record())));
    EXPECT_EQ(counter->currentCount, 0);
    // An empty combined filter holds, because no member says no.
    EXPECT_TRUE(CombinedFilter().IsMatch(Ctx(Record())));

    // Empty, and therefore true. As the first alternative it settles the OrFilter, so the second
    // group's filter is not asked.
    auto holds = std::make_shared<CombinedFilter>();
    auto second = std::make_shared<FixedFilter>(true);
    auto secondGroup = std::make_shared<CombinedFilter>();
    secondGroup->filters = {second};
    OrFilter either;
    either.orCollection = {holds, secondGroup};
    EXPECT_TRUE(either.IsMatch(Ctx(Record())));
    EXPECT_EQ(second->asked, 0);
    // An empty OrFilter is the opposite of an empty combined filter: with no alternative to hold,
    // it does not match.
    EXPECT_FALSE(OrFilter().IsMatch(Ctx(Record())));

    OrFilter broken;
    // One alternative is still possible, so the whole is not broken; it breaks once every
    // alternative is. An empty one counts as broken, in line with never matching.
    broken.orCollection = {std::make_shared<BrokenFilter>(true), std::make_shared<BrokenFilter>(false)};
    EXPECT_FALSE(broken.IsBroken(PlayResult{}));
    broken.orCollection = {std::make_shared<BrokenFilter>(true)};
    EXPECT_TRUE(broken.IsBroken(PlayResult{}));
    EXPECT_TRUE(OrFilter().IsBroken(PlayResult{}));

    MultipleFilter multiple;
    multiple.conditionMode = ConditionMode::OR;
    EXPECT_FALSE(multiple.IsMatch(Ctx(Record())));
    // The same pair of answers, no and yes, serves both modes: OR holds and AND does not.
    multiple.targets = {std::make_shared<FixedFilter>(false), std::make_shared<FixedFilter>(true)};
    EXPECT_TRUE(multiple.IsMatch(Ctx(Record())));
    multiple.conditionMode = ConditionMode::AND;
    EXPECT_FALSE(multiple.IsMatch(Ctx(Record())));
}

// --- condition filters ---

TEST_F(AchievementTest, MissThresholdsHoldBreakAndDescribeThemselves) {
    struct Case {
        int totalMiss;
        CompareMode mode;
        int misses;
        bool holds, broken;
    };
    // Misses only grow during a song, and brokenness means the condition can no longer come true.
    // Fewer than 0 misses is lost from the start, so the first row is broken at 0 misses, as is
    // fewer than 1 at the first miss. More than 0 does not hold yet at 0 misses, but it still can,
    // so it is not broken.
    for (const Case& c : {Case{0, CompareMode::LESS_THAN, 0, false, true}, Case{1, CompareMode::LESS_THAN, 0, true, false},
                          Case{1, CompareMode::LESS_THAN, 1, false, true}, Case{0, CompareMode::EQUALS, 0, true, false},
                          Case{0, CompareMode::EQUALS, 1, false, true}, Case{0, CompareMode::MORE_THAN, 0, false, false}}) {
        // Names the row in any failure below, since the expectations carry no text of their own.
        SCOPED_TRACE(std::to_string(c.totalMiss) + " / " + std::to_string(static_cast<int>(c.mode)) + " / " +
                     std::to_string(c.misses));
        MissFilter miss;
        miss.totalMiss = c.totalMiss;
        miss.compareModes = c.mode;
        auto record = Record();
        record->missCount = c.misses;
        EXPECT_EQ(miss.IsMatch(Ctx(record)), c.holds);
        EXPECT_EQ(miss.IsBroken(*record), c.broken);
    }
    MissFilter one;
    one.totalMiss = 1;
    EXPECT_EQ(one.Description(), "Miss <color=#FF0000><</color> 1");
    MissFilter none;
    // An exact threshold of 0 is worded "No miss" instead of as a comparison with 0.
    none.compareModes = CompareMode::EQUALS;
    EXPECT_EQ(none.Description(), "No miss");
    auto record = Record();
    record->missCount = 2;
    // The live text adds the current value, here 2, and colours the whole line: red while the
    // condition fails, green while it holds. The plain description colours just the comparison
    // sign.
    EXPECT_EQ(one.DescribeLive(*record), "<color=#FF0000>Miss < 1: 2</color>");
    // An action event carries no play record, so there is nothing to compare; like a null context,
    // it simply does not match.
    EXPECT_FALSE(one.IsMatch(std::make_shared<ActionEventContext>(std::make_shared<ActionEvent>("x"))));
    EXPECT_FALSE(one.IsMatch(nullptr));

    ScoreFilter score;
    score.score = 100;
    score.compareModes = CompareMode::MORE_THAN;
    // A score is not broken either far above the threshold of 100 or at 0, where it could still be
    // reached.
    record->score = 5000000;
    EXPECT_FALSE(score.IsBroken(*record));
    record->score = 0;
    EXPECT_FALSE(score.IsBroken(*record));

    AccuracyFilter accuracy;
    accuracy.accuracy = 90.5f;
    accuracy.compareModes = CompareMode::MORE_THAN;
    record->accuracy = 95.0f;
    EXPECT_TRUE(accuracy.IsMatch(Ctx(record)));
    // Numbers appear without needless decimals: 90.5 stays as it is and 95.0 reads "95".
    EXPECT_EQ(accuracy.DescribeLive(*record), "<color=#00FF00>Accuracy > 90.5%: 95%</color>");
}

TEST_F(AchievementTest, TopPercentHoldsBelowTheRatingAndNeverForABattle) {
    TopPercentFilter top;
    top.rating = 10;
    // The limit is exclusive: with a rating of 10, a record at 9 holds and one at 10 does not.
    for (auto [rating, holds] : {std::pair{9, true}, std::pair{10, false}, std::pair{11, false}}) {
        auto record = Record();
        record->rating = rating;
        EXPECT_EQ(top.IsMatch(Ctx(record)), holds) << rating;
    }
    // A rating of 1 would pass both filters on an ordinary record, as the last check shows for the
    // maximum, so it is the type of the result that rules it out.
    auto battle = std::make_shared<TwoBrakkanPlayResult>();
    battle->rating = 1;
    EXPECT_FALSE(top.IsMatch(std::make_shared<MatchRecordContext>(battle)));
    EXPECT_FALSE(MaxTopPercentFilter().IsMatch(std::make_shared<MatchRecordContext>(battle)));
    auto best = Record();
    best->rating = 1;
    EXPECT_TRUE(MaxTopPercentFilter().IsMatch(Ctx(best)));
}

TEST_F(AchievementTest, DayOfWeekFilterIncludesTheWholeLastHour) {
    using namespace std::chrono;
    PlayAtDayOfWeekFilter filter;
    filter.dayOfWeek = 1;  // Monday
    filter.fromHour = 18;
    // The end hour counts in full: 20 admits times up to 20:59, and 21:00 is the first minute
    // outside.
    filter.toHour = 20;
    // 2024-01-01 was a Monday.
    const local_days monday{year{2024} / January / 1};
    // Builds the date from midnight of the given day plus the hour and minute, in local days, so
    // the weekday seen by the filter does not depend on the time zone of the machine.
    auto at = [&](local_days day, int h, int m) {
        auto record = Record();
        record->date = GameDateTime(duration_cast<DateTicks>(day.time_since_epoch() + hours{h} + minutes{m}));
        return filter.IsMatch(Ctx(record));
    };
    EXPECT_TRUE(at(monday, 20, 59));
    EXPECT_TRUE(at(monday, 18, 0));
    EXPECT_FALSE(at(monday, 21, 0));
    EXPECT_FALSE(at(monday, 17, 59));
    // Tuesday at 19:00 lies within the hours, so the weekday alone makes it fail.
    EXPECT_FALSE(at(monday + days{1}, 19, 0));
    EXPECT_EQ(filter.Description(), "Playing from 18 to 20 on Monday");
}

TEST_F(AchievementTest, GameModeFilterCanRequireAnyOtherMode) {
    GameModeFilter filter;
    filter.gameMode = GameMode::StoryMode;
    // Turns the condition round: every mode tried here holds except the one named.
    filter.playedInMode = false;
    for (GameMode mode : {GameMode::FreePlay, GameMode::StoryMode, GameMode::EventMode}) {
        auto record = Record();
        record->SetGameMode(mode);
        EXPECT_EQ(filter.IsMatch(Ctx(record)), mode != GameMode::StoryMode);
    }
}

TEST_F(AchievementTest, SongFilterFindsItsSongAndSurvivesAnEmptyList) {
    SongFilter byIndex;
    // First asked while the song list is empty: no match, keywords replaced by nothing and a null
    // icon, all without an error.
    byIndex.songIndex = 5;
    EXPECT_FALSE(byIndex.IsMatch(Ctx(Record("s1"))));
    EXPECT_EQ(byIndex.ReplaceKeywords("~songName~|~singer~"), "|");
    EXPECT_EQ(byIndex.Icon(), nullptr);
    AddSong("s1", 1);
    AddSong("s2", 3);
    // Index 5 in a list of two is clamped to index 1, which is "s2".
    EXPECT_TRUE(byIndex.IsMatch(Ctx(Record("s2")))) << "past the end: the last song";
    SongFilter byId;
    // Switches the filter from the index to the id, so the default index plays no part in the
    // checks below.
    byId.targetSpecificSong = true;
    byId.songId = "s1";
    EXPECT_TRUE(byId.IsMatch(Ctx(Record("s1"))));
    EXPECT_FALSE(byId.IsMatch(Ctx(Record("s2"))));
    // The week is read from the song that was found, not from the record being judged.
    EXPECT_EQ(byId.ReplaceKeywords("~songName~ by ~singer~, week ~week~"), "Name s1 by Singer s1, week 1");
}

TEST_F(AchievementTest, StoryWeekFilterNeedsEverySongOfTheWeekWithoutMisses) {
    AddSong("a", 2);
    AddSong("b", 2);
    AddSong("c", 2);
    StoryModeWeekFilter filter;
    filter.weekFilter = std::make_shared<WeekFilter>();
    filter.weekFilter->week = 2;
    filter.missFilter = std::make_shared<MissFilter>();
    // Together with the default LESS_THAN, a limit of 1 accepts plays with 0 misses only.
    filter.missFilter->totalMiss = 1;
    filter.achievementId = "story";
    // Sends one play of week 2 to the same filter each time. What carries over from song to song
    // is the list of ids in the store, under the number of the week.
    auto play = [&](const std::string& song, int misses, bool clear, bool tryWeek = false) {
        auto record = Record(song);
        record->week = 2;
        record->SetGameMode(GameMode::StoryMode);
        record->missCount = misses;
        record->isClearWeek = clear;
        record->isTryWeek = tryWeek;
        return filter.IsMatch(Ctx(record));
    };
    EXPECT_FALSE(play("a", 0, false));
    EXPECT_FALSE(play("b", 0, false));
    // Holds because two things meet: the play clears the week, and all three songs are now in the
    // stored list. The first two plays were recorded but cleared nothing.
    EXPECT_TRUE(play("c", 0, true));
    EXPECT_EQ(PlayerPrefs::GetString("NoMissedSongsInWeekKey_2", ""), "a,b,c");
    // A play with 3 misses takes the song out of the list again, so one bad replay undoes its
    // earlier good play.
    EXPECT_FALSE(play("b", 3, false));
    EXPECT_EQ(PlayerPrefs::GetString("NoMissedSongsInWeekKey_2", ""), "a,c");
    // The week is cleared, but "b" is still missing from the list, so it does not hold.
    EXPECT_FALSE(play("c", 0, true));
    // A try-out play without misses is not recorded, and the list stays "a,c". The same play as an
    // ordinary one puts "b" back, after which the next clearing play holds.
    EXPECT_FALSE(play("b", 0, false, /*tryWeek=*/true));
    EXPECT_EQ(PlayerPrefs::GetString("NoMissedSongsInWeekKey_2", ""), "a,c");
    EXPECT_FALSE(play("b", 0, false));
    EXPECT_TRUE(play("c", 0, true));
}

// --- kinds ---

TEST_F(AchievementTest, TheTutorialCompletesOnlyLostGameAchievements) {
    auto general = Make<GeneralAchievement>("g");
    auto hidden = Make<HiddenAchievement>("h");
    auto lost = Make<LostGameAchievement>("l");
    auto tutorial = Record(Song::TutorialId);
    EXPECT_FALSE(general->IsMatch(Finished(tutorial)));
    EXPECT_FALSE(hidden->IsMatch(Finished(tutorial)));
    EXPECT_FALSE(lost->IsMatch(Finished(tutorial))) << "a lost-game achievement wants a lost play";
    // The tutorial record that was refused as a finished song is accepted as a lost game: this
    // kind looks at the kind of activity, and the tutorial is no obstacle to it.
    EXPECT_TRUE(lost->IsMatch(std::make_shared<LostGameActivity>(tutorial)));
    EXPECT_FALSE(general->IsMatch(nullptr));
    // The reverse also applies: a general achievement does not take a lost game, even for an
    // ordinary song.
    EXPECT_FALSE(general->IsMatch(std::make_shared<LostGameActivity>(Record())));

    EXPECT_FALSE(hidden->Show());
    EXPECT_FALSE(hidden->IsMatch(std::make_shared<ActionEventActivity>(std::make_shared<ActionEvent>("x"))));
    // A successful match also records the achievement as collected, which is why Show() turns true
    // right after it with no other call in between.
    EXPECT_TRUE(hidden->IsMatch(Finished(Record())));
    EXPECT_TRUE(hidden->Show());
}

TEST_F(AchievementTest, GeneralAchievementsAskEveryFilterAndTakeActionEvents) {
    auto first = std::make_shared<FixedFilter>(false);
    auto second = std::make_shared<FixedFilter>(true);
    auto both = Make("both", {first, second});
    EXPECT_FALSE(both->IsMatch(Finished(Record())));
    // Unlike a combined filter, an achievement does not stop at the first failure. Counters placed
    // directly on it therefore advance even when a filter before them fails.
    EXPECT_EQ(second->asked, 1) << "filters after a failing one are still asked";
    EXPECT_FALSE(both->Collected());

    auto event = std::make_shared<ActionEventFilter>();
    event->eventId = "boom";
    auto onEvent = Make("event", {event});
    // Event ids are compared with regard to case, so "Boom" is not "boom".
    EXPECT_FALSE(onEvent->IsMatch(std::make_shared<ActionEventActivity>(std::make_shared<ActionEvent>("Boom"))));
    EXPECT_TRUE(onEvent->IsMatch(std::make_shared<ActionEventActivity>(std::make_shared<ActionEvent>("boom"))));

    auto miss = std::make_shared<MissFilter>();
    miss->totalMiss = 5;
    // These two can never hold together: the miss filter needs a play record and the event filter
    // needs an action event, and a single activity brings one or the other.
    auto never = Make("never", {miss, event});
    EXPECT_FALSE(never->IsMatch(std::make_shared<ActionEventActivity>(std::make_shared<ActionEvent>("boom"))));
    EXPECT_FALSE(never->IsMatch(Finished(Record())));
}

TEST_F(AchievementTest, ChallengeAchievementsKeepTheirStateInTheChallengeStore) {
    auto challenge = Make<ChallengeAchievement>("ch");
    EXPECT_EQ(challenge->GameModes(), std::vector<GameMode>{GameMode::FreePlay});
    EXPECT_EQ(challenge->SongId(), "");
    // Accepts the tutorial, which a general achievement refuses. Matching also leaves no collected
    // flag, so completion has to be written through the MarkGotOver calls.
    EXPECT_TRUE(challenge->IsMatch(Finished(Record(Song::TutorialId))));
    EXPECT_FALSE(challenge->Collected()) << "a challenge records nothing itself";

    // Writes two flags under the id of the challenge followed by that of the achievement, "c1_ch":
    // got over, and got over by ads.
    challenge->MarkGotOverByAds("c1");
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeStorage_GetOver_c1_ch", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_c1_ch", 0), 1);
    EXPECT_TRUE(challenge->IsGotOverByAds("c1"));
    challenge->MarkGotOver("c1");
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeStorage_GetOver_c1_ch", 0), 1);
    // The default passed is 1, so reading 0 proves that the flag was really written as 0. An
    // ordinary completion thus replaces the one by ads and keeps the got-over flag.
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_c1_ch", 1), 0);
    EXPECT_TRUE(challenge->IsGotOver("c1"));
    EXPECT_FALSE(challenge->IsGotOverByAds("c1"));

    auto miss = std::make_shared<MissFilter>();
    miss->totalMiss = 1;
    // The second filter has no live text, so both texts below show the miss line alone, although
    // both filters count for the challenge.
    challenge->filters = {miss, std::make_shared<FixedFilter>(true)};
    auto record = Record();
    EXPECT_FALSE(challenge->IsBroken(*record));
    EXPECT_EQ(challenge->GetProgressText(*record), "<color=#00FF00>Miss < 1: 0</color>");
    EXPECT_EQ(challenge->DescribeConditions(std::make_shared<MatchRecordContext>(record)),
              "- <color=#00FF00>Miss < 1: 0</color>");
    record->missCount = 1;
    // At 1 miss, fewer than 1 can no longer be reached, and a single broken filter is enough to
    // break the challenge.
    EXPECT_TRUE(challenge->IsBroken(*record));
}

}  // namespace

namespace {

// --- catalogue ---

TEST_F(AchievementTest, TheCatalogueSkipsUnreadableEntriesAndDefaultsMissingFields) {
    std::vector<std::string> errors;
    // One unreadable filter drops its whole achievement, since loading it without that condition
    // would make it easier to collect. The entry after it is still read.
    auto collection = AchievementCollection::Parse(R"({"allAchievements": [
        {"type": "GeneralAchievement", "id": "bad", "filters": [{"type": "NoSuchFilter"}]},
        {"type": "GeneralAchievement", "id": "ok", "filters": [{"type": "MissFilter"}, {"type": "SongFilter"}]}
    ]})",
                                                   &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchFilter"), std::string::npos) << errors[0];
    // The error names both the unknown type and the achievement that holds it, so the entry can be
    // found in the catalogue.
    EXPECT_NE(errors[0].find("bad"), std::string::npos) << errors[0];
    ASSERT_EQ(collection->allAchievements.size(), 1u);
    auto ok = std::dynamic_pointer_cast<GeneralAchievement>(collection->allAchievements[0]);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->show);
    ASSERT_EQ(ok->filters.size(), 2u);
    auto miss = std::dynamic_pointer_cast<MissFilter>(ok->filters[0]);
    ASSERT_TRUE(miss);
    // A filter with nothing but its type gets a limit of 0 and LESS_THAN, which no number of
    // misses satisfies; a usable entry has to set its own values.
    EXPECT_EQ(miss->totalMiss, 0);
    EXPECT_EQ(miss->compareModes, CompareMode::LESS_THAN);
    // Over an empty song list the song filter holds nothing.
    EXPECT_FALSE(ok->IsMatch(Finished(Record())));

    errors.clear();
    // Text that is not JSON still yields a collection, empty and not null, with one error
    // reported.
    EXPECT_TRUE(AchievementCollection::Parse("not json", &errors)->allAchievements.empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AchievementTest, ThePackagedCatalogueHoldsEveryKind) {
    auto collection = AchievementCollection::Load();
    bool general = false, hidden = false, lost = false, challenge = false, countable = false, story = false;
    for (const auto& a : collection->allAchievements) {
        // A dynamic_cast also succeeds for derived types, so one entry may set several of these
        // flags.
        general |= dynamic_cast<GeneralAchievement*>(a.get()) != nullptr;
        hidden |= dynamic_cast<HiddenAchievement*>(a.get()) != nullptr;
        lost |= dynamic_cast<LostGameAchievement*>(a.get()) != nullptr;
        challenge |= dynamic_cast<ChallengeAchievement*>(a.get()) != nullptr;
        // Looks only at filters directly on the achievement; one nested inside a group does not
        // set these flags.
        for (const auto& f : a->filters) {
            countable |= dynamic_cast<BaseCountableFilter*>(f.get()) != nullptr;
            story |= dynamic_cast<StoryModeWeekFilter*>(f.get()) != nullptr;
        }
    }
    EXPECT_TRUE(general && hidden && lost && challenge && countable && story);
    EXPECT_NE(GeneralAchievement::TwoBrakkanModeAchievement()->Icon(), nullptr);
}

}  // namespace

namespace {

TEST_F(AchievementTest, AFilterErrorLeavesEvaluateWithoutAPartialList) {
    auto noId = std::make_shared<VolatineCountableFilter>();
    noId->targets = {std::make_shared<FixedFilter>(true)};
    auto outer = std::make_shared<CombinedFilter>();
    outer->filters = {noId};  // the id is not passed on to members
    AchievementCollection collection;
    // "fine" comes first and would be collected by this activity, but the error from "broken"
    // leaves Evaluate as an exception, so the caller receives no list at all, not even a partial
    // one.
    collection.allAchievements = {Make("fine"), Make("broken", {outer})};
    EXPECT_THROW(collection.Evaluate(Finished(Record())), std::runtime_error);
    // A new object with the same id reads the same flag, so this shows that the failed evaluation
    // stored nothing for it.
    EXPECT_FALSE(Make("broken")->Collected());
}

TEST_F(AchievementTest, WeekAndModeTextsAndChallengeSongKeywords) {
    AddSong("w2a", 2);
    AddSong("w2b", 2);
    WeekFilter week;
    week.week = 2;
    EXPECT_EQ(week.Description(), "Play at 2nd week");
    // A week has several songs but one singer in the text: that of its first song, "w2a".
    EXPECT_EQ(week.ReplaceKeywords("~singer~/~week~"), "Singer w2a/2");
    week.week = 0;
    // Week 0 cannot be worded as an ordinal, so the description throws, while replacing keywords
    // stays quiet and puts in empty text.
    EXPECT_THROW(week.Description(), std::invalid_argument);
    EXPECT_EQ(week.ReplaceKeywords("~singer~/~week~"), "/") << "a week without songs";

    GameModeFilter mode;
    mode.gameMode = GameMode::StoryMode;
    EXPECT_EQ(mode.ReplaceKeywords("in ~mode~"), "in <color=#00FF00>" + ToString(GameMode::StoryMode) + "</color>");

    for (auto [filter, label] : std::vector<std::pair<std::shared_ptr<ThresholdFilter>, std::string>>{
             {std::make_shared<CoolFilter>(), "Cool"}, {std::make_shared<GoodFilter>(), "Good"},
             {std::make_shared<PerfectFilter>(), "Perfect"}, {std::make_shared<ScoreFilter>(), "Score"}}) {
        // The threshold is left at its default of 0. All of these share one wording, in which only
        // the label differs.
        filter->compareModes = CompareMode::MORE_THAN;
        EXPECT_EQ(filter->Description(), label + " <color=#FF0000>></color> 0");
    }

    auto challenge = Make<ChallengeAchievement>("songch");
    // Kept apart from the list of filters: it supplies the title's keywords and the challenge's
    // song id even though filters is empty.
    challenge->songFilter = std::make_shared<SongFilter>();
    challenge->songFilter->targetSpecificSong = true;
    challenge->songFilter->songId = "w2b";
    challenge->title = "~songName~ by ~singer~";
    EXPECT_EQ(challenge->Title(), "Name w2b by Singer w2b");
    EXPECT_EQ(challenge->SongId(), "w2b");
}

}  // namespace
