// The remote-configuration banner slots: the once-per-run list, the choice of a slot's entry,
// the week banners, the full-screen slot, the images, and the click with its hit counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "services/AdsManager.h"
#include "services/BannerAds.h"
#include "services/GSRestAPI.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "services/ServiceSettings.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

namespace {

using Origin = RemoteConfigService::ConfigOrigin;

const std::string kGame = "com.fourlane.game.Android";

BannerData Entry(std::string gameId, std::string adsId, std::string text, std::string week = "") {
    BannerData d;
    d.gameId = std::move(gameId);
    d.adsId = std::move(adsId);
    d.text = std::move(text);
    d.week = std::move(week);
    // Built from d.text, since the parameter has been moved from by now. The link therefore names
    // its entry: the text "ours" gives a link ending in "/ours", which lets a test check the entry
    // by either field.
    d.url = "https://promo.example.invalid/" + d.text;
    return d;
}

std::string ListJson(const std::vector<BannerData>& list) {
    return nlohmann::json(BannerDataList{list}).dump();
}

GameDateTime LocalDay(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    // The date is counted as local days without any time zone conversion, so it reads back as the
    // same year, month and day wherever the test runs. The 13 hours added below place it at 13:00,
    // well away from midnight.
    const local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return GameDateTime{duration_cast<DateTicks>(date.time_since_epoch() + hours{13})};
}

class BannerAdsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The settings and the remote configuration are static and outlive a test, so they are put
        // back both here and in TearDown.
        GameSettings::ResetToDefaults();
        RemoteConfigService::Reset();
        GameSettings::USE_WEB_BANNER = 1;
        GameSettings::IS_WEB_BANNER_REQUEST = 1;
        GameSettings::IS_CALL_API_REQUEST = 1;
        // No configuration file: the remote configuration settles in the first frame.
        config = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        // Answers count as freshly fetched unless a test picks another origin; a cached or default
        // answer would leave the banner list empty.
        RemoteConfigService::SetFetchOrigin(Origin::Remote);
    }
    void TearDown() override {
        RemoteConfigService::Reset();
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }

    // Both pointers refer to objects the engine owns, so a Slot must not be used after its game
    // object has been destroyed.
    struct Slot {
        BannerAds* ads;
        engine::GameObject* show;
    };
    // A slot with its visible part (hidden), images and text.
    static Slot MakeSlot(const std::string& id, bool active = true) {
        engine::GameObject* root = engine::GameObject::Create("Slot " + id);
        // The root stays inactive while the parts are wired, so that the component does not start
        // with its id, images or text still unset.
        root->SetActive(false);
        auto* ads = root->AddComponent<BannerAds>();
        ads->id = id;
        engine::GameObject* show = engine::GameObject::Create("Show");
        show->transform()->SetParent(root->transform(), false);
        // Hidden at first, so that a visible part seen later proves that the slot itself switched
        // it on.
        show->SetActive(false);
        ads->gShow = show;
        ads->image = show->AddComponent<engine::Image>();
        engine::GameObject* bg = engine::GameObject::Create("Bg");
        bg->transform()->SetParent(show->transform(), false);
        ads->imageBg = bg->AddComponent<engine::Image>();
        bg->SetActive(false);
        engine::GameObject* label = engine::GameObject::Create("Text");
        label->transform()->SetParent(show->transform(), false);
        ads->text = label->AddComponent<engine::Text>();
        // Activation comes last, once every field is set. With active false the caller can still
        // change fields and activate the slot itself.
        root->SetActive(active);
        return {ads, show};
    }
    // This only prepares the answer for a later fetch, so it has to be called before the frames in
    // which a slot asks.
    void Serve(const std::vector<BannerData>& list) { RemoteConfigService::SetJson("banner", ListJson(list)); }

    RemoteConfig* config = nullptr;
};

TEST_F(BannerAdsTest, ARemoteAnswerFillsTheListOnceAndTheSlotShowsItsEntry) {
    ServiceSettings settings;
    settings.configEnvironmentId = "0f8e7d6c-0000-4000-8000-000000000001";
    // The override must be in place before the first frame runs, because the fetch takes the
    // environment id from the settings.
    ServiceSettings::Override(settings);
    // The entry for any game stands first on purpose: picking by list order alone would show "for
    // any game" instead of "ours".
    Serve({Entry("Android", "home-banner", "for any game"), Entry(kGame, "home-banner", "ours")});
    Slot first = MakeSlot("home-banner");
    Slot second = MakeSlot("home-banner");
    Frames(4);
    ASSERT_TRUE(BannerAds::listBanner.has_value());
    EXPECT_EQ(BannerAds::listBanner->size(), 2u);
    EXPECT_EQ(RemoteConfigService::fetchCount(), 1);  // once per run, however many slots
    EXPECT_EQ(RemoteConfigService::environmentId(), settings.configEnvironmentId);
    // The attributes sent with the fetch are the game id on the application side and a single user
    // attribute whose value is false.
    const auto& sent = RemoteConfigService::lastFetchAttributes();
    EXPECT_EQ(sent.app.at(BannerAds::FETCH_APP_ATTRIBUTE), kGame);
    ASSERT_EQ(sent.user.size(), 1u);
    EXPECT_FALSE(sent.user.begin()->second);
    // Both slots are checked, since the one that did not cause the fetch has to be served from the
    // shared list as well.
    for (const Slot& slot : {first, second}) {
        EXPECT_TRUE(slot.show->activeSelf());
        EXPECT_EQ(slot.ads->text->text, "ours");  // this game's own entry wins over "Android"
        EXPECT_EQ(slot.ads->url, "https://promo.example.invalid/ours");
        EXPECT_TRUE(slot.ads->isShown);
    }
}

TEST_F(BannerAdsTest, ACachedOrDefaultAnswerChangesNothing) {
    for (Origin origin : {Origin::Cached, Origin::Default}) {
        // The list and the request flag are static, so without this reset the second origin would
        // find the run's one request already spent.
        BannerAds::ResetRun();
        RemoteConfigService::SetFetchOrigin(origin);
        Serve({Entry(kGame, "home-banner", "ours")});
        Slot slot = MakeSlot("home-banner");
        Frames(4);
        // Proves that a fetch really took place, so the missing list below comes from the answer's
        // origin and not from a request never made.
        EXPECT_GT(RemoteConfigService::fetchCount(), 0);
        EXPECT_FALSE(BannerAds::listBanner.has_value());
        EXPECT_FALSE(slot.show->activeSelf());
        EXPECT_FALSE(slot.ads->isShown);  // still waiting for a list
        // Removed at once, so that the slot, still waiting for a list, does not take part in the
        // next round.
        engine::Object::DestroyImmediate(slot.ads->gameObject());
    }
}

TEST_F(BannerAdsTest, NothingIsAskedUntilTheSwitchesAndTheConfigurationAllowIt) {
    Serve({Entry(kGame, "home-banner", "ours")});
    struct Case {
        const char* what;
        int webBanner, promo;
        bool fromServer;
    };
    // Each case switches off exactly one of the three conditions and leaves the other two on, so a
    // request that slips through points to the condition that was ignored.
    for (const Case& c : {Case{"cloud banners selected", 0, 1, true}, Case{"promotion off", 1, 0, true},
                          Case{"slot may not ask", 1, 1, false}}) {
        GameSettings::USE_WEB_BANNER = c.webBanner;
        GameSettings::IS_SHOW_CLOUD_BANNER = c.promo;
        // Made inactive because isLoadFromServer has to be set before the slot starts; on an
        // active slot the change could come too late.
        Slot slot = MakeSlot("home-banner", false);
        slot.ads->isLoadFromServer = c.fromServer;
        slot.ads->gameObject()->SetActive(true);
        Frames(3);
        EXPECT_FALSE(BannerAds::isRequested) << c.what;
        // The count is never reset between the rounds, so 0 here also covers the cases before this
        // one.
        EXPECT_EQ(RemoteConfigService::fetchCount(), 0) << c.what;
        engine::Object::DestroyImmediate(slot.ads->gameObject());
    }
    // Before the remote configuration has loaded, neither.
    GameSettings::USE_WEB_BANNER = 1;
    GameSettings::IS_SHOW_CLOUD_BANNER = 1;
    // The configuration had already settled during the frames above. Its flag is taken back and
    // the component disabled, so that it stays unloaded while the new slot waits.
    config->isLoad = false;
    config->setEnabled(false);
    MakeSlot("home-banner");
    Frames(3);
    EXPECT_EQ(RemoteConfigService::fetchCount(), 0);
}

TEST_F(BannerAdsTest, WithoutTheConfigurationServiceTheGameServerIsAskedForTheSlot) {
    testsupport::RecordingHttpServer backend;
    // The same answer goes to whatever path is asked, so the test does not depend on the address
    // of the server call; the body is checked at the end.
    backend.AnswerOthers(200, ListJson({Entry("Android", "support", "from the server")}));
    backend.Start();
    std::ofstream(dataDir() + "/backend.json")
        << R"({"apiKey":"k3y0f12chars","credential":"cr","credentialSecret":"s3cr3tS3CR3Ts3cr3tS3CR3Ts3cr3t00"})";
    // The port is read after Start, when the server is listening. The value carries no scheme,
    // which is set separately on the component below.
    GameSettings::BACKEND_DOMAIN = "localhost:" + std::to_string(backend.port());
    engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>()->scheme = "http";
    // This switch alone moves the question from the configuration service to the game server,
    // while web calls in general stay allowed by SetUp.
    GameSettings::IS_WEB_BANNER_REQUEST = 0;
    Slot slot = MakeSlot("support");
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return slot.show->activeSelf(); }));
    EXPECT_EQ(slot.ads->text->text, "from the server");
    EXPECT_EQ(RemoteConfigService::fetchCount(), 0);
    const auto requests = backend.Requests();
    // Exactly one request is expected, which also makes it valid to look at requests[0] below.
    ASSERT_EQ(requests.size(), 1u);
    const auto body = nlohmann::json::parse(requests[0].body);
    // A field missing from the body reads as the given default, so it shows up as a failed
    // comparison and not as an exception.
    EXPECT_EQ(body.value("gameId", ""), kGame);
    EXPECT_EQ(body.value("adsId", ""), "support");
}

TEST_F(BannerAdsTest, WithTheGamesWebCallsOffNothingIsAskedAnywhere) {
    testsupport::RecordingHttpServer backend;
    backend.Start();
    GameSettings::BACKEND_DOMAIN = "localhost:" + std::to_string(backend.port());
    // Turned off after SetUp had it on; an entry for this very slot is still served, so only this
    // switch can keep it hidden.
    GameSettings::IS_CALL_API_REQUEST = 0;
    Serve({Entry("Android", "support", "x")});
    Slot slot = MakeSlot("support");
    // Several frames pass before the checks, so that a request started late would still be seen.
    Frames(10);
    EXPECT_TRUE(BannerAds::isRequested);  // tried once: the game server sends nothing then
    EXPECT_EQ(RemoteConfigService::fetchCount(), 0);
    EXPECT_TRUE(backend.Requests().empty());
    EXPECT_FALSE(slot.show->activeSelf());
}

TEST_F(BannerAdsTest, InvalidOrMissingBannerJsonShowsNothing) {
    // The cases go from no value at all through text that does not parse to valid JSON of the
    // wrong shape: an array or null at the top, no list, and a list that is a number or an object.
    for (const char* json : {"", "not json", "[]", "{}", R"({"list": 5})", R"({"list": {"a": 1}})", "null"}) {
        BannerAds::ResetRun();
        RemoteConfigService::Reset();
        // The reset above covers the whole service, so the origin is chosen again for each round.
        RemoteConfigService::SetFetchOrigin(Origin::Remote);
        // For the empty string the key is not set at all, which makes that round the missing value
        // and not an empty one.
        if (*json) RemoteConfigService::SetJson("banner", json);
        Slot slot = MakeSlot("home-banner");
        Frames(3);
        // The attempt counts as made even though it produced no list, so the slot does not ask
        // again in every frame.
        EXPECT_TRUE(BannerAds::isRequested) << json;
        EXPECT_FALSE(BannerAds::listBanner.has_value()) << json;
        EXPECT_FALSE(slot.show->activeSelf()) << json;
        EXPECT_EQ(slot.ads->text->text, "") << json;
        engine::Object::DestroyImmediate(slot.ads->gameObject());
    }
    // Entries that are no banner records are left out; the others serve.
    const auto list = BannerAds::ReadList(
        R"({"list": [1, {"adsId": 7}, {"gameId": "Android", "adsId": "home-banner", "text": "kept"}, "x"]})");
    // Of the four elements, 1 and "x" are no objects and the second has a number as adsId, which
    // leaves one record. A single bad element must not cost the whole list.
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].text, "kept");
}

TEST_F(BannerAdsTest, TheEntryOfASlot) {
    const std::vector<BannerData> list = {
        Entry("other.game.Android", "home-banner", "other game"),
        Entry("Android", "home-banner", "any game"),
        Entry("other.game.Android", "x", "week a", "week a"),
        Entry(kGame, "support", "ours"),
    };
    struct Case {
        const char* slot;
        const char* text;  // nullptr: none
    };
    // "support" has an entry of this game. "home-banner" has one of another game, which is passed
    // over, and one for "Android", which fits any game. "result-WEEK A" is matched through the
    // part after "result-" against the week field, ignoring case, even though that entry has
    // another game id and the slot id "x".
    for (const Case& c : {Case{"support", "ours"}, Case{"home-banner", "any game"}, Case{"result-WEEK A", "week a"},
                          Case{"result-week a", "week a"}, Case{"result-week b", nullptr},
                          Case{"home-fullscreen", nullptr}}) {
        const BannerData* entry = BannerAds::ChooseEntry(list, kGame, c.slot);
        if (!c.text) {
            EXPECT_EQ(entry, nullptr) << c.slot;
            // Without an entry there is no text to compare, so the null pointer must not reach the
            // checks below.
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.slot;
        EXPECT_EQ(entry->text, c.text) << c.slot;
    }
    // A week entry stands before the fallback for any game.
    const std::vector<BannerData> both = {Entry("Android", "result-Week A", "any"),
                                          Entry("x.Android", "y", "weekly", "week a")};
    // Both entries fit here: the first by its slot id, the second only through its week. The
    // second wins although it stands later in the list.
    EXPECT_EQ(BannerAds::ChooseEntry(both, kGame, "result-Week A")->text, "weekly");
}

TEST_F(BannerAdsTest, ASlotWithoutAnEntryHidesAndAnInactiveSlotNeverShows) {
    Serve({Entry("Android", "home-banner", "any game")});
    Slot missing = MakeSlot("support");
    missing.show->SetActive(true);  // designed visible
    // Still inactive while the list arrives, which is the moment the other slots are settled.
    Slot inactive = MakeSlot("home-banner", false);
    Slot active = MakeSlot("home-banner");
    Frames(3);
    EXPECT_TRUE(active.show->activeSelf());
    // The slot must be hidden actively here, as its visible part had been switched on above;
    // merely leaving it alone would fail.
    EXPECT_FALSE(missing.show->activeSelf());
    // Activated after the list came: it had its attempt then and does not try again.
    inactive.ads->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_FALSE(inactive.show->activeSelf());
    EXPECT_EQ(inactive.ads->text->text, "");
    // A slot made later, active, does show.
    Slot later = MakeSlot("home-banner");
    // No new fetch is needed now: the list of this run is already there, and the new slot takes
    // its entry from it.
    Frames(2);
    EXPECT_TRUE(later.show->activeSelf());
}

TEST_F(BannerAdsTest, WeekBannersArePromotedWeeksTheCatalogueLacks) {
    // The hook is static, so the previous one is kept and put back right after the frames, ahead
    // of the checks.
    const auto savedHook = BannerAds::catalogueWeekNames;
    BannerAds::catalogueWeekNames = [] { return std::vector<std::string>{"Alpha"}; };
    // "Alpha" is already in the catalogue, "Gamma" is for another platform, "beta 2" repeats the
    // week of "beta 1", and "no week" names none. That leaves "beta 1" and "delta", in list order.
    // The entry of "y.android" shows that the platform part of the game id is compared without
    // regard to case.
    Serve({Entry("Android", "w", "alpha", "Alpha"), Entry("x.Android", "w", "beta 1", "Beta"),
           Entry("x.IOS", "w", "gamma ios", "Gamma"), Entry("ANDROID", "w", "beta 2", "Beta"),
           Entry("Android", "w", "no week"), Entry("y.android", "w", "delta", "Delta")});
    Slot slot = MakeSlot("home-banner");
    Frames(3);
    BannerAds::catalogueWeekNames = savedHook;
    std::vector<std::string> texts;
    for (const BannerData& d : BannerAds::listWeekBanner) texts.push_back(d.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"beta 1", "delta"}));
    // No entry for the slot: it hides, and the week banners stay.
    EXPECT_FALSE(slot.show->activeSelf());
}

TEST_F(BannerAdsTest, TheFullScreenSlotShowsOncePerRunAndHidesTheAdBannerWhileUp) {
    // The scripted ad must load, or there would be no ad banner for the full-screen slot to hide.
    // It is set before the ads are initialised.
    engine::ads::AdsSdk::bannerScript().loads = true;
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    ads->Init();
    Frames(3);
    ASSERT_TRUE(ads->isBannerShown());
    Serve({Entry("Android", BannerAds::FULLSCREEN_ID, "full")});
    Slot first = MakeSlot(BannerAds::FULLSCREEN_ID);
    Frames(3);
    EXPECT_TRUE(first.show->activeSelf());
    EXPECT_FALSE(ads->isBannerShown());
    // This flag is static and outlives the slot object. It is what keeps the second full-screen
    // slot below hidden after the first one has been destroyed.
    EXPECT_TRUE(BannerAds::isFullScreenShown);
    // The back key closes it; the ad banner comes back.
    engine::Input::InjectKeyDown("escape");
    // The injected key is only noticed when a frame runs.
    Frames(1);
    EXPECT_FALSE(first.show->activeSelf());
    EXPECT_TRUE(ads->isBannerShown());
    // A second full-screen slot in this run (the home screen again) stays hidden.
    engine::Object::DestroyImmediate(first.ads->gameObject());
    Slot again = MakeSlot(BannerAds::FULLSCREEN_ID);
    Frames(3);
    EXPECT_FALSE(again.show->activeSelf());
    EXPECT_TRUE(ads->isBannerShown());
    // Closing a slot that never showed leaves the ad banner alone.
    ads->hideBannerView(true);
    // The ad banner was hidden just before on purpose: if Close brought it back without the slot
    // ever having covered it, the check below would catch that.
    again.ads->Close();
    EXPECT_FALSE(ads->isBannerShown());
}

std::string SamplePng() {
    // The image is made with the engine's own encoder, so the test needs no image file and the
    // download can be decoded again.
    engine::Texture2D t(4, 2);
    t.SetPixel(0, 0, {200, 10, 10, 255});
    return t.EncodeToPNG();
}

TEST_F(BannerAdsTest, SetDataDownloadsTheImagesUnderTheSlotIdAndShowsTheBackgroundOnceThere) {
    testsupport::LocalHttpServer http;
    // Only this one path is served; the request for /missing.png further down gets the server's
    // not-found answer.
    http.server().Get("/img.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(SamplePng(), "image/png");
    });
    http.Start();
    Slot slot = MakeSlot("support");
    BannerData data = Entry("Android", "support", "hello");
    data.imageUrl = http.Url("/img.png");
    data.bgUrl = http.Url("/img.png");
    // The data is handed over directly, so neither the list nor the choice of an entry takes part.
    // The text is set at once, while the images arrive over later frames.
    slot.ads->SetData(data);
    EXPECT_EQ(slot.ads->text->text, "hello");
    EXPECT_TRUE(slot.ads->isShown);
    // The background's object starts inactive, so its activation is the sign that its download has
    // finished; the main image is waited for separately, as the two may finish in either order.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return slot.ads->imageBg->gameObject()->activeSelf(); }));
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return slot.ads->image->sprite != nullptr; }));
    EXPECT_NE(slot.ads->imageBg->sprite, nullptr);
    // The files are named after the slot id: "support" for the image and "support" plus "bg" for
    // the background. Two slots with different ids therefore do not overwrite each other's images.
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/support"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/supportbg"));

    // A download that fails keeps the designed look: no sprite, the background stays hidden.
    Slot other = MakeSlot("home-banner");
    data.imageUrl = http.Url("/missing.png");
    data.bgUrl = http.Url("/missing.png");
    other.ads->SetData(data);
    // The frames let the downloads start; otherwise the wait below could see no pending request
    // and end too early. The frames after it give the slot time to handle the failed answers.
    Frames(30);
    testsupport::StepFramesUntil([] { return engine::WebRequest::pendingCount() == 0; }, 3);
    Frames(3);
    EXPECT_EQ(other.ads->image->sprite, nullptr);
    EXPECT_FALSE(other.ads->imageBg->gameObject()->activeSelf());
}

class BannerClickTest : public BannerAdsTest {
protected:
    void SetUp() override {
        BannerAdsTest::SetUp();
        // Started before the settings are filled, because the addresses handed out by Url need a
        // running server. The one server plays both the time service and the hit counter, told
        // apart by their paths.
        server.Start();
        ServiceSettings settings;
        settings.timeServiceUrl = server.Url("");
        settings.hitCounterUrl = server.Url("/counter");
        ServiceSettings::Override(settings);
    }
    // The path of the hit request once it has come, as sent (not decoded).
    std::string HitPath() {
        // Stays empty when the wait runs out, so a hit that never comes fails the caller's
        // comparison.
        std::string path;
        testsupport::StepFramesUntil([&] {
            for (const auto& r : server.Requests())
                if (r.path.rfind("/counter/", 0) == 0) path = r.target;
            return !path.empty();
        });
        return path;
    }
    void PointTimeAt(const std::string& base) {
        // Starts from the current settings so that the hit counter's address survives; only the
        // time service is moved.
        ServiceSettings settings = ServiceSettings::Current();
        settings.timeServiceUrl = base;
        ServiceSettings::Override(settings);
    }
    testsupport::RecordingHttpServer server;
};

TEST_F(BannerClickTest, AClickOpensTheLinkReportsItAndCountsItOnTheZonesDate) {
    // The hour is just before midnight, so the day reported by the zone has to be taken as it
    // stands. Month and day are written without padding, giving 2026-3-5 in the counter name.
    server.Answer("/api/Time/current/zone", 200,
                  R"({"year":2026,"month":3,"day":5,"hour":23,"dateTime":"2026-03-05T23:59:00"})");
    // A date far from the served one makes a wrong fallback visible at once: the hit would then
    // end in 2031-11-22.
    BannerAds::localClock = [] { return LocalDay(2031, 11, 22); };  // not used: the service answers
    Slot slot = MakeSlot("home-fullscreen");
    slot.ads->url = "https://promo.example.invalid/go";
    slot.ads->OnClick();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://promo.example.invalid/go");
    const auto events = testsupport::DesignEvents(dataDir());
    EXPECT_NE(std::find(events.begin(), events.end(), "BannerAds:Click-home-fullscreen"), events.end());
    EXPECT_EQ(HitPath(), "/counter/hit/quorvane/home-fullscreen-2026-3-5");
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    // The time request comes first, because the hit's address contains the date and cannot be
    // built before the answer is in.
    EXPECT_EQ(requests.front().path, "/api/Time/current/zone");
    EXPECT_EQ(requests.front().target, "/api/Time/current/zone?timeZone=Europe/Amsterdam");
}

TEST_F(BannerClickTest, TheCounterNameIsOnePathSegment) {
    server.Answer("/api/Time/current/zone", 200, R"({"year":2026,"month":10,"day":15})");
    // The id holds a space, slashes and a question mark. Left as they are, the slashes would split
    // the counter name into further path segments and the question mark would start a query.
    Slot slot = MakeSlot("result-WEEK A/../x?y");
    slot.ads->OnClick();
    // The space becomes %20, each slash %2F and the question mark %3F, while letters, dots and
    // hyphens stay. The whole name, date included, thus remains one segment.
    EXPECT_EQ(HitPath(), "/counter/hit/quorvane/result-WEEK%20A%2F..%2Fx%3Fy-2026-10-15");
}

TEST_F(BannerClickTest, WithoutADateFromTheTimeServiceTheLocalDateServes) {
    // An address where connections are refused, which gives the unreachable case without waiting
    // for a timeout.
    testsupport::RefusingPort refusing;
    struct Case {
        const char* what;
        int status;
        const char* body;
        bool unreachable;
    };
    // Beyond the failed requests, an answer is also refused when it is no JSON, lacks the day, has
    // a month out of range, or gives its numbers as text. Each case must end with the local date
    // and still be counted.
    for (const Case& c : {Case{"unreachable", 0, "", true}, Case{"server error", 500, R"({"year":2026})", false},
                          Case{"not json", 200, "<html>", false}, Case{"no day", 200, R"({"year":2026,"month":3})", false},
                          Case{"month 13", 200, R"({"year":2026,"month":13,"day":5})", false},
                          Case{"text numbers", 200, R"({"year":"2026","month":"3","day":"5"})", false}}) {
        server.Answer("/api/Time/current/zone", c.status, c.body);
        PointTimeAt(c.unreachable ? refusing.Url("") : server.Url(""));
        BannerAds::localClock = [] { return LocalDay(2027, 1, 9); };
        // The server keeps its requests across the rounds, so this count marks where the round
        // begins. It also makes the slot's name unique: with 0 requests before, the expected hit
        // ends in slot-0-2027-1-9.
        const auto before = server.Requests().size();
        Slot slot = MakeSlot(std::string("slot-") + std::to_string(before));
        slot.ads->OnClick();
        std::string path;
        ASSERT_TRUE(testsupport::StepFramesUntil([&] {
            const auto seen = server.Requests();
            // The search starts at the first request of this round, so a hit from an earlier round
            // cannot satisfy the wait.
            for (std::size_t i = before; i < seen.size(); ++i)
                if (seen[i].path.rfind("/counter/", 0) == 0) path = seen[i].path;
            return !path.empty();
        })) << c.what;
        EXPECT_EQ(path, "/counter/hit/quorvane/slot-" + std::to_string(before) + "-2027-1-9") << c.what;
    }
}

TEST_F(BannerClickTest, OnlyWebLinksOpenAndWithWebCallsOffNothingIsCounted) {
    GameSettings::IS_CALL_API_REQUEST = 0;
    Slot slot = MakeSlot("support");
    // The list covers schemes other than http and https, an empty link, a web link without a host,
    // and one with a space in it.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "", "intent://x", "http:///nohost",
                             "https://a.example.invalid/ x"}) {
        // Clears the last opened address, so each link is judged on its own and not by what an
        // earlier one left behind.
        engine::Application::Reset();
        slot.ads->url = link;
        slot.ads->OnClick();
        EXPECT_EQ(engine::Application::lastOpenedURL(), "") << link;
    }
    // The scheme is recognised without regard to case, and the link is opened exactly as written,
    // not in lower case.
    slot.ads->url = "HTTP://promo.example.invalid/Go";
    slot.ads->OnClick();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "HTTP://promo.example.invalid/Go");
    // Every tap is reported; none is counted.
    const auto events = testsupport::DesignEvents(dataDir());
    // Six refused links and the one that opened make seven taps.
    EXPECT_EQ(std::count(events.begin(), events.end(), "BannerAds:Click-support"), 7);
    Frames(10);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
