// The game backend's request component and the ads data request against a local server: the
// address form, the credential from run-time configuration (never logged), the backup file
// store, error answers and unreadable bodies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "services/GSHelper.h"
#include "services/GSRestAPI.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace engine;

namespace {

// The three values form the request path in the order key, credential, secret, and the key also
// leads the host name. AnyLineHolds looks for the secret as a plain substring, so it has to be
// text that no ordinary log line contains. The credential could not be checked that way: its two
// letters already occur in words such as "secret".
const std::string kKey = "AbCdEf123456";
const std::string kCredential = "cr";
const std::string kSecret = "s3ga8kU2MT1Kf5wc0qK1DQ4Pc0xt1m12";

// Every request recorded; the callback path and the backup file answered from one settable text.
using BackendServer = testsupport::RecordingHttpServer;

class GSRestAPITest : public testsupport::EngineTest {
protected:
    // Environment variables belong to the process and not to the fixture, so a value set in one
    // test would otherwise reach the components of the next. Unsetting a name that was never set
    // does nothing.
    void TearDown() override {
        for (const char* name : {"FOURLANE_BACKEND_API_KEY", "FOURLANE_BACKEND_CREDENTIAL", "FOURLANE_BACKEND_SECRET",
                                 "FOURLANE_BACKEND_DOMAIN", "FOURLANE_BACKUP_SERVER_URL"})
            unsetenv(name);
        EngineTest::TearDown();
    }

    // A backend component pointed at the server: "<key>.<stage>.localhost:<port>" reaches
    // 127.0.0.1, as curl resolves every name under "localhost" to the loopback address.
    GSRestAPI* MakeApi(const BackendServer& server, bool withCredential = true) {
        // The file must exist before the component is added, because the configuration is read
        // during AddComponent: AMissingValueSendsNothingAndFails finds the read error in the log
        // straight after that call, with no frame in between.
        if (withCredential) {
            std::ofstream(dataDir() + "/backend.json")
                << R"({"apiKey":")" << kKey << R"(","credential":")" << kCredential << R"(","credentialSecret":")"
                << kSecret << R"("})";
        }
        // Both settings are static, so they hold for every component made later in the same test
        // too, until a test assigns them again.
        GameSettings::BACKEND_DOMAIN = "localhost:" + std::to_string(server.port());
        GameSettings::BACKUP_SERVER_URL = server.Url("/bucket");
        auto* api = GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
        // The local server speaks plain HTTP, so the scheme has to be changed before the first
        // request goes out.
        api->scheme = "http";
        return api;
    }

    // What the callbacks of one request delivered. Failures are counted and not just flagged, so
    // that a callback fired twice would show up in the checks for exactly 1. An empty answer text
    // still counts as success, since the optional then holds a value.
    struct Outcome {
        std::optional<std::string> success;
        int failures = 0;
        bool done() const { return success.has_value() || failures > 0; }
    };
    // Sends one request and runs frames until either callback has fired. The callbacks write to
    // the local `out` by reference, which is why the wait happens here and not in the caller. A
    // non-empty `backup` names a file for the backup store.
    Outcome Send(GSRestAPI* api, const std::string& json, const std::string& backup = "") {
        Outcome out;
        api->GetRequest(json, [&](std::string text) { out.success = text; }, [&] { ++out.failures; }, backup);
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return out.done(); }));
        return out;
    }

    // Searches the captured lines of every level, unlike the Contains calls that ask for one
    // level, so a secret in an ordinary message is found as well as one in a warning.
    static bool AnyLineHolds(const LogCapture& log, const std::string& text) {
        for (const LogLine& line : log.lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

// The stage is not set for the first request, so LIVE in the host name is the component's default.
TEST_F(GSRestAPITest, PostsTheJsonToTheCallbackAddressOfKeyStageAndCredential) {
    BackendServer server;
    server.AnswerOthers(200, R"({"ok":true})");
    server.Start();
    GSRestAPI* api = MakeApi(server);
    // Instance refers to the component as soon as it is added, without a frame in between;
    // GSHelper's callers depend on that in the tests below.
    EXPECT_EQ(GSRestAPI::Instance.get(), api);
    LogCapture log;

    const Outcome out = Send(api, R"({"a":1})");
    ASSERT_TRUE(out.success.has_value());
    EXPECT_EQ(*out.success, R"({"ok":true})");
    const auto requests = server.Requests();
    // An assertion and not an expectation, as the lines below index the first request and would
    // read past an empty list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("Host"), kKey + ".LIVE.localhost:" + std::to_string(server.port()));
    EXPECT_EQ(requests[0].path, "/callback/" + kKey + "/" + kCredential + "/" + kSecret);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(requests[0].body, R"({"a":1})");
    EXPECT_FALSE(AnyLineHolds(log, kSecret));

    // The stage is applied per request: changing it on the existing component is enough for the
    // next host name to carry PREVIEW.
    api->stage = BackendStage::PREVIEW;
    Send(api, "{}");
    EXPECT_EQ(server.Requests().back().header("Host"), kKey + ".PREVIEW.localhost:" + std::to_string(server.port()));
}

// The variable is set before MakeApi, while the file still holds all three values. The expected
// path mixes both sources: key and credential from the file, only the secret from the environment.
// Each value is therefore overridden on its own.
TEST_F(GSRestAPITest, TheEnvironmentOverridesTheFile) {
    BackendServer server;
    server.Start();
    setenv("FOURLANE_BACKEND_SECRET", "fromEnvironment", 1);
    GSRestAPI* api = MakeApi(server);
    Send(api, "{}");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/callback/" + kKey + "/" + kCredential + "/fromEnvironment");
}

TEST_F(GSRestAPITest, AMissingValueSendsNothingAndFails) {
    BackendServer server;
    server.Start();
    GSRestAPI* api = MakeApi(server, /*withCredential=*/false);
    // With no file written, these two are set by hand so that the secret is the only value missing
    // and the warning has to name it.
    api->api_key = kKey;
    api->credential = kCredential;
    LogCapture log;
    const Outcome out = Send(api, "{}");
    EXPECT_EQ(out.failures, 1);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "credential secret is not configured"));
    // Gives a request sent by mistake the time to reach the server; without the wait the list
    // could be empty merely because nothing had arrived yet.
    RunFor(0.1);
    EXPECT_TRUE(server.Requests().empty());

    // A file that is not JSON counts as no configuration, and says so without quoting it.
    std::ofstream(dataDir() + "/backend.json") << "apiKey=" << kSecret;
    // A fresh capture, started before the component is added, since the error is logged while the
    // configuration is read. The file text contains the secret, so a message quoting the file
    // would fail the last check.
    LogCapture fileLog;
    auto* other = GameObject::Create("Other")->AddComponent<GSRestAPI>();
    EXPECT_TRUE(other->credential_secret.empty());
    EXPECT_TRUE(fileLog.Contains(LogLevel::Error, "backend.json is not a JSON object"));
    EXPECT_FALSE(AnyLineHolds(fileLog, kSecret));
}

// The error page itself contains the secret, so the log check at the end covers the answer's body
// as well as the request address.
TEST_F(GSRestAPITest, ErrorStatusesAndUnreachableServersFailWithTheirKindAndNoSecret) {
    BackendServer server;
    server.AnswerOthers(500, "<html>error " + kSecret + "</html>");
    server.Start();
    GSRestAPI* api = MakeApi(server);
    LogCapture log;
    Outcome out = Send(api, "{}");
    EXPECT_EQ(out.failures, 1);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HTTP 500"));

    // Nothing is expected to listen on port 1, so the connection is refused and no HTTP status
    // exists. The domain is changed before the second component is made, and `log` goes on
    // recording across both requests.
    GameSettings::BACKEND_DOMAIN = "localhost:1";
    auto* unreachable = GameObject::Create("Unreachable")->AddComponent<GSRestAPI>();
    unreachable->scheme = "http";
    out = Send(unreachable, "{}");
    EXPECT_EQ(out.failures, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error While Sending: "));
    EXPECT_FALSE(AnyLineHolds(log, kSecret));
    // Looks for the fixed part of the address, which would reveal a logged address even if the
    // secret in it had been cut out.
    EXPECT_FALSE(AnyLineHolds(log, "/callback/"));
}

// No credential is configured here and the request still succeeds, so the check for missing values
// does not apply to backup files. The file name is appended to the "/bucket" address from MakeApi.
TEST_F(GSRestAPITest, BackupFilesAreFetchedWithGetAndTheBodyStillAttached) {
    BackendServer server;
    server.AnswerOthers(200, R"({"list":[]})");
    server.Start();
    GSRestAPI* api = MakeApi(server, /*withCredential=*/false);
    api->isUseBackupServer = true;
    const Outcome out = Send(api, R"({"x":1})", "ads_master.json");
    ASSERT_TRUE(out.success.has_value());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/bucket/ads_master.json");
    // The test server does not read the body of a GET; its length shows that it went along.
    EXPECT_EQ(requests[0].header("Content-Length"), "7");
}

TEST_F(GSRestAPITest, AStoppedObjectCallsNothingBack) {
    BackendServer server;
    server.Start();
    GSRestAPI* api = MakeApi(server);
    int calls = 0;
    api->GetRequest("{}", [&](std::string) { ++calls; }, [&] { ++calls; }, "");
    // The object goes before any frame has run, while the request is under way. Success and
    // failure raise the same counter, so 0 means that neither callback fired, not even a failure
    // for the abandoned request.
    Object::Destroy(api->gameObject());
    RunFor(0.3);
    EXPECT_EQ(calls, 0);
}

// Goes one layer higher: requests are made through GSHelper, which uses the GSRestAPI that
// Instance refers to. Every test that expects traffic has to set IS_CALL_API_REQUEST to 1 first.
class AdsDataTest : public GSRestAPITest {
protected:
    // `called` tells silence from an answer without a list, as the callback receives an empty
    // optional in the latter case.
    struct Answer {
        bool called = false;
        std::optional<BannerDataList> list;
    };
    // Works only with the request switch on. With it off the callback never comes, so the wait
    // would run out and fail the test.
    Answer Request(const std::string& gameId = "g1", const std::string& adsId = "a1") {
        Answer answer;
        GSHelper::Instance()->RQGetAdsData(gameId, adsId, [&](std::optional<BannerDataList> list) {
            answer.called = true;
            answer.list = std::move(list);
        });
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return answer.called; }));
        return answer;
    }
};

// IS_CALL_API_REQUEST keeps its default here. A caller gets no callback at all in this state, not
// even an empty one, so it must not wait for an answer.
TEST_F(AdsDataTest, SwitchedOffNothingIsSentOrAnswered) {
    BackendServer server;
    server.Start();
    MakeApi(server);
    bool called = false;
    GSHelper::Instance()->RQGetAdsData("g1", "a1", [&](std::optional<BannerDataList>) { called = true; });
    RunFor(0.3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AdsDataTest, TheBodyNamesTheGameAndPlacementInOrderAndAListIsRead) {
    BackendServer server;
    server.AnswerOthers(200, R"({"list":[{"gameId":"g1","adsId":"a1","url":"https://x.invalid","week":"3"}]})");
    server.Start();
    MakeApi(server);
    GameSettings::IS_CALL_API_REQUEST = 1;
    LogCapture log;
    const Answer answer = Request();
    ASSERT_TRUE(answer.list.has_value());
    ASSERT_EQ(answer.list->list.size(), 1u);
    EXPECT_EQ(answer.list->list[0].url, "https://x.invalid");
    EXPECT_EQ(answer.list->list[0].week, "3");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    // Compared as text and not as parsed JSON, so the order of the three keys matters as well as
    // their values.
    EXPECT_EQ(server.Requests()[0].body, R"({"get_banner_ads":true,"gameId":"g1","adsId":"a1"})");
    EXPECT_TRUE(log.Contains("Banner + g1 - a1 : "));
    EXPECT_FALSE(AnyLineHolds(log, kSecret));
}

TEST_F(AdsDataTest, TheBackupSwitchGetsThePreparedFile) {
    BackendServer server;
    server.AnswerOthers(200, R"({"list":[]})");
    server.Start();
    MakeApi(server);
    GameSettings::IS_CALL_API_REQUEST = 1;
    // The component has its credential and could post; the switch alone turns the same call into a
    // GET. The file name comes from GSHelper, not from the test.
    GameSettings::IS_USE_BACKUP_SERVER = 1;
    const Answer answer = Request();
    ASSERT_TRUE(answer.list.has_value());
    EXPECT_TRUE(answer.list->list.empty());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].path, "/bucket/ads_master.json");
    EXPECT_EQ(server.Requests()[0].header("Content-Length"),
              std::to_string(std::string(R"({"get_banner_ads":true,"gameId":"g1","adsId":"a1"})").size()));
}

// Each of these must end in a callback with an empty optional, never in silence or an exception.
TEST_F(AdsDataTest, AnswersThatHoldNoListGiveNothing) {
    struct Case {
        int status;
        std::string body;
    };
    // The cases fall into three groups: texts that are not JSON (one of them empty), error
    // statuses, where even a well-formed list is ignored, and valid JSON of the wrong shape, such
    // as an object without "list", a bare array, or a number where the list belongs.
    const Case cases[] = {
        {200, "{}"}, {200, "No have function"}, {200, "Error: No have function get_banner_ads"}, {200, ""},
        {500, R"({"list":[]})"}, {404, "not here"}, {200, "{not json"}, {200, "[1,2]"}, {200, R"({"list":5})"},
    };
    for (const Case& c : cases) {
        BackendServer server;
        server.AnswerOthers(c.status, c.body);
        server.Start();
        MakeApi(server);
        GameSettings::IS_CALL_API_REQUEST = 1;
        const Answer answer = Request();
        EXPECT_TRUE(answer.called) << c.body;
        EXPECT_FALSE(answer.list.has_value()) << c.status << " " << c.body;
        // Every round has a new server on its own port and so needs its own component. The old one
        // is destroyed first, and one frame is run before the next is made.
        Object::Destroy(GSRestAPI::Instance->gameObject());
        Frames(1);
    }
}

TEST_F(AdsDataTest, WithoutABackendComponentOneIsMadeAndNothingAnsweredAtOnce) {
    BackendServer server;
    server.AnswerOthers(200, R"({"list":[]})");
    server.Start();
    GameSettings::IS_CALL_API_REQUEST = 1;
    // Written by hand because MakeApi would also add the component, and this test needs Instance
    // to be empty when the helper is called.
    std::ofstream(dataDir() + "/backend.json")
        << R"({"apiKey":")" << kKey << R"(","credential":"cr","credentialSecret":")" << kSecret << R"("})";
    GameSettings::BACKEND_DOMAIN = "localhost:" + std::to_string(server.port());
    ASSERT_FALSE(GSRestAPI::Instance);
    bool called = false;
    std::optional<BannerDataList> first;
    GSHelper::Instance()->RQGetAdsData("g1", "a1", [&](std::optional<BannerDataList> list) {
        called = true;
        first = std::move(list);
    });
    // No frame has run since the call, so the callback was invoked from inside RQGetAdsData, with
    // no list. The call also left a new component behind for later use.
    EXPECT_TRUE(called);
    EXPECT_FALSE(first.has_value());
    ASSERT_TRUE(GSRestAPI::Instance);
    // The helper made this component with its default scheme, so it has to be switched to plain
    // HTTP before the second call can reach the local server.
    GSRestAPI::Instance->scheme = "http";
    RunFor(0.1);
    EXPECT_TRUE(server.Requests().empty());
    // The next call sends.
    const Answer second = Request();
    EXPECT_TRUE(second.list.has_value());
    // One request in total: the first call only created the component and did not queue anything
    // to be sent later.
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
