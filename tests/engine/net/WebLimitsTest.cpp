// The limits every web request has against a hostile or broken server: the body ceiling
// (counted after decompression), the stall timeout, and the worker's places, which a stalled
// server must not keep from healthy requests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using engine::WebRequest;
using Result = engine::WebRequest::Result;
namespace fs = std::filesystem;

namespace {

// Compresses the whole text in one call: the `true` argument marks it as the last piece, so the
// compressor also writes the end of the gzip stream. The callback may run several times with
// partial output, which is why it appends; returning false there would stop the compression.
std::string Gzip(const std::string& plain) {
    std::string out;
    httplib::detail::gzip_compressor gz;
    gz.compress(plain.data(), plain.size(), true, [&](const char* p, size_t n) {
        out.append(p, n);
        return true;
    });
    return out;
}

// Fixture with a local server whose routes each misbehave in one way, plus /text as the healthy
// counterpart. The looping handlers run on server threads and poll `stopping`, which ties their
// lifetime to the test's.
class WebLimitsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& s = http.server();
        // Enough server threads for every stalled request and a healthy one.
        s.new_task_queue = [] { return new httplib::ThreadPool(32); };
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("healthy", "text/plain"); });
        // A chunked body that never ends (until the client hangs up or the test stops).
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            // httplib calls the provider again for as long as it returns true. A failed write,
            // such as after the client hangs up at its ceiling, returns false and frees the server
            // thread.
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'e');
                return !stopping.load() && sink.write(block.data(), block.size());
            });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3u << 20, 'b'), "application/octet-stream");
        });
        // 1 MB on the wire that inflates to 64 MB.
        static const std::string bomb = Gzip(std::string(64u << 20, '\0'));
        // The lambda needs no capture because `bomb` is static; it is compressed once and shared
        // by the tests of this process.
        s.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            // The body is already compressed, so the header is set by hand; it is what tells the
            // client to inflate it.
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb, "application/octet-stream");
        });
        // Accepts and never answers.
        s.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            while (!stopping.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("too late", "text/plain");
        });
        // A byte every 100 ms: never silent for long, but far too slow.
        s.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                // Ten naps of 10 ms instead of one of 100 ms, so a stop is noticed within about 10
                // ms. The resulting rate is at most about 10 bytes a second.
                for (int i = 0; i < 10 && !stopping.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return !stopping.load() && sink.write("d", 1);
            });
        });
        http.Start();
    }
    void TearDown() override {
        // Raised before anything is torn down: the loop in /never has no other way out, and its
        // thread would stay busy.
        stopping = true;
        EngineTest::TearDown();
    }

    // Steps engine frames until the operation is done or the time runs out. Running out records a
    // failure with the address but still returns the request, so the caller's own checks run as
    // well.
    std::shared_ptr<WebRequest> SendAndWait(std::shared_ptr<WebRequest> req, double seconds = 30) {
        auto op = req->SendWebRequest();
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return op->isDone(); }, seconds)) << req->url();
        return req;
    }

    void ExpectHealthyAfterwards() {
        auto ok = SendAndWait(WebRequest::Get(http.Url("/text")));
        EXPECT_EQ(ok->result(), Result::Success) << ok->error();
        EXPECT_EQ(ok->text(), "healthy");
    }

    // Atomic because the test thread writes it while server threads read it. Declared before
    // `http`, so it is destroyed after the server, whose handlers may still be reading it.
    std::atomic<bool> stopping{false};
    testsupport::LocalHttpServer http;
};

TEST_F(WebLimitsTest, BodiesOverTheCeilingFailWithTheReason) {
    struct Case {
        const char* path;
        std::uint64_t limit;  // 0: the default for memory bodies
        const char* reason;
    };
    // The first row leaves the limit at 0 and so meets the 64 MB default, while the others set
    // their own. The /bomb row depends on the inflated size, 64 MB against a limit of 2 MB.
    for (const Case& c : {Case{"/endless", 0, "body larger than 64 MB"},
                          Case{"/endless", 1u << 20, "body larger than 1 MB"},
                          Case{"/big", 1u << 20, "body larger than 1 MB"},
                          Case{"/bomb", 2u << 20, "body larger than 2 MB"}}) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        auto req = WebRequest::Get(http.Url(c.path));
        req->maxBodyBytes = c.limit;
        SendAndWait(req);
        EXPECT_EQ(req->result(), Result::ConnectionError);
        EXPECT_EQ(req->error(), c.reason);
        // Checks that what was kept before the failure also stays within the ceiling, not only
        // that the request failed.
        EXPECT_LE(req->data().size(), c.limit ? c.limit : WebRequest::kMaxMemoryBody);
    }
    ExpectHealthyAfterwards();
}

TEST_F(WebLimitsTest, TheLimitWarningNamesTheAddressUnlessItIsWithheld) {
    for (bool named : {true, false}) {
        // Made anew in each round, so lines from the named round cannot satisfy the checks of the
        // withheld one.
        engine::LogCapture log;
        auto req = WebRequest::Get(http.Url("/big?key=abc"));
        req->maxBodyBytes = 1u << 20;
        req->logAddress = named;
        SendAndWait(req);
        EXPECT_EQ(req->result(), Result::ConnectionError);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "/big"), named);
        // The query must stay out of the log in both rounds, even when the address itself may be
        // named.
        EXPECT_FALSE(log.Contains("key=abc"));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "(address withheld)"), !named);
    }
}

TEST_F(WebLimitsTest, ABodyWithinTheCeilingStillArrivesWhole) {
    auto req = WebRequest::Get(http.Url("/big"));
    // The ceiling is inclusive: 3 << 20 is 3145728 bytes for both body and limit, so failing on
    // "equal" instead of "larger" would break this test.
    req->maxBodyBytes = 3u << 20;  // exactly the body's size
    SendAndWait(req);
    EXPECT_EQ(req->result(), Result::Success) << req->error();
    EXPECT_EQ(req->data().size(), 3u << 20);
}

TEST_F(WebLimitsTest, DownloadsToAFileStopAtTheirCeilingAndLeaveNoTemporaryFile) {
    const std::string folder = dataDir() + "/dl";
    const std::string target = folder + "/blob.bin";
    for (const char* path : {"/endless", "/bomb"}) {
        SCOPED_TRACE(path);
        auto req = WebRequest::Get(http.Url(path));
        req->SetDownloadFile(target);
        req->maxBodyBytes = 1u << 20;
        SendAndWait(req);
        EXPECT_EQ(req->result(), Result::ConnectionError);
        EXPECT_EQ(req->error(), "body larger than 1 MB");
        EXPECT_FALSE(fs::exists(target));
        int left = 0;
        // The test never creates this folder, and directory_iterator throws if it is missing, so
        // the failed download must have created it and left it in place.
        for (auto& e : fs::directory_iterator(folder)) left += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(left, 0);
    }
}

TEST_F(WebLimitsTest, SilentAndTricklingServersFailByTheStallTimeout) {
    for (const char* path : {"/never", "/drip"}) {
        SCOPED_TRACE(path);
        auto req = WebRequest::Get(http.Url(path));
        req->stallTimeout = 1;
        SendAndWait(req);
        EXPECT_EQ(req->result(), Result::ConnectionError);
        // The two servers fail for different reasons: /never sends nothing at all, while /drip
        // sends about 10 bytes in the second, which is not silence but is under the 64 required.
        EXPECT_EQ(req->error(), std::string(path) == "/never" ? "no data for 1 s" : "less than 64 bytes in 1 s");
    }
}

TEST_F(WebLimitsTest, StalledRequestsDoNotKeepAHealthyOneWaiting) {
    // More stalled requests than the worker has busy places, each with a stall timeout far
    // longer than the wait allowed for the healthy one.
    std::vector<std::shared_ptr<WebRequest>> stalled;
    for (size_t i = 0; i < 10; ++i) {
        auto req = WebRequest::Get(http.Url("/never"));
        req->stallTimeout = 8;
        req->SendWebRequest();
        // Keeps the requests alive, so their state can be read during and after the stall.
        stalled.push_back(req);
    }
    auto healthy = WebRequest::Get(http.Url("/text"));
    auto op = healthy->SendWebRequest();
    // The wait of 7 s is shorter than the stall timeout of 8 s. If the healthy request had to wait
    // for a stalled one to give up its place, it would miss this deadline.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return op->isDone(); }, 7));
    EXPECT_EQ(healthy->result(), Result::Success) << healthy->error();
    // Shows that the healthy answer came while all ten were still stalled, not after some had
    // ended.
    for (auto& req : stalled) EXPECT_FALSE(req->isDone());
    ASSERT_TRUE(testsupport::StepFramesUntil(
        [&] {
            for (auto& req : stalled)
                if (!req->isDone()) return false;
            return true;
        },
        30));
    for (auto& req : stalled) EXPECT_EQ(req->error(), "no data for 8 s");
}

// The id of a process that has ended (and been reaped), so no process of that id runs now.
pid_t EndedProcessId() {
    const pid_t pid = fork();
    // _exit skips the exit handlers and buffer flushing that the child inherited from the test
    // process.
    if (pid == 0) _exit(0);
    // Until it is reaped, an ended child remains as a zombie and its id still counts as existing.
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(WebLimitsTest, TheFirstDownloadIntoAFolderRemovesPartialDownloadsOfEndedRuns) {
    const std::string folder = dataDir() + "/Cached/SongData";
    fs::create_directories(folder);
    const std::string dead = std::to_string(EndedProcessId());
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    auto touch = [&](const std::string& name) { std::ofstream(folder + "/" + name) << "partial"; };
    touch("SongData.bundle.part-" + dead + "-0badcafe");  // a killed run: removed
    touch("other.bundle.part-1-12ab34cd");                // a running process (init): kept
    touch("old.bundle.part-1a2b3c4d");                    // the form without an id, an hour old: removed
    // Has to follow the touch, since writing the file would set its time back to now.
    fs::last_write_time(folder + "/old.bundle.part-1a2b3c4d", fs::file_time_type::clock::now() - std::chrono::hours(1));
    touch("new.bundle.part-5e6f7a8b");                    // the same, new: kept
    auto req = WebRequest::Get(http.Url("/text"));
    req->SetDownloadFile(folder + "/text.txt");
    SendAndWait(req);
    EXPECT_EQ(req->result(), Result::Success) << req->error();
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before being compared with a sorted
    // list.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"new.bundle.part-5e6f7a8b", "other.bundle.part-1-12ab34cd", "text.txt"}));
}

}  // namespace
