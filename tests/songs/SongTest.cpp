/*
 * Pins down what a song derives from its own fields: file names, prices, bonuses, links, bundle
 * paths, unlock keys and its JSON form. Several of these also depend on shared state: the
 * difficulty comes from LevelController::ins, default prices and lock switches from GameSettings,
 * and unlocks from PlayerPrefs. The tests therefore set that state just before the call whose
 * answer it changes. Bundle files are created under the persistent data folder to see which of
 * them a deletion removes.
 */
#include "songs/Song.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoreRegistry.h"
#include "songs/SwapCharacterSelect.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class SongTest : public testsupport::EngineTest {
protected:
    // The parent folders are created first because opening a stream for writing does not create
    // them.
    static void Touch(const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "bundle";
    }

    // A song with links for normal and hard only.
    static Song NormalAndHardLinks() {
        Song song;
        song.id = "s1";
        // The assignment replaces the rows a new song starts with, so easy and hell have no row at
        // all, which differs from a row with an empty link.
        song.songUrlCollection->songUrls = {SongUrl(Difficulty::normal, "https://cdn.invalid/n"),
                                            SongUrl(Difficulty::hard, "https://cdn.invalid/h")};
        return song;
    }
};

}  // namespace

// The base name is the file id, or the song id when that is empty. The suffixes are added only for
// a song with vocals; without them both names are the same single file.
TEST_F(SongTest, FileNamesFollowTheVocalFlagAndFallBackToTheId) {
    const struct {
        const char* fileId;
        bool hasVocal;
        const char* voices;
        const char* inst;
    } cases[] = {
        {"", true, "song-a_Voices", "song-a_Inst"},
        {"", false, "song-a", "song-a"},
        {"audio-b", true, "audio-b_Voices", "audio-b_Inst"},
        {"audio-b", false, "audio-b", "audio-b"},
    };
    for (const auto& c : cases) {
        Song song("song-a", c.fileId, "Name", "Singer", false, false, true, c.hasVocal);
        EXPECT_EQ(song.GetVoicesFileName(), c.voices) << c.fileId << c.hasVocal;
        EXPECT_EQ(song.GetInstFileName(), c.inst) << c.fileId << c.hasVocal;
    }
}

TEST_F(SongTest, PlaceholderConstructorFillsItsFieldsAndTheAccentFreeNames) {
    // The four flags are, in order, unlock, IsOnline, hasSongData and hasVocal. "Đ" is a letter of
    // its own in Unicode and does not decompose into D and a mark, so stripping accents alone
    // would not give "Dem".
    Song song("id-1", "file-1", "Đêm Trăng", "Hồ Ngọc", true, true, false, false);
    EXPECT_EQ(song.songNameUnicode, "Dem Trang");
    EXPECT_EQ(song.singerUnicode, "Ho Ngoc");
    EXPECT_TRUE(song.unlock);
    EXPECT_TRUE(song.IsOnline);
    EXPECT_FALSE(song.hasSongData);
    EXPECT_FALSE(song.hasVocal);
    EXPECT_EQ(song.unlockType, SongUnlockType::BY_ADS);
    ASSERT_TRUE(song.songUrlCollection);
    // The constructor creates the link rows itself, in order of difficulty, so hell is the fourth.
    ASSERT_EQ(song.songUrlCollection->songUrls.size(), 4u);
    EXPECT_EQ(song.songUrlCollection->songUrls[3].difficultMode, Difficulty::hell);
}

TEST_F(SongTest, CoinUnlockPriceDefaultsOnlyForMinusOne) {
    Song song;
    // Zero is a real price and must not be mistaken for an unset one; -1 alone stands for the
    // default.
    song.numCoinUnlock = 0;
    EXPECT_EQ(song.GetCoinUnlockPrice(), 0);
    song.numCoinUnlock = -1;
    EXPECT_EQ(song.GetCoinUnlockPrice(), 120);
    // The default is read when the price is asked for, so a changed setting takes effect on an
    // existing song: 120 becomes 75.
    GameSettings::COIN_UNLOCK_SONG = 75;
    EXPECT_EQ(song.GetCoinUnlockPrice(), 75);
    song.numCoinUnlock = 300;
    EXPECT_EQ(song.GetCoinUnlockPrice(), 300);
}

TEST_F(SongTest, BonusesAndSpeedsArePickedPerDifficultyWithNormalForOtherValues) {
    Song song;
    song.numCoinBonusEasy = 1;
    song.numCoinBonusNormal = 2;
    song.numCoinBonusHard = 3;
    song.speedMultipleEasy = 0.5f;
    song.speedMultiple = 1.5f;
    song.speedMultipleHell = 3.0f;
    EXPECT_EQ(song.GetCoinBonus(Difficulty::easy), 1);
    EXPECT_EQ(song.GetCoinBonus(Difficulty::normal), 2);
    EXPECT_EQ(song.GetCoinBonus(Difficulty::hard), 3);
    // An unset bonus is returned as -1, without the default that the unlock price would get, so
    // callers have to handle it.
    EXPECT_EQ(song.GetCoinBonus(Difficulty::hell), -1);
    // A value outside the known difficulties gets the normal bonus, 2, and further down the normal
    // speed, 1.5.
    EXPECT_EQ(song.GetCoinBonus(static_cast<Difficulty>(9)), 2);
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(Difficulty::easy), 0.5f);
    // The hard speed was not set, and its default is a factor of 1, which leaves the speed
    // unchanged.
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(Difficulty::hard), 1.0f);
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(Difficulty::hell), 3.0f);
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(static_cast<Difficulty>(9)), 1.5f);
}

TEST_F(SongTest, LinksAskedAtHellFallBackToNormal) {
    Song song = NormalAndHardLinks();
    LevelController level;
    // AssetUrl() takes no argument and reads the difficulty from this shared instance, so the
    // level state has to be in place before the call.
    LevelController::ins = &level;
    level.gameDifficultMode = Difficulty::hell;
    EXPECT_EQ(song.AssetUrl(), "https://cdn.invalid/n");
    level.gameDifficultMode = Difficulty::hard;
    EXPECT_EQ(song.AssetUrl(), "https://cdn.invalid/h");

    const std::string bundles = engine::Application::persistentDataPath() + "/bundles/";
    // The file name follows the same fallback as the link: hell and easy have no row, so they
    // share the normal bundle "s1", and only hard gets a suffix. A different name would store the
    // same download twice.
    EXPECT_EQ(song.GetAssetFile(Difficulty::hell), bundles + "s1");
    EXPECT_EQ(song.GetAssetFile(Difficulty::easy), bundles + "s1");
    EXPECT_EQ(song.GetAssetFile(Difficulty::hard), bundles + "s1-hard");

    song.isIncludeInBuild = false;
    level.gameDifficultMode = Difficulty::hell;
    // The song is outside the build, a link is found through the fallback and no file is on disk,
    // so a download is needed but a link is not. Being in the build makes both answers false.
    EXPECT_TRUE(song.NeedToDownloadAsset());
    EXPECT_FALSE(song.NeedToAddDownloadLink());
    song.isIncludeInBuild = true;
    EXPECT_FALSE(song.NeedToDownloadAsset());
    EXPECT_FALSE(song.NeedToAddDownloadLink());
}

TEST_F(SongTest, WithoutANormalRowAMissingDifficultyHasNoLinkAndNoFile) {
    Song song;
    song.id = "s2";
    song.songUrlCollection->songUrls = {SongUrl(Difficulty::hard, "https://cdn.invalid/h")};
    song.isIncludeInBuild = false;
    // With no normal row there is nothing to fall back to, so both the link and the path are empty
    // strings. The hard link is not used in its place, although AssetUrls still lists it.
    EXPECT_EQ(song.AssetUrl(), "");
    EXPECT_TRUE(song.NeedToAddDownloadLink());
    EXPECT_EQ(song.GetAssetFile(Difficulty::easy), "");
    EXPECT_EQ(song.songUrlCollection->AssetUrls(), std::vector<std::string>{"https://cdn.invalid/h"});
}

TEST_F(SongTest, TheFirstRowOfADifficultyCounts) {
    SongUrlCollection links;
    // The second hard row has a good link, so a search for the first valid row would return it;
    // the lookup must stop at the first hard row instead.
    links.songUrls = {SongUrl(Difficulty::hard, ""), SongUrl(Difficulty::hard, "https://cdn.invalid/second"),
                      SongUrl(Difficulty::normal, "https://cdn.invalid/n")};
    // The first hard row is not valid, so the normal row serves.
    EXPECT_EQ(links.GetAssetUrl(Difficulty::hard), "https://cdn.invalid/n");
}

TEST_F(SongTest, DifficultyKeyUsesTheLevelStateDifficultyText) {
    Song song;
    song.id = "abc";
    // This is checked before a level state is set up: without one the key is the bare id, with no
    // difficulty text.
    EXPECT_EQ(song.GetDifficultyKey(), "abc");
    LevelController level;
    LevelController::ins = &level;
    level.gameDifficultMode = Difficulty::easy;
    EXPECT_EQ(song.GetDifficultyKey(), "abc-easy");
    level.gameDifficultMode = Difficulty::hell;
    // Hell is written as "hard" in the key, so it has no text of its own here.
    EXPECT_EQ(song.GetDifficultyKey(), "abc-hard");
}

TEST_F(SongTest, TheCopyTakesOnlyThePlayFieldsAndSharesTheLinks) {
    // The fields are given values other than their defaults, so a field that was not copied shows
    // up as reset.
    Song source = NormalAndHardLinks();
    source.songName = "Name";
    source.fileId = "file";
    source.week = 4;
    source.speedMultipleHard = 2.5f;
    source.isDataSwap = true;
    source.isFreePlayOnly = true;
    source.startTime = 3.0f;
    source.songType = SongType::ADS;
    source.numCoinUnlock = 500;
    source.unlockType = SongUnlockType::BY_COIN;
    source.numCoinBonusHard = 9;
    source.modId = "mod";
    source.songNameUnicode = "Name";
    source.costAds = 3;
    source.StartAnimationTemplateId = "intro";

    Song copy(source);
    EXPECT_EQ(copy.songName, "Name");
    EXPECT_EQ(copy.fileId, "file");
    EXPECT_EQ(copy.week, 4);
    EXPECT_FLOAT_EQ(copy.speedMultipleHard, 2.5f);
    EXPECT_TRUE(copy.isDataSwap);
    EXPECT_TRUE(copy.isFreePlayOnly);
    EXPECT_FLOAT_EQ(copy.startTime, 3.0f);
    EXPECT_EQ(copy.songType, SongType::ADS);
    // The unlock terms, bonuses and descriptive fields from here on fall back to their defaults in
    // the copy, so a copied song cannot be used to look up its price.
    EXPECT_EQ(copy.numCoinUnlock, -1);
    EXPECT_EQ(copy.unlockType, SongUnlockType::BY_ADS);
    EXPECT_EQ(copy.numCoinBonusHard, -1);
    EXPECT_EQ(copy.modId, "");
    EXPECT_EQ(copy.songNameUnicode, "");
    EXPECT_EQ(copy.costAds, 0);
    EXPECT_EQ(copy.StartAnimationTemplateId, "");

    // Changing a link through the copy shows up in the source, because the pointer to the
    // collection is copied and not the rows. Code that needs its own links must assign a new
    // collection.
    copy.songUrlCollection->songUrls[0].assetUrl = "https://cdn.invalid/changed";
    EXPECT_EQ(source.songUrlCollection->songUrls[0].assetUrl, "https://cdn.invalid/changed");

    // Moving a song is not a working copy: it keeps the unlock terms.
    const Song moved(std::move(source));
    EXPECT_EQ(moved.numCoinUnlock, 500);
    EXPECT_EQ(moved.unlockType, SongUnlockType::BY_COIN);
}

TEST_F(SongTest, NoteUpUnlockKeysDependOnTheMode) {
    Song song;
    song.id = "s";
    // Free play uses the key without a mode name, while the other modes put their name in front,
    // so an unlock in one mode does not count in another.
    EXPECT_EQ(song.GetNoteUpKey(GameMode::FreePlay), "unlock-note_up-s");
    EXPECT_EQ(song.GetNoteUpKey(GameMode::StoryMode), "StoryMode-unlock-note_up-s");
    EXPECT_FALSE(song.IsNoteUpUnlocked(GameMode::FreePlay));
    song.UnlockNoteUp(GameMode::FreePlay);
    EXPECT_EQ(PlayerPrefs::GetInt("unlock-note_up-s"), 1);
    EXPECT_TRUE(song.IsNoteUpUnlocked(GameMode::FreePlay));
    EXPECT_FALSE(song.IsNoteUpUnlocked(GameMode::StoryMode));
    song.UnlockNoteUp(GameMode::FreePlayNoteUp);
    EXPECT_EQ(PlayerPrefs::GetInt("FreePlayNoteUp-unlock-note_up-s"), 1);
    // Switching the lock off opens the mode although no unlock was stored for story mode.
    GameSettings::IS_LOCK_NOTE_UP = 0;
    EXPECT_TRUE(song.IsNoteUpUnlocked(GameMode::StoryMode));
}

TEST_F(SongTest, SecondCharacterUnlocks) {
    Song song;
    song.id = "locked";
    EXPECT_FALSE(song.IsSecondCharacterUnlocked());
    song.UnlockSecondCharacter();
    EXPECT_EQ(PlayerPrefs::GetInt("IsUnlockChar2locked"), 1);
    EXPECT_TRUE(song.IsSecondCharacterUnlocked());

    Song tutorial;
    // The tutorial song has its second character from the start, without a stored key.
    tutorial.id = Song::TutorialId;
    EXPECT_TRUE(tutorial.IsSecondCharacterUnlocked());

    Song other;
    other.id = "other";
    PlayerPrefs::SetString("IsUnlockChar2other", "1");  // not an integer: does not count
    EXPECT_FALSE(other.IsSecondCharacterUnlocked());
    // The setting overrides the stored state, so the song whose entry was just ignored now counts
    // as unlocked.
    GameSettings::IS_LOCK_SONG_WITH_CHARACTER = 0;
    EXPECT_TRUE(other.IsSecondCharacterUnlocked());
}

TEST_F(SongTest, SongsWithAFreeSecondCharacterAreStorySongsOfThePackagedCatalogue) {
    const auto catalogue = SongData::LoadResource(SongData::MainResource);
    ASSERT_TRUE(catalogue);
    for (const std::string& id : SwapCharacterSelect::defaultUnlockSongIds) {
        const auto it = std::find_if(catalogue->listSong.begin(), catalogue->listSong.end(),
                                     [&](const auto& song) { return song && song->id == id; });
        // This has to stop the test, because the checks below dereference the iterator.
        ASSERT_NE(it, catalogue->listSong.end()) << id << " names no packaged song";
        EXPECT_FALSE((*it)->isFreePlayOnly) << id << " is not played in the story weeks";
        EXPECT_TRUE((*it)->IsSecondCharacterUnlocked()) << id;
    }
}

TEST_F(SongTest, DeleteCachedAssetsRemovesTheValidRowsFilesAndTheDownloadTime) {
    Song song = NormalAndHardLinks();
    // This row exists but has no link, so its file must survive; deletion goes by valid rows and
    // not by whatever lies in the folder.
    song.songUrlCollection->songUrls.push_back(SongUrl(Difficulty::easy, ""));
    const std::string bundles = engine::Application::persistentDataPath() + "/bundles/";
    Touch(bundles + "s1");
    Touch(bundles + "s1-hard");
    Touch(bundles + "s1-easy");
    // A time is stored first so that the deletion has something to remove.
    StoreRegistry::Instance->GetProfileStore()->SetSongAssetTime("s1", GameDateTime{});
    song.DeleteCachedAssets();
    EXPECT_FALSE(fs::exists(bundles + "s1"));
    EXPECT_FALSE(fs::exists(bundles + "s1-hard"));
    EXPECT_TRUE(fs::exists(bundles + "s1-easy"));  // its row has no link
    EXPECT_FALSE(song.IsAssetExpired());            // no time stored
}

TEST_F(SongTest, UnsafeSongIdsTouchNoFileOutsideTheBundlesFolder) {
    const std::string data = engine::Application::persistentDataPath();
    // These files lie where careless joining would lead: "../x" under the bundles folder resolves
    // to x in the data folder, and "a/../../b" to b. The one in the bundles folder is what "../x"
    // would hit if it were cut down to its last part.
    Touch(data + "/x");
    Touch(data + "/b");
    Touch(data + "/bundles/x");
    for (const char* id : {"../x", "a/../../b", "/etc/passwd", "", ".."}) {
        Song song;
        song.id = id;
        // The link is valid, so the id alone is the reason for the empty path.
        song.songUrlCollection->songUrls = {SongUrl(Difficulty::normal, "https://cdn.invalid/n")};
        EXPECT_EQ(song.GetAssetFile(Difficulty::normal), "") << id;
        // A new capture for each id keeps the count at one warning per refused deletion.
        engine::LogCapture log;
        song.DeleteCachedAssets();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << id;
    }
    EXPECT_TRUE(fs::exists(data + "/x"));
    EXPECT_TRUE(fs::exists(data + "/b"));
    EXPECT_TRUE(fs::exists(data + "/bundles/x"));
}

// The flags differ from each other so that a swapped pair would show, and the online flag appears
// in the text as "isOnline".
TEST_F(SongTest, DebugLineWritesTheFlagsAsTrueOrFalse) {
    Song song("i", "f", "n", "s", true, false, true, true);
    engine::LogCapture log;
    song.ToDebugString();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log,
                             "id :: i - fileID :: f - songName :: n - singer :: s - unlock :: True - isOnline :: False - "
                             "hasSongData :: True"));
}

TEST_F(SongTest, JsonUsesTheFieldNamesAndKeepsDefaultsForAbsentKeys) {
    const auto j = nlohmann::json::parse(R"({
        "id": "j1", "songName": "Song", "hasVocal": false, "week": 3, "unlockType": 2, "songType": 1,
        "numCoinUnlock": 0, "IsOnline": true, "singer": null,
        "songUrlCollection": {"songUrls": [{"difficultMode": 1, "assetUrl": "https://cdn.invalid/n"}]}
    })");
    // Enums are given as numbers: unlockType 2 is BY_COIN and songType 1 is ADS. A null singer
    // reads as an empty string, and a price of 0 stays 0 and does not turn into the default.
    Song song = j.get<Song>();
    EXPECT_EQ(song.id, "j1");
    EXPECT_FALSE(song.hasVocal);
    EXPECT_EQ(song.week, 3);
    EXPECT_EQ(song.unlockType, SongUnlockType::BY_COIN);
    EXPECT_EQ(song.songType, SongType::ADS);
    EXPECT_EQ(song.GetCoinUnlockPrice(), 0);
    EXPECT_TRUE(song.IsOnline);
    EXPECT_EQ(song.singer, "");
    // This key is absent, and the default puts a song in the build unless its record says
    // otherwise.
    EXPECT_TRUE(song.isIncludeInBuild);
    EXPECT_FLOAT_EQ(song.speedMultipleHell, 1.0f);
    EXPECT_EQ(song.AssetUrl(), "https://cdn.invalid/n");

    const nlohmann::json back = song;
    EXPECT_EQ(back.at("unlockType"), 2);
    EXPECT_EQ(back.at("IsOnline"), true);
    // The list from the file replaces the default rows and is not merged with them, so one row
    // goes in and one comes out.
    EXPECT_EQ(back.at("songUrlCollection").at("songUrls").size(), 1u);
    EXPECT_EQ(back.get<Song>().songName, "Song");
}
