// The feedback form against a loopback supporter service: the local checks (address, empty
// text) that send nothing, the kind from the drop-down, the service's success and failure
// answers, no service at all, and a text in Vietnamese arriving intact.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/text/TextUtils.h"
#include "frame/ui/ToastManager.h"
#include "menus/SubmitFeedbackUI.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace engine;

namespace {

// Each test drives a form whose controls are built by hand, with the supporter address pointed at
// a recording HTTP server that SetUp starts first. Fill puts values in the controls, a submit is
// triggered, and frames are stepped until the expected toast appears. What arrived is then read
// back through Sent. TearDown restores the static game and service settings, since those outlive
// the fixture object.
class FeedbackFormTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::IS_CALL_API_REQUEST = 1;
        server.Start();
        PointAt(server.Url("/supporter"));
        auto* go = GameObject::Create("SubmitFeedback");
        form = go->AddComponent<SubmitFeedbackUI>();
        form->emailInput = GameObject::Create("Email")->AddComponent<InputField>();
        form->feedbackInput = GameObject::Create("Text")->AddComponent<InputField>();
        form->feedbackType = GameObject::Create("Kind")->AddComponent<Dropdown>();
        form->Show(nullptr);
        Frames(1);
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        ServiceSettings::Reset();
        EngineTest::TearDown();
    }
    // Replaces the whole settings object, so a later call takes over from the address set in
    // SetUp; the last test uses this to redirect the form midway.
    static void PointAt(const std::string& url) {
        ServiceSettings s;
        s.supporterUrl = url;
        s.tokenB = "0a1b2c3d-0000-4000-8000-00000000000b";
        ServiceSettings::Override(s);
    }
    // Compares the complete text of a label, so a toast that merely contains the words does not
    // count. No holder means no toast has a place to show, which reads as false.
    static bool ToastShows(const std::string& text) {
        GameObject* holder = ToastManager::Instance()->holder();
        if (!holder) return false;
        for (Text* t : holder->GetComponentsInChildren<Text>(false))
            if (t->text == text) return true;
        return false;
    }
    // Parsing runs with exceptions off: a malformed body becomes a discarded value instead of
    // throwing, and the caller's is_object check then catches it.
    std::vector<nlohmann::json> Sent() {
        std::vector<nlohmann::json> sent;
        for (const auto& r : server.Requests())
            if (r.path == "/supporter/feedback") sent.push_back(nlohmann::json::parse(r.body, nullptr, false));
        return sent;
    }
    // The kind is the drop-down's index: 0 is Others, 1 Bug, 2 NewFeature.
    void Fill(const std::string& email, const std::string& text, int kind = 0) {
        form->emailInput->setText(email);
        form->feedbackInput->setText(text);
        form->feedbackType->setValue(kind);
    }

    testsupport::RecordingHttpServer server{404, "{}"};
    SubmitFeedbackUI* form = nullptr;
};

TEST_F(FeedbackFormTest, TheKindsAreTheDropDownsOptionsInOrder) {
    std::vector<std::string> names;
    for (const auto& o : form->feedbackType->options) names.push_back(o.text);
    // The order matters because the chosen index travels as the report's type; a Bug report is
    // expected to arrive as 1.
    EXPECT_EQ(names, (std::vector<std::string>{"Others", "Bug", "NewFeature"}));
    EXPECT_EQ(form->feedbackType->value(), static_cast<int>(FeedbackType::Others));
}

TEST_F(FeedbackFormTest, OpeningWithAnEmptyStoredAddressKeepsTheTypedOneAndAKnownOneFillsIt) {
    form->emailInput->setText("typed@example.com");
    auto info = std::make_shared<GetUserInformationResponse>();
    form->Show(info);
    EXPECT_EQ(form->emailInput->text(), "typed@example.com");
    // The same response object is changed and shown again, so only the address differs between the
    // two openings.
    info->email = "known@example.com";
    form->Show(info);
    EXPECT_EQ(form->emailInput->text(), "known@example.com");
}

TEST_F(FeedbackFormTest, LocalChecksRefuseWithTheirToastsAndSendNothing) {
    // Shows first that this mixed-case address is valid, so the second refusal below can only come
    // from the empty text.
    EXPECT_TRUE(TextUtils::IsValidEmail("Zoe.Q@Example.COM"));
    Fill("not an address", "It crashed");
    form->OnSubmitFeedback();
    Frames(1);
    EXPECT_TRUE(ToastShows(SubmitFeedbackUI::InvalidEmailToast));
    Fill("Zoe.Q@Example.COM", "");
    form->OnSubmitFeedback();
    Frames(1);
    EXPECT_TRUE(ToastShows("Please input your feedback!"));
    // Gives a request that was wrongly sent time to reach the server before the record is checked
    // for emptiness.
    RunFor(0.3);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(form->gameObject()->activeSelf());
}

TEST_F(FeedbackFormTest, ABugReportIsSentWithItsKindAndASuccessClosesTheForm) {
    server.Answer("/supporter/feedback", 200, R"({"success":true,"id":"f1","message":"ok"})");
    Fill("Zoe.Q@Example.COM", "Tiếng Việt: trò chơi bị treo", static_cast<int>(FeedbackType::Bug));
    form->OnSubmitFeedback();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ToastShows("Success!"); }));
    EXPECT_FALSE(form->gameObject()->activeSelf());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].is_object());
    // Accepts the report either wrapped in a "feedback" object or as the body itself.
    const nlohmann::json& feedback = sent[0].contains("feedback") ? sent[0]["feedback"] : sent[0];
    // The fallback of -1 makes a missing type fail the comparison.
    EXPECT_EQ(feedback.value("type", -1), 1);
    EXPECT_EQ(feedback.value("content", ""), "Tiếng Việt: trò chơi bị treo");
    EXPECT_EQ(feedback.value("email", ""), "Zoe.Q@Example.COM");
}

TEST_F(FeedbackFormTest, ARefusalToastsTheServicesMessageAndNoServiceToastsTheFailure) {
    // The refusal comes with HTTP status 200, so the form has to read the success flag in the
    // body.
    server.Answer("/supporter/feedback", 200, R"({"success":false,"message":"Too many reports today"})");
    Fill("a@b.co", "Again", 2);
    form->OnSubmitFeedback();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ToastShows("Too many reports today"); }));
    EXPECT_TRUE(form->gameObject()->activeSelf());
    EXPECT_EQ(form->feedbackInput->text(), "Again");  // kept as typed

    for (const char* garbage : {"<html>oops</html>", ""}) {
        // The empty string has a zero first character and is answered with 502; the HTML text is
        // answered with 200, so a good status with an unreadable body is covered too.
        server.Answer("/supporter/feedback", garbage[0] ? 200 : 502, garbage);
        // Submits again without filling, relying on the form having kept its text after the
        // previous failure.
        form->OnSubmitFeedback();
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ToastShows("Submit feedback failed, please try again!"); }))
            << garbage;
        // Without this wait the next round would find the old toast, which has the same wording,
        // and pass at once.
        Frames(400);  // the toast goes
    }
    // Nothing listens at the address.
    PointAt("http://127.0.0.1:9/supporter");
    form->OnSubmitFeedback();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ToastShows("Submit feedback failed, please try again!"); }));
    EXPECT_TRUE(form->gameObject()->activeSelf());
}

}  // namespace
