// The file and bundle downloads over IHttpClient: the routine form of AssetClient::Download
// and FileDownloaderClient, against a local server.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/net/WebRequest.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/stores/StoredDate.h"
#include "services/ApplicationClient.h"
#include "services/IFileDownloaderClient.h"
#include "services/HttpItems.h"
#include "services/HttpRequestClient.h"
#include "services/IAssetClient.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using testsupport::HttpItem;
using namespace std::chrono_literals;

namespace {

using testsupport::ReadFile;

class DownloadClientsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& s = http.server();
        // A body that never ends (until the client hangs up, or 1 GB at most).
        s.Get("/endless.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'e');
                return offset < (1u << 30) && sink.write(block.data(), block.size());
            });
        });
        s.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            ++hits[req.path];
            const auto it = answers.find(req.path);
            if (it == answers.end()) {
                res.status = 404;
                res.set_content("<html>Not Found</html>", "text/html");
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
    }
    void TearDown() override {
        StoreClock::ResetSources();
        EngineTest::TearDown();
    }
    void Start() { http.Start(); }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[path];
    }
    std::string InData(const std::string& name) const { return dataDir() + "/" + name; }

    std::map<std::string, std::string> answers;  // set before Start
    std::mutex mutex;
    std::map<std::string, int> hits;
    // Declared last so that it stops (and its handlers finish) before the state they write goes.
    testsupport::LocalHttpServer http;
};

TEST_F(DownloadClientsTest, RoutineDownloadServesTheCacheOrHandsTheResponseOutTwice) {
    answers["/file.bin"] = "fresh bytes";
    answers["/empty.bin"] = "";
    Start();
    IAssetClient* client = ApplicationClient::Instance()->AssetClient();

    const std::string cached = InData("cache/old.bin");
    fs::create_directories(InData("cache"));
    std::ofstream(cached) << "old";
    auto fromCache = client->Download(http.Url("/file.bin"), cached, true);
    auto items = testsupport::Drain(fromCache);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, HttpItem::Response);
    EXPECT_TRUE(items[0].fromCache);
    EXPECT_EQ(items[0].message, "old");
    EXPECT_EQ(Hits("/file.bin"), 0);

    const std::string target = InData("dl/new.bin");
    auto fetched = client->Download(http.Url("/file.bin"), target, true);
    items = testsupport::Drain(fetched);
    ASSERT_EQ(testsupport::FinalKinds(items), (std::vector<HttpItem::Kind>{HttpItem::Response, HttpItem::Response}));
    EXPECT_EQ(items.back().message, "fresh bytes");
    EXPECT_FALSE(items.back().fromCache);
    EXPECT_EQ(ReadFile(target), "fresh bytes");
    // Progress items come in pairs too.
    EXPECT_EQ((items.size() - 2) % 2, 0u);

    struct Case {
        std::string path, message;
    };
    for (const Case& c : {Case{"/missing.bin", "HTTP 404"}, Case{"/empty.bin", "Empty downloaded file!"}}) {
        const std::string local = InData("dl" + c.path);
        auto failing = client->Download(http.Url(c.path), local, true);
        items = testsupport::Drain(failing);
        const auto kinds = testsupport::FinalKinds(items);
        ASSERT_EQ(kinds, (std::vector<HttpItem::Kind>{HttpItem::Error, HttpItem::Error})) << c.path;
        EXPECT_EQ(items.back().message, c.message);
        EXPECT_FALSE(fs::exists(local)) << c.path;
    }
}

TEST_F(DownloadClientsTest, CallbackDownloadTreatsAnErrorStatusAsFailure) {
    answers["/file.bin"] = "fresh bytes";
    Start();
    IAssetClient* client = ApplicationClient::Instance()->AssetClient();
    int success = 0, failed = 0;
    std::vector<float> progress;
    const std::string target = InData("a/b.bin");
    client->Download(http.Url("/missing.bin"), target, [&] { ++success; }, [&] { ++failed; },
                     [&](float p) { progress.push_back(p); }, true);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return success + failed > 0; }));
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(fs::exists(target));
    client->Download(http.Url("/file.bin"), target, [&] { ++success; }, [&] { ++failed; },
                     [&](float p) { progress.push_back(p); }, true);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return success > 0; }));
    RunFor(0.1);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ReadFile(target), "fresh bytes");
    EXPECT_FALSE(progress.empty());
    for (float p : progress) EXPECT_TRUE(p >= 0 && p <= 1) << p;
}

std::string BundleBytes() {
    engine::AssetBundleWriter w("cosmetic");
    w.AddText("skin.json", "{\"id\":\"blue\"}");
    return w.ToBytes();
}

std::shared_ptr<engine::AssetBundle> BundleOf(const std::vector<HttpItem>& items) {
    for (const auto& i : items)
        if (i.kind == HttpItem::Bundle) return i.bundle;
    return nullptr;
}

TEST_F(DownloadClientsTest, BundleDownloadIsWrittenTimedAndServedFromTheCopyUntilItExpires) {
    answers["/skins/blue.bundle"] = BundleBytes();
    Start();
    GameDateTime now = StoredDate::Make(2024, 3, 10, 5, 0, 0);
    StoreClock::SetUtcNowSource([&] { return now; });
    IFileDownloaderClient* client = ApplicationClient::Instance()->FileDownloaderClient();
    const std::string url = http.Url("/skins/blue.bundle");
    EXPECT_EQ(client->GetLocalPath(url), dataDir() + "/skins/blue.bundle");
    EXPECT_FALSE(client->IsCached(url, true));

    auto first = client->DownloadBundle(url, true);
    auto items = testsupport::Drain(first);
    ASSERT_EQ(testsupport::FinalKinds(items), (std::vector<HttpItem::Kind>{HttpItem::Bundle, HttpItem::Response}));
    ASSERT_TRUE(BundleOf(items));
    EXPECT_EQ(BundleOf(items)->LoadAsset<engine::TextAsset>("skin.json")->text, "{\"id\":\"blue\"}");
    EXPECT_TRUE(fs::exists(dataDir() + "/skins/blue.bundle"));
    EXPECT_TRUE(client->IsCached(url, true));
    EXPECT_FALSE(client->IsCached(url, false));
    EXPECT_EQ(Hits("/skins/blue.bundle"), 1);

    now += 47h;
    auto cached = client->DownloadBundle(url, true);
    items = testsupport::Drain(cached);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, HttpItem::Bundle);
    EXPECT_TRUE(items[0].bundle);
    EXPECT_EQ(Hits("/skins/blue.bundle"), 1);

    now += 2h;  // 49 hours: expired
    EXPECT_FALSE(client->IsCached(url, true));
    auto refetch = client->DownloadBundle(url, true);
    items = testsupport::Drain(refetch);
    EXPECT_TRUE(BundleOf(items));
    EXPECT_EQ(Hits("/skins/blue.bundle"), 2);
    EXPECT_TRUE(client->IsCached(url, true));  // timed again

    EXPECT_TRUE(client->Delete(url));
    EXPECT_FALSE(fs::exists(dataDir() + "/skins/blue.bundle"));
    EXPECT_FALSE(client->Delete(url));  // nothing left to delete
    EXPECT_TRUE(client->Delete(""));
}

TEST_F(DownloadClientsTest, BundleDownloadsThatAreNoBundleAreNotKept) {
    answers["/page.bundle"] = "<html>Welcome to the captive portal</html>";
    answers["/empty.bundle"] = "";
    Start();
    IFileDownloaderClient* client = ApplicationClient::Instance()->FileDownloaderClient();
    engine::LogCapture log;
    const std::string page = http.Url("/page.bundle");
    for (int round = 0; round < 2; ++round) {
        auto r = client->DownloadBundle(page, true);
        const auto items = testsupport::Drain(r);
        ASSERT_EQ(testsupport::FinalKinds(items), (std::vector<HttpItem::Kind>{HttpItem::Bundle, HttpItem::Response}));
        EXPECT_FALSE(BundleOf(items));
        EXPECT_FALSE(fs::exists(dataDir() + "/page.bundle"));
        EXPECT_FALSE(client->IsCached(page, true));
    }
    EXPECT_EQ(Hits("/page.bundle"), 2);  // the next call fetched again
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);

    struct Case {
        std::string path, message;
    };
    for (const Case& c : {Case{"/missing.bundle", "HTTP 404"}, Case{"/empty.bundle", "Empty downloaded file!"}}) {
        auto r = client->DownloadBundle(http.Url(c.path), true);
        const auto items = testsupport::Drain(r);
        ASSERT_EQ(testsupport::FinalKinds(items), (std::vector<HttpItem::Kind>{HttpItem::Error, HttpItem::Error}));
        EXPECT_EQ(items.back().message, c.message);
        EXPECT_FALSE(fs::exists(dataDir() + c.path));
        EXPECT_FALSE(client->IsCached(http.Url(c.path), true));
    }
}

TEST_F(DownloadClientsTest, AnEndlessBodyFailsWithItsReasonAndLaterDownloadsStillWork) {
    answers["/file.bin"] = "fresh bytes";
    Start();
    IAssetClient* assets = ApplicationClient::Instance()->AssetClient();
    IFileDownloaderClient* bundles = ApplicationClient::Instance()->FileDownloaderClient();
    const std::string endless = http.Url("/endless.bin");
    auto viaAssets = assets->Download(endless, InData("dl/endless.bin"), true);
    auto viaBundles = bundles->DownloadBundle(endless, true);
    for (engine::Routine* r : {&viaAssets, &viaBundles}) {
        engine::LogCapture log;
        const auto items = testsupport::Drain(*r);
        ASSERT_FALSE(items.empty());
        // The clients' own failure (a connection error); the log line gives the address and the reason.
        EXPECT_EQ(items.back().kind, HttpItem::Error);
        EXPECT_EQ(items.back().message, HttpRequestClient::CONNECTION_ERROR);
        EXPECT_TRUE(log.Contains("/endless.bin: body larger than 64 MB"));
    }
    EXPECT_FALSE(fs::exists(InData("dl/endless.bin")));
    auto fine = assets->Download(http.Url("/file.bin"), InData("dl/file.bin"), true);
    const auto items = testsupport::Drain(fine);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().kind, HttpItem::Response);
    EXPECT_EQ(ReadFile(InData("dl/file.bin")), "fresh bytes");
}

TEST_F(DownloadClientsTest, AddressesWhosePathLeavesTheDataFolderAreRefused) {
    Start();
    // The data folder one level down, so that "../x" from it lands in a folder the test owns.
    const std::string data = dataDir() + "/data";
    fs::create_directories(data + "/a");
    engine::Application::SetPersistentDataPath(data);
    std::ofstream(dataDir() + "/x") << "outside";
    IFileDownloaderClient* client = ApplicationClient::Instance()->FileDownloaderClient();
    const std::vector<std::string> urls = {"https://h/a/../../x", "https://h/a/..",       "https://h/",
                                           "https://h",           "https://h/a/%2e%2e/x", http.Url("/../x")};
    for (const std::string& url : urls) {
        EXPECT_EQ(client->GetLocalPath(url), "") << url;
        EXPECT_FALSE(client->Delete(url)) << url;
        EXPECT_FALSE(client->IsCached(url, true)) << url;
        auto r = client->DownloadBundle(url, true);
        const auto items = testsupport::Drain(r);
        ASSERT_EQ(items.size(), 1u) << url;
        EXPECT_EQ(items[0].kind, HttpItem::Error) << url;
    }
    EXPECT_TRUE(fs::exists(dataDir() + "/x"));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(engine::WebRequest::pendingCount(), 0);
    EXPECT_EQ(client->GetLocalPath("https://h/a/b.bundle?v=2#top"), data + "/a/b.bundle");
}

}  // namespace
