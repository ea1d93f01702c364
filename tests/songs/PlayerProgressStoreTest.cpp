/*
 * Pins down the keys, defaults and rules of PlayerProgressStore by working from both sides: a
 * Store setter checked with a raw PlayerPrefs read, or a raw key checked with a Store getter. The
 * key texts are what saved progress is found by, so changing one loses the values stored under it.
 * For unlocks, scores and ad counts the getters also look at older keys, while the setters write
 * the newer ones. The last two tests run setters in a process that is then killed, to tell writes
 * that are flushed at once from those that wait for a save.
 */
#include "frame/stores/PlayerProgressStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/KilledProcess.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoredDate.h"
#include "frame/core/TimeStampHelper.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using engine::PlayerPrefs;
using Store = PlayerProgressStore;

namespace {

class PlayerProgressStoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Some tests below raise ADS_TO_UNLOCK_SONG, which is static; without the reset that
        // demand would still hold in the next test.
        GameSettings::ResetToDefaults();
    }

    // Sets the two fields that these tests vary and leaves the rest of the song at its defaults.
    static Song SongOf(const std::string& id, SongUnlockType type) {
        Song song;
        song.id = id;
        song.unlockType = type;
        return song;
    }
};

}  // namespace

TEST_F(PlayerProgressStoreTest, FreshInstallDefaults) {
    // The starting balance is what a missing key reads as, and later changes count from it.
    EXPECT_EQ(Store::GetCoins(), 100);
    EXPECT_EQ(Store::GetCurrentGunId(), "gun-1");
    EXPECT_EQ(Store::GetNoteColor("any"), engine::Color::white());
    // A date that was never stored reads as the earliest one, so callers get a usable value and
    // need no separate check for "never".
    EXPECT_EQ(Store::GetLastLoginTime(), StoredDate::Earliest());
    EXPECT_EQ(Store::GetLastCoinAdTime(), StoredDate::Earliest());
    EXPECT_EQ(Store::GetGamePlayCount(), 0);
    EXPECT_EQ(Store::GetHighScore(GameMode::FreePlay, "s"), 0);
    EXPECT_FALSE(Store::IsHighScoreMigrated());
    EXPECT_EQ(Store::GetDebugSongDataUrl(), "");
    EXPECT_TRUE(Store::IsRemoteConfigEnabled());
    EXPECT_EQ(Store::currentGunId(), "gun-1");
    EXPECT_TRUE(Store::isFirstHomeBoot);
    EXPECT_FALSE(Store::replayScreenShown);
}

TEST_F(PlayerProgressStoreTest, CoinsAddAndSpendWithoutALowerBound) {
    // 100 + 25 = 125, and 125 - 200 = -75. SpendCoins does not refuse, so a caller that wants a
    // floor compares with GetCoins first.
    Store::AddCoins(25);
    EXPECT_EQ(Store::GetCoins(), 125);
    Store::SpendCoins(200);
    EXPECT_EQ(Store::GetCoins(), -75);
}

TEST_F(PlayerProgressStoreTest, SongUnlockRuleAcrossAdsDemandAndUnlockTypes) {
    // A stored value of 1 or more unlocks in each of these rows. Without one, the song is open if
    // no ads are demanded and its type is ALL or BY_ADS; BY_COIN and BY_EVENT stay locked even at
    // a demand of 0, as {0, BY_COIN, -100} shows.
    const struct {
        int adsToUnlock;
        SongUnlockType type;
        int stored;  // under "unlock_song_FreePlay_s"; -100 for nothing stored
        bool unlocked;
    } cases[] = {
        {0, SongUnlockType::ALL, -100, true},      {0, SongUnlockType::BY_ADS, -100, true},
        {0, SongUnlockType::BY_COIN, -100, false}, {0, SongUnlockType::BY_COIN, 1, true},
        {0, SongUnlockType::BY_EVENT, 0, false},   {0, SongUnlockType::BY_EVENT, 2, true},
        {2, SongUnlockType::ALL, -100, false},     {2, SongUnlockType::BY_ADS, -100, false},
        {2, SongUnlockType::BY_ADS, 1, true},      {2, SongUnlockType::BY_COIN, 1, true},
        {2, SongUnlockType::BY_COIN, 0, false},
    };
    for (const auto& c : cases) {
        // The rows share one key, so a 1 left by an earlier row would unlock the next.
        PlayerPrefs::DeleteAll();
        GameSettings::ADS_TO_UNLOCK_SONG = c.adsToUnlock;
        // For -100 the key is left out altogether, which is a different case from a stored 0.
        if (c.stored != -100) PlayerPrefs::SetInt("unlock_song_FreePlay_s", c.stored);
        const Song song = SongOf("s", c.type);
        EXPECT_EQ(Store::IsSongUnlocked(GameMode::FreePlay, song), c.unlocked)
            << c.adsToUnlock << " type " << static_cast<int>(c.type) << " stored " << c.stored;
        // By id the unlock type plays no part.
        EXPECT_EQ(Store::IsSongUnlocked(GameMode::FreePlay, std::string("s")), c.adsToUnlock <= 0 || c.stored >= 1);
    }
}

TEST_F(PlayerProgressStoreTest, OlderUnlockKeysStillUnlock) {
    // With no ads demanded the check by id would be true from the start, and the older keys would
    // prove nothing.
    GameSettings::ADS_TO_UNLOCK_SONG = 2;
    // The older keys have no common pattern. The song id "s" comes last for TarnwickFreePlay but
    // before "-2brakkan" for TwoBrakkan, and CharacterTest has an empty character between its two
    // dashes. StoryMode and StoryModeNoteUp share one key, so an old unlock opens the song in
    // both.
    const struct {
        GameMode mode;
        const char* legacyKey;
    } cases[] = {
        {GameMode::TarnwickFreePlay, "unlock_song_-2brakkans"},
        {GameMode::FreePlayShottingGame, "unlock_song_shotting-s"},
        {GameMode::CharacterTest, "unlock_song_ctest--s"},
        {GameMode::StoryModeNoteUp, "unlock_song_s"},
        {GameMode::TwoBrakkan, "unlock_song_s-2brakkan"},
        {GameMode::StoryMode, "unlock_song_s"},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        // Checked before the key is written, so that the change to true can come from nothing but
        // the key.
        EXPECT_FALSE(Store::IsSongUnlocked(c.mode, std::string("s"))) << c.legacyKey;
        PlayerPrefs::SetInt(c.legacyKey, 1);
        EXPECT_TRUE(Store::IsSongUnlocked(c.mode, std::string("s"))) << c.legacyKey;
        // The older keys satisfy the check by song as well, even for a type that needs a stored
        // unlock.
        EXPECT_TRUE(Store::IsSongUnlocked(c.mode, SongOf("s", SongUnlockType::BY_COIN))) << c.legacyKey;
    }
    PlayerPrefs::DeleteAll();
    // The newer key names the mode, so an unlock in story mode leaves the song locked in free
    // play.
    Store::SetSongUnlock(GameMode::StoryMode, "s", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("unlock_song_StoryMode_s"), 1);
    EXPECT_TRUE(Store::IsSongUnlocked(GameMode::StoryMode, std::string("s")));
    EXPECT_FALSE(Store::IsSongUnlocked(GameMode::FreePlay, std::string("s")));
}

TEST_F(PlayerProgressStoreTest, CharacterSongUnlocksUseTheCharacterKeys) {
    EXPECT_TRUE(Store::IsSongUnlockedForCharacter("s", "hero"));  // no ads demanded
    // From here on an unlock has to come from a stored key, the older spelling first and then the
    // newer one.
    GameSettings::ADS_TO_UNLOCK_SONG = 1;
    EXPECT_FALSE(Store::IsSongUnlockedForCharacter("s", "hero"));
    PlayerPrefs::SetInt("unlock_song_ctest-hero-s", 1);
    EXPECT_TRUE(Store::IsSongUnlockedForCharacter("s", "hero"));
    // The character is part of the key: the same song stays locked for "villain".
    Store::SetSongUnlockForCharacter("t", "hero", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("unlock_song_CharacterTest_hero_t"), 1);
    EXPECT_TRUE(Store::IsSongUnlockedForCharacter("t", "hero"));
    EXPECT_FALSE(Store::IsSongUnlockedForCharacter("t", "villain"));
}

TEST_F(PlayerProgressStoreTest, UpdateHighScoreStoresOnlyABetterScore) {
    // The return value tells whether the score was stored. 10 beats the 0 of a missing key, the
    // second 10 only equals it and is refused, and 11 is stored again.
    EXPECT_TRUE(Store::UpdateHighScore(GameMode::FreePlay, "s", 10));
    EXPECT_FALSE(Store::UpdateHighScore(GameMode::FreePlay, "s", 10));
    EXPECT_TRUE(Store::UpdateHighScore(GameMode::FreePlay, "s", 11));
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_FreePlay_s"), 11);
    EXPECT_FALSE(Store::UpdateHighScore(GameMode::FreePlay, "s", 3));
    EXPECT_EQ(Store::GetHighScore(GameMode::FreePlay, "s"), 11);
}

TEST_F(PlayerProgressStoreTest, LegacyScoresReadAsTheLargerOfOldAndNew) {
    // TarnwickFreePlay and TwoBrakkan have the same older score key, so an old score under it
    // counts in both modes. For CharacterTest the older key has a single dash, unlike its unlock
    // key.
    const struct {
        GameMode mode;
        const char* legacyKey;
    } cases[] = {
        {GameMode::FreePlayShottingGame, "high_score_shotting-s"},
        {GameMode::TarnwickFreePlay, "high_score_-2brakkans"},
        {GameMode::CharacterTest, "high_score_ctest-s"},
        {GameMode::StoryModeNoteUp, "high_score_note-ups"},
        {GameMode::TwoBrakkan, "high_score_-2brakkans"},
        {GameMode::FreePlay, "high_score_s"},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        // The newer key is built from the text of the mode, so changing what ToString returns
        // would detach the scores saved so far.
        const std::string newKey = "high_score_" + ToString(c.mode) + "_s";
        PlayerPrefs::SetInt(c.legacyKey, 50);
        PlayerPrefs::SetInt(newKey, 20);
        EXPECT_EQ(Store::GetHighScore(c.mode, "s"), 50) << c.legacyKey;
        // 40 beats the 20 under the newer key but not the 50 under the older one, and the better
        // of the two is what counts. 60 beats both and goes to the newer key.
        EXPECT_FALSE(Store::UpdateHighScore(c.mode, "s", 40)) << c.legacyKey;
        EXPECT_TRUE(Store::UpdateHighScore(c.mode, "s", 60)) << c.legacyKey;
        EXPECT_EQ(PlayerPrefs::GetInt(newKey), 60) << c.legacyKey;
        EXPECT_EQ(PlayerPrefs::GetInt(c.legacyKey), 50) << c.legacyKey;  // older keys are never written
    }
}

TEST_F(PlayerProgressStoreTest, AdCountsReadTheLargerOfOldAndNew) {
    PlayerPrefs::SetInt("ads_song_s-2brakkan", 3);
    // The write goes through, as the raw read shows, but the getter answers with the larger 3 from
    // the older key. A lower count shows up again only once it passes the old one, as 4 does
    // below.
    Store::SetSongAdsWatched(GameMode::TwoBrakkan, "s", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ads_song_TwoBrakkan_s"), 1);
    EXPECT_EQ(Store::GetSongAdsWatched(GameMode::TwoBrakkan, "s"), 3);
    Store::SetSongAdsWatched(GameMode::TwoBrakkan, "s", 4);
    EXPECT_EQ(Store::GetSongAdsWatched(GameMode::TwoBrakkan, "s"), 4);

    // The per-character counts follow the same rule with their own keys: 2 from the older key
    // until 5 is stored under the newer.
    PlayerPrefs::SetInt("ads_song_ctest-hero-s", 2);
    EXPECT_EQ(Store::GetSongAdsWatchedForCharacter("s", "hero"), 2);
    Store::SetSongAdsWatchedForCharacter("s", "hero", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("ads_song_CharacterTest_hero_s"), 5);
    EXPECT_EQ(Store::GetSongAdsWatchedForCharacter("s", "hero"), 5);
}

TEST_F(PlayerProgressStoreTest, KeysOfWeeksItemsAndLoginBonus) {
    // The parts of a key are ordered differently by kind: here the week id comes before the mode,
    // while a song option has the mode before its name.
    Store::SetWeekUnlocked(GameMode::StoryMode, "w", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-w-StoryMode"), 1);
    EXPECT_TRUE(Store::IsWeekUnlocked(GameMode::StoryMode, "w"));
    EXPECT_FALSE(Store::IsWeekUnlocked(GameMode::FreePlay, "w"));
    Store::SetWeekCompleted(GameMode::StoryModeNoteUp, "w", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekComplete-w-StoryModeNoteUp"), 1);
    // The prefix is joined on without a separator of its own; the dash in the key is the one
    // passed in with "OP-".
    Store::SetCharacterUnlocked("OP-", "villain", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("OP-UnlockCharactervillain"), 1);
    EXPECT_TRUE(Store::IsCharacterOfTypeUnlocked("OP-", "villain"));
    // Adding starts from 0 when the item has no count yet: 0 + 3 + 2 = 5.
    Store::AddGachaItemCount("g", 3);
    Store::AddGachaItemCount("g", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("gachaItem_g"), 5);
    // The day is part of the key, so claiming day 3 leaves day 4 open.
    Store::SetLoginBonusRewardClaimed("event", 3, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("login-bonus-claimed-reward-event-3"), 1);
    EXPECT_TRUE(Store::IsLoginBonusRewardClaimed("event", 3));
    EXPECT_FALSE(Store::IsLoginBonusRewardClaimed("event", 4));
    Store::SetSongOption(GameMode::FreePlay, "mirror", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SongOption-FreePlay-mirror"), 1);
    EXPECT_TRUE(Store::GetSongOption(GameMode::FreePlay, "mirror"));
}

TEST_F(PlayerProgressStoreTest, NoteColourKeepsRedGreenBlueWithAlphaOne) {
    // The alpha of 0.5 is lost on purpose of the test: the colour reads back with 1. The
    // components are exact in binary, so plain equality works.
    Store::SetNoteColor("n", engine::Color(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(Store::GetNoteColor("n"), engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("NOTE-Color-G-n"), 0.5f);
}

TEST_F(PlayerProgressStoreTest, DatesReadBackAndDamagedDatesReadAsTheEarliest) {
    const GameDateTime date = StoredDate::Make(2024, 3, 5, 7, 8, 9);
    Store::SetLastLoginTime(date);
    EXPECT_EQ(Store::GetLastLoginTime(), date);
    // The setters accept a date or its formatted text; both forms have to read back as the same
    // date.
    Store::SetLastCoinAdTime(StoredDate::Format(date));
    EXPECT_EQ(Store::GetLastCoinAdTime(), date);
    // The last text is well formed but names a day that does not exist, so checking the pattern
    // alone would let it through.
    for (const char* damaged : {"3/5/2024 ??", "not a date", "2024-02-30T00:00:00"}) {
        // Each damaged text replaces a stored date, so an Earliest read afterwards comes from the
        // fallback and not from a missing key. The explicit std::string selects the text form of
        // the setter.
        Store::SetLastLoginTime(std::string(damaged));
        Store::SetLastCoinAdTime(std::string(damaged));
        EXPECT_EQ(Store::GetLastLoginTime(), StoredDate::Earliest()) << damaged;
        EXPECT_EQ(Store::GetLastCoinAdTime(), StoredDate::Earliest()) << damaged;
    }
}

TEST_F(PlayerProgressStoreTest, AppVersionIsLoggedOncePerVersion) {
    // The answer says whether this version had been logged already. The first call finds nothing,
    // stores the version and returns false; the second finds it and returns true.
    EXPECT_FALSE(Store::CheckAndLogAppVersion());
    EXPECT_EQ(PlayerPrefs::GetString("LogCurrentEngineVersion"), engine::Application::version());
    EXPECT_TRUE(Store::CheckAndLogAppVersion());
    // A stored version that differs from the running one counts as not logged, and the call below
    // replaces it, so the one after that returns true.
    PlayerPrefs::SetString("LogCurrentEngineVersion", "0.0.1");  // an older install
    EXPECT_FALSE(Store::CheckAndLogAppVersion());
    EXPECT_TRUE(Store::CheckAndLogAppVersion());
}

TEST_F(PlayerProgressStoreTest, DebugSwitchesAreStoredButTheirReadersAlwaysAnswerTrue) {
    Store::SetRemoteConfigEnabled(false);
    Store::SetCharacterCloudUrlEnabled(false);
    Store::SetLoadSongDataEnabled(false);
    Store::SetDebugSongDataUrl("https://debug.invalid/songs");
    // The 9 is returned for a missing key, so reading 0 proves that the switch was written.
    EXPECT_EQ(PlayerPrefs::GetInt("is_enable_remote_config", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsEnableRemoteConfig_CHARACTER_CLOUD_URL", 9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA", 9), 0);
    EXPECT_TRUE(Store::IsRemoteConfigEnabled());
    EXPECT_TRUE(Store::IsCharacterCloudUrlEnabled());
    EXPECT_TRUE(Store::IsLoadSongDataEnabled());
    EXPECT_EQ(Store::GetDebugSongDataUrl(), "");
}

TEST_F(PlayerProgressStoreTest, TheDebugClockOffsetIsStored) {
    // What is saved is the distance from the present, so a moment 24 hours ahead gives a positive
    // number of ticks.
    TimeStampHelper::SaveElapsed(TimeStampHelper::Now() + std::chrono::hours(24));
    const std::string ticks = PlayerPrefs::GetString("debug-offset-time");
    // Stops the test here if nothing was saved, because stoll throws on a text without digits.
    ASSERT_FALSE(ticks.empty());
    EXPECT_GT(std::stoll(ticks), 0);
    TimeStampHelper::Clear();
    EXPECT_EQ(PlayerPrefs::GetString("debug-offset-time", "x"), "");
}

TEST_F(PlayerProgressStoreTest, WritesMarkedToFlushSurviveAKilledProcess) {
    // Each of these has to flush by itself. They are kept as separate functions so that each runs
    // in a process of its own; in a shared one, a later flush could also save an earlier write
    // that did not flush.
    const std::vector<std::function<void()>> flushed = {
        [] { Store::SetGamePlayCount(4); },
        [] { Store::IncrementSongPlayCount(); },
        [] { Store::SetSongUnlock(GameMode::FreePlay, "s", 1); },
        [] { Store::SetSongUnlockForCharacter("s", "hero", 1); },
        [] { Store::SetSongAdsWatched(GameMode::FreePlay, "s", 2); },
        [] { Store::SetSongAdsWatchedForCharacter("s", "hero", 2); },
        [] { Store::UpdateHighScore(GameMode::FreePlay, "s", 900); },
        [] { Store::SetFavoriteSong(GameMode::FreePlay, "s", 1); },
        [] { Store::SetCharacterUnlockFlag("hero", true); },
    };
    for (const auto& write : flushed) testsupport::RunInKilledProcess(write);
    EXPECT_EQ(Store::GetGamePlayCount(), 4);
    // The increment started from a missing count, so one call gives 1.
    EXPECT_EQ(Store::GetSongPlayCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("unlock_song_FreePlay_s"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("unlock_song_CharacterTest_hero_s"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ads_song_FreePlay_s"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ads_song_CharacterTest_hero_s"), 2);
    EXPECT_EQ(Store::GetHighScore(GameMode::FreePlay, "s"), 900);
    EXPECT_TRUE(Store::IsFavoriteSong(GameMode::FreePlay, "s"));
    EXPECT_TRUE(Store::IsCharacterUnlocked("hero"));
}

TEST_F(PlayerProgressStoreTest, OtherWritesWaitForTheNextSave) {
    // These can share one process because none of them may flush. If one did, values set before it
    // could survive as well, so several failures below may have a single cause.
    testsupport::RunInKilledProcess([] {
        Store::SetCoins(5000);
        Store::SetCoinAdsCountToday(3);
        Store::SetLastCoinAdTime(StoredDate::Make(2024, 1, 1));
        Store::SetCountryCode("VN");
        Store::SetHighScoreMigrated(true);
        Store::SetSongOption(GameMode::FreePlay, "mirror", 1);
        Store::SetCharacterUnlocked("OP-", "villain", 1);
        Store::SetWeekUnlocked(GameMode::StoryMode, "w", 1);
        Store::SetWeekCompleted(GameMode::StoryMode, "w", 1);
        Store::SetGachaItemCount("g", 2);
        Store::SetGachaShown("g", 1);
        Store::SetLoginDay("e", 2);
        Store::SetLoginBonusRewardClaimed("e", 2, 1);
        Store::SetLastLoginTime(StoredDate::Make(2024, 1, 1));
        Store::SetCurrentGunId("gun-7");
        Store::SetNoteColor("n", engine::Color::black());
        Store::SetDownloadedSongDataUrl("u");
        Store::SetDownloadedAdsSongDataUrl("u");
        Store::SetLatencyDialogShown(true);
        // Called here for its side effect, the write of the version key.
        Store::CheckAndLogAppVersion();
        Store::SetDebugTimeOffset("1");
    });
    // From here on the values are those of a fresh install: 100 coins, the earliest date, "gun-1",
    // white.
    EXPECT_EQ(Store::GetCoins(), 100);
    EXPECT_EQ(Store::GetCoinAdsCountToday(), 0);
    EXPECT_EQ(Store::GetLastCoinAdTime(), StoredDate::Earliest());
    EXPECT_EQ(Store::GetCountryCode(), "");
    EXPECT_FALSE(Store::IsHighScoreMigrated());
    EXPECT_FALSE(Store::GetSongOption(GameMode::FreePlay, "mirror"));
    EXPECT_FALSE(Store::IsCharacterOfTypeUnlocked("OP-", "villain"));
    EXPECT_FALSE(Store::IsWeekUnlocked(GameMode::StoryMode, "w"));
    EXPECT_FALSE(Store::IsWeekCompleted(GameMode::StoryMode, "w"));
    EXPECT_EQ(Store::GetGachaItemCount("g"), 0);
    EXPECT_FALSE(Store::IsGachaShown("g"));
    EXPECT_EQ(Store::GetLoginDay("e"), 0);
    EXPECT_FALSE(Store::IsLoginBonusRewardClaimed("e", 2));
    EXPECT_EQ(Store::GetLastLoginTime(), StoredDate::Earliest());
    EXPECT_EQ(Store::GetCurrentGunId(), "gun-1");
    EXPECT_EQ(Store::GetNoteColor("n"), engine::Color::white());
    EXPECT_EQ(Store::GetDownloadedSongDataUrl(), "");
    EXPECT_EQ(Store::GetDownloadedAdsSongDataUrl(), "");
    EXPECT_FALSE(Store::IsLatencyDialogShown());
    // Looked up as raw keys, because asking CheckAndLogAppVersion would write the very key whose
    // absence is being checked.
    EXPECT_FALSE(PlayerPrefs::HasKey("LogCurrentEngineVersion"));
    EXPECT_FALSE(PlayerPrefs::HasKey("debug-offset-time"));
}
