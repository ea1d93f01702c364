// AppOpenAdsManager over the SDK stand-in on fake clocks: the launch gate, freshness, the gap after
// other full-screen ads on resume, the per-run limit, and load and show failures.
#include "services/AppOpenAdsManager.h"

#include <gtest/gtest.h>

#include "engine/platform/AdsSdk.h"
#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "services/AdsManager.h"
#include "support/EngineFixture.h"

using engine::ads::AdEnding;
using engine::ads::AdKind;
using engine::ads::AdScript;
using engine::ads::AdsSdk;

namespace {

// The clocks are hooks of AdsManager, yet they drive both managers here, so the times of
// interstitials and app open ads can be compared directly. App open ads are scripted to load and
// to close by themselves.
class AppOpenAdsTest : public testsupport::EngineTest {
protected:
    double now = 0;
    AdsManager::UtcTime utc = AdsManager::UtcTime{} + std::chrono::hours(24 * 365 * 50);
    AppOpenAdsManager* appOpen = nullptr;
    AdsManager* ads = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        AdsManager::realtimeClock = [this] { return now; };
        AdsManager::utcClock = [this] { return utc; };
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        appOpen = AppOpenAdsManager::Instance();
        AdsSdk::Script(AdKind::AppOpen).load = AdScript::Load::Succeed;
        AdsSdk::Script(AdKind::AppOpen).ending = AdEnding::Close;
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // Loads an ad; true when onLoaded ran.
    bool Load() {
        bool loaded = false;
        appOpen->AppOpen_LoadAds([&] { loaded = true; });
        // The answer has to come within these two frames, since the callback writes to a local of
        // this method.
        Frames(2);
        return loaded;
    }
};

TEST_F(AppOpenAdsTest, TheFourthLaunchRequestsNothingTheFifthLoads) {
    // The gate is inclusive at 5 launches. At 4 neither the SDK nor the manager's own counter sees
    // a request, so the load is refused before it is counted.
    PlayerProgressStore::SetGamePlayCount(4);
    EXPECT_FALSE(Load());
    EXPECT_EQ(AdsSdk::requestCount(AdKind::AppOpen), 0);
    EXPECT_EQ(appOpen->loadRequests(), 0);
    PlayerProgressStore::SetGamePlayCount(5);
    EXPECT_TRUE(Load());
    ASSERT_EQ(AdsSdk::requestCount(AdKind::AppOpen), 1);
    EXPECT_EQ(AdsSdk::requests().back().unitId, "fourlane-app-open");
    EXPECT_TRUE(appOpen->AppOpen_IsAdAvailable(false));
}

TEST_F(AppOpenAdsTest, ResumeWaitsTheGapAfterAnInterstitialAndShowsOncePerRun) {
    PlayerProgressStore::SetGamePlayCount(5);
    AdsSdk::Script(AdKind::Interstitial).load = AdScript::Load::Succeed;
    // The interstitial is requested directly, without Init. The frames run by Load on the next
    // line bring this ad as well.
    ads->RequestInterstitial();
    ASSERT_TRUE(Load());
    now = 100;
    ads->ShowAdsAndLoading(true, nullptr, nullptr);
    ASSERT_TRUE(ads->isShowingFullVideoAds);
    appOpen->OnApplicationPause(false);
    EXPECT_EQ(appOpen->shownCount(), 0) << "not while an interstitial is up";
    now = 110;
    AdsSdk::CloseShown();
    // The showing flag is not cleared by the close itself but a few frames later, and a resume is
    // refused while it is set.
    Frames(3);
    ASSERT_FALSE(ads->isShowingFullVideoAds);
    EXPECT_EQ(ads->LastTimeShowAdsFullVideo(), 110);

    now = 118;  // 8 s after the close
    appOpen->OnApplicationPause(false);
    EXPECT_EQ(appOpen->shownCount(), 0);
    now = 121;  // 11 s after
    appOpen->OnApplicationPause(false);
    // The gap counts from the close at 110, not from the show at 100. At 118 it is 8 s and too
    // short, at 121 it is 11 s and long enough.
    EXPECT_EQ(appOpen->shownCount(), 1);
    Frames(2);
    EXPECT_FALSE(appOpen->isShowingAppOpenAd);
    EXPECT_EQ(appOpen->lastTimeShowAppOpenAd, 121);
    EXPECT_EQ(appOpen->loadRequests(), 2) << "a closed ad asks for the next";

    // The next ad has loaded, but one a run is the limit.
    now = 500;
    ASSERT_TRUE(appOpen->AppOpen_IsAdAvailable(true));
    appOpen->OnApplicationPause(false);
    EXPECT_EQ(appOpen->shownCount(), 1);
    // Raising the limit to 2 lets the same resume through, which proves that the limit was what
    // held the ad back.
    GameSettings::MAX_APP_OPEN_ADS_PER_RUN = 2;
    appOpen->OnApplicationPause(false);
    EXPECT_EQ(appOpen->shownCount(), 2);
}

TEST_F(AppOpenAdsTest, AnAdLoadedFiveHoursAgoIsNotShown) {
    PlayerProgressStore::SetGamePlayCount(5);
    ASSERT_TRUE(Load());
    // 3 h 59 min is still fresh. The next step adds 1 h 1 min, which makes exactly 5 h and is too
    // old.
    utc += std::chrono::hours(3) + std::chrono::minutes(59);
    EXPECT_TRUE(appOpen->AppOpen_IsAdAvailable(false));
    utc += std::chrono::hours(1) + std::chrono::minutes(1);
    EXPECT_FALSE(appOpen->AppOpen_IsAdAvailable(false));
    // The show method checks the age itself, so a caller need not ask for availability first.
    appOpen->AppOpen_ShowAdIfAvailable(false);
    EXPECT_EQ(appOpen->shownCount(), 0);
}

TEST_F(AppOpenAdsTest, LoadAndShowFailuresEndQuietly) {
    PlayerProgressStore::SetGamePlayCount(5);
    AdsSdk::Script(AdKind::AppOpen).load = AdScript::Load::Fail;
    AdsSdk::Script(AdKind::AppOpen).failReason = "No fill";
    EXPECT_FALSE(Load()) << "onLoaded never runs on a failure";
    EXPECT_FALSE(appOpen->AppOpen_IsAdAvailable(false));

    AdsSdk::Script(AdKind::AppOpen).load = AdScript::Load::Succeed;
    AdsSdk::Script(AdKind::AppOpen).showError = "Already shown";
    // This load works although the one before failed, so a failure must not leave the manager
    // waiting for an answer.
    ASSERT_TRUE(Load());
    // Taken before the show, so the checks below count just the requests that the failed show
    // causes.
    const int requests = appOpen->loadRequests();
    appOpen->AppOpen_ShowAdIfAvailable(false);
    Frames(2);
    EXPECT_FALSE(appOpen->isShowingAppOpenAd);
    EXPECT_EQ(appOpen->lastTimeShowAppOpenAd, -1000000) << "a failed ad was never on screen";
    EXPECT_EQ(appOpen->loadRequests(), requests + 1) << "a failed show asks for the next ad";
    // A duplicate failure event of the same ad asks for nothing more.
    auto shown = AdsSdk::lastShown();
    ASSERT_TRUE(shown);
    // The failed ad can still send events after the manager has asked for the next one. Acting on
    // them again would add a second request, giving requests + 2.
    shown->OnAdFullScreenContentFailed(engine::ads::AdError{"again"});
    EXPECT_EQ(appOpen->loadRequests(), requests + 1);
}

}  // namespace
