/*
 * Exercises the static helpers of GameStatic: flags and lists kept in PlayerPrefs, song lookups,
 * unlock queries and file checks. The fixture publishes a plain LevelController member as the
 * global instance, and the lookups read its listSong without a scene being loaded. Preference
 * tests write through a setter and then read either the getter or the raw key, which fixes the
 * stored format as well as the result. File tests create real files below the persistent data path
 * before asking about them.
 */
#include "songs/GameStatic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "menus/ListSongController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class GameStaticTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // The global pointer does not own the member it points to. TearDown clears it because the
        // member dies with the fixture and the pointer would otherwise dangle.
        LevelController::ins = &level;
        // This list is static and outlives a test, so it is emptied before and after each one.
        ListSongController::listSongIds.clear();
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        ListSongController::listSongIds.clear();
        EngineTest::TearDown();
    }

    // Songs s0, s1, ... in the level state's list while ads are demanded; the indexes in `unlocked` are unlocked in FreePlay.
    void MakeList(int count, std::initializer_list<int> unlocked) {
        GameSettings::ADS_TO_UNLOCK_SONG = 2;
        // Only the list is rebuilt. Nothing here takes back unlocks that an earlier call in the
        // same test has stored.
        level.listSong.clear();
        for (int i = 0; i < count; ++i) {
            auto song = std::make_shared<Song>();
            song->id = "s" + std::to_string(i);
            level.listSong.push_back(song);
        }
        for (int i : unlocked) PlayerProgressStore::SetSongUnlock(GameMode::FreePlay, "s" + std::to_string(i), 1);
    }

    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Song>>& songs) {
        std::vector<std::string> ids;
        for (const auto& s : songs) ids.push_back(s->id);
        return ids;
    }

    static void Touch(const std::string& path) {
        // Opening an output stream does not create missing folders, so the parents come first.
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when Touch returns.
        std::ofstream(path) << "data";
    }

    LevelController level;
};

}  // namespace

TEST_F(GameStaticTest, RecentUnlocksDropTheOldestOnceTheLimitIsReached) {
    GameSettings::LAST_SONGS_UNLOCK_COUNT = 2;
    const struct {
        const char* stored;  // nullptr: nothing stored
        // With a limit of 2, "a" has room and becomes "a,c", while "a,b" loses its oldest entry
        // and becomes "b,c". One call drops one entry at most: "a,b,d" is already over the limit
        // and still ends with three.
        const char* after;
    } cases[] = {{nullptr, "c"}, {"a", "a,c"}, {"a,b", "b,c"}, {"a,b,d", "b,d,c"}};
    for (const auto& c : cases) {
        // Without this the result of the previous row would be the starting list of the next one,
        // and the nullptr row needs the key to be absent.
        PlayerPrefs::DeleteKey("last_songs_unlock");
        if (c.stored) GameStatic::setListLastSongsUnlock(c.stored);
        GameStatic::setLastSongsUnlock("c");
        EXPECT_EQ(PlayerPrefs::GetString("last_songs_unlock"), c.after) << (c.stored ? c.stored : "(none)");
    }
    // At a limit of 1 the new id replaces the whole list.
    GameSettings::LAST_SONGS_UNLOCK_COUNT = 1;
    GameStatic::setListLastSongsUnlock("a");
    GameStatic::setLastSongsUnlock("c");
    EXPECT_EQ(GameStatic::getListLastSongsUnlock(), std::vector<std::string>{"c"});
    PlayerPrefs::DeleteKey("last_songs_unlock");
    EXPECT_TRUE(GameStatic::getListLastSongsUnlock().empty());
}

TEST_F(GameStaticTest, FlagsReadTheirOwnThresholds) {
    // The flags do not share one test for "set": ban status 2 does not count as banned but 1 does,
    // remove-ads accepts 7, and an ads click accepts even -1.
    GameStatic::setBannedStatus(2);
    EXPECT_FALSE(GameStatic::isBanned());
    GameStatic::setBannedStatus(1);
    EXPECT_TRUE(GameStatic::isBanned());
    EXPECT_FALSE(GameStatic::isRemoveAds());
    GameStatic::setRemoveAdsFlag(7);
    EXPECT_TRUE(GameStatic::isRemoveAds());
    GameStatic::setupStatusListSong(3);
    EXPECT_TRUE(GameStatic::isSetupStatusListSong(3));
    EXPECT_FALSE(GameStatic::isSetupStatusListSong(4));
    EXPECT_FALSE(GameStatic::isClickAdsID(5));
    GameStatic::setClickAdsID(5, -1);
    EXPECT_TRUE(GameStatic::isClickAdsID(5));
    // The id is part of the key, so each id has its own entry, and the value is stored as given.
    EXPECT_EQ(PlayerPrefs::GetInt("click_ads_5"), -1);
    GameStatic::countTotalNumberSongUnlock();
    GameStatic::countTotalNumberSongUnlock();
    EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), 2);
}

TEST_F(GameStaticTest, ExtraSongsAppendAndRaiseTheRecentFlag) {
    GameStatic::addSongExtra("x");
    GameStatic::addSongExtra("y");
    // Ids are joined by commas in the order they were added, and the getter splits the same text
    // again.
    EXPECT_EQ(PlayerPrefs::GetString("list_song_extra_id"), "x,y");
    EXPECT_EQ(GameStatic::getListSongsExtra(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(PlayerPrefs::GetInt("recent_add_new_songs"), 1);
}

TEST_F(GameStaticTest, KeyMakersGiveEachModeItsNamespace) {
    EXPECT_EQ(GameStatic::MakeKeyForTwoBrakkanMode("k"), "k-2brakkan");
    // The marker stands before the key here but after it for the TwoBrakkan mode, so "k" still
    // gives two different keys.
    EXPECT_EQ(GameStatic::MakeKeyForTarnwickMode("k"), "-2brakkank");
    EXPECT_EQ(GameStatic::MakeKeyForShottingGameMode("k"), "shotting-k");
    EXPECT_EQ(GameStatic::MakeKeyForCharacterTestMode("k", "hero"), "ctest-hero-k");
    EXPECT_EQ(GameStatic::MakeKeyForCharacterTestMode("k", ""), "ctest--k");
}

TEST_F(GameStaticTest, SongInfoIsTheStoredObjectAndDamagedInfoIsNone) {
    EXPECT_FALSE(GameStatic::getSongInfo("s").has_value());
    GameStatic::setSongInfo("s", R"({"bpm": 120})");
    ASSERT_TRUE(GameStatic::getSongInfo("s").has_value());
    EXPECT_EQ(GameStatic::getSongInfo("s")->at("bpm"), 120);
    // The first text does not parse at all. The second is valid JSON but an array, and song info
    // has to be an object.
    for (const char* damaged : {"{not json", "[1, 2]"}) {
        GameStatic::setSongInfo("s", damaged);
        // The capture starts after the write, so the line naming the key comes from reading the
        // damaged value.
        engine::LogCapture log;
        EXPECT_FALSE(GameStatic::getSongInfo("s").has_value()) << damaged;
        EXPECT_TRUE(log.Contains("song_info_s")) << damaged;
    }
}

TEST_F(GameStaticTest, PurchaseLogAppendsEntriesAndADamagedLogReadsEmpty) {
    // With nothing stored the log is an empty array and not null, so callers can append to it or
    // take its size directly.
    EXPECT_TRUE(GameStatic::getLogBuyCoinData().is_array());
    EXPECT_TRUE(GameStatic::getLogBuyCoinData().empty());
    GameStatic::logBuyCoin("pack_a", 100, 250, "t-1", false);
    GameStatic::logBuyCoin("pack_b", 50, 300, "t-2", true);
    const nlohmann::json log = GameStatic::getLogBuyCoinData();
    ASSERT_EQ(log.size(), 2u);
    // The comparison is exact, so an entry has these four members and no others. The final
    // argument of logBuyCoin was true for this entry and leaves no member behind.
    EXPECT_EQ(log[1], (nlohmann::json{{"pack_id", "pack_b"}, {"coin_add", 50}, {"player_coin", 300},
                                      {"transaction_id", "t-2"}}));
    GameStatic::clearLogBuyCoinData();
    EXPECT_FALSE(PlayerPrefs::HasKey("log_buy_coin_data"));

    // This text breaks off in the middle of an object. It reads as an empty log, and the next
    // purchase starts a new list with one entry.
    PlayerPrefs::SetString("log_buy_coin_data", "[{\"pack_id\": ");
    EXPECT_TRUE(GameStatic::getLogBuyCoinData().empty());
    GameStatic::logBuyCoin("pack_c", 10, 20, "t-3", false);
    EXPECT_EQ(GameStatic::getLogBuyCoinData().size(), 1u);
}

TEST_F(GameStaticTest, SongLookupsWalkTheLevelStateList) {
    MakeList(3, {});
    EXPECT_EQ(GameStatic::getSongByID("s1"), level.listSong[1]);
    EXPECT_EQ(GameStatic::getSongByID("nope"), nullptr);
    EXPECT_EQ(GameStatic::getNextSong("s1"), level.listSong[2]);
    // The neighbours do not wrap round: the last song has no next one and the first has no
    // previous one.
    EXPECT_EQ(GameStatic::getNextSong("s2"), nullptr);
    EXPECT_EQ(GameStatic::getPreviousSong("s1"), level.listSong[0]);
    EXPECT_EQ(GameStatic::getPreviousSong("s0"), nullptr);
    EXPECT_EQ(GameStatic::getPreviousSong("nope"), nullptr);
    // With no level state the lookups give none or an empty list instead of following the null
    // pointer.
    LevelController::ins = nullptr;
    EXPECT_EQ(GameStatic::getSongByID("s1"), nullptr);
    EXPECT_TRUE(GameStatic::getListSongLocked(GameMode::FreePlay).empty());
}

TEST_F(GameStaticTest, FirstSongLockIsTheIndexBeforeTheFirstLockedSong) {
    MakeList(3, {0, 1});
    // The first locked song is s2 at index 2, so the result is 2 - 1 = 1.
    EXPECT_EQ(GameStatic::getFirstSongLock(GameMode::FreePlay), 1);
    MakeList(3, {1, 2});
    EXPECT_EQ(GameStatic::getFirstSongLock(GameMode::FreePlay), 0);
    MakeList(3, {0, 1, 2});
    // When no song is locked the result is 0, not the last index.
    EXPECT_EQ(GameStatic::getFirstSongLock(GameMode::FreePlay), 0);
}

TEST_F(GameStaticTest, LockedAndUnlockedListsAndTheIdsToUnlock) {
    MakeList(5, {1, 3});
    EXPECT_EQ(Ids(GameStatic::getListSongUnLocked(GameMode::FreePlay)), (std::vector<std::string>{"s1", "s3"}));
    EXPECT_EQ(Ids(GameStatic::getListSongLocked(GameMode::FreePlay)), (std::vector<std::string>{"s0", "s2", "s4"}));
    // The locked songs are s0, s2 and s4. The given id is left out, and the next two in list order
    // remain.
    EXPECT_EQ(GameStatic::getListSongIDToUnlock(GameMode::FreePlay, "s0", 2), (std::vector<std::string>{"s2", "s4"}));
    EXPECT_EQ(GameStatic::getListSongIDToUnlock(GameMode::FreePlay, "", 1), std::vector<std::string>{"s0"});
    // The search starts at the head of the list and not behind s2, so s0 is included. Asking for 9
    // gives the two that exist.
    EXPECT_EQ(GameStatic::getListSongIDToUnlock(GameMode::FreePlay, "s2", 9), (std::vector<std::string>{"s0", "s4"}));
    // Unlocks are per mode.
    EXPECT_EQ(GameStatic::getListSongUnLocked(GameMode::StoryMode).size(), 0u);
}

TEST_F(GameStaticTest, SongDataShipsOrIsDownloaded) {
    ListSongController::listSongIds = {"Tutorial"};
    // The listed name is "Tutorial", so the comparison ignores case.
    EXPECT_TRUE(GameStatic::hasSongData("tutorial"));
    EXPECT_FALSE(GameStatic::hasSongData("week1"));
    Touch(engine::Application::persistentDataPath() + "/week1.json");
    EXPECT_TRUE(GameStatic::hasSongData("week1"));
}

TEST_F(GameStaticTest, SongAudioFileUsesTheFileIdOrTheId) {
    Song song;
    song.id = "s";
    EXPECT_FALSE(GameStatic::HasSongAudioFile(song));
    Touch(engine::Application::persistentDataPath() + "/MusicData/s.mp3");
    EXPECT_TRUE(GameStatic::HasSongAudioFile(song));
    // A file id replaces the id completely. The file s.mp3 still exists, but there is no fallback
    // to it.
    song.fileId = "other";
    EXPECT_FALSE(GameStatic::HasSongAudioFile(song));
}

TEST_F(GameStaticTest, UnsafeIdsLookAtNoFileOutsideTheirFolder) {
    const std::string data = engine::Application::persistentDataPath();
    // Real files lie where some of the ids lead when simply joined to a folder: "../x" from
    // MusicData reaches x.mp3, and "a/../x" from the data folder reaches x.json. For those, false
    // means that the id was refused and not that the file was missing.
    Touch(data + "/x.json");
    Touch(data + "/x.mp3");
    Touch(data + "/MusicData/x.mp3");
    // Some file systems resolve "a/.." only when the folder a exists.
    fs::create_directories(data + "/a");
    for (const char* id : {"../x", "a/../../x", "a/../x", "../MusicData/x"}) {
        engine::LogCapture log;
        EXPECT_FALSE(GameStatic::hasSongData(std::string(id))) << id;
        Song song;
        song.id = "fine";
        song.fileId = id;
        EXPECT_EQ(GameStatic::GetSongAudioFilePath(song), "") << id;
        EXPECT_FALSE(GameStatic::HasSongAudioFile(song)) << id;
        // Three lookups run for each id but exactly two warnings are expected, so not every lookup
        // adds its own line.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << id;
    }
}

TEST_F(GameStaticTest, TheSceneInstanceIsTheNewestComponent) {
    auto* first = engine::GameObject::Create("a")->AddComponent<GameStatic>();
    EXPECT_EQ(GameStatic::ins, first);
    auto* second = engine::GameObject::Create("b")->AddComponent<GameStatic>();
    EXPECT_EQ(GameStatic::ins, second);
    // Destroying the newest component clears the pointer. The first one is still alive but is not
    // put back.
    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(GameStatic::ins, nullptr);
}

TEST_F(GameStaticTest, OpenStoreOpensTheStorePage) {
    GameStatic::openStore();
    EXPECT_EQ(engine::Application::lastOpenedURL(), GameSettings::GetStoreUrl());
}
