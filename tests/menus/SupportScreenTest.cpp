// The support screen against a local supporter service: the one user-information request,
// the forms opening behind the fade overlay, and the e-mail form's checks and subscription.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "menus/CustomerSupportController.h"
#include "menus/SubmitEmailUI.h"
#include "menus/SubmitFeedbackUI.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace engine;

namespace {

// A small HTTP service on the local machine with the two routes the support screen uses. Its
// handlers run on the server's threads while the test thread changes the statuses and reads the
// results, which is why the counters are atomic and the recorded bodies are kept behind a mutex.
class SupporterServer {
public:
    // Both routes are registered before the server starts, so no request can arrive without a
    // handler. The handlers capture this, so the object has to stay where it was built.
    SupporterServer() {
        http.server().Get("/supporter/user-information", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the status is chosen, so a request that gets an error answer counts
            // as well.
            ++userInformationRequests;
            res.status = userInformationStatus;
            if (userInformationStatus == 200)
                res.set_content(R"({"email":"known@example.com","subscribed":true})", "application/json");
            else
                res.set_content("<html>down</html>", "text/html");
        });
        http.server().Post("/supporter/follow-us", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            // The body is kept whatever status follows, so an empty list means that no request
            // arrived at all, not that one was turned down.
            followed_.push_back(req.body);
            res.status = followStatus;
            if (followStatus == 200)
                res.set_content(R"({"subscribed":true})", "application/json");
            else
                res.set_content("<html>down</html>", "text/html");
        });
        http.Start();
    }
    // Returns a copy made under the lock, so a test can look through it while handlers go on
    // adding bodies.
    std::vector<std::string> Followed() {
        std::lock_guard<std::mutex> lock(mutex_);
        return followed_;
    }
    std::string Url(const std::string& path) const { return http.Url(path); }

    std::atomic<int> userInformationRequests{0};
    std::atomic<int> userInformationStatus{200};
    std::atomic<int> followStatus{200};

private:
    std::mutex mutex_;
    std::vector<std::string> followed_;
    // Declared last so that it stops (and its handlers finish) before the state they write goes.
    testsupport::LocalHttpServer http;
};

// Runs the screen and its forms against the local service. Settings are global, so they are put
// back to their defaults before and after each test.
class SupportScreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // Comes after the reset, which would otherwise overwrite it, and lets the screen send its
        // requests.
        GameSettings::IS_CALL_API_REQUEST = 1;
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        ServiceSettings::Reset();
        EngineTest::TearDown();
    }
    // Has to be called before the screen or a form sends anything. The server starts in its
    // constructor, so its URL can already be asked for here.
    void PointAt(const SupporterServer& server) {
        ServiceSettings s;
        s.supporterUrl = server.Url("/supporter");
        s.tokenB = "token-b";
        ServiceSettings::Override(s);
    }
    // Works for both forms, since each has an emailInput. The form is switched off once built, so
    // an active form later proves that the code opened it. The input is an object of its own and
    // not a child of the form.
    template <class Form>
    Form* MakeForm(const std::string& name) {
        auto* go = GameObject::Create(name);
        auto* form = go->template AddComponent<Form>();
        form->emailInput = GameObject::Create(name + "Email")->AddComponent<InputField>();
        go->SetActive(false);
        return form;
    }
    // The forms are attached after the component is created but before any frame runs or any
    // button is pressed.
    CustomerSupportController* MakeScreen() {
        auto* screen = GameObject::Create("Support")->AddComponent<CustomerSupportController>();
        screen->submitEmailUI = MakeForm<SubmitEmailUI>("SubmitEmail");
        screen->submitFeedbackUI = MakeForm<SubmitFeedbackUI>("SubmitFeedback");
        return screen;
    }
    // The texts of the toasts on screen now.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        GameObject* holder = ToastManager::Instance()->holder();
        // Without a holder there is nothing on screen, so the list is empty and the loop is
        // skipped.
        if (!holder) return texts;
        for (Text* t : holder->GetComponentsInChildren<Text>(false)) texts.push_back(t->text);
        return texts;
    }
    // Compares whole texts, so a toast that merely contains the wanted words does not count.
    static bool ToastShows(const std::string& text) {
        for (const std::string& t : Toasts())
            if (t == text) return true;
        return false;
    }
};

TEST_F(SupportScreenTest, TheScreenAsksOnceAndTheEmailFormOpensFilledBehindTheOverlay) {
    SupporterServer server;
    PointAt(server);
    CustomerSupportController* screen = MakeScreen();
    screen->ShowSubmitEmailScreen();
    Frames(1);
    // One frame after the tap the form must still be closed: it opens behind the fade, not
    // straight away.
    EXPECT_FALSE(screen->submitEmailUI->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return screen->submitEmailUI->gameObject()->activeSelf(); }));
    EXPECT_TRUE(screen->isUserInformationLoaded);
    ASSERT_TRUE(screen->userInformation);
    EXPECT_EQ(screen->submitEmailUI->emailInput->text(), "known@example.com");

    // The second form opens with the answer that the first one fetched.
    screen->ShowFeedbackScreen();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return screen->submitFeedbackUI->gameObject()->activeSelf(); }));
    EXPECT_EQ(screen->submitFeedbackUI->emailInput->text(), "known@example.com");
    // Asks directly a third time. The wait gives an unwanted request time to reach the server, and
    // the count must still be 1.
    screen->GetUserInformation();
    RunFor(0.2);
    EXPECT_EQ(server.userInformationRequests, 1);
}

TEST_F(SupportScreenTest, AFailedRequestOpensTheFormsEmpty) {
    SupporterServer server;
    // Set before the screen asks. The error answer is an HTML page, so the screen also has to cope
    // with a body that is not JSON.
    server.userInformationStatus = 500;
    PointAt(server);
    CustomerSupportController* screen = MakeScreen();
    screen->ShowFeedbackScreen();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return screen->submitFeedbackUI->gameObject()->activeSelf(); }));
    EXPECT_FALSE(screen->userInformation);
    EXPECT_EQ(screen->submitFeedbackUI->emailInput->text(), "");
}

TEST_F(SupportScreenTest, TheStoredAddressIsRefusedTheSameInOtherCaseIsSent) {
    SupporterServer server;
    PointAt(server);
    // The form is tested without the screen, with the user information handed to it directly.
    SubmitEmailUI* form = MakeForm<SubmitEmailUI>("SubmitEmail");
    auto known = std::make_shared<GetUserInformationResponse>();
    known->email = "known@example.com";
    form->Show(known);

    // Show has put the known address into the input, so submitting it unchanged sends the stored
    // address and is refused.
    form->OnSubmitEmail();
    Frames(1);
    EXPECT_TRUE(ToastShows("Your email is already submitted"));
    // An empty list proves something only after a request would have had time to arrive.
    RunFor(0.2);
    EXPECT_TRUE(server.Followed().empty());

    // Only the case of K and E differs, and that is enough to count as another address: the
    // comparison is exact.
    form->emailInput->setText("Known@Example.com");
    form->OnSubmitEmail();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ToastShows("Success!"); }));
    // Exactly one body also shows that the refused attempt was not sent late.
    ASSERT_EQ(server.Followed().size(), 1u);
    EXPECT_NE(server.Followed()[0].find("Known@Example.com"), std::string::npos) << server.Followed()[0];
    EXPECT_FALSE(form->gameObject()->activeSelf());
    // The kept response stays as it was shown.
    EXPECT_EQ(form->userInformation->email, "known@example.com");
}

TEST_F(SupportScreenTest, InvalidAddressesNeverReachTheServiceAndAFailureKeepsTheFormOpen) {
    SupporterServer server;
    server.followStatus = 500;
    PointAt(server);
    SubmitEmailUI* form = MakeForm<SubmitEmailUI>("SubmitEmail");
    // Without user information there is no stored address, so only the format check can refuse an
    // input.
    form->Show(nullptr);
    // Each text breaks one rule: empty, no at sign, nothing after it, nothing before it, and a
    // space in the name.
    for (const char* bad : {"", "no-at-sign", "a@", "@b.co", "a b@c.co"}) {
        form->emailInput->setText(bad);
        form->OnSubmitEmail();
    }
    Frames(1);
    EXPECT_TRUE(ToastShows("Please submit your correct email!"));
    RunFor(0.2);
    EXPECT_TRUE(server.Followed().empty());

    // A well-formed address gets past the check, so this time the failure comes from the service's
    // status 500. The form stays open for another attempt.
    form->emailInput->setText("new@example.com");
    form->OnSubmitEmail();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ToastShows("Submit failed, please try again!"); }));
    EXPECT_TRUE(form->gameObject()->activeSelf());
}

TEST_F(SupportScreenTest, SocialButtonsOpenTheirLinks) {
    CustomerSupportController* screen = MakeScreen();
    // No server is set up in this test, so the requests are turned off and only the links are
    // exercised.
    GameSettings::IS_CALL_API_REQUEST = 0;
    GameSettings::SUPPORT_SHORT_VIDEO_URL = "https://short.example.invalid";
    screen->OnClickSocialPage();
    EXPECT_EQ(Application::lastOpenedURL(), GameSettings::SUPPORT_SOCIAL_URL);
    screen->OnClickShortVideo();
    EXPECT_EQ(Application::lastOpenedURL(), "https://short.example.invalid");
    screen->OnClickChatServer();
    EXPECT_EQ(Application::lastOpenedURL(), GameSettings::CONTACT_URL);
    screen->OnClickVideoChannel();
    EXPECT_EQ(Application::lastOpenedURL(), GameSettings::SUPPORT_VIDEO_URL);
}

}  // namespace
