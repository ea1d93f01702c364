/*
 * Checks the level state: building the ordered song list, choosing the list for a game mode,
 * moving between songs and weeks, and preloading a stage. PrepareListSong orders and prices the
 * catalogue, UpdateListSong filters it into listSong for the mode, and currentSongId is an index
 * into that list, which is why rebuilds must keep it in range. Some tests use a bare
 * LevelController and call these steps themselves. Others use Create, which assigns the catalogues
 * while the object is inactive and activates it afterwards. Songs are named by week, a1 and a2 in
 * the first, so expected lists can be read directly.
 */
#include "songs/LevelController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "frame/core/GameSettings.h"
#include "services/RemoteConfig.h"
#include "songs/LevelControllerFixture.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using namespace leveltest;

namespace {

class LevelControllerTest : public LevelControllerTestBase {};

// Two songs in each of the catalogue weeks 0, 1, 2 (a, b, c) plus, when asked, week 3 (d).
std::shared_ptr<SongData> ThreeWeeks(bool withFourth = false) {
    std::vector<SongSpec> specs{{"a1", 0, "wa"}, {"a2", 0, "wa"}, {"b1", 1, "wb"},
                                {"b2", 1, "wb"}, {"c1", 2, "wc"}, {"c2", 2, "wc"}};
    if (withFourth) specs.push_back({"d1", 3, "wd"});
    return MakeCatalogue(specs);
}

}  // namespace

// ---------------------------------------------------------------- creation

TEST_F(LevelControllerTest, OneInstanceSurvivesSceneLoadsAndTakesLaterEventCatalogues) {
    // The scene callback captures nothing and can use this variable only because it is static.
    static std::shared_ptr<SongData> sceneEvent;
    sceneEvent = MakeCatalogue({{"e1", 0, "ev"}});
    engine::SceneManager::RegisterScene("LevelA", [](const engine::Scene&) {
        engine::GameObject::Create("Level")->AddComponent<LevelController>();
    });
    engine::SceneManager::RegisterScene("LevelB", [](const engine::Scene&) {
        // The catalogue is assigned after AddComponent has returned, so the surviving instance can
        // take it over only later. The frames run after each load leave time for that.
        engine::GameObject::Create("Level")->AddComponent<LevelController>()->eventSongData = sceneEvent;
    });
    engine::SceneManager::LoadScene("LevelA");
    Frames(2);
    LevelController* first = LevelController::ins;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->songData, nullptr);  // the packaged catalogue
    EXPECT_NE(first->songDataAds, nullptr);
    EXPECT_NE(first->songDataCharacterTest, nullptr);

    // The second round shows that the surviving instance handles a duplicate every time and not
    // just once.
    for (int i = 0; i < 2; ++i) {
        engine::SceneManager::LoadScene("LevelB");
        Frames(2);
        EXPECT_EQ(LevelController::ins, first);
        // A count of one means the duplicate component is really gone, not merely ignored by the
        // instance pointer.
        EXPECT_EQ(engine::World::Get().FindObjectsOfType<LevelController>().size(), 1u);
        EXPECT_EQ(first->eventSongData, sceneEvent);
    }
    // The static would otherwise keep the catalogue alive after the test.
    sceneEvent.reset();
}

TEST_F(LevelControllerTest, CreationUnlocksTheFirstWeekInBothStoryModes) {
    Create(MakeCatalogue({{"s1", 0, "first-week"}, {"s2", 1, "second-week"}}));
    // The key is made of the week id and the mode name, so the two story modes keep separate
    // unlocks.
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-first-week-StoryMode"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-first-week-StoryModeNoteUp"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("WeekUnlock-second-week-StoryMode"));
}

// ---------------------------------------------------------------- ordered list

TEST_F(LevelControllerTest, WeekSortOrderPlacesWeeksAndRenumbersStably) {
    const struct {
        // Each digit is a catalogue week counted from 1, in the wanted order. 213 puts the second
        // week first, then the first, then the third, and the songs are renumbered 0, 1, 2. Weeks
        // without a digit follow in catalogue order, so 12 with four weeks leaves c and d at the
        // end. The sign is ignored: -31 gives c, a and then the unnamed b.
        int order;
        bool fourWeeks;
        std::vector<std::string> ids;
        std::vector<int> weeks;
    } cases[] = {
        {213, false, {"b1", "b2", "a1", "a2", "c1", "c2"}, {0, 0, 1, 1, 2, 2}},
        {12, true, {"a1", "a2", "b1", "b2", "c1", "c2", "d1"}, {0, 0, 1, 1, 2, 2, 3}},
        {-31, false, {"c1", "c2", "a1", "a2", "b1", "b2"}, {0, 0, 1, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        GameSettings::WEEK_SORT_ORDER = c.order;
        LevelController level;
        level.songData = ThreeWeeks(c.fourWeeks);
        // Repeated builds must start from the catalogue numbering. If a call took the weeks as
        // renumbered by the last one, a second 213 would swap a and b back.
        for (int call = 0; call < 3; ++call) {
            level.PrepareListSong();
            EXPECT_EQ(Ids(level.orderedSongs), c.ids) << c.order << " call " << call;
            EXPECT_EQ(Weeks(level.orderedSongs), c.weeks) << c.order << " call " << call;
        }
    }
}

TEST_F(LevelControllerTest, RemoteNotificationsApplyALaterWeekOrderEveryTime) {
    engine::GameObject::Create("Remote")->AddComponent<RemoteConfig>();
    LevelController* level = Create(ThreeWeeks());
    EXPECT_EQ(Ids(level->orderedSongs), (std::vector<std::string>{"a1", "a2", "b1", "b2", "c1", "c2"}));

    // The order changes after the first build, as it does when remote values arrive late. Only a
    // notification can bring it into the list.
    GameSettings::WEEK_SORT_ORDER = 213;
    const std::vector<std::string> expected{"b1", "b2", "a1", "a2", "c1", "c2"};
    Frames(2);  // the service's own "loaded" notification
    EXPECT_EQ(Ids(level->listSong), expected);
    // Two more notifications in a row must leave the result as it is, since each one rebuilds the
    // list.
    RemoteConfig::ins->onRemoteConfigLoad.Invoke();
    RemoteConfig::ins->onRemoteConfigLoad.Invoke();
    EXPECT_EQ(Ids(level->listSong), expected);
    EXPECT_EQ(Weeks(level->listSong), (std::vector<int>{0, 0, 1, 1, 2, 2}));
    // The week graph follows the new numbering.
    EXPECT_EQ(level->GetWeekIdByWeek(0), "wb");
    EXPECT_EQ(level->GetWeekIdByWeek(1), "wa");
}

TEST_F(LevelControllerTest, ARemoteServiceThatComesUpLaterStillReordersTheList) {
    LevelController* level = Create(ThreeWeeks());
    GameSettings::WEEK_SORT_ORDER = 321;
    // Here the service does not exist yet when the level state is created, so the level state has
    // to find it afterwards. One frame is enough for that and for the reordering.
    engine::GameObject::Create("Remote")->AddComponent<RemoteConfig>();
    Frames(1);
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"c1", "c2", "b1", "b2", "a1", "a2"}));
}

TEST_F(LevelControllerTest, CoinSongsEveryFifthSongWithRisingCappedPrice) {
    std::vector<SongSpec> specs;
    for (int i = 0; i < 12; ++i) specs.push_back({"s" + std::to_string(i), 0, "w"});

    // A cap of 0 means no cap. The price rises by 60 for each coin song, 120 at index 5 and 180 at
    // index 10, and a cap of 150 lowers only the second.
    for (const int cap : {0, 150}) {
        GameSettings::MAX_COIN_UNLOCK_SONG = cap;
        LevelController level;
        level.songData = MakeCatalogue(specs);
        // Presets test what the build may overwrite: an event song keeps its type, a coin song
        // keeps its own price, and a song marked ALL is converted.
        level.songData->listSong[0]->unlockType = SongUnlockType::BY_EVENT;
        level.songData->listSong[3]->unlockType = SongUnlockType::BY_COIN;
        level.songData->listSong[3]->numCoinUnlock = 77;
        level.songData->listSong[7]->unlockType = SongUnlockType::ALL;
        level.PrepareListSong();
        const auto& songs = level.songData->listSong;
        EXPECT_EQ(songs[0]->unlockType, SongUnlockType::BY_EVENT);
        // A song that is not sold for coins carries -1 as its price.
        EXPECT_EQ(songs[0]->numCoinUnlock, -1);
        EXPECT_EQ(songs[5]->unlockType, SongUnlockType::BY_COIN);
        EXPECT_EQ(songs[5]->numCoinUnlock, 120);
        EXPECT_EQ(songs[10]->unlockType, SongUnlockType::BY_COIN);
        EXPECT_EQ(songs[10]->numCoinUnlock, cap == 0 ? 180 : 150) << cap;
        // A price the catalogue set itself stays; every other song becomes an ad song.
        EXPECT_EQ(songs[3]->unlockType, SongUnlockType::BY_COIN);
        EXPECT_EQ(songs[3]->numCoinUnlock, 77);
        EXPECT_EQ(songs[7]->unlockType, SongUnlockType::BY_ADS);
        EXPECT_EQ(songs[7]->numCoinUnlock, -1);
    }
}

TEST_F(LevelControllerTest, CoinPricesFollowSettingsChangedAfterTheFirstBuild) {
    std::vector<SongSpec> specs;
    for (int i = 0; i < 11; ++i) specs.push_back({"s" + std::to_string(i), 0, "w"});
    LevelController level;
    level.songData = MakeCatalogue(specs);
    level.PrepareListSong();
    ASSERT_EQ(level.songData->listSong[10]->numCoinUnlock, 180);
    // The setting is the distance between coin songs, not their number. With 10, index 5 goes back
    // to an ad song and index 10 becomes the first coin song at 120, which is below the cap. The
    // second build therefore has to tell its own earlier prices from those set in the catalogue.
    GameSettings::MAX_COIN_UNLOCK_SONG = 150;
    GameSettings::NUM_SONG_BUY_WITH_COIN = 10;
    level.PrepareListSong();
    EXPECT_EQ(level.songData->listSong[5]->unlockType, SongUnlockType::BY_ADS);
    EXPECT_EQ(level.songData->listSong[10]->numCoinUnlock, 120);
}

// ---------------------------------------------------------------- mode lists and scenes

TEST_F(LevelControllerTest, UpdateListSongChoosesTheListOfTheMode) {
    LevelController level;
    level.songData = MakeCatalogue({{"plain", 0}, {"freeOnly", 0}, {"noNoteUp", 1}, {"both", 1}});
    level.songData->listSong[1]->isFreePlayOnly = true;
    level.songData->listSong[2]->hasNoteUpMode = false;
    level.songData->listSong[3]->isFreePlayOnly = true;
    level.songData->listSong[3]->hasNoteUpMode = false;
    level.eventSongData = MakeCatalogue({{"ev", 0}});
    level.songDataCharacterTest = MakeCatalogue({{"ct", 0}});
    level.PrepareListSong();

    const std::vector<std::string> all{"plain", "freeOnly", "noNoteUp", "both"};
    // StoryMode leaves out free-play-only songs, FreePlayNoteUp leaves out songs without a note-up
    // mode, and StoryModeNoteUp applies both filters, so only "plain" remains. EventMode and
    // CharacterTest read their own catalogues. The last three modes take the main catalogue
    // unfiltered.
    const struct {
        GameMode mode;
        std::vector<std::string> ids;
    } cases[] = {
        {GameMode::StoryMode, {"plain", "noNoteUp"}},
        {GameMode::EventMode, {"ev"}},
        {GameMode::CharacterTest, {"ct"}},
        {GameMode::FreePlayNoteUp, {"plain", "freeOnly"}},
        {GameMode::StoryModeNoteUp, {"plain"}},
        {GameMode::FreePlay, all},
        {GameMode::Food, all},
        {GameMode::FreePlayLandscape, all},
    };
    for (const auto& c : cases) {
        // Setting the field alone does not touch listSong; the update call has to follow.
        level.gameMode = c.mode;
        level.UpdateListSong();
        EXPECT_EQ(Ids(level.listSong), c.ids) << ToString(c.mode);
    }
}

TEST_F(LevelControllerTest, SceneNamesOfTheModes) {
    LevelController level;
    // GetSceneGameName is static and reads the modes through the instance pointer. The pointer is
    // cleared at the end because the object is local to this test.
    LevelController::ins = &level;
    // The second mode matters in the Challenge rows, where it selects the variant: Challenge over
    // FreePlayNoteUp gives "GameChallengeDownToUp".
    const struct {
        GameMode mode;
        GameMode challenge;
        const char* scene;
    } cases[] = {
        {GameMode::FreePlay, GameMode::FreePlay, "Game"},
        {GameMode::StoryModeNoteUp, GameMode::FreePlay, "GameDownToUp"},
        {GameMode::Food, GameMode::FreePlay, "GameFood"},
        {GameMode::EventMode, GameMode::FreePlay, "GameEventMode"},
        {GameMode::TarnwickFreePlay, GameMode::FreePlay, "TarnwickGame"},
        {GameMode::FreePlayNoteUpLandscape, GameMode::FreePlay, "GameDownToUpLandscape"},
        {GameMode::Challenge, GameMode::StoryMode, "GameChallenge"},
        {GameMode::Challenge, GameMode::FreePlayNoteUp, "GameChallengeDownToUp"},
        {GameMode::Challenge, GameMode::FreePlayShottingGame, "GameChallengeShooting"},
        {GameMode::Challenge, GameMode::Food, "GameChallengeFood"},
    };
    for (const auto& c : cases) {
        level.gameMode = c.mode;
        level.gameModeChallenge = c.challenge;
        EXPECT_EQ(LevelController::GetSceneGameName(), c.scene) << ToString(c.mode) << "/" << ToString(c.challenge);
    }
    LevelController::ins = nullptr;
}

// ---------------------------------------------------------------- navigation

TEST_F(LevelControllerTest, NextSongAtTheEndOfFreePlayStaysOnTheLastSong) {
    LevelController* level = Create(ThreeWeeks());
    // Index 5 is c2, the last of six songs. GetNextSong only looks ahead and finds none, while
    // NextSong stays where it is and returns the current song.
    level->currentSongId = 5;
    EXPECT_EQ(level->GetNextSong(), nullptr);
    auto song = level->NextSong();
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->id, "c2");
    EXPECT_EQ(level->currentSongId, 5);
    EXPECT_EQ(level->currentWeek, 2);
}

TEST_F(LevelControllerTest, NextSongEndsATryWeekWithoutUnlocking) {
    LevelController* level = Create(ThreeWeeks());
    // The last argument marks a try of the week. The step from a1 to a2 still works, but the end
    // of the week gives none and stores no unlock for wb.
    level->StartGame(GameMode::StoryMode, "a1", true);
    ASSERT_EQ(level->NextSong()->id, "a2");
    EXPECT_EQ(level->NextSong(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("WeekUnlock-wb-StoryMode"));
}

TEST_F(LevelControllerTest, NextSongAtTheEndOfAStoryWeekUnlocksAndStartsTheNextWeek) {
    LevelController* level = Create(ThreeWeeks());
    // a2 is the last song of its week, so the next step crosses into week 1. Only the week entered
    // is unlocked, and wc stays without a key.
    level->StartGame(GameMode::StoryMode, "a2", false);
    auto song = level->NextSong();
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->id, "b1");
    EXPECT_EQ(level->currentWeek, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-wb-StoryMode"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("WeekUnlock-wc-StoryMode"));
}

TEST_F(LevelControllerTest, ReplaySongInStoryRestartsTheWeek) {
    LevelController* level = Create(ThreeWeeks());
    level->StartGame(GameMode::StoryMode, "b2", false);
    level->currentWeek = 1;
    level->currentScore = 300;
    level->weekScore = 200;
    auto song = level->ReplaySong();
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->id, "b1");
    // Week 1 starts at index 2, so replaying from b2 goes back to b1 and not to the head of the
    // list.
    EXPECT_EQ(level->currentSongId, 2);
    EXPECT_EQ(level->currentScore, 0);
    EXPECT_EQ(level->weekScore, 0);
    // Weeks count from 0, so -1 matches none of them and the replayed week can be scored again.
    EXPECT_EQ(level->lastScoredWeek, -1);

    level->SetGameMode(GameMode::FreePlay);
    // Outside the story modes a replay keeps the current song: index 3 is b2 and stays b2.
    level->currentSongId = 3;
    EXPECT_EQ(level->ReplaySong()->id, "b2");
}

TEST_F(LevelControllerTest, PrepareStartGameWithAnUnknownIdPicksTheFirstSong) {
    LevelController* level = Create(ThreeWeeks());
    level->currentSongId = 4;
    LogCapture log;
    level->PrepareStartGame(GameMode::FreePlay, "nope", false);
    // An unknown id does not leave the old index 4 in place. It falls back to the first song and
    // writes an error line.
    EXPECT_EQ(level->currentSongId, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can not find level id nope"));

    // The suffix "(Clone)" is ignored in the lookup, so the name of a copied object still finds
    // its song.
    level->StartGame(GameMode::FreePlay, "c1(Clone)", false);
    EXPECT_EQ(level->GetCurrentSong()->id, "c1");
    EXPECT_EQ(level->currentWeek, 2);
}

TEST_F(LevelControllerTest, ChangeListSongWeekSplicesTheWeekOrTakesTheGivenSongs) {
    LevelController* level = Create(ThreeWeeks());
    level->SetGameMode(GameMode::StoryMode);
    // The text is a week id, a colon and song ids. The songs of wb are replaced where they stood,
    // the unknown x is skipped, and c2 and a1 then appear twice because repeats are allowed.
    level->ChangeListSongWeek("wb:c2,x,a1");
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"a1", "a2", "c2", "a1", "c1", "c2"}));
    // A week that is not in the list changes nothing, even though a1 exists.
    level->ChangeListSongWeek("missing:a1");
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"a1", "a2", "c2", "a1", "c1", "c2"}));

    level->currentSongId = 5;
    // The word "all" in place of a week id replaces the whole list. Two songs remain, so index 5
    // is pulled back to 1.
    level->ChangeListSongWeek("all:a1,x,b1");
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(level->currentSongId, 1);
}

// ---------------------------------------------------------------- stage preload

class LevelControllerPreloadTest : public LevelControllerTestBase {
protected:
    void SetUp() override {
        LevelControllerTestBase::SetUp();
        // The streaming path is global to the process, so the old value is kept and put back for
        // later tests.
        original_ = engine::Application::streamingAssetsPath();
        assets_ = std::make_unique<testsupport::TempDir>();
        fs::create_directories(assets_->path() + "/maps");
        std::ofstream(assets_->path() + "/maps/in-build.prefab") << R"({"name": "stage", "components": []})";
        engine::Application::SetStreamingAssetsPath(assets_->path());
    }
    void TearDown() override {
        // The path is restored before the temporary folder is released, so it never points to a
        // deleted folder.
        engine::Application::SetStreamingAssetsPath(original_);
        LevelControllerTestBase::TearDown();
        assets_.reset();
    }
    std::string original_;
    std::unique_ptr<testsupport::TempDir> assets_;
};

TEST_F(LevelControllerPreloadTest, StagePreloadWaitsASecondThenReportsWhetherTheStageLoaded) {
    // The rows cover a stage file that is present, a song not marked as part of the build, and a
    // song that is marked but has no stage file.
    const struct {
        const char* id;
        bool inBuild;
        bool expected;
    } cases[] = {{"in-build", true, true}, {"downloaded-only", false, false}, {"no-stage", true, false}};
    for (const auto& c : cases) {
        LevelController* level = Create(MakeCatalogue({{c.id, 0, "w"}}));
        level->songData->listSong[0]->isIncludeInBuild = c.inBuild;
        int calls = 0;
        // Starting from the opposite of the expected value means that a callback that never runs
        // cannot pass the check.
        bool result = !c.expected;
        level->LoadMapData(false, [&](bool ok) {
            ++calls;
            result = ok;
        });
        // The wait is one second. At 0.9 nothing may have been reported, and at 0.9 + 0.3 = 1.2
        // exactly one report is due.
        RunFor(0.9);
        EXPECT_EQ(calls, 0) << c.id;
        RunFor(0.3);
        EXPECT_EQ(calls, 1) << c.id;
        EXPECT_EQ(result, c.expected) << c.id;
        EXPECT_EQ(level->mapPreload != nullptr, c.expected) << c.id;
        // The level state survives as a single instance, so it has to be gone at once or the next
        // row's object would count as a duplicate.
        engine::Object::DestroyImmediate(level->gameObject());
    }
}

TEST_F(LevelControllerPreloadTest, APreloadedStageIsReportedAtOnce) {
    LevelController* level = Create(MakeCatalogue({{"in-build", 0, "w"}}));
    bool ok = false;
    level->LoadMapData(false, [&](bool r) { ok = r; });
    RunFor(1.2);
    ASSERT_TRUE(ok);
    EXPECT_EQ(level->mapPreloadId, "in-build");
    int calls = 0;
    // No time is advanced before the check, so the callback has to run inside the call. Adding 1
    // for success and 100 for failure lets one number show both how often it ran and with what
    // result.
    level->LoadMapData(false, [&](bool r) { calls += r ? 1 : 100; });
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- empty lists and bad input

TEST_F(LevelControllerTest, EmptyListsAndOutOfRangeIndicesGiveNoneWithAnErrorLine) {
    LevelController* level = Create(MakeCatalogue({}));
    LogCapture log;
    EXPECT_EQ(level->GetCurrentSong(), nullptr);
    EXPECT_EQ(level->GetSongByIndex(3), nullptr);
    EXPECT_EQ(level->GetMaxWeekLocal(), -1);
    EXPECT_EQ(level->NextSong(), nullptr);
    EXPECT_EQ(level->SetRandomSong(), nullptr);
    // Each of the five calls above has to leave an error line. The check is a minimum because a
    // call may log more than once through a nested lookup.
    EXPECT_GE(log.Count(LogLevel::Error), 5);

    level->songData = ThreeWeeks();
    level->PrepareListSong();
    // The current index is not wrapped: 17 in a list of six gives none and one error line.
    // GetSongByIndex does wrap, so 7 becomes 1 (a2) and -1 becomes 5 (c2). The negative case needs
    // care because the remainder of -1 by 6 is -1 in C++.
    level->currentSongId = 17;
    log.Clear();
    EXPECT_EQ(level->GetCurrentSong(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(level->GetSongByIndex(7)->id, "a2");
    EXPECT_EQ(level->GetSongByIndex(-1)->id, "c2");
}

TEST_F(LevelControllerTest, RebuildsKeepTheCurrentIndexInsideTheList) {
    LevelController* level = Create(ThreeWeeks());
    // Taking c1 and c2 out of the note-up list leaves four songs, so the index 5 set below must
    // drop to 3, the last valid one.
    level->songData->listSong[5]->hasNoteUpMode = false;
    level->songData->listSong[4]->hasNoteUpMode = false;
    level->currentSongId = 5;
    level->SetGameMode(GameMode::FreePlayNoteUp);
    ASSERT_EQ(level->listSong.size(), 4u);
    EXPECT_EQ(level->currentSongId, 3);
    ASSERT_NE(level->GetCurrentSong(), nullptr);

    level->PrepareListSong(MakeCatalogue({}));
    // An empty list resets the index to 0 although no song stands there, so GetCurrentSong still
    // has to check the size.
    EXPECT_EQ(level->currentSongId, 0);
    EXPECT_EQ(level->GetCurrentSong(), nullptr);
}

TEST_F(LevelControllerTest, AMalformedSpliceTextChangesNothing) {
    LevelController* level = Create(ThreeWeeks());
    const auto before = Ids(level->listSong);
    LogCapture log;
    // Without a colon there is no song list to splice in. The call logs an error and leaves the
    // list alone.
    level->ChangeListSongWeek("wb");
    level->ChangeListSongWeek("");
    EXPECT_EQ(Ids(level->listSong), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(LevelControllerTest, RecommendationsStartWithTheWeekAndFillUpWithOtherSongs) {
    LevelController* level = Create(ThreeWeeks());
    level->songData->listNewSongsID = {"a1"};
    const auto current = level->GetSong("c1");
    const auto list = level->GetListSongRecommend(current);
    ASSERT_GE(list.size(), 2u);
    // c2 comes first as the other song of the current week, followed by the new song.
    EXPECT_EQ(list[0]->id, "c2");
    EXPECT_EQ(list[1]->id, "a1");  // the only new song
    EXPECT_EQ(list.size(), 5u);  // c2, a1, then a2, b1 and b2 in some order
    // The order of the filler songs is not fixed, so the test checks the count, six songs less the
    // current one, and that the current song is absent.
    for (const auto& song : list) EXPECT_NE(song, current);
}
