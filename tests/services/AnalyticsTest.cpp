/*
 * Sends events through the loggers of AnalyticsEvents, through AnalyticsService and through
 * AchievementStore, then reads analytics.jsonl from the test's data folder and compares the JSON.
 * No frames run between sending and reading, so a line has to be in the file by the time the call
 * returns. Lines stand in the order of sending, which lets a test take the last one as the answer
 * to its latest call. The texts are compared literally, so a change to a separator or a key name
 * fails here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/stores/AchievementStore.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "services/AnalyticsService.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

class AnalyticsTest : public testsupport::EngineTest {
protected:
    std::vector<json> Events() const {
        std::vector<json> out;
        // A file that does not exist cannot be opened, so the result is an empty list. A line that
        // is not valid JSON makes parse throw and fails the test, so half-written or split lines
        // do not go unnoticed.
        std::ifstream in(dataDir() + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    std::string LastDesignId() const {
        auto events = Events();
        if (events.empty()) return "<none>";
        // EXPECT is used because ASSERT returns without a value and does not compile in a method
        // that returns a string.
        EXPECT_EQ(events.back()["type"], "design");
        return events.back().value("eventId", "<missing>");
    }
};

TEST_F(AnalyticsTest, DesignEventLandsAsJsonLineWithNameAndValue) {
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("Gacha:g7:Draw");
    AnalyticsService::NewDesignEvent("Coin:Earn", 25.5f);
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    // The whole object is compared, so an event sent without a value must not carry a value key at
    // all.
    EXPECT_EQ(events[0], (json{{"type", "design"}, {"eventId", "Gacha:g7:Draw"}}));
    EXPECT_EQ(events[1]["eventId"], "Coin:Earn");
    EXPECT_FLOAT_EQ(events[1]["value"].get<float>(), 25.5f);
}

TEST_F(AnalyticsTest, DesignEventsWithAValueAndCollectedAchievements) {
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("FreePlay_song_index_3", 4200);
    // The store sends the event itself; the caller just marks the achievement.
    AchievementStore().MarkCollected("a1");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["eventId"], "FreePlay_song_index_3");
    EXPECT_FLOAT_EQ(events[0]["value"].get<float>(), 4200);
    EXPECT_EQ(events[1], (json{{"type", "design"}, {"eventId", "ICustomGameEvent:OnCollectedAchievement:a1"}}));
}

TEST_F(AnalyticsTest, LoggerTexts) {
    auto& hub = AnalyticsEvents::Instance();
    struct Case {
        std::function<void()> send;
        std::string expected;
    };
    // Empty arguments keep their place: OnBotPlay with no text still ends in two colons, and 1.5x
    // follows an empty part. The banner click joins its id with a hyphen, not a colon.
    std::vector<Case> cases = {
        {[&] { hub.CustomGameEvents->OnCollectedAchievement("ach3"); }, "ICustomGameEvent:OnCollectedAchievement:ach3"},
        {[&] { hub.BannerAdEvents->OnBannerClick("b9"); }, "BannerAds:Click-b9"},
        {[&] { hub.ChallengeEvents->OnStartedChallenge("c1", "a2"); }, "IChallengeEvent:OnStartedChallenge:c1:a2"},
        {[&] { hub.ChallengeEvents->OnChallengeCollected("c1", "a2"); }, "IChallengeEvent:OnChallengeCollected:c1:a2"},
        {[&] { hub.ChallengeEvents->OnWatchAdsToGetOver("c1", "a2"); }, "IChallengeEvent:OnWatchAdsToGetOver:c1:a2"},
        {[&] { hub.ChallengeEvents->OnWatchAdsToPlay("c1", "a2"); }, "IChallengeEvent:OnWatchAdsToPlay:c1:a2"},
        {[&] { hub.ChallengeEvents->OnChallengeFailed("c1", "a2"); }, "IChallengeEvent:OnChallengeFailed:c1:a2"},
        {[&] { hub.ChallengeEvents->OnBrokeChallengePlaying("c1", "a2"); }, "IChallengeEvent:OnBrokeChallenge:c1:a2:playing"},
        {[&] { hub.ChallengeEvents->OnBrokeChallengeEndGame("c1", "a2"); }, "IChallengeEvent:OnBrokeChallenge:c1:a2:endGame"},
        {[&] { hub.FreePlayEvents->OnBotPlay(""); }, "FreePlay:BotPlay::"},
        {[&] { hub.FreePlayEvents->OnCustomTime("1.5x"); }, "FreePlay:CustomTime::1.5x"},
        {[&] { hub.NavigationMenuEvents->OnMenuClick("Leaderboard"); }, "INavigationMenu:click:Leaderboard"},
    };
    for (const auto& c : cases) {
        c.send();
        EXPECT_EQ(LastDesignId(), c.expected);
    }
    // One line per call: a logger that wrote an extra event before the expected one would pass the
    // check in the loop and fail here.
    EXPECT_EQ(Events().size(), cases.size());
}

TEST_F(AnalyticsTest, ProgressionEventsCarryStatusIdAndScoreOnlyWhenGiven) {
    auto& custom = *AnalyticsEvents::Instance().CustomGameEvents;
    custom.OnLevelStart("Normal_song_index_3");
    custom.OnLevelComplete("Normal_song_index_3", 9100);
    custom.OnLevelFail("Battle_song_index_4", 0);
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (json{{"type", "progression"}, {"status", "Start"}, {"progression", "Normal_song_index_3"}}));
    EXPECT_EQ(events[1], (json{{"type", "progression"},
                               {"status", "Complete"},
                               {"progression", "Normal_song_index_3"},
                               {"score", 9100}}));
    EXPECT_EQ(events[2]["status"], "Fail");
    // A score of 0 is still written. Treating 0 as not given would make this event look like a
    // start event, which has no score key.
    EXPECT_EQ(events[2]["score"], 0);
}

TEST_F(AnalyticsTest, UnwritableFileLosesEventsWithoutCrashing) {
    // A folder in the file's place cannot be opened for appending.
    std::filesystem::create_directory(dataDir() + "/analytics.jsonl");
    auto& hub = AnalyticsEvents::Instance();
    EXPECT_NO_THROW({
        hub.CustomGameEvents->LogDesignEvent("DownloadSongFail:s1");
        hub.CustomGameEvents->OnLevelComplete("x", 1);
    });
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "/analytics.jsonl"));
}

TEST_F(AnalyticsTest, BrokenUtf8IsStillOneLine) {
    // The byte ff cannot occur in UTF-8, and nlohmann's dump throws on it by default, so the
    // writer has to handle it. The line break must be escaped, or the event would be split over
    // two lines.
    AnalyticsEvents::Instance().NavigationMenuEvents->OnMenuClick(std::string("bad\xff\n"));
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    // rfind with position 0 tests for a prefix. What becomes of the bad byte is left open on
    // purpose of the check: just the text before it is compared.
    EXPECT_EQ(events[0]["eventId"].get<std::string>().rfind("INavigationMenu:click:bad", 0), 0u);
}

}  // namespace
