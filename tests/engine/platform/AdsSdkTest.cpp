// The ads SDK stand-in: scripted loads per kind (succeed, fail with a reason, succeed after some
// frames), "can show" and show failures, how a shown ad ends, events a frame later on the main
// thread, also when they are posted from another thread, and the unit ids asked for.
#include "engine/platform/AdsSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine::ads;

namespace {

class AdsSdkTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;
    // The last ad that loaded. A failed load leaves the earlier ad here, so a test that loops over
    // cases sets it to null before each load.
    std::shared_ptr<FullScreenAd> loaded;

    void LoadInto(AdKind kind, const std::string& unit) {
        AdsSdk::Load(kind, unit, [this](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            if (ad) {
                loaded = ad;
                log.push_back("loaded " + ad->unitId());
            } else {
                // A null ad has to come with an error, since the error is read here without a
                // check.
                log.push_back("failed " + error->message);
            }
        });
    }
    // The handlers sit on one ad object, so each newly loaded ad needs its own call before it is
    // shown.
    void Listen(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened = [this] { log.push_back("opened"); };
        ad.OnAdFullScreenContentClosed = [this] { log.push_back("closed"); };
        ad.OnAdFullScreenContentFailed = [this](const AdError& e) { log.push_back("show failed " + e.message); };
        ad.OnAdImpressionRecorded = [this] { log.push_back("impression"); };
        ad.OnAdPaid = [this](const AdValue& v) { log.push_back("paid " + v.currencyCode); };
    }
};

TEST_F(AdsSdkTest, LoadAnswersAFrameLaterAsScriptedPerKind) {
    struct Case {
        AdKind kind;
        AdScript::Load load;
        // Frames that pass without an answer; it comes in the one after. With 3, frames one to
        // three stay silent and the fourth delivers.
        int frames;
        std::string expected;
    };
    const Case cases[] = {
        {AdKind::Interstitial, AdScript::Load::Succeed, 0, "loaded unit-1"},
        {AdKind::Rewarded, AdScript::Load::Fail, 0, "failed No fill"},
        {AdKind::RewardedInterstitial, AdScript::Load::Succeed, 3, "loaded unit-1"},
        {AdKind::AppOpen, AdScript::Load::Fail, 2, "failed No fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdKindName(c.kind));
        // Without this the requests of the earlier cases would still be listed, and the count of
        // one below would fail.
        AdsSdk::Reset();
        log.clear();
        AdsSdk::Script(c.kind).load = c.load;
        // Set for the succeeding kinds too, which shows that the reason is ignored unless the load
        // fails.
        AdsSdk::Script(c.kind).failReason = "No fill";
        AdsSdk::Script(c.kind).loadFrames = c.frames;
        LoadInto(c.kind, "unit-1");
        EXPECT_TRUE(log.empty()) << "answered inside the call";
        for (int i = 0; i < c.frames; ++i) {
            Frames(1);
            EXPECT_TRUE(log.empty()) << "answered after " << i + 1 << " frames";
        }
        Frames(1);
        EXPECT_EQ(log, std::vector<std::string>{c.expected});
        ASSERT_EQ(AdsSdk::requests().size(), 1u);
        EXPECT_EQ(AdsSdk::requests()[0].unitId, "unit-1");
        EXPECT_EQ(AdsSdk::requests()[0].kind, AdKindName(c.kind));
    }
}

TEST_F(AdsSdkTest, ByDefaultNothingLoadsAndAnEmptyUnitIdIsRefused) {
    LoadInto(AdKind::Interstitial, "unit-1");
    // Scripted to succeed, so the failure can only come from the empty unit id.
    AdsSdk::Script(AdKind::Rewarded).load = AdScript::Load::Succeed;
    LoadInto(AdKind::Rewarded, "");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"failed No ad network", "failed No ad unit id"}));
    // Both failed loads are still recorded as requests, even the one refused for its id.
    EXPECT_EQ(AdsSdk::requestCount(AdKind::Interstitial), 1);
    EXPECT_EQ(AdsSdk::requestCount(AdKind::Rewarded), 1);
}

TEST_F(AdsSdkTest, ShownAdReportsItsEventsInOrderAsScripted) {
    struct Case {
        const char* name;
        AdKind kind;
        AdEnding ending;
        std::vector<std::string> after;  // events after opened, impression, paid
    };
    // The interstitial is scripted to give a reward, yet only its close may arrive: the kind
    // decides whether a reward exists, the ending only its place in the order.
    const Case cases[] = {
        {"close before the reward", AdKind::Rewarded, AdEnding::Close, {"closed"}},
        {"reward then close", AdKind::Rewarded, AdEnding::RewardThenClose, {"reward", "closed"}},
        {"reward after the close", AdKind::RewardedInterstitial, AdEnding::CloseThenReward, {"closed", "reward"}},
        {"interstitial has no reward", AdKind::Interstitial, AdEnding::RewardThenClose, {"closed"}},
        {"stays up", AdKind::AppOpen, AdEnding::Stay, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSdk::Reset();
        log.clear();
        loaded = nullptr;
        AdsSdk::Script(c.kind).load = AdScript::Load::Succeed;
        AdsSdk::Script(c.kind).ending = c.ending;
        LoadInto(c.kind, "u");
        Frames(1);
        ASSERT_TRUE(loaded);
        // Drops the "loaded" line, so the log holds nothing but what the show causes.
        log.clear();
        Listen(*loaded);
        EXPECT_TRUE(loaded->CanShowAd());
        loaded->Show([this](const AdReward&) { log.push_back("reward"); });
        EXPECT_FALSE(loaded->CanShowAd()) << "an ad shows once";
        EXPECT_TRUE(log.empty());
        Frames(1);
        // The opening events and the scripted ending all arrive in the same single frame.
        std::vector<std::string> expected = {"opened", "impression", "paid USD"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(log, expected);
        // Extra frames catch an event that comes late or twice, such as a close for the ad that
        // should stay up.
        Frames(3);
        EXPECT_EQ(log, expected) << "nothing more follows";
    }
}

TEST_F(AdsSdkTest, CanShowFalseShowFailureAndDestroyedAds) {
    // Kept as a reference, so the changes further down alter the script that the later loads use.
    auto& script = AdsSdk::Script(AdKind::Interstitial);
    script.load = AdScript::Load::Succeed;
    script.canShow = false;
    LoadInto(AdKind::Interstitial, "u");
    Frames(1);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->CanShowAd());

    script.canShow = true;
    script.showError = "Ad expired";
    log.clear();
    LoadInto(AdKind::Interstitial, "u");
    Frames(1);
    // LoadInto has replaced the kept ad, so this listens to the new one and not to the ad that
    // could not show.
    Listen(*loaded);
    log.clear();
    loaded->Show();
    Frames(1);
    // A failed show gives this one event, with no opened, impression or close around it.
    EXPECT_EQ(log, std::vector<std::string>{"show failed Ad expired"});

    // Cleared so that the next failure can only come from the ad being destroyed.
    script.showError.clear();
    LoadInto(AdKind::Interstitial, "u");
    Frames(1);
    Listen(*loaded);
    log.clear();
    loaded->Destroy();
    EXPECT_FALSE(loaded->CanShowAd());
    // Destroy leaves the handlers attached: showing the ad afterwards still answers, through the
    // failure event a frame later.
    loaded->Show();
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"show failed The ad was destroyed"});
}

TEST_F(AdsSdkTest, TestControlsCloseAndRewardTheAdOnScreen) {
    AdsSdk::Script(AdKind::Rewarded).load = AdScript::Load::Succeed;
    LoadInto(AdKind::Rewarded, "u");
    Frames(1);
    Listen(*loaded);
    loaded->Show([this](const AdReward&) { log.push_back("reward"); });
    Frames(1);
    // Removes the opening events, leaving only what the test controls cause.
    log.clear();
    AdsSdk::EarnReward();
    AdsSdk::CloseShown();
    AdsSdk::CloseShown();  // a duplicate close reaches the handler too
    // The controls queue their events just as a show does, so nothing has been called yet.
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"reward", "closed", "closed"}));
}

TEST_F(AdsSdkTest, BannerLoadsWithItsSizeOrFails) {
    auto banner = std::make_shared<BannerView>("banner-unit");
    bool loadedBanner = false;
    std::string failure;
    banner->OnBannerAdLoaded = [&] { loadedBanner = true; };
    banner->OnBannerAdLoadFailed = [&](const AdError& e) { failure = e.message; };
    banner->LoadAd();
    Frames(1);
    EXPECT_FALSE(loadedBanner);
    EXPECT_EQ(failure, "No ad network");
    EXPECT_EQ(banner->GetHeightInPixels(), 0);

    // The same banner is loaded again after its failure, now with a size to report.
    AdsSdk::bannerScript().loads = true;
    AdsSdk::bannerScript().widthPixels = 1000;
    AdsSdk::bannerScript().heightPixels = 150;
    banner->LoadAd();
    Frames(1);
    EXPECT_TRUE(loadedBanner);
    EXPECT_EQ(banner->GetWidthInPixels(), 1000);
    EXPECT_EQ(banner->GetHeightInPixels(), 150);
    banner->Show();
    EXPECT_TRUE(banner->visible());
    banner->Hide();
    EXPECT_FALSE(banner->visible());
    banner->Destroy();
    // Unlike a destroyed full-screen ad, which reports a failed show, the banner is only expected
    // to stay hidden.
    banner->Show();
    EXPECT_FALSE(banner->visible()) << "a destroyed banner does not show";
    // Banner loads go into the same request list as full-screen ads, with a kind name of their
    // own.
    EXPECT_EQ(AdsSdk::requests().back().kind, "Banner");
    EXPECT_EQ(AdsSdk::requests().back().unitId, "banner-unit");

    // A banner freed before its answer hears nothing (and nothing crashes).
    auto gone = std::make_shared<BannerView>("b");
    gone->OnBannerAdLoaded = [&] { ADD_FAILURE() << "freed banner called"; };
    gone->LoadAd();
    // The banner script still says that loads succeed, so the waiting answer would have run the
    // handler had the banner lived.
    gone.reset();
    Frames(2);
}

TEST_F(AdsSdkTest, InitialiseAndVolume) {
    bool done = false;
    AdsSdk::Initialize([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_FALSE(AdsSdk::initialized());
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(AdsSdk::initialized());
    AdsSdk::SetApplicationVolume(0.5f);
    EXPECT_FLOAT_EQ(AdsSdk::applicationVolume(), 0.5f);
    // Values above 1 are clamped to 1.
    AdsSdk::SetApplicationVolume(3);
    EXPECT_FLOAT_EQ(AdsSdk::applicationVolume(), 1);
}

// Events a worker thread posts are handled by the main thread's pump, a frame after they are
// posted; under the ThreadSanitizer build this also shows that only the queue is shared.
TEST_F(AdsSdkTest, EventsFromAnotherThreadRunOnTheMainThreadAFrameLater) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Each callback adds the id of the thread it runs on. There is no lock, because the callbacks
    // are expected on the main thread alone.
    std::vector<std::thread::id> threads;
    int state = 0;  // written by the callbacks: a race if one ran off the main thread
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial, AdKind::AppOpen}) {
        AdsSdk::Script(kind).load = AdScript::Load::Succeed;
        AdsSdk::Script(kind).ending = AdEnding::RewardThenClose;
        AdsSdk::Script(kind).fromThread = true;
    }
    AdsSdk::bannerScript().loads = true;
    AdsSdk::bannerScript().fromThread = true;
    std::vector<std::shared_ptr<FullScreenAd>> ads;
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial, AdKind::AppOpen})
        AdsSdk::Load(kind, "u", [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) {
            threads.push_back(std::this_thread::get_id());
            ++state;
            ads.push_back(ad);
        });
    auto banner = std::make_shared<BannerView>("b");
    banner->OnBannerAdLoaded = [&] {
        threads.push_back(std::this_thread::get_id());
        ++state;
    };
    banner->LoadAd();
    // Waits until the workers have posted. Without it the next frame could run before an event was
    // queued, and the counts below would depend on timing.
    AdsSdk::JoinThreads();
    EXPECT_EQ(state, 0) << "handled before a frame ran";
    Frames(1);
    // Four full-screen loads and one banner. The shows below rely on this, so the test stops here
    // if one is missing.
    ASSERT_EQ(state, 5);
    for (auto& ad : ads) {
        ASSERT_TRUE(ad);
        ad->OnAdFullScreenContentClosed = [&] {
            threads.push_back(std::this_thread::get_id());
            ++state;
        };
        ad->Show([&](const AdReward&) {
            threads.push_back(std::this_thread::get_id());
            ++state;
        });
    }
    // Showing posts from worker threads as well, so they are joined again before the frame that
    // handles the events.
    AdsSdk::JoinThreads();
    EXPECT_EQ(state, 5);
    Frames(1);
    // Four closes and two rewards (the interstitial and the app-open ad give none).
    EXPECT_EQ(state, 5 + 4 + 2);
    // Covers all eleven callbacks: five loads, four closes and two rewards.
    for (auto id : threads) EXPECT_EQ(id, mainThread);
}

TEST_F(AdsSdkTest, ResetDropsWaitingEventsAndScripts) {
    AdsSdk::Script(AdKind::Interstitial).load = AdScript::Load::Succeed;
    // The answer comes from a worker, so it may be posted at about the time Reset runs; the frames
    // at the end show that it does not turn up later.
    AdsSdk::Script(AdKind::Interstitial).fromThread = true;
    LoadInto(AdKind::Interstitial, "u");
    AdsSdk::Reset();
    EXPECT_EQ(AdsSdk::pendingEvents(), 0);
    EXPECT_TRUE(AdsSdk::requests().empty());
    // The script is back at its default, under which loads fail.
    EXPECT_EQ(AdsSdk::Script(AdKind::Interstitial).load, AdScript::Load::Fail);
    Frames(2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
