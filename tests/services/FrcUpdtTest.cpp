// The forced-update piece: its backend request (never sent without its configuration, never
// logging the credentials), the overlay and its tap; the inert tracking hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "services/AppTrackingController.h"
#include "services/FrcUpdt.h"
#include "services/ServiceSettings.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

namespace {

const std::string kKey = "k3y0f12chars";
const std::string kCredential = "cr";
const std::string kSecret = "5ecret0123456789abcdef0123456789";

class FrcUpdtTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::EventSystem::Reset();
    }
    void WriteServices(const std::string& json) {
        std::ofstream(dataDir() + "/" + ServiceSettings::FILE_NAME) << json;
        ServiceSettings::Reset();
    }
    std::string FullServices(int port, const std::string& leaveOut = "") const {
        nlohmann::json j = {{"updateApiKey", kKey},
                            {"updateCredential", kCredential},
                            {"updateCredentialSecret", kSecret},
                            {"updateDomain", "localhost:" + std::to_string(port)},
                            {"updateBackupUrl", "http://127.0.0.1:" + std::to_string(port) + "/store"}};
        if (!leaveOut.empty()) j.erase(leaveOut);
        return j.dump();
    }
    FrcUpdt* Make() {
        auto* update = engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
        update->scheme = "http";
        return update;
    }
    struct Outcome {
        int fails = 0, successes = 0;
        std::string text;
    };
    void Send(FrcUpdt* update, Outcome& outcome, const std::string& backupObject = "") {
        update->GetRequest(
            R"({"check":"version"})",
            [&outcome](std::string text) {
                ++outcome.successes;
                outcome.text = std::move(text);
            },
            [&outcome] { ++outcome.fails; }, backupObject);
    }
    static bool LeaksSecrets(const engine::LogCapture& log) {
        for (const auto& line : log.lines())
            if (line.text.find(kKey) != std::string::npos || line.text.find(kSecret) != std::string::npos ||
                line.text.find("/callback/") != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(FrcUpdtTest, TheBaseOfARequestIsAnEmptyObject) {
    EXPECT_EQ(FrcUpdt::GetRequestBaseData().dump(), "{}");
}

TEST_F(FrcUpdtTest, WithoutItsConfigurationNothingIsSentAndOnFailRunsAtOnce) {
    testsupport::RecordingHttpServer server;
    server.Start();
    for (const std::string& missing :
         {std::string("all"), std::string("updateApiKey"), std::string("updateCredential"),
          std::string("updateCredentialSecret"), std::string("updateDomain")}) {
        WriteServices(missing == "all" ? R"({"leaderboardUrl": "https://cloud.example.invalid/lb"})"
                                       : FullServices(server.port(), missing));
        engine::LogCapture log;
        FrcUpdt* update = Make();
        Outcome outcome;
        Send(update, outcome);
        Frames(1);
        EXPECT_EQ(outcome.fails, 1) << missing;
        EXPECT_EQ(outcome.successes, 0) << missing;
        EXPECT_FALSE(LeaksSecrets(log)) << missing;
    }
    // The backup switch without a backup address: nothing either.
    WriteServices(FullServices(server.port(), "updateBackupUrl"));
    FrcUpdt* update = Make();
    update->isUseBackupServer = true;
    Outcome outcome;
    Send(update, outcome, "force_update.json");
    Frames(3);
    EXPECT_EQ(outcome.fails, 1);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FrcUpdtTest, TheRequestPostsTheJsonToTheCallbackAddressAndAnyAnswerIsASuccess) {
    testsupport::RecordingHttpServer server(500, R"({"error":"busy"})");
    server.Start();
    WriteServices(FullServices(server.port()));
    engine::LogCapture log;
    FrcUpdt* update = Make();
    Outcome outcome;
    Send(update, outcome);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return outcome.successes + outcome.fails > 0; }));
    EXPECT_EQ(outcome.successes, 1);  // an HTTP error's body goes to onSuccess
    EXPECT_EQ(outcome.text, R"({"error":"busy"})");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/callback/" + kKey + "/" + kCredential + "/" + kSecret);
    EXPECT_EQ(requests[0].header("Host"), kKey + ".LIVE.localhost:" + std::to_string(server.port()));
    EXPECT_EQ(requests[0].header("Content-Type"), FrcUpdt::CONTENT_TYPE);
    EXPECT_EQ(requests[0].body, R"({"check":"version"})");
    EXPECT_FALSE(LeaksSecrets(log));

    // With the backup switch, a GET for the named object on the backup address.
    update->isUseBackupServer = true;
    update->stage = BackendStage::PREVIEW;
    Outcome backup;
    Send(update, backup, "force update.json");
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return backup.successes + backup.fails > 0; }));
    EXPECT_EQ(server.Requests().back().method, "GET");
    EXPECT_EQ(server.Requests().back().target, "/store/force%20update.json");
    // Without an object name the backend is asked, on its stage's host.
    Outcome plain;
    Send(update, plain, "");
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return plain.successes + plain.fails > 0; }));
    EXPECT_EQ(server.Requests().back().header("Host"), kKey + ".PREVIEW.localhost:" + std::to_string(server.port()));
}

TEST_F(FrcUpdtTest, AConnectionErrorIsLoggedWithoutTheCredentialsAndFails) {
    testsupport::RefusingPort refusing;
    WriteServices(FullServices(refusing.port()));
    engine::LogCapture log;
    FrcUpdt* update = Make();
    Outcome outcome;
    Send(update, outcome);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return outcome.successes + outcome.fails > 0; }));
    EXPECT_EQ(outcome.fails, 1);
    EXPECT_EQ(log.CountStartingWith(FrcUpdt::SEND_ERROR_LINE), 1);
    EXPECT_FALSE(LeaksSecrets(log));
    // A host that does not resolve names itself in the error text: blanked out.
    EXPECT_EQ(update->Redacted("Could not resolve host: " + kKey + ".LIVE.example"),
              "Could not resolve host: ***.LIVE.example");
}

TEST_F(FrcUpdtTest, TheOverlayCoversTheScreenAndATapOpensTheLinkAndReportsIt) {
    FrcUpdt* update = Make();
    BannerData data;
    data.adsId = "force-update";
    data.url = "https://store.example.invalid/new";
    update->SetData(data);
    EXPECT_TRUE(update->isShown);
    auto* canvas = update->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 100);
    engine::Transform* cover = update->transform()->Find("ForceUpdateButton");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{2000, 2000}));
    auto* image = cover->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, (engine::Color{0, 0, 0, 1}));
    ASSERT_NE(cover->gameObject()->GetComponent<engine::Button>(), nullptr);
    engine::Transform* message = cover->Find("Text");
    ASSERT_NE(message, nullptr);
    auto* label = message->gameObject()->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Please download new version!!!");
    EXPECT_EQ(message->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{500, 100}));
    EXPECT_FALSE(label->raycastTarget);
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    // Best fit: the largest size that fits the box.
    const auto layout = label->Layout();
    EXPECT_LE(layout.width, 500);
    EXPECT_LE(layout.height, 100);
    EXPECT_GT(label->fontSize, 10);

    Frames(1);
    const engine::Rect screen = engine::UILayout::ScreenRect(cover->gameObject()->GetComponent<engine::RectTransform>());
    for (engine::Vector2 at : {engine::Vector2{screen.x + screen.width / 2, screen.y + screen.height / 2},
                               engine::Vector2{5, 5}}) {
        engine::Application::Reset();
        const double now = engine::Time::unscaledTime();
        engine::Input::InjectTap(0, at, now + 0.01, now + 0.05);
        Frames(5);
        EXPECT_EQ(engine::Application::lastOpenedURL(), data.url);
    }
    const auto events = testsupport::DesignEvents(dataDir());
    EXPECT_EQ(std::count(events.begin(), events.end(), "BannerAds:Click-force-update"), 2);
    // It stays: there is no close.
    EXPECT_TRUE(cover->gameObject()->activeInHierarchy());
}

TEST_F(FrcUpdtTest, AnOverlayLinkThatIsNoWebAddressIsNotOpenedButTheTapIsReported) {
    FrcUpdt* update = Make();
    BannerData data;
    data.adsId = "force-update";
    data.url = "javascript:alert(document.cookie)";
    update->SetData(data);
    Frames(1);
    const double now = engine::Time::unscaledTime();
    engine::Input::InjectTap(0, {270, 480}, now + 0.01, now + 0.05);
    Frames(5);
    EXPECT_EQ(engine::Application::lastOpenedURL(), "");
    const auto events = testsupport::DesignEvents(dataDir());
    EXPECT_EQ(std::count(events.begin(), events.end(), "BannerAds:Click-force-update"), 1);
}

TEST_F(FrcUpdtTest, CreatedItDoesNothing) {
    testsupport::RecordingHttpServer server;
    server.Start();
    WriteServices(FullServices(server.port()));
    FrcUpdt* update = Make();
    auto* tracking = update->gameObject()->AddComponent<AppTrackingController>();
    tracking->StartTracking();
    Frames(5);
    EXPECT_FALSE(update->isShown);
    EXPECT_EQ(update->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
