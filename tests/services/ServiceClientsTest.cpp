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

namespace fs = std::filesystem;

namespace {

class Host : public engine::Component {};

class ServiceClientsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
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

TEST_F(ServiceClientsTest, CountryLookupWithWebCallsOffAnswersNoAtOnce) {
    bool called = false, ok = true;
    std::string code = "x";
    host->StartCoroutine(GeoCountry::GetCurrentGeoCountry([&](bool s, std::string c) {
        called = true;
        ok = s;
        code = c;
    }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, "");
}

TEST_F(ServiceClientsTest, CountryLookupReadsStatusAndCode) {
    testsupport::LocalHttpServer http;
    http.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"success","countryCode":"VN"})", "application/json");
    });
    http.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"fail","message":"private range"})", "application/json");
    });
    http.Start();
    GameSettings::IS_CALL_API_REQUEST = 1;
    struct Case {
        std::string url;
        bool ok;
        const char* code;
    };
    for (const Case& c : {Case{http.Url("/ok"), true, "VN"}, Case{http.Url("/fail"), false, ""},
                          Case{http.Url("/missing"), false, ""}}) {
        GeoCountry::GEO_LOOKUP_URL = c.url;
        bool called = false, ok = !c.ok;
        std::string code = "x";
        host->StartCoroutine(GeoCountry::GetCurrentGeoCountry([&](bool s, std::string cc) {
            called = true;
            ok = s;
            code = cc;
        }));
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return called; })) << c.url;
        EXPECT_EQ(ok, c.ok) << c.url;
        EXPECT_EQ(code, c.code) << c.url;
    }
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
    std::ofstream(cached) << "old";
    int success = 0, failed = 0;
    client->Download(http.Url("/file.bin"), cached, [&] { ++success; }, [&] { ++failed; }, nullptr, true);
    EXPECT_EQ(success, 1);  // at once, no request
    EXPECT_EQ(requests, 0);

    const std::string target = InData("dl/new.bin");
    client->Download(http.Url("/file.bin"), target, [&] { ++success; }, [&] { ++failed; }, nullptr, true);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return success == 2 || failed > 0; }));
    EXPECT_EQ(success, 2);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "fresh bytes");

    // An empty answer fails and keeps the earlier file.
    client->Download(http.Url("/empty.bin"), cached, [&] { ++success; }, [&] { ++failed; }, nullptr, false);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return failed > 0; }));
    std::ifstream old(cached);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");

    client->Download(http.Url("/missing.bin"), InData("x.bin"), [&] { ++success; }, [&] { ++failed; }, nullptr, true);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return failed > 1; }));
    EXPECT_FALSE(fs::exists(InData("x.bin")));
    EXPECT_EQ(success, 2);
}

TEST_F(ServiceClientsTest, WithoutAnAdNetworkAdsTakeTheirNoAdPathAtOnce) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::ins.get(), ads);
    int results = 0, closes = 0, fails = 0, rewards = 0;
    ads->ShowAdsAndLoading(false, [&](bool shown) { results += shown ? 100 : 1; }, [&] { ++closes; });
    ads->ShowRewardedAd([&] { ++rewards; }, [&] { ++fails; });
    ads->ShowRewardedAd(nullptr, nullptr, nullptr, false);
    Frames(3);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
