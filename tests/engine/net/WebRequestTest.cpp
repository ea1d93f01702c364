/*
 * Runs WebRequest against a local HTTP server and checks what callers see: result, status,
 * headers, body, error text and downloaded files. The fixture registers its routes before starting
 * the server, and tests then step engine frames until the operation reports done. Requests refused
 * up front are expected to be done as soon as they are sent, without a frame. The last tests cover
 * lifetime: a coroutine waiting on a request, an abort, a dropped request and a world reset in
 * mid-transfer. A shared stop flag lets the slow route end early when a test is over.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

using engine::WebRequest;
using Result = engine::WebRequest::Result;
namespace fs = std::filesystem;

namespace {

using testsupport::RefusingPort;

using testsupport::ReadFile;

// An empty component, needed only because coroutines are started on a component.
class Host : public engine::Component {};

// The request is taken by value, so the suspended coroutine keeps it alive. The two pointers are
// not owned: what they point to must outlive the routine.
engine::Routine AwaitRequest(std::shared_ptr<WebRequest> req, std::string* seen, int* framesAfterDone) {
    // Suspends until the operation is done; the lines below run only on resumption. The caller can
    // therefore use the change of framesAfterDone to 0 as the sign that the text has been stored.
    co_yield req->SendWebRequest();
    *seen = req->text();
    *framesAfterDone = 0;
}

class WebRequestTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& s = http.server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello from the test server", "text/plain");
        });
        // Sends the received headers back under other names, so a test can check what really went
        // over the wire and not just what was set on the request.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Echo-Custom", req.get_header_value("X-Custom"));
            res.set_header("X-Echo-Content-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'n'), "application/octet-stream");
        });
        // Answers after 3 s unless the test ends first (so the server can stop).
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Up to 300 naps of 10 ms make the 3 s, with the flag checked between them so teardown
            // does not have to wait for the rest.
            for (int i = 0; i < 300 && !stopping.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        s.Post("/headers", [](const httplib::Request& req, httplib::Response& res) {
            // A header that did not arrive reads as an empty string, so its place between the bars
            // stays empty.
            res.set_content(req.get_header_value("X-Ok") + "|" + req.get_header_value("X-Bad") + "|" +
                                req.get_header_value("X-Evil"),
                            "text/plain");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        http.Start();
    }
    void TearDown() override {
        // Raised first, so a /slow handler left behind by a timeout or an abort ends within about
        // 10 ms.
        stopping = true;
        EngineTest::TearDown();
    }

    // Steps frames until the operation is done. After `seconds` it records a failure but still
    // returns the request, so the checks that follow it also run.
    std::shared_ptr<WebRequest> SendAndWait(std::shared_ptr<WebRequest> req, double seconds = 10) {
        auto op = req->SendWebRequest();
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return op->isDone(); }, seconds));
        return req;
    }

    // Shared between the test thread and the server threads, hence atomic. Being declared before
    // `http`, it outlives the server that reads it.
    std::atomic<bool> stopping{false};
    testsupport::LocalHttpServer http;
};

TEST_F(WebRequestTest, GetReturnsTextHeadersAndFullProgress) {
    auto req = SendAndWait(WebRequest::Get(http.Url("/text")));
    EXPECT_EQ(req->result(), Result::Success);
    EXPECT_EQ(req->responseCode(), 200);
    EXPECT_EQ(req->text(), "hello from the test server");
    // The server sent "X-Reply"; the lower-case lookup shows that header names are matched without
    // regard to case.
    EXPECT_EQ(req->GetResponseHeader("x-reply"), "yes");
    EXPECT_EQ(req->error(), "");
    EXPECT_FLOAT_EQ(req->downloadProgress(), 1.0f);
    EXPECT_EQ(req->downloadedBytes(), req->text().size());
}

TEST_F(WebRequestTest, PostSendsBodyAndHeaders) {
    auto req = WebRequest::Post(http.Url("/echo"), "{\"a\":1}");
    req->SetRequestHeader("Content-Type", "application/json;charset=utf-8");
    req->SetRequestHeader("X-Custom", "first");
    req->SetRequestHeader("x-custom", "second");  // same header, replaced
    SendAndWait(req);
    EXPECT_EQ(req->result(), Result::Success);
    EXPECT_EQ(req->text(), "{\"a\":1}");
    // "first" must be gone: the second call replaced the value although the name was written in a
    // different case.
    EXPECT_EQ(req->GetResponseHeader("X-Echo-Custom"), "second");
    EXPECT_EQ(req->GetResponseHeader("X-Echo-Content-Type"), "application/json;charset=utf-8");
}

TEST_F(WebRequestTest, ErrorStatusIsAProtocolErrorWithItsBody) {
    auto req = SendAndWait(WebRequest::Get(http.Url("/missing")));
    EXPECT_EQ(req->result(), Result::ProtocolError);
    EXPECT_EQ(req->responseCode(), 404);
    EXPECT_NE(req->error().find("404"), std::string::npos) << req->error();
    // An error status still delivers the body, so callers can read the server's explanation.
    EXPECT_EQ(req->text(), "no such thing");
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    RefusingPort closed;
    auto req = SendAndWait(WebRequest::Get(closed.Url("/text")));
    EXPECT_EQ(req->result(), Result::ConnectionError);
    // No answer arrived, so there is no status; 0 tells this apart from a protocol error such as
    // 404.
    EXPECT_EQ(req->responseCode(), 0);
    EXPECT_FALSE(req->error().empty());
}

TEST_F(WebRequestTest, NonWebSchemesAreRefused) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "/etc/hostname", ""}) {
        auto req = WebRequest::Get(url);
        auto op = req->SendWebRequest();
        EXPECT_TRUE(op->isDone()) << url;  // at once, no transfer
        EXPECT_EQ(req->result(), Result::ConnectionError) << url;
        EXPECT_TRUE(req->text().empty()) << url;
    }
    // Refused requests must not be left counted as pending.
    EXPECT_EQ(WebRequest::pendingCount(), 0);
}

TEST_F(WebRequestTest, PlaceholderHostsInTheReservedInvalidDomainFailAtOnce) {
    // Each address hides the domain differently: a plain subdomain, upper case, a user part with a
    // trailing dot and a port, and a short host. A plain comparison of the address's ending would
    // miss most of them.
    for (const char* url : {"https://storage.example.invalid/TouchEffectResourceCollection", "http://INVALID/x",
                            "http://user@cloud.example.Invalid.:8080/a?b", "https://x.invalid"}) {
        auto req = WebRequest::Get(url);
        auto op = req->SendWebRequest();
        EXPECT_TRUE(op->isDone()) << url;  // at once, no name lookup
        EXPECT_EQ(req->result(), Result::ConnectionError) << url;
    }
    EXPECT_EQ(WebRequest::pendingCount(), 0);
    // A name that only contains the word is asked as usual.
    auto near = WebRequest::Get(http.Url("/text?host=x.invalid"));
    // Here "x.invalid" stands only in the query, while the host is the local server, so the
    // request must go through.
    SendAndWait(near);
    EXPECT_EQ(near->result(), Result::Success);
}

TEST_F(WebRequestTest, RefusedHeadersAreReportedAndNotSet) {
    auto req = WebRequest::Post(http.Url("/headers"), "body", "text/plain");
    EXPECT_TRUE(req->SetRequestHeader("X-Ok", "fine"));
    // If the line break were accepted, the value would end its own header line and "X-Evil: two"
    // would be sent as a second header. The next call tries the same through the name.
    EXPECT_FALSE(req->SetRequestHeader("X-Bad", "one\r\nX-Evil: two"));
    EXPECT_FALSE(req->SetRequestHeader("X-Bad\r\nX-Evil", "two"));
    EXPECT_FALSE(req->SetRequestHeader("", "empty name"));
    EXPECT_FALSE(req->SetRequestHeader("X:Colon", "v"));
    SendAndWait(req);
    // Only X-Ok arrived: "fine", then empty places for X-Bad and X-Evil. This proves that the
    // refused headers were not sent, beyond the false return values.
    EXPECT_EQ(req->text(), "fine||");
    // Once the request has been sent its headers are fixed, so even a valid one is refused.
    EXPECT_FALSE(req->SetRequestHeader("X-Late", "after sending"));
}

TEST_F(WebRequestTest, RedirectsAreFollowedUnlessSwitchedOff) {
    auto followed = SendAndWait(WebRequest::Get(http.Url("/moved")));
    EXPECT_EQ(followed->responseCode(), 200);
    EXPECT_EQ(followed->text(), "hello from the test server");

    auto kept = WebRequest::Get(http.Url("/moved"));
    kept->followRedirects = false;
    SendAndWait(kept);
    // With following off, the redirect itself is the answer: its status and Location header are
    // left for the caller to handle.
    EXPECT_EQ(kept->responseCode(), 302);
    EXPECT_EQ(kept->GetResponseHeader("Location"), "/text");
}

TEST_F(WebRequestTest, TimeoutEndsTheRequest) {
    auto req = WebRequest::Get(http.Url("/slow"));
    req->timeout = 1;
    auto started = std::chrono::steady_clock::now();
    SendAndWait(req);
    EXPECT_EQ(req->result(), Result::ConnectionError);
    EXPECT_EQ(req->error(), "Request timeout");
    // The route would answer after 3 s, so ending before 2.9 s shows that the 1 s timeout stopped
    // the request and not the server's reply.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2900));
}

TEST_F(WebRequestTest, DownloadToFileReplacesOnlyAfterACompleteAnswer) {
    std::string target = dataDir() + "/cache/blob.bin";
    fs::create_directories(dataDir() + "/cache");
    std::ofstream(target) << "old";
    RefusingPort closed;

    // Two kinds of failure: /missing answers with a body that must not end up in the file, and the
    // closed port gives no answer at all. The old content has to survive both.
    for (const std::string& url : {http.Url("/missing"), closed.Url("/file")}) {
        auto req = WebRequest::Get(url);
        req->SetDownloadFile(target);
        SendAndWait(req);
        EXPECT_NE(req->result(), Result::Success) << url;
        EXPECT_EQ(ReadFile(target), "old") << url;
    }

    auto req = WebRequest::Get(http.Url("/file"));
    req->SetDownloadFile(target);
    SendAndWait(req);
    EXPECT_EQ(req->result(), Result::Success);
    EXPECT_EQ(ReadFile(target), std::string(200000, 'n'));
    // A download to a file does not also keep its body in memory.
    EXPECT_TRUE(req->data().empty());
    // No temporary file is left beside it.
    int files = 0;
    for (auto& e : fs::directory_iterator(dataDir() + "/cache")) files += e.is_regular_file() ? 1 : 0;
    // The one file is the target itself.
    EXPECT_EQ(files, 1);
}

TEST_F(WebRequestTest, RoutineWaitingForARequestResumesAfterIt) {
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    auto req = WebRequest::Get(http.Url("/text"));
    std::string seen = "unset";
    int framesAfterDone = -1;
    host->StartCoroutine(AwaitRequest(req, &seen, &framesAfterDone));
    // Starting the coroutine must not run it past its wait; no frame has been stepped yet.
    EXPECT_EQ(seen, "unset");
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return framesAfterDone == 0; }));
    EXPECT_EQ(seen, "hello from the test server");
}

TEST_F(WebRequestTest, AbortFinishesAtOnceAndLaterAnswersAreIgnored) {
    auto req = WebRequest::Get(http.Url("/slow"));
    auto op = req->SendWebRequest();
    // Two frames give the transfer a chance to get under way, while /slow is still far from
    // answering.
    Frames(2);
    req->Abort();
    // Checked without stepping a frame: the abort itself completes the operation.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(req->result(), Result::ConnectionError);
    EXPECT_EQ(req->error(), "Request aborted");
    // The pending count may fall later than the abort, so frames are stepped until it is 0. The
    // error is then read again to show that winding down did not overwrite it.
    EXPECT_TRUE(testsupport::StepFramesUntil([] { return WebRequest::pendingCount() == 0; }));
    EXPECT_EQ(req->error(), "Request aborted");
}

TEST_F(WebRequestTest, DroppedRequestsAndAWorldResetMidTransferDoNotCrash) {
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    std::string seen = "unset";
    int framesAfterDone = -1;
    // The test keeps no handle to this request; it is passed straight to the coroutine, so ending
    // the routine lets go of it.
    host->StartCoroutine(AwaitRequest(WebRequest::Get(http.Url("/slow")), &seen, &framesAfterDone));
    WebRequest::Get(http.Url("/slow"))->SendWebRequest();  // dropped at once
    Frames(3);
    engine::World::Get().Reset();  // stops the routine and drops its request
    // Read directly after the reset with no frame between, so the reset itself must clear both
    // unfinished requests.
    EXPECT_EQ(WebRequest::pendingCount(), 0);
    // A new request after the reset is still served.
    auto req = SendAndWait(WebRequest::Get(http.Url("/text")));
    EXPECT_EQ(req->result(), Result::Success);
    // Still the starting value: the stopped routine was never resumed, not even during the frames
    // stepped for the new request.
    EXPECT_EQ(seen, "unset");
}

}  // namespace
