/*
 * Exercises the small stores that keep player progress, cache times, banners and flags in
 * PlayerPrefs. Most tests call a store and then read the raw key as well, because the key texts
 * and stored values are the saved format: changing them would cut players off from data already on
 * their devices. Time comes from StoreClock, whose local and UTC sources the fixture replaces with
 * its own fields. Asset cache ages use the UTC source and banner ages the local one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/AchievementStore.h"
#include "frame/stores/AdsBannerStore.h"
#include "frame/stores/AssetCacheStore.h"
#include "frame/stores/ChallengeStore.h"
#include "frame/stores/FlagPrefsStore.h"
#include "frame/stores/GameIntroStore.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/stores/StoredDate.h"
#include "support/EngineFixture.h"

using engine::PlayerPrefs;
using namespace std::chrono_literals;
using Ids = std::vector<std::string>;

namespace {

class DomainStoresTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // The lambdas capture the fixture and read its field at each call, so a test moves time
        // simply by changing now or utcNow.
        StoreClock::SetLocalNowSource([this] { return now; });
        StoreClock::SetUtcNowSource([this] { return utcNow; });
    }
    void TearDown() override {
        // The sources point into this fixture object, so they have to be dropped before it is
        // destroyed.
        StoreClock::ResetSources();
        EngineTest::TearDown();
    }

    // Local time is seven hours ahead of UTC, so a store that reads the wrong clock gets an age
    // that is visibly off.
    GameDateTime now = StoredDate::Make(2024, 3, 10, 12, 0, 0);
    GameDateTime utcNow = StoredDate::Make(2024, 3, 10, 5, 0, 0);
};

TEST_F(DomainStoresTest, NoMissListsAreSharedPerWeekAndKeptDistinct) {
    AchievementStore store;
    EXPECT_EQ(store.AddNoMissSong("x", 2, "s1"), Ids{"s1"});
    EXPECT_EQ(store.AddNoMissSong("x", 2, "s1"), Ids{"s1"});
    // The first argument does not enter the key: "x" and "y" both add to the list of week 2.
    EXPECT_EQ(store.AddNoMissSong("y", 2, "s2"), (Ids{"s1", "s2"}));
    EXPECT_EQ(PlayerPrefs::GetString("NoMissedSongsInWeekKey_2"), "s1,s2");
    EXPECT_TRUE(store.GetNoMissSongs("z", 3).empty());

    // Capturing starts after the earlier adds, so the count covers only the call below.
    engine::LogCapture log;
    EXPECT_EQ(store.AddNoMissSong("x", 2, ""), (Ids{"s1", "s2"}));
    EXPECT_EQ(log.CountStartingWith("typecode: "), 0);  // nothing written
}

TEST_F(DomainStoresTest, NoMissListReadingKeepsOrderAndDuplicatesAndRemoveDropsEvery) {
    AchievementStore store;
    // Reading skips the empty pieces but keeps the repeated "a", unlike adding, which refuses an
    // id already in the list. Removing "a" then drops both copies and leaves "b".
    PlayerPrefs::SetString("NoMissedSongsInWeekKey_1", "a,,b,a,");
    EXPECT_EQ(store.GetNoMissSongs("x", 1), (Ids{"a", "b", "a"}));
    store.RemoveNoMissSong("x", 1, "a");
    EXPECT_EQ(PlayerPrefs::GetString("NoMissedSongsInWeekKey_1"), "b");
    store.RemoveNoMissSong("x", 1, "");
    EXPECT_EQ(PlayerPrefs::GetString("NoMissedSongsInWeekKey_1"), "b");
}

TEST_F(DomainStoresTest, AchievementCountersAndCollectedMarks) {
    AchievementStore store;
    store.IncrementCounter("a1");
    store.IncrementCounter("a1");
    EXPECT_EQ(PlayerPrefs::GetInt("AchievementCounterKey_a1"), 2);
    EXPECT_FALSE(store.IsCollected("a1"));
    store.MarkCollected("a1");
    EXPECT_EQ(PlayerPrefs::GetInt("AchievementStorage_Collected_a1"), 1);
    EXPECT_TRUE(store.IsCollected("a1"));
    PlayerPrefs::SetInt("AchievementStorage_Collected_a2", 2);
    EXPECT_FALSE(store.IsCollected("a2"));  // exactly 1 counts
}

TEST_F(DomainStoresTest, ChallengeMarks) {
    ChallengeStore store;
    store.MarkPassedByAds("s", "c");
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_s_c"), 1);
    // The two ways of passing have separate keys, so a pass by ads does not count as a normal one.
    EXPECT_FALSE(store.IsPassed("s", "c"));
    EXPECT_TRUE(store.IsPassedByAds("s", "c"));
    store.ClearPassedByAds("s", "c");
    EXPECT_FALSE(store.IsPassedByAds("s", "c"));
    // Clearing writes 0 and keeps the key. Had the key been deleted, the default of -1 would come
    // back.
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeStorage_GetOverByAds_s_c", -1), 0);
    store.MarkPassed("s", "c");
    EXPECT_EQ(PlayerPrefs::GetInt("ChallengeStorage_GetOver_s_c"), 1);
    EXPECT_TRUE(store.IsPassed("s", "c"));
    EXPECT_FALSE(store.IsAllUnlocked());
    store.UnlockAll();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockAllChallengeKey"), 1);
    EXPECT_TRUE(store.IsAllUnlocked());
}

TEST_F(DomainStoresTest, AssetCacheKeysAreSanitisedAndAgeInUtc) {
    AssetCacheStore store;
    // An asset with no stored time counts as expired.
    EXPECT_TRUE(store.IsExpired("a b/c-d.png"));
    store.SetCachedTime(utcNow - 48h, "a b/c-d.png");
    // The space, slash and dash are dropped from the name and the dot stays, so "a b/c-d.png"
    // becomes "abcd.png".
    EXPECT_TRUE(PlayerPrefs::HasKey("CachedAssetDataKey/abcd.png"));
    // An age equal to the limit is still fresh: 48 hours passes the default limit and 49 does not.
    // Below, the same 49 hours passes a limit of 49 but fails one of 48.
    EXPECT_FALSE(store.IsExpired("a b/c-d.png"));
    store.SetCachedTime(utcNow - 49h, "a b/c-d.png");
    EXPECT_TRUE(store.IsExpired("a b/c-d.png"));
    EXPECT_FALSE(store.IsExpired("a b/c-d.png", 49));
    EXPECT_TRUE(store.IsExpired("a b/c-d.png", 48));
}

TEST_F(DomainStoresTest, AssetCacheLogsTheAgeAndTreatsUnreadableTimesAsExpired) {
    AssetCacheStore store;
    // 05:00 UTC less an hour and a half is 03:30, logged with an age of 1.5 hours. Measured
    // against the local clock it would be 8.5.
    store.SetCachedTime(utcNow - 1h - 30min, "u");
    engine::LogCapture log;
    EXPECT_FALSE(store.IsExpired("u"));
    EXPECT_TRUE(log.Contains("Cache asset time: 2024-03-10T03:30:00, 1.5"));
    PlayerPrefs::SetString("CachedAssetDataKey/u", "not a date");
    EXPECT_TRUE(store.IsExpired("u"));
}

TEST_F(DomainStoresTest, BannerClicksAndTheCachedList) {
    AdsBannerStore store;
    EXPECT_FALSE(store.IsBannerClicked("b1"));
    store.MarkBannerClicked("b1");
    EXPECT_EQ(PlayerPrefs::GetInt("BannerClickedKey_b1"), 1);
    EXPECT_TRUE(store.IsBannerClicked("b1"));

    // With nothing saved the store still returns a list object, empty and already expired, so
    // callers need no null check here.
    auto empty = store.LoadBanners();
    EXPECT_TRUE(empty->banners.empty());
    EXPECT_TRUE(empty->Expired());

    CloudAdsBannerCollection saved;
    // The third value holds a backslash followed by the letter n, two characters and not a line
    // break.
    saved.banners.push_back({"id1", "home-banner", "Hi\\n", "https://g", "", "https://i", {"pkg"}, "1.0"});
    // The date is stored as text and stays fixed while now moves on. At 23 hours the list is fresh
    // and at exactly 24 it is expired, whereas the asset cache still accepts an age equal to its
    // limit.
    saved.savedDate = StoredDate::Format(now - 23h);
    store.SaveBanners(saved);
    auto loaded = store.LoadBanners();
    ASSERT_EQ(loaded->banners.size(), 1u);
    EXPECT_EQ(loaded->banners[0].adsId, "home-banner");
    EXPECT_EQ(loaded->banners[0].gamePackageIds, Ids{"pkg"});
    EXPECT_EQ(loaded->savedDate, saved.savedDate);
    EXPECT_FALSE(loaded->Expired());
    now += 1h;  // 24 hours old: the banner limit counts "at least"
    EXPECT_TRUE(loaded->Expired());
}

TEST_F(DomainStoresTest, DamagedBannerCacheReadsAsTheExpiredEmptyList) {
    AdsBannerStore store;
    // Three kinds of damage: text that does not parse, valid JSON that is not an object, and an
    // object whose banners field is not a list.
    for (const char* text : {"{not json", "[1,2]", "{\"banners\": 5}"}) {
        PlayerPrefs::SetString("AdsBannersCacheKey", text);
        auto loaded = store.LoadBanners();
        EXPECT_TRUE(loaded->banners.empty()) << text;
        EXPECT_TRUE(loaded->Expired()) << text;
    }
    CloudAdsBannerCollection unreadableDate;
    unreadableDate.savedDate = "Tuesday";
    EXPECT_TRUE(unreadableDate.Expired());
    unreadableDate.savedDate = "";
    EXPECT_FALSE(unreadableDate.Expired());
}

TEST_F(DomainStoresTest, GameIntroAndHardModeFlags) {
    GameIntroStore intros;
    // Only the address becomes part of the key, as the check below shows; the two numbers do not.
    GameIntroData intro{"https://v/1", 0, 5};
    EXPECT_FALSE(intros.WasShown(intro));
    intros.MarkShown(intro);
    EXPECT_EQ(PlayerPrefs::GetInt("gameintro-https://v/1"), 1);
    EXPECT_TRUE(intros.WasShown(intro));

    FlagPrefsStore flags;
    flags.SetHardModeUnlocked("w3", true);
    EXPECT_EQ(PlayerPrefs::GetInt("w3-hard-mode-unlock"), 1);
    EXPECT_TRUE(flags.IsHardModeUnlocked("w3"));
    flags.SetHardModeUnlocked("w3", false);
    // Switching the flag off stores 0 and does not remove the key, which the default of -1 would
    // reveal.
    EXPECT_EQ(PlayerPrefs::GetInt("w3-hard-mode-unlock", -1), 0);
    EXPECT_FALSE(flags.IsHardModeUnlocked("w3"));
}

TEST_F(DomainStoresTest, TheRegistryHandsOutOneStorePerSlot) {
    // Asking twice must give the same store, so that all callers work on one object per slot.
    EXPECT_EQ(StoreRegistry::Instance->GetProfileStore(), StoreRegistry::Instance->GetProfileStore());
    EXPECT_EQ(StoreRegistry::Instance->GetFileStore(), StoreRegistry::Instance->GetFileStore());
}

}  // namespace
