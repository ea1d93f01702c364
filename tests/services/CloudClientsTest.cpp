// The cloud-function clients (leaderboard, supporter, banners) against a local server: the
// cloud-call switch, the wire format of each call, tokens, redirects and answer handling.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/StoreRegistry.h"
#include "services/ApplicationClient.h"
#include "services/DeviceId.h"
#include "services/HttpRequestClient.h"
#include "services/IAdsBannerClient.h"
#include "services/ILeaderboardClient.h"
#include "services/ISupporterClient.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace {

// The two tokens differ only in their last character. Comparing whole values shows which one a
// call carried, and the log checks search for the same text.
const std::string kTokenA = "0a1b2c3d-0000-4000-8000-00000000000a";
const std::string kTokenB = "0a1b2c3d-0000-4000-8000-00000000000b";

using testsupport::RecordedRequest;

// Records every request and answers from a table of paths; other paths are not found.
class CloudServer : public testsupport::RecordingHttpServer {
public:
    // A path without an answer gets status 404 with "{}", which is still readable JSON.
    CloudServer() : RecordingHttpServer(404, "{}") {}
};

// The cloud-call switch is not touched here. Tests that expect traffic set it to 1 themselves, and
// the first test relies on it being off.
class CloudClientsTest : public testsupport::EngineTest {
protected:
    // The tests start the server before calling this, since the addresses are taken from it.
    // Settings not assigned here keep their defaults.
    void PointAt(const CloudServer& server) {
        ServiceSettings s;
        s.leaderboardUrl = server.Url("/leaderboard");
        s.supporterUrl = server.Url("/supporter");
        s.adsBannersUrl = server.Url("/adsBanners");
        s.tokenA = kTokenA;
        s.tokenB = kTokenB;
        ServiceSettings::Override(s);
    }
    ApplicationClient* app() { return ApplicationClient::Instance(); }
};

TEST_F(CloudClientsTest, WithTheSwitchOffNothingIsSentAndNothingCalled) {
    CloudServer server;
    server.Start();
    PointAt(server);
    // Success and failure callbacks share one counter, because with the switch off neither may
    // run: a blocked call is not reported as a failure.
    int callbacks = 0;
    PostGameModeScoreRequest score;
    score.SetGameMode(GameMode::StoryMode);
    score.score = 10;
    app()->LeaderboardClient()->PostGameModeScore(score, [&](PostGameModeScoreResponse) { ++callbacks; },
                                                  [&] { ++callbacks; });
    GetGameModeLeaderboardRequest read;
    read.SetGameMode(GameMode::FreePlay);
    app()->LeaderboardClient()->GetGameModeLeaderboard(read, [&](GetGameModeLeaderboardResponse) { ++callbacks; },
                                                       [&] { ++callbacks; });
    app()->SupporterClient()->SendFeedback(SendFeedbackRequest{}, [&](SendFeedbackResponse) { ++callbacks; },
                                           [&] { ++callbacks; });
    app()->SupporterClient()->FollowUs(FollowUsRequest{}, [&](FollowUsResponse) { ++callbacks; }, [&] { ++callbacks; });
    app()->SupporterClient()->GetUserInformation([&](GetUserInformationResponse) { ++callbacks; },
                                                 [&] { ++callbacks; });
    app()->AdsBannerClient()->GetBanners([&](CloudAdsBannerCollection) { ++callbacks; }, [&] { ++callbacks; });
    // The two reports take no callbacks, so only the server's empty request list can show that
    // they were held back.
    app()->AdsBannerClient()->ReportView(OnAdsBannerViewedRequest{});
    app()->AdsBannerClient()->ReportClick(OnAdsBannerClickedRequest{});
    // Nothing signals that a request was not sent, so frames simply run for a while before the
    // checks.
    RunFor(0.3);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CloudClientsTest, LeaderboardReadSendsTokenAndQueryInOrderAndParsesThePlayers) {
    CloudServer server;
    // The second player lacks an id and a package, and the third carries this device's id under an
    // outdated name. Both cases are checked below.
    server.Answer("/leaderboard/", 200, R"({"gameMode":0,"topPlayers":[{"name":"Ann","playerId":"p1","gamePackageId":"g","score":900},
                                            {"name":"Bo","score":700},
                                            {"name":"Old name","playerId":")" + DeviceId::Get() + R"(","score":5}]})");
    StoreRegistry::Instance->GetProfileStore()->SetPlayerName("New name");
    server.Start();
    PointAt(server);
    GameSettings::IS_CALL_API_REQUEST = 1;
    // Opened before the call, so the token search at the end covers all that is logged while it
    // runs.
    engine::LogCapture log;

    GetGameModeLeaderboardRequest read;
    read.SetGameMode(GameMode::FreePlay);
    std::optional<GetGameModeLeaderboardResponse> got;
    int failed = 0;
    app()->LeaderboardClient()->GetGameModeLeaderboard(read, [&](GetGameModeLeaderboardResponse r) { got = r; },
                                                       [&] { ++failed; });
    // Either outcome ends the wait, so a failure shows at once in the next check instead of as a
    // timeout. That check must also come before got is read.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return got || failed; }));
    ASSERT_TRUE(got);
    EXPECT_EQ(failed, 0);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The whole target is compared, so the order of the parameters counts as well as their values.
    // The device id is escaped for use in a query.
    EXPECT_EQ(requests[0].target, "/leaderboard/?os=android&deviceId=" + HttpRequestClient::EscapeDataString(DeviceId::Get()) +
                                      "&gamePackageId=" + std::string(GameSettings::APP_IDENTIFIER) +
                                      "&gameModeName=FreePlay");
    EXPECT_EQ(requests[0].header("cloudToken"), kTokenA);
    ASSERT_EQ(got->TopPlayers().size(), 3u);
    EXPECT_EQ(got->TopPlayers()[0].Name(), "Ann");
    EXPECT_EQ(got->TopPlayers()[0].score, 900);
    EXPECT_EQ(got->TopPlayers()[1].playerId, "");  // absent keys keep their defaults
    EXPECT_FALSE(got->TopPlayers()[1].IsMainPlayer());
    // This device's row shows the profile's current name, whatever the server stored.
    EXPECT_TRUE(got->TopPlayers()[2].IsMainPlayer());
    EXPECT_EQ(got->TopPlayers()[2].Name(), "New name");
    // The token may travel in the header but must not appear in any log line.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(kTokenA), std::string::npos) << line.text;
}


TEST_F(CloudClientsTest, PostsCarryTheirRecordsAndTheRightTokenToTheirPaths) {
    CloudServer server;
    server.Answer("/leaderboard/player", 200, R"({"gameMode":1,"topPlayers":[{"name":"Me","score":5}]})");
    server.Answer("/supporter/feedback", 200, R"({"success":true,"id":"f-1","message":"thanks"})");
    server.Answer("/adsBanners", 200, R"({"banners":[{"id":"b1","adsId":"support"}],"bannerOrders":["b1"]})");
    server.Answer("/adsBanners/view", 200, R"({"success":true})");
    server.Answer("/adsBanners/click", 200, R"({"success":true})");
    server.Start();
    PointAt(server);
    GameSettings::IS_CALL_API_REQUEST = 1;
    // A name outside ASCII shows that text passes through the profile, the JSON body and the
    // server unchanged.
    StoreRegistry::Instance->GetProfileStore()->SetPlayerName("Người chơi");

    PostGameModeScoreRequest score;
    score.SetGameMode(GameMode::StoryMode);
    score.score = 1234;
    // Each optional stays empty until its answer arrives, so it also serves as the "done" flag in
    // the wait below.
    std::optional<PostGameModeScoreResponse> posted;
    app()->LeaderboardClient()->PostGameModeScore(score, [&](PostGameModeScoreResponse r) { posted = r; }, nullptr);
    SendFeedbackRequest feedback;
    feedback.feedback.SetType(2);
    feedback.feedback.SetEmail("a@b.c");
    feedback.feedback.SetContent("Tiếng Việt");
    std::optional<SendFeedbackResponse> sent;
    app()->SupporterClient()->SendFeedback(feedback, [&](SendFeedbackResponse r) { sent = r; }, nullptr);
    std::optional<CloudAdsBannerCollection> banners;
    app()->AdsBannerClient()->GetBanners([&](CloudAdsBannerCollection c) { banners = c; }, nullptr);
    OnAdsBannerViewedRequest view;
    // Several ids travel as one comma-separated string, not as a JSON array.
    view.rawBannerIds = "b1,b2";
    app()->AdsBannerClient()->ReportView(view);
    OnAdsBannerClickedRequest click;
    click.bannerId = "b1";
    app()->AdsBannerClient()->ReportClick(click);
    // The three calls with callbacks are known to be done when their optionals fill. The view and
    // click reports have none, so their arrival is seen only in the request count: 3 + 2 = 5.
    ASSERT_TRUE(testsupport::StepFramesUntil(
        [&] { return posted && sent && banners && server.Requests().size() == 5; }));

    // The calls run side by side and may arrive in any order, so they are looked up by path. Each
    // path is used once, so no entry overwrites another.
    std::map<std::string, RecordedRequest> byPath;
    for (const auto& r : server.Requests()) byPath[r.path] = r;
    const RecordedRequest& post = byPath.at("/leaderboard/player");
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.header("cloudToken"), kTokenA);
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    const auto sentScore = nlohmann::json::parse(post.body).get<PostGameModeScoreRequest>();
    // SetGameMode was the only call made for the mode, yet the body carries both its name and its
    // number, which must agree.
    EXPECT_EQ(sentScore.gameModeName, "StoryMode");
    EXPECT_EQ(sentScore.gameMode, 1);
    EXPECT_EQ(sentScore.score, 1234);
    // The test never set a player on the request. Name and id were filled in on the way, from the
    // profile and the device.
    EXPECT_EQ(sentScore.player.name, "Người chơi");
    EXPECT_EQ(sentScore.player.playerId, DeviceId::Get());
    ASSERT_EQ(posted->TopPlayers().size(), 1u);
    EXPECT_EQ(posted->GameMode(), GameMode::StoryMode);

    const RecordedRequest& fb = byPath.at("/supporter/feedback");
    // Feedback goes out with the second token, while the score and the banner list carry the
    // first. A mix-up would show here.
    EXPECT_EQ(fb.header("cloudToken"), kTokenB);
    const auto sentFeedback = nlohmann::json::parse(fb.body).get<SendFeedbackRequest>();
    EXPECT_EQ(sentFeedback.feedback.Content(), "Tiếng Việt");
    EXPECT_EQ(sentFeedback.feedback.Type(), 2);
    // The user id was not set by the test either; it is the same device id as in the score's
    // player record.
    EXPECT_EQ(sentFeedback.feedback.userId, DeviceId::Get());
    EXPECT_TRUE(sent->Success());
    EXPECT_EQ(sent->FeedbackId(), "f-1");
    EXPECT_EQ(sent->Message(), "thanks");

    // The banner list goes to the base address itself, the reports below it.
    const RecordedRequest& list = byPath.at("/adsBanners");
    // Unlike the leaderboard read, this query starts with the package, has no device id and
    // follows the address without a slash.
    EXPECT_EQ(list.target, "/adsBanners?gamePackageId=" + std::string(GameSettings::APP_IDENTIFIER) + "&os=android");
    EXPECT_EQ(list.header("cloudToken"), kTokenA);
    ASSERT_EQ(banners->banners.size(), 1u);
    EXPECT_EQ(banners->banners[0].adsId, "support");
    EXPECT_EQ(nlohmann::json::parse(byPath.at("/adsBanners/view").body).at("rawBannerIds"), "b1,b2");
    const auto clicked = nlohmann::json::parse(byPath.at("/adsBanners/click").body);
    EXPECT_EQ(clicked.at("bannerId"), "b1");
    // Only bannerId was set on the click; the platform is added to the record without the caller's
    // help.
    EXPECT_EQ(clicked.at("os"), "android");
}

TEST_F(CloudClientsTest, AnswersThatAreNoRecordFailOnceAndJsonErrorStatusesSucceed) {
    CloudServer server;
    // The three answers separate status from content: HTML with status 200 fails, a readable
    // record with status 500 succeeds, and valid JSON with a wrongly typed field fails. What
    // counts is whether the body can be read as the record.
    server.Answer("/supporter/follow-us", 200, "<html>oops</html>");
    server.Answer("/supporter/user-information", 500, R"({"email":"p@q.r"})");
    server.Answer("/leaderboard/", 200, R"({"gameMode":"not a number"})");
    server.Start();
    PointAt(server);
    GameSettings::IS_CALL_API_REQUEST = 1;

    // Counters instead of flags, so that a callback running twice would show as 2.
    int followOk = 0, followFailed = 0, infoFailed = 0, boardOk = 0, boardFailed = 0;
    std::optional<GetUserInformationResponse> info;
    FollowUsRequest follow;
    follow.email = "a@b.c";
    app()->SupporterClient()->FollowUs(follow, [&](FollowUsResponse) { ++followOk; }, [&] { ++followFailed; });
    app()->SupporterClient()->GetUserInformation([&](GetUserInformationResponse r) { info = r; }, [&] { ++infoFailed; });
    app()->LeaderboardClient()->GetGameModeLeaderboard(GetGameModeLeaderboardRequest{},
                                                       [&](GetGameModeLeaderboardResponse) { ++boardOk; },
                                                       [&] { ++boardFailed; });
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return followFailed + followOk > 0 && info && boardFailed + boardOk > 0; }));
    // The wait ends with the first outcome of each call. This extra time lets a second callback
    // for the same call come in before the counts are checked.
    RunFor(0.2);
    EXPECT_EQ(followOk, 0);
    EXPECT_EQ(followFailed, 1);
    EXPECT_EQ(infoFailed, 0);
    EXPECT_EQ(info->Email(), "p@q.r");
    // The answer held only an email, so the missing field keeps its default.
    EXPECT_FALSE(info->Subscribed());
    EXPECT_EQ(boardOk, 0);
    EXPECT_EQ(boardFailed, 1);
    std::map<std::string, RecordedRequest> byPath;
    for (const auto& r : server.Requests()) byPath[r.path] = r;
    EXPECT_EQ(nlohmann::json::parse(byPath.at("/supporter/follow-us").body).at("email"), "a@b.c");
    // rfind with position 0 matches only at the start, which makes this a prefix test; the device
    // id after it is left out of the comparison.
    EXPECT_EQ(byPath.at("/supporter/user-information").target.rfind("/supporter/user-information?os=android&deviceId=", 0), 0u);
}

TEST_F(CloudClientsTest, ARedirectIsNotFollowedSoTheTokenStaysHome) {
    // A second server on its own address plays the redirect's destination. It would answer
    // normally, so its empty request list shows that the client never went there.
    CloudServer other;
    other.Answer("/stolen", 200, R"({"gameMode":0,"topPlayers":[]})");
    other.Start();
    CloudServer server;
    server.Redirect("/moved", other.Url("/stolen"));
    server.Start();
    // PointAt is not used, because the list address has to be the path that redirects.
    ServiceSettings s;
    s.adsBannersUrl = server.Url("/moved");
    s.tokenA = kTokenA;
    ServiceSettings::Override(s);
    GameSettings::IS_CALL_API_REQUEST = 1;

    int ok = 0, failed = 0;
    app()->AdsBannerClient()->GetBanners([&](CloudAdsBannerCollection) { ++ok; }, [&] { ++failed; });
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ok + failed > 0; }));
    RunFor(0.2);
    EXPECT_EQ(ok, 0);
    // The redirect itself is treated as a failed call, reported once, and the single request below
    // shows that it is not tried again.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(other.Requests().empty());
}

TEST_F(CloudClientsTest, ServiceSettingsComeFromTheFileAndBadFilesAreIgnoredUnquoted) {
    // Drops the settings held so far, so that the next Current() builds them afresh. No
    // services.json has been written yet, which makes these the built-in defaults.
    ServiceSettings::Reset();
    // Held as a copy, because it is compared again after later resets have replaced the current
    // settings.
    const ServiceSettings defaults = ServiceSettings::Current();
    EXPECT_NE(defaults.leaderboardUrl.find(".invalid/"), std::string::npos);
    EXPECT_TRUE(defaults.leaderboardUrl.ends_with("leaderboard"));
    EXPECT_TRUE(defaults.supporterUrl.ends_with("supporter"));
    EXPECT_TRUE(defaults.adsBannersUrl.ends_with("adsBanners"));
    EXPECT_TRUE(defaults.tokenA.empty());
    EXPECT_TRUE(defaults.tokenB.empty());

    const std::string path = dataDir() + "/services.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the settings are read again. tokenA is given as a number on purpose.
    std::ofstream(path) << R"({"supporterUrl":"https://s.example/supporter","tokenB":")" << kTokenB
                        << R"(","tokenA":42})";
    ServiceSettings::Reset();
    // Stays open to the end of the test, so the token search below covers the good files as well
    // as the bad ones.
    engine::LogCapture log;
    const ServiceSettings read = ServiceSettings::Current();
    EXPECT_EQ(read.supporterUrl, "https://s.example/supporter");
    EXPECT_EQ(read.tokenB, kTokenB);
    EXPECT_EQ(read.tokenA, "");  // not a string: the default stays
    // A key that is absent from the file keeps its default; the file is laid over the defaults
    // rather than replacing them.
    EXPECT_EQ(read.leaderboardUrl, defaults.leaderboardUrl);

    // The other services' addresses and the forced-update backend's values.
    std::ofstream(path, std::ios::trunc) << nlohmann::json{{"geoServiceUrl", "https://geo.example"},
                                                           {"timeServiceUrl", "https://time.example"},
                                                           {"hitCounterUrl", "https://hits.example"},
                                                           {"configEnvironmentId", "env-guid"},
                                                           {"updateApiKey", kTokenA},
                                                           {"updateCredential", "cr"},
                                                           {"updateCredentialSecret", kTokenB},
                                                           {"updateDomain", "backend.example"},
                                                           {"updateBackupUrl", 7}}
                                                .dump();
    ServiceSettings::Reset();
    const ServiceSettings more = ServiceSettings::Current();
    EXPECT_EQ(more.geoServiceUrl, "https://geo.example");
    EXPECT_EQ(more.timeServiceUrl, "https://time.example");
    EXPECT_EQ(more.hitCounterUrl, "https://hits.example");
    EXPECT_EQ(more.configEnvironmentId, "env-guid");
    EXPECT_EQ(more.updateApiKey, kTokenA);
    EXPECT_EQ(more.updateCredential, "cr");
    EXPECT_EQ(more.updateCredentialSecret, kTokenB);
    EXPECT_EQ(more.updateDomain, "backend.example");
    // The file gave the number 7 here, so the default stays, as it did for tokenA above, and the
    // other keys are still taken.
    EXPECT_EQ(more.updateBackupUrl, "");
    // Without them: no backend values, and addresses that never resolve.
    for (const std::string* address : {&defaults.geoServiceUrl, &defaults.timeServiceUrl, &defaults.hitCounterUrl})
        EXPECT_NE(address->find(".invalid"), std::string::npos) << *address;
    EXPECT_TRUE(defaults.updateApiKey.empty() && defaults.updateCredential.empty() &&
                defaults.updateCredentialSecret.empty() && defaults.updateDomain.empty() &&
                defaults.updateBackupUrl.empty());

    // An array where an object is expected, an object cut off before its end, and an empty file.
    // The first two contain the token, so an error message that quoted the file would be caught
    // below.
    for (const std::string& bad : {std::string("[\"") + kTokenA + "\"]", "{\"tokenA\":\"" + kTokenA, std::string("")}) {
        std::ofstream(path, std::ios::trunc) << bad;
        ServiceSettings::Reset();
        // Nothing is rescued from a damaged file: the cut-off one holds a complete token value,
        // and it is still not used.
        EXPECT_TRUE(ServiceSettings::Current().tokenA.empty()) << bad;
    }
    // A lower bound: at least two errors must be logged, and further ones do no harm.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(kTokenA), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kTokenB), std::string::npos) << line.text;
    }
}

}  // namespace
