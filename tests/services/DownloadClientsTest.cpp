// The file and bundle downloads over IHttpClient: the routine form of AssetClient::Download
// and FileDownloaderClient, against a local server.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "services/ApplicationClient.h"
#include "services/HttpItems.h"
#include "services/IAssetClient.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using testsupport::HttpItem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DownloadClientsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& s = http.server();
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
    void Start() { http.Start(); }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[path];
    }
    std::string InData(const std::string& name) const { return dataDir() + "/" + name; }

    testsupport::LocalHttpServer http;
    std::map<std::string, std::string> answers;  // set before Start
    std::mutex mutex;
    std::map<std::string, int> hits;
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

}  // namespace
