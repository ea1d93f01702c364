// The connectivity checker against a local server, the version label, the warning panel and
// the exit confirmation of the back key.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "engine/net/WebRequest.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameVersionInfo.h"
#include "frame/core/NetworkConnectionStatus.h"
#include "frame/ui/SomethingWentWrong.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace engine;

namespace {

// A ping target whose answers the test switches between success (200) and failure (503).
class PingServer {
public:
    PingServer() {
        // The route is added before the server starts, so no request can arrive while it is
        // missing. Each request is counted whatever the answer, which lets a test tell "no ping
        // sent" from "ping failed".
        http.server().Get("/ping", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = healthy ? 200 : 503;
            res.set_content("ok", "text/plain");
        });
        http.Start();
    }
    std::string Url() const { return http.Url("/ping"); }
    // Both values are atomic because the server answers on another thread while the test reads and
    // writes them.
    std::atomic<bool> healthy{true};
    std::atomic<int> requests{0};

private:
    // Declared after the two atomics, so it is destroyed before them: the handler uses both
    // through this object and must not outlive them.
    testsupport::LocalHttpServer http;
};

class NoticeScreensTest : public testsupport::EngineTest {
protected:

    // A checker whose timer never runs out by itself: the tests start each ping by hand.
    NetworkConnectionStatus* MakeChecker(const std::string& url) {
        // The checker is returned idle; a test starts it with its SetActive. Three failures in a
        // row are its limit.
        auto* status = GameObject::Create("Network")->AddComponent<NetworkConnectionStatus>();
        status->checkNetworkURL = url;
        status->checkNetworkCount = 3;
        status->checkNetworkTime = 1000.0f;
        return status;
    }

    // Lets the timer run out once, then runs frames until that ping's answer is handled.
    void Ping(NetworkConnectionStatus* status) {
        // Setting the timer to its limit makes the next frame send the ping. The last frame lets
        // the checker act on the answer once nothing is pending. With checking stopped no request
        // goes out, the wait ends at once, and the call is harmless.
        status->currentTime = status->checkNetworkTime;
        Frames(1);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(testsupport::StepFramesUntil([] { return WebRequest::pendingCount() == 0; }));
        Frames(1);
    }
};

TEST_F(NoticeScreensTest, TwoFailedPingsKeepTheConnectionTheThirdDropsItAndStopsChecking) {
    PingServer server;
    server.healthy = false;
    auto* status = MakeChecker(server.Url());
    LogCapture log;
    // This is the checker's own method, not the game object's: it starts the checking.
    status->SetActive(true);

    Ping(status);
    Ping(status);
    EXPECT_EQ(server.requests, 2);
    // Two failures are still below the limit of 3, so the flag has not moved.
    EXPECT_EQ(status->numberError, 2);
    EXPECT_TRUE(status->isConnected);
    EXPECT_TRUE(status->isChecking);

    Ping(status);
    EXPECT_EQ(server.requests, 3);
    // The third failure reaches the limit, and the same answer both clears the connection flag and
    // ends the checking.
    EXPECT_FALSE(status->isChecking);
    EXPECT_FALSE(status->isConnected);
    EXPECT_TRUE(log.Contains(std::string("CHECKED NETWORK ERROR :: PING URL ") + server.Url()));
    // Stopped: the timer no longer pings.
    Ping(status);
    EXPECT_EQ(server.requests, 3);
    // SetActive (true) starts again; a success counts as connected.
    server.healthy = true;
    status->SetActive(true);
    Ping(status);
    EXPECT_EQ(server.requests, 4);
    EXPECT_TRUE(status->isConnected);
    EXPECT_EQ(status->numberError, 0);
}

TEST_F(NoticeScreensTest, ASuccessfulPingResetsTheFailureCount) {
    PingServer server;
    server.healthy = false;
    auto* status = MakeChecker(server.Url());
    status->SetActive(true);
    Ping(status);
    Ping(status);
    EXPECT_EQ(status->numberError, 2);
    server.healthy = true;
    Ping(status);
    // One success sets the count back to 0. The two failures that follow make four in all but only
    // two in a row, so the connection holds.
    EXPECT_EQ(status->numberError, 0);
    EXPECT_TRUE(status->isConnected);
    server.healthy = false;
    Ping(status);
    Ping(status);
    EXPECT_EQ(status->numberError, 2);
    EXPECT_TRUE(status->isConnected);
    EXPECT_TRUE(status->isChecking);
}

TEST_F(NoticeScreensTest, TheTimerPingsEveryIntervalOnItsOwn) {
    PingServer server;
    auto* status = MakeChecker(server.Url());
    status->checkNetworkTime = 0.5f;
    status->SetActive(true);
    // 0.5 s at 60 frames a second: no ping before about frame 30.
    Frames(25);
    // 25 frames are about 0.42 s, still short of the interval. The wait that follows has no fixed
    // frame count because the request travels through a real socket.
    EXPECT_EQ(WebRequest::pendingCount(), 0);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return server.requests >= 1; }));
    EXPECT_TRUE(status->isConnected);
}

TEST_F(NoticeScreensTest, EnablingWithActiveOnEnableStartsCheckingAndAnUnreachableAddressCountsAsFailure) {
    auto* go = GameObject::Create("Network");
    // The object is off while its fields are set, since activeOnEnable is read when it is switched
    // on.
    go->SetActive(false);
    auto* status = go->AddComponent<NetworkConnectionStatus>();
    status->activeOnEnable = true;
    // The test expects nothing to listen on this local port, so the ping fails without any server.
    // With a limit of 1, that single failure ends the checking.
    status->checkNetworkURL = "http://127.0.0.1:1/ping";
    status->checkNetworkCount = 1;
    status->checkNetworkTime = 0.01f;
    go->SetActive(true);
    EXPECT_TRUE(status->isChecking);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return !status->isChecking; }));
    EXPECT_FALSE(status->isConnected);
    EXPECT_EQ(NetworkConnectionStatus::ins.get(), status);
}

TEST_F(NoticeScreensTest, OneOffCheckAnswersWithoutTouchingTheConnectionFlag) {
    PingServer server;
    auto* status = MakeChecker(server.Url());
    // An empty optional means the callback has not run yet, which a plain bool could not tell from
    // a negative answer.
    std::optional<bool> up, down;
    status->checkNetwork([&](bool ok) { up = ok; });
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return up.has_value(); }));
    EXPECT_TRUE(*up);
    status->checkNetworkURL = "http://127.0.0.1:1/none";
    // Set by hand, so that a one-off check which cleared the flag on failure would be caught. The
    // failure count must stay at 0 as well.
    status->isConnected = true;
    status->checkNetwork([&](bool ok) { down = ok; });
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return down.has_value(); }));
    EXPECT_FALSE(*down);
    EXPECT_TRUE(status->isConnected);
    EXPECT_EQ(status->numberError, 0);
}

TEST_F(NoticeScreensTest, VersionLabelAndWarningPanel) {
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    auto* info = GameObject::Create("Version")->AddComponent<GameVersionInfo>();
    info->gameVersionText = label;
    // Set before the first frame, when the label takes its text from it.
    GameSettings::GAME_VERSION = "9.1.2";
    Frames(1);
    EXPECT_EQ(label->text, "version 9.1.2");

    auto* panel = GameObject::Create("Warning");
    auto* warning = panel->AddComponent<SomethingWentWrong>();
    warning->txtContent = GameObject::Create("Content")->AddComponent<Text>();
    // The panel starts hidden, so ShowWarning has to switch it on as well as fill in the text.
    panel->SetActive(false);
    warning->ShowWarning("No leaderboard now");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(warning->txtContent->text, "No leaderboard now");
    warning->Hide();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(NoticeScreensTest, BackKeyShowsTheExitPopupNoHidesItYesQuits) {
    auto* root = GameObject::Create("Exit");
    // Off until the buttons and the panel are assigned, so the popup does not wake up without
    // them.
    root->SetActive(false);
    auto* exit = root->AddComponent<ExitGamePopup>();
    auto* shown = GameObject::Create("Show");
    shown->transform()->SetParent(root->transform(), false);
    exit->btnYes = GameObject::Create("Yes")->AddComponent<Button>();
    exit->btnNo = GameObject::Create("No")->AddComponent<Button>();
    // Only this child is shown and hidden. The root stays active, since a popup on an inactive
    // object would get no frames in which to notice the key.
    exit->gShow = shown;
    shown->SetActive(false);
    root->SetActive(true);

    Frames(2);
    EXPECT_FALSE(shown->activeSelf());
    Input::InjectKeyDown("escape");
    Frames(1);
    EXPECT_TRUE(shown->activeSelf());

    // Invoking the click event takes effect immediately, so no frame is needed before the checks.
    exit->btnNo->onClick.Invoke();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
    // Another key does not show it.
    Input::InjectKeyDown("space");
    Frames(1);
    EXPECT_FALSE(shown->activeSelf());

    // A second press after No must open the popup again, so the first round may not use up the
    // key.
    Input::InjectKeyDown("escape");
    Frames(1);
    exit->btnYes->onClick.Invoke();
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
