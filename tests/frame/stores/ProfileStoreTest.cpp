/*
 * Checks ProfileStore, which keeps chosen items, player name, event progress and cache times as
 * PlayerPrefs entries. Tests write a key directly and read it through the store, or the other way
 * round, which fixes both the key names and the stored texts. Expiry is measured against the
 * fixture's "now", handed in through StoreClock, and event keys take their id from a replaceable
 * source. These sources and GameSettings are shared by the whole process, so the fixture resets
 * the settings before each test and the sources after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/ProfileStore.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoredDate.h"
#include "support/EngineFixture.h"

using engine::PlayerPrefs;
using namespace std::chrono_literals;

namespace {

class ProfileStoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // The function reads the member on each call, so a test can let time pass by changing
        // "now". It holds a pointer to this fixture and must not outlive it.
        StoreClock::SetLocalNowSource([this] { return now; });
    }
    void TearDown() override {
        // The clock source points into this object, so it is removed before the fixture is
        // destroyed.
        StoreClock::ResetSources();
        ProfileStore::SetEventIdSource(nullptr);
        EngineTest::TearDown();
    }

    // A fixed noon makes expected texts computable and keeps expiry checks independent of the real
    // date.
    GameDateTime now = StoredDate::Make(2024, 3, 10, 12, 0, 0);
    ProfileStore store;
};

TEST_F(ProfileStoreTest, AFreshProfileReadsTheBuiltInItems) {
    EXPECT_EQ(store.GetPlayerName(), "Anonymous");
    EXPECT_FALSE(store.HasPlayerName());
    EXPECT_EQ(store.GetInUseMap(), "default-map");
    EXPECT_EQ(store.GetInUseSong(), "default-song");
    EXPECT_EQ(store.GetInUseNote(), "default-note");
    EXPECT_EQ(store.GetInUseCharacter(), "default-hero");
    EXPECT_EQ(store.GetInUseOpponent(), "default-op");
    EXPECT_EQ(store.GetInUsePartner(), "default-partner");
    EXPECT_EQ(store.GetInUseHealthBar(), "default-health-bar");
    EXPECT_EQ(store.GetInUseTouchEffect(), "default-touch-effect");
    EXPECT_EQ(store.GetInUseComboText(), "default-combo-text");
    EXPECT_EQ(store.GetInUseCountDown(), "default-count-down-start-game");
    EXPECT_FALSE(store.IsCustomNoteInUse());
    EXPECT_FALSE(store.IsCustomCharacterInUse());
    EXPECT_FALSE(store.IsCustomCountDownInUse());
    EXPECT_EQ(store.GetEventWeekUnlocked(), 0);
    // A catalogue time that was never stored counts as expired, while a song asset without a time
    // does not.
    EXPECT_TRUE(store.IsSongDataCacheExpired());
    EXPECT_TRUE(store.IsSongDataAdsCacheExpired());
    EXPECT_FALSE(store.IsSongAssetExpired("a"));
}

TEST_F(ProfileStoreTest, InUseItemsAreReadFromTheirKeys) {
    struct Case {
        const char* key;
        std::string (ProfileStore::*get)();
        bool (ProfileStore::*custom)();
    };
    const Case cases[] = {
        {"NOTE-InUseCharacter", &ProfileStore::GetInUseNote, &ProfileStore::IsCustomNoteInUse},
        {"InUseCharacter", &ProfileStore::GetInUseCharacter, &ProfileStore::IsCustomCharacterInUse},
        {"OP-InUseCharacter", &ProfileStore::GetInUseOpponent, &ProfileStore::IsCustomOpponentInUse},
        {"PT-InUseCharacter", &ProfileStore::GetInUsePartner, &ProfileStore::IsCustomPartnerInUse},
        {"healthbar-InUseCharacter", &ProfileStore::GetInUseHealthBar, &ProfileStore::IsCustomHealthBarInUse},
        {"toucheffect-InUseCharacter", &ProfileStore::GetInUseTouchEffect,
         &ProfileStore::IsCustomTouchEffectInUse},
        {"combotext-InUseCharacter", &ProfileStore::GetInUseComboText, &ProfileStore::IsCustomComboTextInUse},
        {"countdown-InUseCharacter", &ProfileStore::GetInUseCountDown, &ProfileStore::IsCustomCountDownInUse},
    };
    for (const Case& c : cases) {
        // "item-7" differs from the built-in names, so the custom check must turn true as well as
        // the getter returning it.
        PlayerPrefs::SetString(c.key, "item-7");
        // The inner parentheses are needed because a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ((store.*c.get)(), "item-7") << c.key;
        EXPECT_TRUE((store.*c.custom)()) << c.key;
    }
    // Map and song have no custom check in the table above, so only their getters are tested.
    PlayerPrefs::SetString("MAP-InUseCharacter", "map-3");
    EXPECT_EQ(store.GetInUseMap(), "map-3");
    PlayerPrefs::SetString("SONG-InUseCharacter", "song-5");
    EXPECT_EQ(store.GetInUseSong(), "song-5");
}

TEST_F(ProfileStoreTest, EachOnePlayChoiceIsClearedAloneAndReadsAsItsDefaultAfterwards) {
    struct Case {
        const char* key;
        void (ProfileStore::*clear)();
        std::string (ProfileStore::*get)();
        const char* builtIn;
    };
    const Case cases[] = {
        {"MAP-InUseCharacter", &ProfileStore::ClearInUseMap, &ProfileStore::GetInUseMap, "default-map"},
        {"SONG-InUseCharacter", &ProfileStore::ClearInUseSong, &ProfileStore::GetInUseSong, "default-song"},
        {"OP-InUseCharacter", &ProfileStore::ClearInUseOpponent, &ProfileStore::GetInUseOpponent, "default-op"},
    };
    for (const Case& c : cases) {
        // All three keys are filled again in each round; otherwise a key cleared in an earlier
        // round would look like a side effect of this one.
        for (const Case& other : cases) PlayerPrefs::SetString(other.key, "chosen");
        (store.*c.clear)();
        EXPECT_EQ((store.*c.get)(), c.builtIn) << c.key;
        for (const Case& other : cases) {
            // Compares pointers, not characters. That is enough, as both names refer to rows of
            // the same array.
            if (other.key == c.key) continue;
            EXPECT_EQ((store.*other.get)(), "chosen") << c.key << " cleared " << other.key;
        }
    }
}

TEST_F(ProfileStoreTest, ClearingRemovesTheMapAndTheThreeCharacterKeys) {
    for (const char* key : {"MAP-InUseCharacter", "InUseCharacter", "OP-InUseCharacter", "PT-InUseCharacter",
                            "NOTE-InUseCharacter"})
        PlayerPrefs::SetString(key, "x");
    store.ClearInUseMap();
    store.ClearInUseCharacters();
    for (const char* key : {"MAP-InUseCharacter", "InUseCharacter", "OP-InUseCharacter", "PT-InUseCharacter"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // This key ends in the same word as the cleared ones, so it would vanish if keys were cleared
    // by their ending.
    EXPECT_TRUE(PlayerPrefs::HasKey("NOTE-InUseCharacter"));
}

TEST_F(ProfileStoreTest, EventWeekKeysCarryTheCurrentEventId) {
    ProfileStore::SetEventIdSource([] { return std::string("xmas"); });
    store.SetEventWeekUnlocked(3);
    store.SetEventNoteUpWeekUnlocked(2);
    // The id comes first in this key but sits in the middle of the next: "current-week-unlock_" +
    // "xmas" + "note-up". Changing either form would lose stored progress.
    EXPECT_EQ(PlayerPrefs::GetInt("xmascurrent-week-unlock"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("current-week-unlock_xmasnote-up"), 2);
    EXPECT_EQ(store.GetEventWeekUnlocked(), 3);
    EXPECT_EQ(store.GetEventNoteUpWeekUnlocked(), 2);
    ProfileStore::SetEventIdSource(nullptr);
    // Without the source the key no longer contains "xmas", so the stored 3 is not found and the
    // default 0 is read.
    EXPECT_EQ(store.GetEventWeekUnlocked(), 0);
}

TEST_F(ProfileStoreTest, PlayerName) {
    store.SetPlayerName("Mai");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerNameKey"), "Mai");
    EXPECT_TRUE(store.HasPlayerName());
}

TEST_F(ProfileStoreTest, CatalogueCacheExpiresStrictlyAfterItsLimit) {
    // The offsets below are written for 48 hours. If the setting changes, the test stops here
    // instead of failing in misleading places.
    ASSERT_EQ(GameSettings::SONG_DATA_EXPIRE_HOURS, 48);
    store.SetSongDataCacheTime(now);
    EXPECT_FALSE(store.IsSongDataCacheExpired());
    store.SetSongDataCacheTime(now - 48h);
    // An age of exactly 48 hours is still fresh. One second more must expire, which also catches
    // an age cut to whole hours, since 48h 1s would then count as 48.
    EXPECT_FALSE(store.IsSongDataCacheExpired());
    store.SetSongDataCacheTime(now - 48h - 1s);
    EXPECT_TRUE(store.IsSongDataCacheExpired());
    store.SetSongDataCacheTime(now - 49h);
    EXPECT_TRUE(store.IsSongDataCacheExpired());

    store.SetSongDataAdsCacheTime(now - 48h);
    EXPECT_FALSE(store.IsSongDataAdsCacheExpired());
    store.SetSongDataAdsCacheTime(now - 49h);
    EXPECT_TRUE(store.IsSongDataAdsCacheExpired());
}

TEST_F(ProfileStoreTest, SongAssetTimesAgeAgainstTheirOwnLimit) {
    // Differs from the catalogue's 48 hours, so an asset check that used the wrong limit would
    // fail at the age of 72 hours.
    GameSettings::SONG_ASSET_EXPIRE_HOURS = 72;
    store.SetSongAssetTime("w1", now - 72h);
    EXPECT_FALSE(store.IsSongAssetExpired("w1"));
    store.SetSongAssetTime("w1", now - 73h);
    EXPECT_TRUE(store.IsSongAssetExpired("w1"));
    // 73 hours are 3 days and 1 hour, so noon on 10 March becomes 11:00 on 7 March. Asset times
    // are stored month first and without seconds, unlike the catalogue time.
    EXPECT_EQ(PlayerPrefs::GetString("SongAssetKey_w1", ""), "03/07/2024 11:00");
    store.DeleteSongAssetTime("w1");
    EXPECT_FALSE(PlayerPrefs::HasKey("SongAssetKey_w1"));
    EXPECT_FALSE(store.IsSongAssetExpired("w1"));
}

TEST_F(ProfileStoreTest, TimesAreStoredInOneFixedFormAndTheOlderFormStillReads) {
    store.SetSongDataCacheTime(StoredDate::Make(2024, 3, 9, 7, 5, 0));
    EXPECT_EQ(PlayerPrefs::GetString("CachedSongDataKey"), "2024-03-09T07:05:00");
    // Month first, this is 9 March, 28h 55m before "now" and so still fresh. An unreadable text
    // would count as expired here.
    PlayerPrefs::SetString("CachedSongDataKey", "03/09/2024 07:05");
    EXPECT_FALSE(store.IsSongDataCacheExpired());
    // "now" becomes 12 March 13:00 and the age 77h 55m. Had the text been read day first, as 3
    // September, it would lie in the future and not expire.
    now += 49h;
    EXPECT_TRUE(store.IsSongDataCacheExpired());
}

TEST_F(ProfileStoreTest, UnreadableTimesCountAsExpired) {
    // One text without any date form, then one in each of the two stored forms with values no
    // calendar or clock has.
    for (const char* text : {"garbage", "13/45/2024 99:00", "2024-02-30T00:00:00"}) {
        PlayerPrefs::SetString("CachedSongDataKey", text);
        PlayerPrefs::SetString("CachedSongDataAdsKey", text);
        PlayerPrefs::SetString("SongAssetKey_a", text);
        EXPECT_TRUE(store.IsSongDataCacheExpired()) << text;
        EXPECT_TRUE(store.IsSongDataAdsCacheExpired()) << text;
        // An unreadable asset time counts as expired, although an absent one does not.
        EXPECT_TRUE(store.IsSongAssetExpired("a")) << text;
    }
}

}  // namespace
