// AdsManager over the SDK stand-in, on fake clocks: the interstitial gate, ShowAdsAndLoading with
// and without an ad, the rewarded fallback chain with exactly one outcome per call, freshness and
// unit id overrides, the banner rules, removed ads, and bad endings (load failures, show failures,
// duplicate closes).
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/AdsSdk.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"

using engine::ads::AdEnding;
using engine::ads::AdKind;
using engine::ads::AdScript;
using engine::ads::AdsSdk;
using testsupport::DesignEvents;
using testsupport::HasEventId;

namespace {

// Drives one AdsManager by hand: time moves when a test assigns the two clock fields, and scripted
// ads arrive and end while Frames or RunFor runs. A check made before any frame has run therefore
// proves that a callback fired inside the call.
class AdsManagerTest : public testsupport::EngineTest {
protected:
    // now feeds the gate and the show times, utc feeds ad freshness. They move apart, so a test
    // can age an ad by an hour without passing the 60 s wait, or pass the wait with the ads still
    // fresh.
    double now = 0;
    AdsManager::UtcTime utc = AdsManager::UtcTime{} + std::chrono::hours(24 * 365 * 50);
    AdsManager* ads = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // The hooks are static and read the fixture's fields through this, so a new value counts
        // from the next read. They are in place before the component exists, so the manager does
        // not start on the real clocks.
        AdsManager::realtimeClock = [this] { return now; };
        AdsManager::utcClock = [this] { return utc; };
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    }
    void TearDown() override {
        // The engine goes down first, then the static settings and banner height are put back, so
        // that a value such as NUM_PLAY_TO_SHOW_ADS = 3 from the gate test does not reach a later
        // test.
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
        BannerArea::heightDevideWidth = 0;
    }
    // Scripts the kinds to load, starts the SDK and runs the frames that bring the ads.
    void Ready(const std::vector<AdKind>& kinds, AdEnding ending = AdEnding::Stay) {
        // Scripts must be set before Init, because Init sends the first requests. A kind that is
        // not listed keeps its default script, under which no ad arrives. With the ending Stay a
        // shown ad remains up until CloseShown.
        for (AdKind kind : kinds) {
            AdsSdk::Script(kind).load = AdScript::Load::Succeed;
            AdsSdk::Script(kind).ending = ending;
        }
        ads->Init();
        Frames(3);
    }
    std::vector<nlohmann::json> AdEvents() const {
        std::vector<nlohmann::json> out;
        for (const auto& line : testsupport::AnalyticsLines(dataDir())) {
            // With exceptions off, an unparsable line becomes a discarded value, which is not an
            // object, so it is skipped instead of throwing.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("type", "") == "ad") out.push_back(j);
        }
        return out;
    }
    // An overlay that is already ending counts as down here, though Current() can still return it.
    // Tests that need it gone altogether run a second of frames and compare Current() with
    // nullptr.
    static bool OverlayUp() { return AlphaLoading::Current() && !AlphaLoading::Current()->isEnding(); }
};

TEST_F(AdsManagerTest, GateOnTheFakeClock) {
    struct Case {
        const char* name;
        double at;
        bool isMain;
        float lastReward;
        int songsPlayed;
        int songsNeeded;
        bool open;
    };
    // The limits are inclusive. With a reward time of 100, 104 gives 4 s and stays closed, while
    // 105 gives 5 s and opens for a main ad. A reward time of 0 makes the start of the run count
    // the same way, so 4.9 is closed.
    const Case cases[] = {
        {"first main interstitial at 10 s", 10, true, 0, 0, 0, true},
        {"secondary at 10 s", 10, false, 0, 0, 0, false},
        {"secondary at 59.9 s", 59.9, false, 0, 0, 0, false},
        {"secondary at 60 s", 60, false, 0, 0, 0, true},
        {"main in the first 5 s", 4.9, true, 0, 0, 0, false},
        {"main 4 s after a rewarded ad", 104, true, 100, 0, 0, false},
        {"secondary 4 s after a rewarded ad", 104, false, 100, 0, 0, false},
        {"main 5 s after a rewarded ad", 105, true, 100, 0, 0, true},
        {"3 songs needed, 2 played", 10, true, 0, 2, 3, false},
        {"3 songs needed, 3 played", 10, true, 0, 3, 3, true},
    };
    // The cases can share one manager because each sets the clock, the reward time and both song
    // numbers, and asking the gate shows no ad that would move a show time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.at;
        ads->lastTimeShowAdsReward = c.lastReward;
        PlayerProgressStore::SetSongPlayCount(c.songsPlayed);
        GameSettings::NUM_PLAY_TO_SHOW_ADS = c.songsNeeded;
        EXPECT_EQ(ads->InterstitialGateOpen(c.isMain), c.open);
    }
}

TEST_F(AdsManagerTest, WithoutAnAdTheCallerHearsFalseAtOnceAndNoOverlayStays) {
    // At 10 s the gate is open for a main ad, so the refusal comes from the missing ad and not
    // from the timing.
    now = 10;
    ads->Init();
    Frames(2);
    // The caller's overlay is up before the call. The refusing call has to end it, since there is
    // no ad whose close could do so.
    AlphaLoading::Instance()->StartLoading(0.5f);
    std::vector<bool> results;
    int closes = 0;
    ads->ShowAdsAndLoading(true, [&](bool shown) { results.push_back(shown); }, [&] { ++closes; });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(ads->isShowingFullVideoAds);
    RunFor(1.0);
    EXPECT_EQ(AlphaLoading::Current(), nullptr);
    // onClose belongs to an ad that was shown. After a refusal the bool is the one signal the
    // caller gets to go on.
    EXPECT_EQ(closes, 0);
    const auto events = DesignEvents(dataDir());
    EXPECT_NE(std::find(events.begin(), events.end(), "Ads:FailedShow:Interstitial"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Ads:OnAdFailedToLoad:Interstitial"), events.end());
}

TEST_F(AdsManagerTest, AShownSecondaryInterstitialHidesTheBannerAndClosesOnceAfterItIsBack) {
    AdsSdk::bannerScript().loads = true;
    Ready({AdKind::Interstitial});
    ASSERT_TRUE(ads->isBannerShown());
    // 100 s is past the 60 s that a secondary ad needs.
    now = 100;
    std::vector<bool> results;
    int closes = 0;
    bool bannerBackAtClose = false;
    ads->ShowAdsAndLoading(
        false, [&](bool shown) { results.push_back(shown); },
        [&] {
            ++closes;
            // Recorded inside onClose, because a check made afterwards could not tell whether the
            // banner came back before or after the callback.
            bannerBackAtClose = ads->isBannerShown();
        });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(ads->isBannerShown());
    EXPECT_EQ(BannerArea::heightDevideWidth, 0);
    EXPECT_TRUE(OverlayUp());
    EXPECT_TRUE(ads->isShowingFullVideoAds);
    EXPECT_EQ(ads->LastTimeShowAdsFullVideo(), 100);
    EXPECT_EQ(ads->LastTimeShowAdsFullVideo2(), 100);
    const auto events = DesignEvents(dataDir());
    EXPECT_EQ(std::count(events.begin(), events.end(), "Ads:ShowAds:NotMain"), 1);

    Frames(3);
    EXPECT_EQ(closes, 0) << "the ad is still up";
    now = 130;
    AdsSdk::CloseShown();
    AdsSdk::CloseShown();  // a duplicate close ends nothing twice
    Frames(1);
    EXPECT_EQ(closes, 0) << "onClose runs on a later frame";
    Frames(3);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(bannerBackAtClose);
    EXPECT_FALSE(ads->isShowingFullVideoAds);
    // The close moves this time from 100 to 130, so a wait based on it counts from the end of the
    // ad and the 30 s on screen do not shorten it.
    EXPECT_EQ(ads->LastTimeShowAdsFullVideo(), 130);
    RunFor(1.0);
    EXPECT_EQ(AlphaLoading::Current(), nullptr);
    // The closed ad asked for the next one.
    EXPECT_EQ(AdsSdk::requestCount(AdKind::Interstitial), 2);
}

TEST_F(AdsManagerTest, RewardedChainEndsInExactlyOneOutcome) {
    struct Case {
        const char* name;
        std::vector<AdKind> ready;
        AdEnding ending;
        std::string showError;
        std::string expected;
    };
    // Each case readies at most one kind, so the chain has to pass over the others to reach it. A
    // failed show ends differently by kind: skip for a rewarded ad, fail for a rewarded
    // interstitial, and success for a plain interstitial.
    const Case cases[] = {
        {"rewarded watched", {AdKind::Rewarded}, AdEnding::RewardThenClose, "", "success"},
        {"rewarded, reward after the close in one frame", {AdKind::Rewarded}, AdEnding::CloseThenReward, "",
         "success"},
        {"rewarded closed early", {AdKind::Rewarded}, AdEnding::Close, "", "skip"},
        {"rewarded fails to show", {AdKind::Rewarded}, AdEnding::Stay, "Internal error", "skip"},
        {"rewarded interstitial watched", {AdKind::RewardedInterstitial}, AdEnding::RewardThenClose, "", "success"},
        {"rewarded interstitial, reward after the close",
         {AdKind::RewardedInterstitial},
         AdEnding::CloseThenReward,
         "",
         "success"},
        {"rewarded interstitial closed early", {AdKind::RewardedInterstitial}, AdEnding::Close, "", "skip"},
        {"rewarded interstitial fails to show", {AdKind::RewardedInterstitial}, AdEnding::Stay, "Gone", "fail"},
        {"only an interstitial, closed at once", {AdKind::Interstitial}, AdEnding::Close, "", "success"},
        {"only an interstitial, fails to show", {AdKind::Interstitial}, AdEnding::Stay, "Gone", "success"},
        {"nothing", {}, AdEnding::Stay, "", "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock hooks and the manager are set up again after RunAll, in SetUp's order, so a
        // case does not inherit ads, show times or scripts from the one before.
        engine::ProcessReset::RunAll();
        AdsManager::realtimeClock = [this] { return now; };
        AdsManager::utcClock = [this] { return utc; };
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        now = 0;
        for (AdKind kind : c.ready) AdsSdk::Script(kind).showError = c.showError;
        Ready(c.ready, c.ending);
        now = 50;
        std::vector<std::string> outcomes;
        ads->ShowRewardedAd([&] { outcomes.push_back("success"); }, [&] { outcomes.push_back("fail"); },
                            [&] { outcomes.push_back("skip"); });
        // With nothing ready there is no ad to wait for, so fail arrives inside the call. In the
        // other cases the callbacks must still be silent here, even where the show fails.
        if (c.expected == "fail" && c.ready.empty()) {
            EXPECT_EQ(outcomes, std::vector<std::string>{"fail"}) << "nothing to show fails in the call";
            EXPECT_FALSE(OverlayUp());
            EXPECT_TRUE(HasEventId(dataDir(), AdsManager::REWARDED_FAILED_EVENT));
        } else {
            EXPECT_TRUE(outcomes.empty()) << "a shown ad ends on a later frame";
            EXPECT_TRUE(OverlayUp());
        }
        // Five frames leave room for the scripted ending and the callback after it. The extra
        // second below lets the overlay finish.
        Frames(5);
        AdsSdk::CloseShown();  // a stray close after the end changes nothing
        RunFor(1.0);
        EXPECT_EQ(outcomes, std::vector<std::string>{c.expected});
        EXPECT_FALSE(ads->isShowingRewardAds);
        EXPECT_EQ(AlphaLoading::Current(), nullptr) << "no overlay left on";
        // At 54 just 4 s have passed since the call at 50, under the 5 s a main ad needs. The case
        // with nothing ready is left out because no ad was tried in it.
        if (c.expected != "fail" || !c.ready.empty()) {
            // Whatever the ending, no interstitial follows within 5 s.
            now = 50 + 4;
            EXPECT_FALSE(ads->InterstitialGateOpen(true));
        }
    }
}

TEST_F(AdsManagerTest, AFailedLoadWithAReasonFailsTheRewardedFlowAtOnce) {
    AdsSdk::Script(AdKind::Rewarded).failReason = "Network error";
    ads->Init();
    Frames(3);
    // others counts success and skip together, so one check for 0 rules out both.
    int fails = 0, others = 0;
    ads->ShowRewardedAd([&] { ++others; }, [&] { ++fails; }, [&] { ++others; });
    RunFor(1.0);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(others, 0);
    const auto events = DesignEvents(dataDir());
    // The event names do not follow the AdKind names: a rewarded ad is logged as rewardBasedVideo.
    // The strings are compared exactly.
    EXPECT_NE(std::find(events.begin(), events.end(), "Ads:OnAdFailedToLoad:rewardBasedVideo"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Ads:OnAdFailedToLoad:rewardedInterstitialAd"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Ads:OnAdFailedToLoad:BannerView"), events.end());
}

TEST_F(AdsManagerTest, StaleAdsAreNotShownAndAreAskedForAgainWithTheCurrentUnitId) {
    Ready({AdKind::Interstitial});
    const int requested = AdsSdk::requestCount(AdKind::Interstitial);
    now = 100;
    // 61 minutes on the utc clock make the ad stale, while now = 100 has the gate open, so age is
    // the reason left for the refusal.
    utc += std::chrono::minutes(61);
    GameSettings::ADS_INTERSTITIAL_ID = "remote-interstitial";
    // Starts as true, so a false afterwards proves that the callback ran.
    bool result = true;
    ads->ShowAdsAndLoading(true, [&](bool shown) { result = shown; }, nullptr);
    EXPECT_FALSE(result);
    // The refusing call sends the new request itself, before any frame, and takes the unit id as
    // it is at that moment. An id changed after Init thus reaches the next request.
    EXPECT_EQ(AdsSdk::requestCount(AdKind::Interstitial), requested + 1);
    EXPECT_EQ(AdsSdk::requests().back().unitId, "remote-interstitial");
    Frames(2);
    // now is still 100: the refused call has used up no waiting time, so the new ad can show
    // straight away.
    ads->ShowAdsAndLoading(true, [&](bool shown) { result = shown; }, nullptr);
    EXPECT_TRUE(result) << "the fresh ad shows";
    const auto events = AdEvents();
    // Two calls give one event, because the refusal writes none.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value("action", ""), "show");
    EXPECT_EQ(events[0].value("adType", ""), "interstitial");
    EXPECT_EQ(events[0].value("network", ""), "ads-sdk");
    EXPECT_EQ(events[0].value("unitId", ""), "remote-interstitial");
}

TEST_F(AdsManagerTest, ResumeRequestsOnlyStaleAdsAndSetsTheVolume) {
    Ready({AdKind::Interstitial, AdKind::Rewarded});
    EXPECT_FLOAT_EQ(AdsSdk::applicationVolume(), 0.5f);
    const int interstitials = AdsSdk::requestCount(AdKind::Interstitial);
    ads->OnApplicationPause(false);
    EXPECT_EQ(AdsSdk::requestCount(AdKind::Interstitial), interstitials);
    // Exactly 60 minutes already counts as stale.
    utc += std::chrono::minutes(60);
    GameSettings::ADS_VOLUME = 0.25f;
    ads->OnApplicationPause(true);
    EXPECT_FLOAT_EQ(AdsSdk::applicationVolume(), 0.25f);
    ads->OnApplicationPause(false);
    EXPECT_EQ(AdsSdk::requestCount(AdKind::Interstitial), interstitials + 1);
}

TEST_F(AdsManagerTest, BannerRules) {
    AdsSdk::bannerScript().loads = true;
    AdsSdk::bannerScript().widthPixels = 1000;
    AdsSdk::bannerScript().heightPixels = 150;
    ads->Init();
    Frames(3);
    EXPECT_TRUE(ads->bannerLoaded);
    EXPECT_TRUE(ads->isBannerShown());
    // 150 / 1000 = 0.15, the banner's height as a share of its width.
    EXPECT_FLOAT_EQ(BannerArea::heightDevideWidth, 0.15f);
    ads->hideBannerView(true);
    EXPECT_EQ(BannerArea::heightDevideWidth, 0);
    EXPECT_FALSE(ads->isBannerShown());

    // In the game scene: none while the in-game banner is off or too few songs were played.
    AdsManager::inGameScene = [] { return true; };
    struct Case {
        int inGame;
        int songs;
        bool shown;
    };
    // The in-game banner needs both the setting and 20 played songs: 50 songs do not help with the
    // setting at 0, 19 are one short, and 20 are enough.
    for (const Case& c : {Case{0, 50, false}, Case{1, 19, false}, Case{1, 20, true}}) {
        SCOPED_TRACE(c.inGame * 100 + c.songs);
        // The case before ends with the banner shown, so it is forced away first. Otherwise a case
        // that expects no banner would still see the old one.
        ads->hideBannerView(true);
        GameSettings::IS_BANNER_IN_GAME = c.inGame;
        PlayerProgressStore::SetSongPlayCount(c.songs);
        ads->showBannerView(true);
        EXPECT_EQ(ads->isBannerShown(), c.shown);
        ads->showBannerView(false);
        EXPECT_TRUE(ads->isBannerShown()) << "outside the check the banner shows";
    }
    // Without force the banner stays while in-game banners are on.
    ads->hideBannerView(false);
    // The last case left IS_BANNER_IN_GAME at 1, which is why the unforced hide does nothing.
    EXPECT_TRUE(ads->isBannerShown());

    ads->RemoveAdsSuccess();
    EXPECT_FALSE(ads->isBannerShown());
    EXPECT_EQ(BannerArea::heightDevideWidth, 0);
}

TEST_F(AdsManagerTest, ABannerThatFailsIsForgottenAndAskedForOnceWhenShown) {
    auto bannerRequests = [] {
        int n = 0;
        for (const auto& r : AdsSdk::requests()) n += r.kind == "Banner" ? 1 : 0;
        return n;
    };
    ads->Init();
    Frames(2);
    EXPECT_TRUE(ads->bannerLoadFinished);
    // Finished and loaded are separate flags: a failure sets the first, leaves the second false
    // and clears the view.
    EXPECT_FALSE(ads->bannerLoaded);
    EXPECT_EQ(ads->bannerView, nullptr);
    EXPECT_EQ(bannerRequests(), 1);
    // The start-up's show after the first load finds no banner: it asks again, once.
    RunFor(1.0);
    EXPECT_FALSE(ads->isBannerShown());
    // The second request fails too, and the count stays at 2 through a full second, so a failed
    // load does not start a loop of retries.
    EXPECT_EQ(bannerRequests(), 2);
    EXPECT_TRUE(HasEventId(dataDir(), "Ads:FailedShow:bannerView"));
    EXPECT_TRUE(HasEventId(dataDir(), "Ads:OnAdFailedToLoad:BannerView"));
}

TEST_F(AdsManagerTest, RemovedAdsRefuseInterstitialsAndKeepRewardedAds) {
    // SetUp has already created the manager, so the flag is written between creation and Init.
    // That is early enough to hold back the first requests.
    engine::PlayerPrefs::SetInt("remove_ads", 1);
    AdsSdk::bannerScript().loads = true;
    Ready({AdKind::Interstitial, AdKind::Rewarded}, AdEnding::RewardThenClose);
    EXPECT_TRUE(ads->adsRemoved);
    EXPECT_EQ(ads->bannerView, nullptr);
    // The interstitial is scripted to load, so a count of 0 means it was not requested, rather
    // than requested without success.
    EXPECT_EQ(AdsSdk::requestCount(AdKind::Interstitial), 0) << "only the rewarded ad is asked for";
    now = 100;
    std::vector<bool> results;
    ads->ShowAdsAndLoading(true, [&](bool shown) { results.push_back(shown); }, nullptr);
    EXPECT_EQ(results, std::vector<bool>{false});
    int rewards = 0;
    ads->ShowRewardedAd([&] { ++rewards; }, nullptr, nullptr);
    Frames(5);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, AnAdThatCannotShowOrHasNotArrivedIsPassedOver) {
    // The rewarded ad arrives 10 frames after it is asked for; the interstitial says it cannot show.
    AdsSdk::Script(AdKind::Rewarded).load = AdScript::Load::Succeed;
    AdsSdk::Script(AdKind::Rewarded).loadFrames = 10;
    AdsSdk::Script(AdKind::Rewarded).ending = AdEnding::RewardThenClose;
    AdsSdk::Script(AdKind::Interstitial).load = AdScript::Load::Succeed;
    AdsSdk::Script(AdKind::Interstitial).canShow = false;
    ads->Init();
    Frames(3);
    // The ad object exists and is still not ready, because readiness also depends on whether the
    // ad says it can show. A null check would not be enough.
    ASSERT_TRUE(ads->interstitialAd);
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->IsRewardedAdReady());
    now = 100;
    std::vector<std::string> outcomes;
    auto show = [&] {
        ads->ShowRewardedAd([&] { outcomes.push_back("success"); }, [&] { outcomes.push_back("fail"); },
                            [&] { outcomes.push_back("skip"); });
    };
    show();
    // The rewarded ad is still on its way and the interstitial cannot show, so the chain runs to
    // its end and fails inside the call.
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
    bool shown = true;
    ads->ShowAdsAndLoading(true, [&](bool s) { shown = s; }, nullptr);
    EXPECT_FALSE(shown) << "an interstitial that cannot show is not shown";
    // The refused show asked again: the new request's answer comes 10 frames on.
    Frames(12);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    outcomes.clear();
    show();
    Frames(4);
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
}

TEST_F(AdsManagerTest, RewardedInterstitialReadinessAsksForOneAtATime) {
    ads->Init();
    Frames(1);
    const int before = AdsSdk::requestCount(AdKind::RewardedInterstitial);
    EXPECT_FALSE(ads->IsRewardedInterstitialAdReady());
    EXPECT_FALSE(ads->IsRewardedInterstitialAdReady());
    // Asking for readiness may itself send a request, but a second question while that one is open
    // must not send another. Two calls therefore add at most one.
    EXPECT_LE(AdsSdk::requestCount(AdKind::RewardedInterstitial), before + 1);
    int fails = 0;
    ads->ShowRewardedInterstitialAd(nullptr, [&] { ++fails; }, nullptr);
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(HasEventId(dataDir(), "Ads:FailedShow:rewardedInterstitialAd"));
}

}  // namespace

namespace {

class AdsUnitRecordTest : public testsupport::EngineTest {};

TEST_F(AdsUnitRecordTest, OverridesApplyFromTheSecondLookupOnAndOnlyWhenNotEmpty) {
    // The override is set before the first lookup, so the packaged id below proves that the first
    // Get does not apply it.
    GameSettings::ADS_BANNER_ID = "remote-banner";
    AdsData& first = AdsData::Get();
    EXPECT_EQ(first.ads_banner_id, "fourlane-banner") << "the first lookup returns the record as packaged";
    EXPECT_EQ(first.ads_app_id, "fourlane-app");
    // Each row ties a setting to the record field it must reach, so an id copied into the wrong
    // field shows up in its own row.
    struct Case {
        std::string* setting;
        std::string AdsData::*field;
        const char* packaged;
    };
    const Case cases[] = {
        {&GameSettings::ADS_BANNER_ID, &AdsData::ads_banner_id, "fourlane-banner"},
        {&GameSettings::ADS_INTERSTITIAL_ID, &AdsData::ads_interstitial_id, "fourlane-interstitial"},
        {&GameSettings::ADS_REWARDED_ID, &AdsData::ads_rewarded_id, "fourlane-rewarded"},
        {&GameSettings::ADS_REWARDED_INTERSTITIAL_ID, &AdsData::ads_rewarded_interstitial_id,
         "fourlane-rewarded-interstitial"},
        {&GameSettings::ADS_APP_OPEN_ID, &AdsData::ads_app_open_id, "fourlane-app-open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packaged);
        *c.setting = "";
        AdsData::Reset();
        // After Reset this counts as the first lookup again. Its result is dropped, because
        // overrides start with the one after it.
        AdsData::Get();
        EXPECT_EQ(AdsData::Get().*c.field, c.packaged) << "an empty override keeps the packaged id";
        *c.setting = "remote";
        EXPECT_EQ(AdsData::Get().*c.field, "remote");
        *c.setting = "";
        EXPECT_EQ(AdsData::Get().*c.field, "remote") << "the copied override stays";
    }
}

TEST_F(AdsUnitRecordTest, ABrokenRecordGivesEmptyIdsAndWrongTypesAreSkipped) {
    EXPECT_TRUE(AdsData::FromJsonText("not json", "test").ads_banner_id.empty());
    // A wrong type costs just its own entry: the number 5 leaves the banner id empty, the rewarded
    // id is still read, and the map loses n but keeps a.
    const AdsData data = AdsData::FromJsonText(
        R"({"ads_banner_id": 5, "ads_rewarded_id": "r", "mapping_ads_banner": {"a": "b", "n": 1}})", "test");
    EXPECT_TRUE(data.ads_banner_id.empty());
    EXPECT_EQ(data.ads_rewarded_id, "r");
    EXPECT_EQ(data.mapping_ads_banner, (std::map<std::string, std::string>{{"a", "b"}}));
}

}  // namespace
