/*
 * Exercises the clients that reach outside the game: the country lookup, the file download and the
 * ads. Local servers stand in for the network, so an answer arrives only while frames are stepped,
 * and the tests step until a callback has fired. Paths that need no network must answer inside the
 * call itself, which is checked before a frame runs. The web-call switch is static state shared by
 * the tests, so the fixture resets the settings on both sides of each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Application.h"
#include "frame/core/GameSettings.h"
#include "services/AdsManager.h"
#include "services/ApplicationClient.h"
#include "services/AssetClient.h"
#include "services/GeoCountry.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/GeoIpStandIn.h"

namespace fs = std::filesystem;

namespace {

// Has no behaviour of its own. It exists so that the lookup routines have a component to run on.
class Host : public engine::Component {};

class ServiceClientsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base comes first, because the host object below needs the engine world to be in
        // place.
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    std::string InData(const std::string& name) const { return dataDir() + "/" + name; }

    Host* host = nullptr;
};

TEST_F(ServiceClientsTest, CountryLookupWithWebCallsOffAnswersNoAtOnceAndAsksNothing) {
    testsupport::GeoIpStandIn geo;
    // The starting values are the opposite of what is expected, so a callback that never ran
    // cannot look like a right answer.
    bool called = false, ok = true;
    std::string code = "x";
    host->StartCoroutine(GeoCountry::GetCurrentGeoCountry([&](bool s, std::string c) {
        called = true;
        ok = s;
        code = c;
    }));
    // StartCoroutine runs the routine up to its first wait at once. With web calls off it never
    // waits, so the answer is here already.
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, "");
    // A few frames more, to show that no request goes out late either.
    Frames(3);
    EXPECT_EQ(geo.requests(), 0);
}

TEST_F(ServiceClientsTest, CountryLookupReadsStatusAndCodeFromTheServicesJsonEndpoint) {
    testsupport::GeoIpStandIn geo;
    GameSettings::IS_CALL_API_REQUEST = 1;
    struct Case {
        int status;
        std::string body;
        bool ok;
        const char* code;
    };
    // Starts one lookup and steps frames until it answers. The result is false if no answer comes,
    // and the ASSERT around it then ends the test.
    auto lookup = [&](bool& ok, std::string& code) {
        bool called = false;
        host->StartCoroutine(GeoCountry::GetCurrentGeoCountry([&](bool s, std::string cc) {
            called = true;
            ok = s;
            code = cc;
        }));
        return testsupport::StepFramesUntil([&] { return called; });
    };
    // The flag and the code are read separately. The flag needs the status "success" and does not
    // care about the code, so a code of 7 gives true with an empty string. The code is passed on
    // whatever the status says, but only when it is a string. A body that is not a JSON object
    // gives false and an empty code, and an HTTP 500 does so even when its body reads as a
    // success.
    for (const Case& c : {Case{200, R"({"status":"success","countryCode":"VN"})", true, "VN"},
                          // A failed lookup still passes on the code it names.
                          Case{200, R"({"status":"fail","countryCode":"VN"})", false, "VN"},
                          Case{200, R"({"status":"fail","message":"private range"})", false, ""},
                          Case{200, R"({"countryCode":"VN"})", false, "VN"},
                          Case{200, R"({"status":"success","countryCode":7})", true, ""},
                          Case{200, "<html>VN</html>", false, ""}, Case{200, R"(["success","VN"])", false, ""},
                          Case{200, "", false, ""},
                          Case{500, R"({"status":"success","countryCode":"VN"})", false, ""}}) {
        geo.Answer(c.status, c.body);
        // Starts as the opposite of the expected flag, so the callback has to set it.
        bool ok = !c.ok;
        std::string code = "x";
        ASSERT_TRUE(lookup(ok, code)) << c.body;
        EXPECT_EQ(ok, c.ok) << c.status << " " << c.body;
        EXPECT_EQ(code, c.code) << c.status << " " << c.body;
    }
    EXPECT_EQ(geo.lookups(), 9);
    // Nine cases and nine requests: a failed lookup is not tried again.
    EXPECT_EQ(geo.requests(), 9);

    // No answer at all.
    geo.Down();
    bool ok = true;
    std::string code = "x";
    // A server that is down must still lead to the callback, otherwise a caller would wait for
    // ever.
    ASSERT_TRUE(lookup(ok, code));
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, "");
}

TEST_F(ServiceClientsTest, AssetDownloadUsesTheCacheOrWritesTheFile) {
    testsupport::LocalHttpServer http;
    int requests = 0;
    http.server().Get("/file.bin", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content("fresh bytes", "application/octet-stream");
    });
    http.server().Get("/empty.bin", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content("", "application/octet-stream");
    });
    http.Start();
    IAssetClient* client = ApplicationClient::Instance()->AssetClient();

    const std::string cached = InData("cache/old.bin");
    fs::create_directories(InData("cache"));
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // Download looks for the file.
    std::ofstream(cached) << "old";
    int success = 0, failed = 0;
    // The last argument allows the cache. With it the existing file is enough; with false, further
    // down, the same path is requested again.
    client->Download(http.Url("/file.bin"), cached, [&] { ++success; }, [&] { ++failed; }, nullptr, true);
    EXPECT_EQ(success, 1);  // at once, no request
    EXPECT_EQ(requests, 0);

    // The test does not create the "dl" folder, so the download has to make it before it can
    // write.
    const std::string target = InData("dl/new.bin");
    client->Download(http.Url("/file.bin"), target, [&] { ++success; }, [&] { ++failed; }, nullptr, true);
    // A failure also ends the wait, so a broken download is reported by the next check rather than
    // by a timeout.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return success == 2 || failed > 0; }));
    EXPECT_EQ(success, 2);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "fresh bytes");

    // An empty answer fails and keeps the earlier file.
    client->Download(http.Url("/empty.bin"), cached, [&] { ++success; }, [&] { ++failed; }, nullptr, false);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return failed > 0; }));
    std::ifstream old(cached);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");

    // No handler is registered for this path, so the server answers 404. That is the second
    // failure, and it must leave no file behind.
    client->Download(http.Url("/missing.bin"), InData("x.bin"), [&] { ++success; }, [&] { ++failed; }, nullptr, true);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return failed > 1; }));
    EXPECT_FALSE(fs::exists(InData("x.bin")));
    EXPECT_EQ(success, 2);
}

TEST_F(ServiceClientsTest, WithoutAnAdNetworkAdsTakeTheirNoAdPathAtOnce) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    // The component registers itself while it is being added, before any frame has run.
    EXPECT_EQ(AdsManager::ins.get(), ads);
    int results = 0, closes = 0, fails = 0, rewards = 0;
    // The weights tell the cases apart: 1 is a single call with false, 2 would be two such calls,
    // and 100 or more means an ad was reported as shown.
    ads->ShowAdsAndLoading(false, [&](bool shown) { results += shown ? 100 : 1; }, [&] { ++closes; });
    ads->ShowRewardedAd([&] { ++rewards; }, [&] { ++fails; });
    ads->ShowRewardedAd(nullptr, nullptr, nullptr, false);
    Frames(3);
    EXPECT_EQ(results, 1);
    // The close action belongs to an ad that was on screen, so it stays silent when there was
    // none.
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
