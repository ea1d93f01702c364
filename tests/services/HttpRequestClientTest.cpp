/*
 * Drives the GET and JSON POST routines of HttpRequestClient against a local server and checks the
 * sequence of items each one yields. The fixture's handlers answer, stall or echo by path and
 * record what arrived; they run on the server's threads, so they write under a mutex and watch an
 * atomic stop flag. Drain steps a routine to its end with frames in between, and FinalKinds drops
 * the progress items, whose number depends on timing. The records are read once a routine has
 * ended, or after a pause long enough for an unwanted request to show.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/net/WebRequest.h"
#include "services/HttpItems.h"
#include "services/HttpRequestClient.h"
#include "support/EngineFixture.h"
#include "support/RefusingPort.h"

using testsupport::HttpItem;

namespace {

struct Record {
    std::string name;
    int score = 0;
};
// Has to stand in the same namespace as Record, where the JSON library finds the generated
// functions by argument-dependent lookup. A key absent from the JSON leaves the member at its
// default, e.g. score at 0.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, name, score)

class HttpRequestClientTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& s = http.server();
        // The server tries handlers in the order they were registered, so the catch-all "/.*" must
        // stay behind the other GET paths; ahead of them it would answer "/missing" with 200.
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        // Five chunks a few frames apart, then the end.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The provider is called again and again with the number of bytes written so far.
            // Offsets 0 to 4 each write one "x" after 60 ms and offset 5 ends the body, which
            // makes "xxxxx" after roughly 300 ms. Returning true keeps the transfer going.
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                if (offset >= 5 || stopping.load()) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
                sink.write("x", 1);
                return true;
            });
        });
        s.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back for up to 500 x 10 ms, about 5 seconds, but gives up within
            // one short sleep once `stopping` is set.
            for (int i = 0; i < 500 && !stopping.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        // Everything else: the target as received.
        s.Get("/.*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                // The target is the raw request line part with query and escapes, which the query
                // test compares; `path` in the answer below is decoded and has no query.
                targets.push_back(req.target);
                headerSeen = req.get_header_value("X-Token");
            }
            res.set_content("got " + req.path, "text/plain");
        });
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                method = req.method;
                contentType = req.get_header_value("Content-Type");
                body = req.body;
            }
            res.set_content(req.body, "application/json");
        });
        http.Start();
    }
    void TearDown() override {
        // Set first, so that handlers still sleeping return soon; otherwise stopping the server
        // would have to wait for them.
        stopping = true;
        EngineTest::TearDown();
    }
    // Returns a copy made under the lock, so that the caller can look at it while handlers go on
    // adding.
    std::vector<std::string> Targets() {
        std::lock_guard<std::mutex> lock(mutex);
        return targets;
    }

    HttpRequestClient client;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::vector<std::string> targets;
    std::string headerSeen, method, contentType, body;
    // Declared last so that it stops (and its handlers finish) before the state they use goes.
    testsupport::LocalHttpServer http;
};

TEST_F(HttpRequestClientTest, QueryPairsGoInTheCallersOrderWithEscapedValues) {
    struct Case {
        std::optional<HttpPairs> queries;
        std::string target;
    };
    // No list leaves the address alone, but a list that is present and empty still adds the "?". A
    // space becomes %20 and not "+", and "é" is escaped as its two UTF-8 bytes, C3 A9.
    const std::vector<Case> cases = {
        {HttpPairs{{"os", "android"}, {"deviceId", "x y"}}, "/?os=android&deviceId=x%20y"},
        {HttpPairs{{"zeta", "1"}, {"alpha", "2"}}, "/?zeta=1&alpha=2"},  // not sorted
        {std::nullopt, "/"},
        {HttpPairs{}, "/?"},
        {HttpPairs{{"q", "é&=/"}}, "/?q=%C3%A9%26%3D%2F"},
    };
    for (const auto& c : cases) {
        auto r = client.Get(http.Url("/"), std::nullopt, c.queries);
        const auto items = testsupport::Drain(r);
        ASSERT_EQ(testsupport::FinalKinds(items), std::vector<HttpItem::Kind>{HttpItem::Response}) << c.target;
        // The routine has been drained, so the last recorded target belongs to this case.
        EXPECT_EQ(Targets().back(), c.target);
    }
    EXPECT_EQ(HttpRequestClient::FullUrl("https://h/a", HttpPairs{{"k", "v"}}), "https://h/a?k=v");
}

TEST_F(HttpRequestClientTest, SlowBodyYieldsProgressThenOneResponseThenEnds) {
    auto r = client.Get(http.Url("/slow"), HttpPairs{{"X-Token", "t"}});
    const auto items = testsupport::Drain(r);
    // Two progress items and the response at the least. The body takes about 300 ms, many frames
    // long, so the exact number of progress items is left open.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items.front().kind, HttpItem::Progress);
    EXPECT_EQ(testsupport::FinalKinds(items), std::vector<HttpItem::Kind>{HttpItem::Response});
    EXPECT_EQ(items.back().kind, HttpItem::Response);
    EXPECT_EQ(items.back().message, "xxxxx");
    EXPECT_EQ(items.back().status, 200);
    EXPECT_FALSE(items.back().fromCache);
    EXPECT_TRUE(r.done());
}

TEST_F(HttpRequestClientTest, ErrorStatusIsAResponseAndOnlyNoAnswerIsAnError) {
    auto notFound = client.Get(http.Url("/missing"));
    auto items = testsupport::Drain(notFound);
    ASSERT_EQ(testsupport::FinalKinds(items), std::vector<HttpItem::Kind>{HttpItem::Response});
    EXPECT_EQ(items.back().status, 404);
    EXPECT_EQ(items.back().message, "<html>not here</html>");

    testsupport::RefusingPort closed;
    // A refused connection and a non-HTTP address give the caller the same item with the same
    // message, so the two cannot be told apart from it.
    for (const std::string& url : {closed.Url("/x"), std::string("file:///etc/hostname")}) {
        auto r = client.Get(url);
        items = testsupport::Drain(r);
        ASSERT_EQ(testsupport::FinalKinds(items), std::vector<HttpItem::Kind>{HttpItem::Error}) << url;
        EXPECT_EQ(items.back().message, "Connection error!!!");
    }
    auto post = client.PostJson(closed.Url("/echo"), nlohmann::json::object());
    items = testsupport::Drain(post);
    // A POST yields its operation to be waited on, where a GET yields progress items; hence the
    // extra Operation before the error.
    ASSERT_EQ(testsupport::FinalKinds(items), (std::vector<HttpItem::Kind>{HttpItem::Operation, HttpItem::Error}));
    EXPECT_EQ(items.back().message, "Connection error!!!");
}

TEST_F(HttpRequestClientTest, RefusedHeaderGivesOneErrorAndSendsNothing) {
    // A line break inside a header name or value would begin a new header line in the request. The
    // single Error item, with no Operation before it in the POST case, shows that the refusal
    // comes before any transfer starts.
    auto get = client.Get(http.Url("/h"), HttpPairs{{"X-Token", "a\r\nX-Evil: b"}});
    auto items = testsupport::Drain(get);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, HttpItem::Error);
    auto post = client.PostJson(http.Url("/echo"), nlohmann::json::object(), HttpPairs{{"Bad\nName", "v"}});
    items = testsupport::Drain(post);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, HttpItem::Error);
    // Time for a request to arrive if one had been sent after all; the empty records below mean
    // little without it.
    RunFor(0.2);
    EXPECT_TRUE(Targets().empty());
    EXPECT_TRUE(method.empty());
    EXPECT_EQ(engine::WebRequest::pendingCount(), 0);
}

TEST_F(HttpRequestClientTest, DroppingARoutineHalfWayReleasesItsRequest) {
    {
        // The inner block decides when the routine is destroyed. "/never" stalls for seconds, so
        // the request is surely still running after three frames, and the count falls to 0 only
        // because the routine went away.
        auto r = client.Get(http.Url("/never"));
        ASSERT_TRUE(r.MoveNext());
        EXPECT_NE(r.Current<HttpProgressResult>(), nullptr);
        Frames(3);
        ASSERT_TRUE(r.MoveNext());
        EXPECT_EQ(engine::WebRequest::pendingCount(), 1);
    }
    EXPECT_EQ(engine::WebRequest::pendingCount(), 0);
}

TEST_F(HttpRequestClientTest, PostJsonSendsTheRecordAsSevenBitJsonOverTheCallersContentType) {
    const Record sent{"Tiếng Việt \"quoted\"", 42};
    auto r = client.PostJson(http.Url("/echo"), sent, HttpPairs{{"Content-Type", "text/plain"}, {"X-Token", "t"}});
    // Nothing goes out before the first step.
    RunFor(0.1);
    // Creating the routine does not start it: the POST is made on the first MoveNext, which Drain
    // performs below.
    EXPECT_TRUE(method.empty());
    const auto items = testsupport::Drain(r);
    ASSERT_EQ(testsupport::FinalKinds(items), (std::vector<HttpItem::Kind>{HttpItem::Operation, HttpItem::Response}));
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(contentType, "application/json");
    for (unsigned char c : body) EXPECT_LT(c, 0x80) << body;
    const Record back = nlohmann::json::parse(body).get<Record>();
    EXPECT_EQ(back.name, sent.name);
    EXPECT_EQ(back.score, 42);
    // Plain ASCII goes unchanged.
    EXPECT_EQ(nlohmann::json::parse(items.back().message).at("score"), 42);
}

}  // namespace
