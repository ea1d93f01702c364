/*
 * Checks how a song catalogue is read from packaged JSON and from literal documents, which songs
 * it counts as offline, which download address it picks, where its cache lies and how event
 * rewards are granted. Packaged files are compared with the loaded catalogue written back to JSON.
 * Damaged documents go through SongData::FromJson, with the log captured where the reports matter.
 * The reward and address tests work on plain objects, set GameSettings as input and look for the
 * effects in PlayerPrefs and PlayerProgressStore.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "services/SongUrl.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

using nlohmann::json;

namespace {

class SongDataTest : public testsupport::EngineTest {};

// Every value in `expected` appears, equal, in `actual` (objects by key, arrays element by
// element); `actual` may hold more keys (the defaults the file leaves out).
::testing::AssertionResult Covers(const json& actual, const json& expected, const std::string& where) {
    // The type of the expected value picks the branch, and keys are walked from the expected side,
    // which is why extra keys in the actual value go unnoticed.
    if (expected.is_object()) {
        if (!actual.is_object()) return ::testing::AssertionFailure() << where << " is not an object";
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) return ::testing::AssertionFailure() << where << "." << it.key() << " lost";
            // The path grows with each level, for example "SongData.listSong[2].week", and the
            // first mismatch is passed up unchanged, so the message names the exact value that
            // differs.
            auto r = Covers(actual.at(it.key()), it.value(), where + "." + it.key());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.is_array()) {
        // The sizes are compared before any element is read, so the loop below cannot index past
        // the end of the actual array.
        if (!actual.is_array() || actual.size() != expected.size())
            return ::testing::AssertionFailure() << where << " has " << actual.size() << " items, expected "
                                                 << expected.size();
        for (size_t i = 0; i < expected.size(); ++i) {
            auto r = Covers(actual[i], expected[i], where + "[" + std::to_string(i) + "]");
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    // Numbers get a tolerance because a value kept as a float and written back as a double is
    // slightly off: 0.1f becomes about 0.1000000015, well within 1e-6. Two numbers further apart
    // skip the equality branch and fall through to the failure at the end.
    if (expected.is_number() && actual.is_number()) {
        if (std::abs(expected.get<double>() - actual.get<double>()) < 1e-6) return ::testing::AssertionSuccess();
    } else if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << where << " is " << actual.dump() << ", expected " << expected.dump();
}

class PackagedCatalogue : public SongDataTest, public ::testing::WithParamInterface<const char*> {};

// The raw file and the parsed catalogue are loaded from the same resource name. The parsed one is
// turned back into JSON for the comparison, so a field lost either on reading or on writing fails
// here.
TEST_P(PackagedCatalogue, LoadsEveryFieldOfTheFile) {
    const auto file = engine::Resources::Load<engine::JsonAsset>(GetParam());
    ASSERT_TRUE(file);
    const auto data = SongData::LoadResource(GetParam());
    ASSERT_TRUE(data);
    // An empty list stops the test early, since a file without songs would otherwise be covered
    // trivially.
    ASSERT_FALSE(data->listSong.empty());
    EXPECT_TRUE(Covers(json(*data), file->json, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(All, PackagedCatalogue,
                         ::testing::Values("SongData", "SongDataAds", "SongDataCharacterTest", "SongDataEvent"));

TEST_F(SongDataTest, PackagedCataloguesHoldTheDemoSongs) {
    const auto main = SongData::LoadResource(SongData::MainResource);
    ASSERT_TRUE(main);
    std::vector<std::string> ids, vocal;
    for (const auto& s : main->listSong) {
        ids.push_back(s->id);
        if (s->hasVocal) vocal.push_back(s->id);
        // GetFileId falls back to the id, so this holds whether a record leaves its file id out or
        // repeats the id.
        EXPECT_EQ(s->GetFileId(), s->id);
    }
    // Comparing whole vectors pins the order too, and the lookups by position below rely on it:
    // index 1 is "sunrise" and index 3 is "drift".
    EXPECT_EQ(ids, (std::vector<std::string>{"tutorial", "sunrise", "pulse", "drift", "echo", "finale"}));
    EXPECT_EQ(vocal, (std::vector<std::string>{"sunrise", "echo"}));
    EXPECT_EQ(main->listSong[1]->GetVoicesFileName(), "sunrise_Voices");
    EXPECT_TRUE(main->listSong[3]->isFreePlayOnly);
    EXPECT_EQ(main->listNewSongsID, std::vector<std::string>{"finale"});
    EXPECT_EQ(main->listHotSongsID, std::vector<std::string>{"pulse"});
    ASSERT_EQ(main->weeksRelationships.size(), 1u);
    EXPECT_EQ(main->weeksRelationships[0].weekId, "week1");
    // The main catalogue carries no event, in contrast to "SongDataEvent" further down, so
    // eventData may be null and has to be tested before use.
    EXPECT_FALSE(main->eventData);

    const auto ads = SongData::LoadResource(SongData::AdsResource);
    const auto test = SongData::LoadResource(SongData::CharacterTestResource);
    ASSERT_TRUE(ads && test);
    ASSERT_EQ(ads->listSong.size(), 1u);
    EXPECT_EQ(ads->listSong[0]->id, "bonus");
    ASSERT_EQ(test->listSong.size(), 1u);
    EXPECT_EQ(test->listSong[0]->id, "chartest");

    const auto event = SongData::LoadResource("SongDataEvent");
    ASSERT_TRUE(event && event->eventData);
    EXPECT_EQ(event->eventData->listEventReward.size(), 1u);
}

// A name that matches no resource gives a null pointer, not an empty catalogue, so callers can
// tell the two apart.
TEST_F(SongDataTest, AMissingPackagedCatalogueIsNull) {
    EXPECT_FALSE(SongData::LoadResource("NoSuchCatalogue"));
}

// The name doubles as the suffix of the generated test, and GoogleTest accepts only letters,
// digits and underscores there, so names have no spaces or dashes.
struct BadDocument {
    const char* name;
    const char* text;
};

// GoogleTest finds this overload through the argument's namespace and prints the name; without it,
// a failure would show the raw bytes of the struct.
void PrintTo(const BadDocument& document, std::ostream* os) { *os << document.name; }

class BadCatalogueValue : public SongDataTest, public ::testing::WithParamInterface<BadDocument> {};

// A bad value costs that value (or that song), reported, and nothing else.
TEST_P(BadCatalogueValue, KeepsTheDefaultAndTheRest) {
    // The capture has to exist before FromJson runs, because the reports are made while parsing.
    engine::LogCapture log;
    const auto data = SongData::FromJson(json::parse(GetParam().text), "test");
    // The two levels are added up because the cases may report as an error or as a warning; what
    // counts is that the loss is not silent.
    EXPECT_GT(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
    ASSERT_EQ(data->listSong.size(), 1u);
    EXPECT_EQ(data->listSong[0]->id, "good");
    EXPECT_EQ(data->cloudSongDataUrl, "kept");
    // This holds in all the cases: the documents either leave the list out or, in WrongListType,
    // give a string in its place, which must not turn into a list with one entry.
    EXPECT_TRUE(data->listNewSongsID.empty());
}

// Each document pairs one bad value with a song "good" and the address "kept", which the shared
// test looks for. The bad song stands before the good one in some cases and after it in others, so
// dropping it must neither end the list nor disturb what was already read.
INSTANTIATE_TEST_SUITE_P(
    All, BadCatalogueValue,
    ::testing::Values(
        BadDocument{"WrongListType",
                    R"({"listSong":[{"id":"good"}],"listNewSongsID":"finale","cloudSongDataUrl":"kept"})"},
        BadDocument{"SongNotAnObject", R"({"listSong":[{"id":"good"},7],"cloudSongDataUrl":"kept"})"},
        BadDocument{"ClimbingSongId",
                    R"({"listSong":[{"id":"../../prefs"},{"id":"good"}],"cloudSongDataUrl":"kept"})"},
        BadDocument{"SlashInSongId", R"({"listSong":[{"id":"good"},{"id":"a/b"}],"cloudSongDataUrl":"kept"})"},
        BadDocument{"EmptySongId", R"({"listSong":[{"id":""},{"id":"good"}],"cloudSongDataUrl":"kept"})"},
        BadDocument{"WrongWeekField",
                    R"({"listSong":[{"id":"good"}],"weeksRelationships":[{"weekId":3}],"cloudSongDataUrl":"kept"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wrong fields are mixed with right ones, such as singer after week, to show that reading goes
// on past a bad field. The second song has a number where the whole link collection belongs.
TEST_F(SongDataTest, ASongWithWrongTypedFieldsStaysWithThoseFieldsDefaults) {
    engine::LogCapture log;
    const auto data = SongData::FromJson(json::parse(R"({"listSong":[
        {"id":"good","songName":"Good","hasVocal":"yes","week":"two","singer":"Ann",
         "songUrlCollection":{"songUrls":"not a list"}},
        {"id":"next","hasVocal":false,"songUrlCollection":7}]})"),
                                         "test");
    ASSERT_EQ(data->listSong.size(), 2u);
    const Song& good = *data->listSong[0];
    // A default-constructed song supplies the expected values, so the test stays valid if a
    // default changes.
    const Song defaults;
    EXPECT_EQ(good.id, "good");
    EXPECT_EQ(good.songName, "Good");
    EXPECT_EQ(good.singer, "Ann");
    EXPECT_EQ(good.hasVocal, defaults.hasVocal);
    EXPECT_EQ(good.week, defaults.week);
    // Wrongly typed links must leave the default rows in place, neither a null collection nor an
    // empty list, as code elsewhere goes through songUrlCollection without a check.
    const std::size_t defaultRows = defaults.songUrlCollection->songUrls.size();
    ASSERT_TRUE(good.songUrlCollection);
    EXPECT_EQ(good.songUrlCollection->songUrls.size(), defaultRows);
    EXPECT_FALSE(data->listSong[1]->hasVocal);
    ASSERT_TRUE(data->listSong[1]->songUrlCollection);
    EXPECT_EQ(data->listSong[1]->songUrlCollection->songUrls.size(), defaultRows);
    // One line per bad field, naming the song and the field.
    const auto errors = log.Texts(engine::LogLevel::Error);
    // The exact count also proves that the right fields caused no report: three errors come from
    // "good" and one from "next".
    ASSERT_EQ(errors.size(), 4u);
    for (const char* field : {"Song 'good'.hasVocal", "Song 'good'.week", "Song 'good'.songUrlCollection.songUrls",
                              "Song 'next'.songUrlCollection"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, field)) << field;
}

// nextWeeksId is a list but gets a plain string here, so it stays empty while the fields on both
// sides of it are read.
TEST_F(SongDataTest, ARecordWithAWrongFieldKeepsItsOtherFields) {
    const auto data = SongData::FromJson(json::parse(R"({"weeksRelationships":[
        {"weekId":"w1","nextWeeksId":"w2","nextWeeksIdCanUnlock":["w3"]}]})"),
                                         "test");
    ASSERT_EQ(data->weeksRelationships.size(), 1u);
    EXPECT_EQ(data->weeksRelationships[0].weekId, "w1");
    EXPECT_TRUE(data->weeksRelationships[0].nextWeeksId.empty());
    EXPECT_EQ(data->weeksRelationships[0].nextWeeksIdCanUnlock, std::vector<std::string>{"w3"});
}

// "built" and "alsobuilt" leave the flag out and so count as part of the build. The other two are
// outside it and differ only in whether their bundle file is on disk.
TEST_F(SongDataTest, OfflineSongsAreThoseInTheBuildOrDownloaded) {
    const auto data = SongData::FromJson(json::parse(R"({"listSong":[
        {"id":"built"},
        {"id":"fetched","isIncludeInBuild":false,
         "songUrlCollection":{"songUrls":[{"difficultMode":1,"assetUrl":"http://127.0.0.1/fetched"}]}},
        {"id":"missing","isIncludeInBuild":false,
         "songUrlCollection":{"songUrls":[{"difficultMode":1,"assetUrl":"http://127.0.0.1/missing"}]}},
        {"id":"alsobuilt"}]})"),
                                         "test");
    const std::string fetched = SongUrl::GetLocalBundlePath("fetched", Difficulty::normal);
    // An empty path means that no file name could be formed, and the steps below would then create
    // the folder and file in the wrong place.
    ASSERT_FALSE(fetched.empty());
    std::filesystem::create_directories(std::filesystem::path(fetched).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // list is built. Its text is no real bundle; its presence is enough.
    std::ofstream(fetched) << "bundle";

    std::vector<std::string> ids;
    for (const auto& s : data->listSongOffline()) ids.push_back(s->id);
    // The result keeps the catalogue's order, with the downloaded song in its own place and not
    // after those in the build.
    EXPECT_EQ(ids, (std::vector<std::string>{"built", "fetched", "alsobuilt"}));
    // The list shares the catalogue's songs.
    EXPECT_EQ(data->listSongOffline()[1], data->listSong[1]);
}

// The settings are the input and the last two fields are the addresses expected from a catalogue
// that has an address of its own.
struct AddressCase {
    const char* name;
    const char* settingsMain;
    const char* settingsAds;
    const char* expectedMain;
    const char* expectedAds;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class CatalogueAddress : public SongDataTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(CatalogueAddress, SettingsWinOverTheCataloguesOwnAddress) {
    SongData data;
    data.cloudSongDataUrl = "http://catalogue.example.invalid/own";
    // Both settings are written in each case, empty ones included, so a value set earlier cannot
    // decide the result.
    GameSettings::SONG_DATA_URL = GetParam().settingsMain;
    GameSettings::SONG_DATA_ADS_URL = GetParam().settingsAds;
    EXPECT_EQ(data.CloudSongDataUrl(), GetParam().expectedMain);
    EXPECT_EQ(data.CloudSongDataAdsUrl(), GetParam().expectedAds);
}

// The two addresses are chosen independently: in OnlyAds the main one falls back to the catalogue
// while the ads one comes from its setting. With both settings empty, the ads address falls back
// to that same catalogue address.
INSTANTIATE_TEST_SUITE_P(
    All, CatalogueAddress,
    ::testing::Values(AddressCase{"BothEmpty", "", "", "http://catalogue.example.invalid/own",
                                  "http://catalogue.example.invalid/own"},
                      AddressCase{"BothSet", "http://s/main", "http://s/ads", "http://s/main", "http://s/ads"},
                      AddressCase{"OnlyAds", "", "http://s/ads", "http://catalogue.example.invalid/own", "http://s/ads"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SongDataTest, CachePathsLieUnderThePersistentDataFolder) {
    EXPECT_EQ(SongData::AbsoluteCachedSongDataAssetPath(), dataDir() + "/Cached/SongData/cachedSongData");
    EXPECT_EQ(SongData::AbsoluteCachedSongDataAdsAssetPath(), dataDir() + "/Cached/SongDataAds/cachedSongDataAds");
}

// --- event rewards ---

EventReward Reward(int week, EventRewardType type, const std::string& id) {
    EventReward r;
    r.weekIndex = week;
    r.rewardType = type;
    r.rewardId = id;
    return r;
}

// The two rewards of week 1 stand around one of week 2, so granting by position or stopping at the
// first match would fail.
TEST_F(SongDataTest, GrantingAWeekClaimsItsRewardsAndUnlocksTheirItems) {
    EventData event;
    event.eventId = "e1";
    event.listEventReward = {Reward(1, EventRewardType::Partner, "drummer"),
                             Reward(2, EventRewardType::ArrowTheme, "neon"),
                             Reward(1, EventRewardType::OpponentCharacter, "rival")};

    ASSERT_EQ(event.GetRewardsOfWeek(1).size(), 2u);
    EXPECT_EQ(event.GetRewardsOfWeek(1)[1].rewardId, "rival");
    event.GrantRewards(1);

    // The claim is stored per event and week, not per reward: "e1" and week 1 give "e1_reward_1",
    // which both rewards of that week share. IsClaimed takes the event id because a reward does
    // not hold it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("e1_reward_1"), 1);
    EXPECT_TRUE(event.listEventReward[0].IsClaimed("e1"));
    EXPECT_TRUE(event.listEventReward[2].IsClaimed("e1"));
    EXPECT_FALSE(event.listEventReward[1].IsClaimed("e1"));
    // Testing for the key itself shows that nothing was written for week 2, not even a zero.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("e1_reward_2"));
    EXPECT_TRUE(PlayerProgressStore::IsCharacterOfTypeUnlocked("PT-", "drummer"));
    EXPECT_TRUE(PlayerProgressStore::IsCharacterOfTypeUnlocked("OP-", "rival"));
    EXPECT_FALSE(PlayerProgressStore::IsCharacterOfTypeUnlocked("NOTE-", "neon"));
    // Claims belong to their event.
    EXPECT_FALSE(event.listEventReward[0].IsClaimed("e2"));
}

struct PrefixCase {
    EventRewardType type;
    const char* prefix;
};

// The enum value is printed as its number, so a failing case is identified by that number.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << static_cast<int>(c.type); }

class RewardPrefix : public SongDataTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(RewardPrefix, UnlocksTheItemUnderItsKindsPrefix) {
    EventData event;
    event.eventId = "spring";
    // The reward is passed in directly and is not in the event's list, so granting needs no more
    // than the event id and the reward.
    event.GrantReward(Reward(3, GetParam().type, "item"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("spring_reward_3"), 1);
    // The key is the prefix, "UnlockCharacter" and the reward id joined together, so a Partner
    // reward gives "PT-UnlockCharacteritem".
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(GetParam().prefix) + "UnlockCharacteritem"), 1);
}

// MyCharacter has no prefix, and a type of 9 is treated the same way: the claim is still stored
// and the item is unlocked under the bare key.
INSTANTIATE_TEST_SUITE_P(All, RewardPrefix,
                         ::testing::Values(PrefixCase{EventRewardType::MyCharacter, ""},
                                           PrefixCase{EventRewardType::Partner, "PT-"},
                                           PrefixCase{EventRewardType::OpponentCharacter, "OP-"},
                                           PrefixCase{EventRewardType::ArrowTheme, "NOTE-"},
                                           PrefixCase{static_cast<EventRewardType>(9), ""}));

TEST_F(SongDataTest, WeekSettingIsTheFirstWithThatIndex) {
    EventData event;
    // The lookup goes by the first field, not by position: index 2 must give "second", although
    // "third" stands at position 2 and has the same index.
    event.listWeekSetting = {{0, "first", Difficulty::easy}, {2, "second", Difficulty::hard}, {2, "third", Difficulty::hell}};
    ASSERT_TRUE(event.GetWeekSetting(2));
    EXPECT_EQ(event.GetWeekSetting(2)->weekName, "second");
    // Index 1 is absent, although the list has an entry at that position, so the answer is null
    // and callers must check for it.
    EXPECT_EQ(event.GetWeekSetting(1), nullptr);
}

}  // namespace
