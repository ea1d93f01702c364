// The cloud promotional banners: the conversion of served entries (kinds, escapes), the kind
// lists (tapped last), the cache's age on a fixed clock, what the home slots show and report
// against a loopback banner function, the carousel's previous and next, the forced-update
// notice for this game, and a served id that would name a folder outside the picture cache.
#include "services/CloudAdsBanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "services/CloudAdsBannerController.h"
#include "services/CloudBannerSlots.h"
#include "services/ImageLoader.h"
#include "services/RemoteConfig.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace fs = std::filesystem;

namespace {

// The kind goes into adsId, the field CloudAdsBanner::From picks the banner type by. The text is
// built from the id, so Raw("h1", "home-banner") shows as "Play h1" and a test can tell from the
// screen which banner is up.
RawCloudAdsBanner Raw(const std::string& id, const std::string& kind, const std::string& icon = "") {
    RawCloudAdsBanner b;
    b.id = id;
    b.adsId = kind;
    b.text = "Play " + id;
    b.url = "https://promo.example.invalid/" + id;
    b.imageUrl = icon;
    return b;
}

// Encoded by the engine's own texture class, so the server's icon answer is a real picture rather
// than placeholder bytes.
std::string Png() {
    engine::Texture2D t(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, {20, 200, 40, 255});
    return t.EncodeToPNG();
}

TEST(CloudAdsBannerConversion, KindsEscapesAndTheForcedUpdateFields) {
    RawCloudAdsBanner home = Raw("h", "home-banner");
    // In a raw string the backslashes are ordinary characters, so the served text holds the
    // escapes themselves. The conversion must turn them into a line break, plain quotes and the
    // two UTF-8 bytes c3 a9.
    home.text = R"(Line one\nLine \"two\" \u00e9)";
    home.bgUrl = "https://bg.example.invalid/b.png";
    auto banner = CloudAdsBanner::From(home);
    ASSERT_TRUE(dynamic_cast<HomeBanner*>(banner.get()));
    EXPECT_EQ(banner->Content, "Line one\nLine \"two\" \xc3\xa9");
    EXPECT_EQ(banner->BackgroundUrl, home.bgUrl);
    EXPECT_EQ(banner->GameUrl, home.url);

    RawCloudAdsBanner bad = Raw("b", "support");
    // Neither \% nor a lone backslash at the end is a JSON escape. The text is kept whole, not
    // converted up to the bad spot.
    bad.text = R"(50\% off\)";
    EXPECT_EQ(CloudAdsBanner::From(bad)->Content, bad.text);  // an unreadable escape keeps the raw text

    RawCloudAdsBanner update = Raw("u", "force-update");
    // Two packages are served, but the banner holds a single target: the first of the list.
    update.gamePackageIds = {"com.other", "com.third"};
    update.gameVersion = "9.9";
    auto converted = CloudAdsBanner::From(update);
    // This pointer only borrows from converted, which has to stay alive for the checks below.
    auto* u = dynamic_cast<ForceUpdateBanner*>(converted.get());
    ASSERT_TRUE(u);
    EXPECT_EQ(u->TargetPackageId, "com.other");
    EXPECT_EQ(u->TargetVersion, "9.9");
    EXPECT_TRUE(dynamic_cast<FullscreenBanner*>(CloudAdsBanner::From(Raw("f", "home-fullscreen")).get()));
    // An unknown kind gives an EmptyBanner instead of null, and the served id is dropped: "x" goes
    // in, an empty Id comes out.
    auto empty = CloudAdsBanner::From(Raw("x", "somewhere-else"));
    EXPECT_TRUE(dynamic_cast<EmptyBanner*>(empty.get()));
    EXPECT_EQ(empty->Id, "");
}

// Runs the home slots against a loopback server and a clock that tests move by assigning now. The
// list itself has no answer until a test calls Serve, while the icon and both report paths are
// answered from the start.
class CloudAdsBannerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because the lines below create a game object and step
        // frames.
        EngineTest::SetUp();
        server.Answer("/icon.png", 200, Png());
        server.Answer("/adsBanners/view", 200, R"({"success":true})");
        server.Answer("/adsBanners/click", 200, R"({"success":true})");
        server.Start();
        ServiceSettings s;
        s.adsBannersUrl = server.Url("/adsBanners");
        s.tokenB = "0a1b2c3d-0000-4000-8000-00000000000b";
        ServiceSettings::Override(s);
        engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        Frames(1);  // no configuration service: settled at once
        GameSettings::IS_CALL_API_REQUEST = 1;
        GameLog::SetEnabled(true);
        // The source reads now at every call, so a plain assignment in a test moves the clock. It
        // also holds a pointer to this fixture and must not outlive it; TearDown removes it.
        StoreClock::SetLocalNowSource([this] { return now; });
    }
    // Settings, log switch and clock source are shared by the whole process, so they are put back
    // for the next test. The engine goes down first, while the clock source still points at a
    // living fixture.
    void TearDown() override {
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
        GameLog::SetEnabled(false);
        StoreClock::ResetSources();
    }
    // Replaces the answer for the list address; it may be called while the server is already
    // running.
    void Serve(const std::vector<RawCloudAdsBanner>& banners) {
        CloudAdsBannerCollection c;
        c.banners = banners;
        server.Answer("/adsBanners", 200, nlohmann::json(c).dump());
    }
    // The home screen's slots, run until they settle.
    CloudAdsBannerController* Home() {
        // The fixed run time does not promise that a fetched list has arrived. Tests that need one
        // wait for it with StepFramesUntil.
        CloudAdsBannerController* controller = CreateHomeCloudBanners();
        Frames(2);
        RunFor(0.3);
        return controller;
    }
    // Gives one entry per request to exactly this path. A GET leaves an empty body, so for the
    // list and the icon only the number of entries tells anything.
    std::vector<std::string> Paths(const std::string& path) {
        std::vector<std::string> bodies;
        for (const auto& r : server.Requests())
            if (r.path == path) bodies.push_back(r.body);
        return bodies;
    }
    // One string per report, not per banner: a report on two banners is a single entry such as
    // "s1,u1".
    std::vector<std::string> ViewedIds() {
        std::vector<std::string> ids;
        for (const std::string& body : Paths("/adsBanners/view"))
            ids.push_back(nlohmann::json::parse(body).value("rawBannerIds", ""));
        return ids;
    }
    static bool Shown(const engine::Ref<CloudAdsBannerItemController>& slot) {
        return slot->gameObject()->activeSelf();
    }

    // Noon on a fixed day, so hours added or taken away give exact ages whatever the real clock
    // says.
    GameDateTime now = std::chrono::local_days{std::chrono::year{2026} / 5 / 10} + std::chrono::hours(12);
    testsupport::RecordingHttpServer server{404, "{}"};
};

TEST_F(CloudAdsBannerTest, ACacheUnderADayOldShowsWithoutAFetchAndAtADayIsFetchedAgain) {
    const GameDateTime start = now;
    // The store stamps a save with the current clock time, so the clock is set back before
    // SaveBanners and restored after it. The cache is then 23 hours old.
    now = start - std::chrono::hours(23);
    CloudAdsBannerCollection cached;
    cached.banners = {Raw("cached", "home-banner")};
    StoreRegistry::Instance->GetAdsBannerStore()->SaveBanners(cached);
    now = start;
    Serve({Raw("served", "home-banner")});
    {
        engine::LogCapture log;
        CloudAdsBannerController* controller = Home();
        EXPECT_TRUE(log.Contains("LOAD BANNER FROM CACHE"));
        EXPECT_TRUE(Paths("/adsBanners").empty());
        EXPECT_EQ(controller->homeAdsBanner->content->text, "Play cached");
        // The first set of slots is removed, with a frame to finish, before the second is built.
        engine::Object::Destroy(controller->gameObject());
        Frames(1);
    }
    // 23 + 1 hours is exactly one day, and that already counts as expired.
    now = start + std::chrono::hours(1);  // 24 hours after the save
    CloudAdsBannerController* controller = Home();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return controller->homeAdsBanner->content->text == "Play served"; }));
    // A single request in total, since the first visit was served from the cache.
    EXPECT_EQ(Paths("/adsBanners").size(), 1u);
    // The answer replaced the cache, with the time it came.
    auto stored = StoreRegistry::Instance->GetAdsBannerStore()->LoadBanners();
    ASSERT_EQ(stored->banners.size(), 1u);
    EXPECT_EQ(stored->banners[0].id, "served");
    EXPECT_FALSE(stored->Expired());
}

TEST_F(CloudAdsBannerTest, AFailedFetchOrGarbageLogsAndShowsNothing) {
    for (const char* body : {"", "<html>down</html>"}) {
        SCOPED_TRACE(body);
        // The empty body goes out with status 500 and the HTML page with 200, so both a failed
        // call and an unreadable success are covered.
        server.Answer("/adsBanners", body[0] ? 200 : 500, body);
        // Opened anew in each pass, so the line logged for the first body cannot satisfy the wait
        // for the second.
        engine::LogCapture log;
        CloudAdsBannerController* controller = Home();
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return log.Contains("Could not get banner"); }));
        EXPECT_FALSE(Shown(controller->homeAdsBanner));
        EXPECT_FALSE(controller->fullScreenAdsBanner->gameObject()->activeSelf());
        EXPECT_TRUE(ViewedIds().empty());
        engine::Object::Destroy(controller->gameObject());
        Frames(1);
    }
}

TEST_F(CloudAdsBannerTest, OnlyHomeBannersShowInTheHomeSlotWithOneViewReportAndACarousel) {
    Serve({Raw("h1", "home-banner", server.Url("/icon.png")), Raw("h2", "home-banner"), Raw("h3", "home-banner")});
    CloudAdsBannerController* controller = Home();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return !ViewedIds().empty(); }));
    // Time for a wrong second report to turn up. Three banners were served, but only h1, the one
    // on display, may be reported.
    RunFor(0.2);
    EXPECT_EQ(ViewedIds(), std::vector<std::string>{"h1"});
    CloudAdsBannerItemController* home = controller->homeAdsBanner.get();
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_EQ(home->content->text, "Play h1");
    EXPECT_FALSE(controller->fullScreenAdsBanner->gameObject()->activeSelf());
    EXPECT_FALSE(controller->forceUpdateBanner->gameObject()->activeSelf());
    // The icon came from the server into the cache folder of the banner.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return home->iconLoader->gameObject()->activeSelf() && Paths("/icon.png").size() == 1; }));
    // Pictures are kept per banner, in a folder named after its id.
    EXPECT_TRUE(fs::exists(dataDir() + "/" + CloudAdsBannerItemController::CacheImageFolder + "/h1/icon"));

    // The index runs on past the list length and is reduced to a position: 2999 leaves 2 when
    // divided by 3, which is h3, and one step on 3000 leaves 0, which is h1 again.
    home->Previous();
    EXPECT_EQ(home->index, 2999);
    EXPECT_EQ(home->current->Id, "h3");
    home->Next();
    EXPECT_EQ(home->current->Id, "h1");
    // Each change of banner sends its own report, so h1 is counted again when the carousel returns
    // to it.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ViewedIds().size() == 3; }));
    auto ids = ViewedIds();
    std::sort(ids.begin() + 1, ids.end());  // the two reports may arrive in either order
    EXPECT_EQ(ids, (std::vector<std::string>{"h1", "h1", "h3"}));
}

TEST_F(CloudAdsBannerTest, ATappedBannerGoesLastAndALinkThatIsNoWebAddressIsNotOpened) {
    RawCloudAdsBanner first = Raw("h1", "home-banner");
    // The link is unusable, yet the tap is still logged, remembered in the store and reported.
    first.url = "javascript:alert(1)";
    Serve({first, Raw("h2", "home-banner")});
    CloudAdsBannerController* controller = Home();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return controller->homeAdsBanner->current != nullptr; }));
    engine::LogCapture log;
    controller->homeAdsBanner->OnClick();
    EXPECT_TRUE(log.Contains("On banner clicked: home-banner, h1"));
    EXPECT_TRUE(StoreRegistry::Instance->GetAdsBannerStore()->IsBannerClicked("h1"));
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return Paths("/adsBanners/click").size() == 1; }));
    EXPECT_EQ(nlohmann::json::parse(Paths("/adsBanners/click")[0]).value("bannerId", ""), "h1");

    auto cached = StoreRegistry::Instance->GetAdsBannerStore()->LoadBanners();
    std::vector<std::string> order;
    // The list was served as h1, h2. With h1 marked as clicked, OfKind returns h2, h1.
    for (const auto& b : CloudAdsBanners::OfKind<HomeBanner>(*cached)) order.push_back(b->Id);
    EXPECT_EQ(order, (std::vector<std::string>{"h2", "h1"}));
}

TEST_F(CloudAdsBannerTest, AForcedUpdateForThisVersionIsNeitherShownNorReportedAnotherVersionIsBoth) {
    for (const std::string& version : {GameSettings::GAME_VERSION, std::string("0.1.0")}) {
        SCOPED_TRACE(version);
        // The notice applies to any version that differs; no version counts as newer or older
        // here.
        const bool applies = version != GameSettings::GAME_VERSION;
        RawCloudAdsBanner update = Raw("u1", "force-update");
        // Addressed to this game's own package, so the version alone decides.
        update.gamePackageIds = {std::string(GameSettings::APP_IDENTIFIER)};
        update.gameVersion = version;
        CloudAdsBannerController* controller = CreateHomeCloudBanners();
        Frames(1);
        // The server keeps its requests over both passes, so the second pass counts from here.
        const std::size_t before = ViewedIds().size();
        CloudAdsBannerCollection c;
        c.banners = {update, Raw("s1", "support")};
        controller->Show(c);
        EXPECT_EQ(controller->forceUpdateBanner->gameObject()->activeSelf(), applies);
        // The support banner is always reported: one report, with the notice's id only when it applies.
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ViewedIds().size() > before; }));
        RunFor(0.2);
        const auto ids = ViewedIds();
        ASSERT_EQ(ids.size(), before + 1);
        EXPECT_EQ(ids.back(), applies ? "s1,u1" : "s1");
        engine::Object::Destroy(controller->gameObject());
        Frames(1);
    }
}

TEST_F(CloudAdsBannerTest, AnIdThatWouldLeaveThePictureCacheLoadsNothingAndWritesNothing) {
    // The ids cover steps to the parent folder, a separator inside a name, the bare parent, and
    // the backslash, which is a separator on Windows.
    for (const char* id : {"../../x", "a/b", "..", "a\\b"}) {
        SCOPED_TRACE(id);
        CloudAdsBannerController* controller = CreateHomeCloudBanners();
        Frames(1);
        CloudAdsBannerCollection c;
        c.banners = {Raw(id, "home-banner", server.Url("/icon.png"))};
        // Raw copied the id into the text, where the backslash of the last id would be read as an
        // escape. A fixed text keeps the check below the same for all ids.
        c.banners[0].text = "Banner";
        controller->Show(c);
        CloudAdsBannerItemController* home = controller->homeAdsBanner.get();
        EXPECT_TRUE(home->gameObject()->activeSelf());
        EXPECT_EQ(home->content->text, "Banner");  // the text still shows
        EXPECT_FALSE(home->iconLoader->gameObject()->activeSelf());
        RunFor(0.2);
        engine::Object::Destroy(controller->gameObject());
        Frames(1);
    }
    EXPECT_TRUE(Paths("/icon.png").empty());
    // Joined below the cache folder, "../../x" would climb out of it and out of the data
    // directory, ending at x beside it.
    EXPECT_FALSE(fs::exists(fs::path(dataDir()).parent_path() / "x"));
    // Not even the cache folder is created, so the id is turned down before anything touches the
    // disk.
    EXPECT_FALSE(fs::exists(dataDir() + "/" + CloudAdsBannerItemController::CacheImageFolder));
}

TEST_F(CloudAdsBannerTest, SwitchesOffStopTheSlotsForGood) {
    Serve({Raw("h1", "home-banner")});
    const struct {
        const char* name;
        std::function<void()> set;
    } cases[] = {{"UNAB", [] { GameSettings::USE_WEB_BANNER = 1; }},
                 {"ISSHADSPU", [] { GameSettings::IS_SHOW_CLOUD_BANNER = 0; }},
                 {"ISCLLAPI", [] { GameSettings::IS_CALL_API_REQUEST = 0; }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three switches return to their permitting values before one is flipped, so each pass
        // tests a single switch. The web banner switch works the other way round: on stops the
        // slots.
        GameSettings::USE_WEB_BANNER = 0;
        GameSettings::IS_SHOW_CLOUD_BANNER = 1;
        GameSettings::IS_CALL_API_REQUEST = 1;
        c.set();
        CloudAdsBannerController* controller = Home();
        // The controller did start, so the hidden slot is the switch's doing and not a start that
        // never ran.
        EXPECT_TRUE(controller->started());
        EXPECT_FALSE(Shown(controller->homeAdsBanner));
        engine::Object::Destroy(controller->gameObject());
        Frames(1);
    }
    // Checked once for all passes: no list, picture or report was requested.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CloudAdsBannerTest, AnUnreadableSavedDateCountsAsExpired) {
    CloudAdsBannerCollection c;
    // Without a readable date the age is unknown, and the list is treated as too old rather than
    // kept for good.
    c.savedDate = "the day before yesterday";
    EXPECT_TRUE(c.Expired());
    c.savedDate = "";
    EXPECT_FALSE(c.Expired());
}

}  // namespace
