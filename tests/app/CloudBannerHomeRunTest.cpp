// A headless home run of the program with the game's web requests on and the banner function
// at a loopback server: the home screen's banner controller fetches the list once and caches
// it; a second run within the cache time fetches nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/AdsBannerStore.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RunCommand.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class CloudBannerHomeRunTest : public testsupport::EngineTest {};

TEST_F(CloudBannerHomeRunTest, AHomeRunFetchesTheBannersOnceAndTheNextRunUsesTheCache) {
    testsupport::RecordingHttpServer server(404, "{}");
    server.Answer("/adsBanners", 200,
                  R"({"banners":[{"id":"h1","adsId":"home-banner","text":"Try Tidewalk","url":"https://promo.example.invalid/t"}]})");
    server.Answer("/adsBanners/view", 200, R"({"success":true})");
    server.Start();
    std::ofstream(dataDir() + "/remote_config.json") << R"({"ISCLLAPI": "1"})";
    std::ofstream(dataDir() + "/services.json") << nlohmann::json{{"adsBannersUrl", server.Url("/adsBanners")}}.dump();
    // The program owns the store while it runs.
    engine::PlayerPrefs::Close();
    auto run = [&] {
        const std::string command = Quoted(FOURLANE_BINARY) + " --headless --frames 600 --data-dir " + Quoted(dataDir()) +
                                    " >" + Quoted(dataDir() + "/run.out") + " 2>&1";
        return testsupport::RunCommand(command).code;
    };
    auto fetches = [&] {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.path == "/adsBanners";
        return n;
    };
    ASSERT_EQ(run(), 0) << testsupport::ReadFile(dataDir() + "/run.out");
    EXPECT_EQ(fetches(), 1);
    int views = 0;
    for (const auto& r : server.Requests())
        if (r.path == "/adsBanners/view") {
            ++views;
            EXPECT_EQ(nlohmann::json::parse(r.body).value("rawBannerIds", ""), "h1");
        }
    EXPECT_EQ(views, 1);
    const auto cached = nlohmann::json::parse(engine::PlayerPrefs::GetString(AdsBannerStore::CACHE_KEY), nullptr, false);
    ASSERT_TRUE(cached.is_object()) << engine::PlayerPrefs::GetString(AdsBannerStore::CACHE_KEY);
    ASSERT_EQ(cached["banners"].size(), 1u);
    EXPECT_EQ(cached["banners"][0]["id"], "h1");
    EXPECT_FALSE(cached.value("savedDate", "").empty());

    engine::PlayerPrefs::Close();
    ASSERT_EQ(run(), 0) << testsupport::ReadFile(dataDir() + "/run.out");
    EXPECT_EQ(fetches(), 1);
}

}  // namespace
