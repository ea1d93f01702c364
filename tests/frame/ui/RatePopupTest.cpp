// The rate prompt's question chain and its store flag, and the support and privacy buttons'
// visibility.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/ui/CustomerSupportButton.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/PrivacyPolicyUI.h"
#include "frame/ui/RatePopup.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RatePopupTest : public testsupport::EngineTest {
protected:

    // Returns the button and hands its text back through label, which must not be null. The text
    // sits on a child object, as the popup holds the button and the test needs both.
    Button* LabelledButton(const std::string& name, Text** label) {
        auto* go = GameObject::Create(name);
        auto* button = go->AddComponent<Button>();
        auto* text = GameObject::Create("Label");
        text->transform()->SetParent(go->transform(), false);
        *label = text->AddComponent<Text>();
        return button;
    }

    // Wires up a popup with its hidden place 2000 units below its shown one. The frame at the end
    // runs after all references are set, so the popup can prepare its first question from them. It
    // also fills yes and no, which the tests read afterwards.
    RatePopup* Make() {
        auto* go = GameObject::Create("RatePopup");
        go->AddComponent<RectTransform>();
        auto* popup = go->AddComponent<RatePopup>();
        auto* hide = GameObject::Create("Hide")->AddComponent<RectTransform>();
        hide->setAnchoredPosition({0, -2000});
        auto* show = GameObject::Create("Show")->AddComponent<RectTransform>();
        show->setAnchoredPosition({0, 0});
        popup->hidePos = hide;
        popup->showPos = show;
        popup->status = GameObject::Create("Status")->AddComponent<Text>();
        popup->btnYes = LabelledButton("Yes", &yes);
        popup->btnNo = LabelledButton("No", &no);
        Frames(1);
        return popup;
    }

    // Null until Make() has run, so a test must call it before reading either label.
    Text* yes = nullptr;
    Text* no = nullptr;
};

// Make() runs a frame but never calls showPopup, so the texts must be ready while the popup is
// still hidden.
TEST_F(RatePopupTest, StartPreparesTheFirstQuestionWithoutShowing) {
    RatePopup* popup = Make();
    EXPECT_FALSE(popup->isShow());
    EXPECT_EQ(yes->text, "Có chứ <3");
    EXPECT_EQ(no->text, "Ghét vãi");
    EXPECT_EQ(popup->status->text, RatePopup::enjoy);
}

TEST_F(RatePopupTest, LikingThenRatingOpensTheStoreAndMarksRated) {
    RatePopup* popup = Make();
    popup->showPopup();
    popup->btnYes->onClick.Invoke();
    EXPECT_EQ(yes->text, "Ngay và luôn");
    EXPECT_EQ(no->text, "Biến !!!");
    EXPECT_EQ(popup->status->text, "Hãy bình luận trên trang ứng dụng giúp mình nhé?");
    // Re-shown: hidden, then shown again 0.2 s later.
    EXPECT_FALSE(popup->isShow());
    // 20 frames are about 0.33 s, enough to pass the 0.2 s wait, which takes 12 frames.
    Frames(20);
    EXPECT_TRUE(popup->isShow());

    // The same button now answers the second question, so this press opens the store instead of
    // asking again.
    popup->btnYes->onClick.Invoke();
    EXPECT_FALSE(popup->isShow());
    EXPECT_EQ(Application::lastOpenedURL(), GameSettings::GetStoreUrl());
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", 0), 1);
}

TEST_F(RatePopupTest, NoOnTheFirstQuestionJustClosesAndRemindLaterDoesNotQuitHere) {
    RatePopup* popup = Make();
    popup->showPopup();
    popup->btnNo->onClick.Invoke();
    EXPECT_FALSE(popup->isShow());
    // Checks that the key is absent, not merely 0, so declining must write nothing at all.
    EXPECT_FALSE(PlayerPrefs::HasKey("Rated"));

    // The second round goes one question further and declines there, which must also leave the key
    // unwritten and the application running.
    popup->showPopup();
    popup->btnYes->onClick.Invoke();
    Frames(20);
    popup->btnNo->onClick.Invoke();
    EXPECT_FALSE(popup->isShow());
    EXPECT_FALSE(PlayerPrefs::HasKey("Rated"));
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(RatePopupTest, UnlikeAsksToRateAnyway) {
    RatePopup* popup = Make();
    // Enters this branch directly, without a showPopup first; the frames below let the question
    // appear before its answer is pressed.
    popup->showUnlike();
    EXPECT_EQ(yes->text, "Ok, sure");
    EXPECT_EQ(no->text, "No, thanks");
    EXPECT_EQ(popup->status->text, "Méo thích thì thôi :))");
    Frames(20);
    popup->btnYes->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", 0), 1);
}

TEST_F(RatePopupTest, RandomShowSometimesShowsTheFirstQuestionAndNeverOnceRated) {
    RatePopup* popup = Make();
    LogCapture log;
    int shown = 0;
    // Every pass starts from a hidden popup on the first question, so whether it is visible after
    // RandomShow depends on that call alone.
    for (int i = 0; i < 30; ++i) {
        popup->hidePopup();
        // A question left half-way restarts at the first one.
        popup->ShowLike();
        // Lets the delayed show started by ShowLike finish before the popup is hidden. Otherwise
        // it could still open later and be mistaken for the result of RandomShow.
        Frames(20);
        popup->hidePopup();
        popup->RandomShow();
        if (popup->isShow()) {
            ++shown;
            EXPECT_EQ(popup->status->text, RatePopup::enjoy);
        }
    }
    // Only the two extremes are ruled out: of 30 tries at least one shows the popup and at least
    // one does not. The exact chance is not fixed here.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 30);
    EXPECT_TRUE(log.Contains(" Is rate False"));

    PlayerPrefs::SetInt("Rated", 1);
    // Drops the lines of the unrated tries, so the check at the end can match only what the calls
    // after rating have logged.
    log.Clear();
    for (int i = 0; i < 30; ++i) {
        popup->RandomShow();
        EXPECT_FALSE(popup->isShow());
    }
    EXPECT_TRUE(log.Contains(" Is rate True"));
}

TEST_F(RatePopupTest, SupportButtonFollowsTheRequestSwitchAndPrivacyButtonItsLink) {
    struct Case {
        int requests;
        std::string privacyUrl;
        bool supportShown, privacyShown;
    };
    // The support button needs a positive switch in these cases: 1 shows it, while 0 and -1 both
    // hide it.
    const Case cases[] = {{0, "", false, false}, {1, "https://policy.example.invalid", true, true}, {-1, "", false, false}};
    for (const Case& c : cases) {
        // The settings are written before the objects exist, since the buttons decide on their
        // visibility by the end of the one frame run below.
        GameSettings::IS_CALL_API_REQUEST = c.requests;
        GameSettings::PRIVACY_POLICY_URL = c.privacyUrl;
        auto* support = GameObject::Create("Support");
        support->AddComponent<CustomerSupportButton>();
        auto* privacy = GameObject::Create("Privacy");
        auto* privacyButton = privacy->AddComponent<PrivacyPolicyUI>();
        Frames(1);
        EXPECT_EQ(support->activeSelf(), c.supportShown) << c.requests;
        EXPECT_EQ(privacy->activeSelf(), c.privacyShown) << c.privacyUrl;
        // The click is tried only where the button is visible, and it must open exactly the link
        // from the settings.
        if (c.privacyShown) {
            privacyButton->OnClick();
            EXPECT_EQ(Application::lastOpenedURL(), c.privacyUrl);
        }
    }
}

}  // namespace
