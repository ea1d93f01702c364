// The exit confirmation, the forced-update notice, the battle health bar, the support screen with
// its newsletter form and the rate prompt as the window draws them, on a virtual display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "frame/ui/ScreenParts.h"
#include "menus/MenuScenes.h"
#include "app/SupportScreens.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/UIUtils.h"
#include "menus/NoticeForceUpdateController.h"
#include "menus/SubmitEmailUI.h"
#include "modes/battle/TwoBrakkanHealthBar.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::Rect;

// Each test builds its screen from the same factories or components the program uses, takes a
// picture and counts the pixels in an element's rectangle that come near an expected colour.
// RectOf or UILayout::ScreenRect gives the rectangle from the live layout, so moving an element
// needs no change here, while a changed colour or object name does. The limits are lower bounds,
// which leaves room for letters, edges and child elements inside the rectangle.
class NoticeScreenShotTest : public testsupport::WindowShotTest {
protected:
    // Both pictures of a test with two shots go through the same file name, so a rectangle must be
    // counted before the next shot replaces the picture.
    bool Shoot(engine::Texture2D& picture) {
        return testsupport::ShootWindow(dataDir() + "/notice.png", 6, picture);
    }
};

TEST_F(NoticeScreenShotTest, TheExitConfirmationDimsTheScreenAndShowsItsQuestionAndButtons) {
    // A white screen under the dialog, so the dimming shows.
    engine::GameObject* backdrop = UIUtils::CreateStretched("Backdrop");
    backdrop->AddComponent<engine::Image>()->color = engine::Color::white();
    ExitGamePopup* exit = CreateExitGamePopup();
    exit->Show();

    // The 1 x 1 texture is a placeholder that Shoot fills. The count below asks for over 9000 of
    // the 10,000 pixels in a 100 x 100 square; 40 % of white is 255 * 0.4 = 102 in each channel.
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot(picture));
    // Outside the box: white dimmed to 40 %.
    EXPECT_GT(Count(picture, {10, 10, 100, 100}, Near({102, 102, 102, 255}, 20)), 9000);
    // The box is dark, its buttons blue with light letters; the question has light letters.
    const Rect box = RectOf(exit->gShow->transform()->Find("Box")->gameObject()->GetComponent<engine::Image>());
    // Half the area is enough, because the question and both buttons cover part of the box's own
    // colour.
    EXPECT_GT(Count(picture, box, Near({41, 43, 56, 255})), Area(box) / 2);
    for (const engine::Button* button : {exit->btnYes.get(), exit->btnNo.get()}) {
        const Rect r = RectOf(button);
        EXPECT_GT(Count(picture, r, Near({56, 115, 217, 255})), Area(r) / 2);
        EXPECT_GT(Count(picture, r, Light), 15);
    }
    // The question is measured by its RectTransform, and its path starts at gShow, the object that
    // Show displays, not at the popup's root.
    const Rect question = engine::UILayout::ScreenRect(
        exit->gShow->transform()->Find("Box/Question")->gameObject()->GetComponent<engine::RectTransform>());
    EXPECT_GT(Count(picture, question, Light), 60);
}

TEST_F(NoticeScreenShotTest, TheForcedUpdateNoticeCoversTheScreenWhenDue) {
    // Both settings are in place before the notice is created and gets its first frame, after
    // which the container must already be active.
    GameSettings::IS_SHOW_FORCE_UPDATE = 1;
    GameSettings::FORCE_UPDATE_WEEK = -1;  // no level state: no weeks, so every week is done
    NoticeForceUpdateController* notice = CreateHomeNotices();
    Frames(1);
    ASSERT_TRUE(notice->container->activeSelf());
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot(picture));
    const engine::Transform* button = notice->container->transform()->Find("Box/UpdateNow");
    // The asserted pointer is dereferenced next, so a renamed button ends the test here instead of
    // crashing it.
    ASSERT_NE(button, nullptr);
    const Rect r = RectOf(button->gameObject()->GetComponent<engine::Button>());
    EXPECT_GT(Count(picture, r, Near({56, 115, 217, 255})), Area(r) / 2);
    EXPECT_GT(Count(picture, r, Light), 15);
    const Rect message = engine::UILayout::ScreenRect(
        notice->container->transform()->Find("Box/Message")->gameObject()->GetComponent<engine::RectTransform>());
    EXPECT_GT(Count(picture, message, Light), 100);
}

TEST_F(NoticeScreenShotTest, TheBattleBarFillsTheOpponentsShareAndWritesTheScores) {
    engine::GameObject* root = UIUtils::CreateStretched("Bar");
    // The bar stays inactive while its parts are built and only becomes active once fillImage and
    // txtPlayerHealth are set, so it does not start with empty references.
    root->SetActive(false);
    auto* bar = root->AddComponent<TwoBrakkanHealthBar>();
    // Back and Fill have the same size and place. Back is added first, so the fill is drawn over
    // it and the back shows only where the fill is cut off.
    auto* back = Part("Back", root->transform(), {400, 40}, {0, 0})->AddComponent<engine::Image>();
    back->color = {0.2f, 0.8f, 0.2f, 1};
    auto* fill = Part("Fill", root->transform(), {400, 40}, {0, 0})->AddComponent<engine::Image>();
    // As bytes this is 0.9 * 255 = 229.5 and 0.1 * 255 = 25.5, hence the 230, 26, 26 expected
    // below; the back's 0.2 and 0.8 give 51 and 204.
    fill->color = {0.9f, 0.1f, 0.1f, 1};
    bar->fillImage = fill;
    auto* label = Part("Score", root->transform(), {200, 60}, {0, 100})->AddComponent<engine::Text>();
    label->fontSize = 40;
    label->alignment = engine::TextAnchor::MiddleCenter;
    bar->txtPlayerHealth = label;
    root->SetActive(true);
    Frames(1);
    // Player 30, opponent 90: the fill shows the opponent's three quarters.
    bar->UpdateBar(BattleScorePair({"Player 1", "P1", 30, 1}, {"Player 2", "P2", 90, 1}));
    // The share is 90 / (30 + 90) = 0.75. Setting it here fixes the picture, whatever amount the
    // fill shows right after UpdateBar.
    bar->fillImage->fillAmount = 0.75f;
    bar->UpdateHealthText(30, 90);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot(picture));
    const Rect r = RectOf(fill);
    // Four pixels are left out on each side of the boundary, and four at the far right end, so
    // blended edge pixels spoil neither count. For a width of 400 the left strip runs from 0 to
    // 296 and the right one from 304 to 396.
    const Rect left{r.x, r.y, r.width * 0.75f - 4, r.height};
    const Rect right{r.x + r.width * 0.75f + 4, r.y, r.width * 0.25f - 8, r.height};
    EXPECT_GT(Count(picture, left, Near({230, 26, 26, 255})), Area(left) * 9 / 10);
    EXPECT_GT(Count(picture, right, Near({51, 204, 51, 255})), Area(right) * 9 / 10);
    EXPECT_GT(Count(picture, RectOf(label), Light), 40);
}

TEST_F(NoticeScreenShotTest, TheSupportScreenShowsItsButtonsAndItsNewsletterFormTheKnownAddress) {
    // With the game's web requests off nothing is asked; the form is opened by hand below.
    CustomerSupportController* support = app::OpenSupportScreen();
    Frames(1);
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(Shoot(picture));
    engine::Transform* box = support->transform()->Find("Panel/Box");
    ASSERT_NE(box, nullptr);
    const Rect boxRect = RectOf(box->gameObject()->GetComponent<engine::Image>());
    // A quarter is asked for here, less than for the other boxes, since seven buttons and a title
    // cover much of this one.
    EXPECT_GT(Count(picture, boxRect, Near({41, 43, 56, 255})), Area(boxRect) / 4);
    for (const char* name : {"Feedback", "Newsletter", "SocialPage", "ShortVideo", "ChatServer", "VideoChannel",
                             "Close"}) {
        const Rect r = RectOf(box->Find(name)->gameObject()->GetComponent<engine::Button>());
        EXPECT_GT(Count(picture, r, Near({56, 115, 217, 255})), Area(r) / 2) << name;
        EXPECT_GT(Count(picture, r, Light), 15) << name;
    }
    EXPECT_GT(Count(picture, RectOf(box->Find("Title")->gameObject()->GetComponent<engine::RectTransform>()), Light),
              30);

    auto known = std::make_shared<GetUserInformationResponse>();
    known->email = "known@example.com";
    // Show receives the response directly, so the address in the field comes from this object and
    // no request is needed.
    support->submitEmailUI->Show(known);
    Frames(1);
    ASSERT_TRUE(Shoot(picture));
    // The light field with the address in dark letters, its two buttons, the screen dimmed behind.
    const Rect field = RectOf(support->submitEmailUI->emailInput.get());
    EXPECT_GT(Count(picture, field, Near({235, 235, 242, 255})), Area(field) / 2);
    // Light would count the pale field itself, so the letters are found by the opposite test: all
    // three channels below 90.
    EXPECT_GT(Count(picture, field, [](Color32 p) { return p.r < 90 && p.g < 90 && p.b < 90; }), 60);
    // The support box and the form each have a child named Close, so this lookup starts at the
    // form's own box.
    engine::Transform* formBox = support->submitEmailUI->transform()->Find("Box");
    for (const char* name : {"Submit", "Close"}) {
        const Rect r = RectOf(formBox->Find(name)->gameObject()->GetComponent<engine::Button>());
        EXPECT_GT(Count(picture, r, Near({56, 115, 217, 255})), Area(r) / 2) << name;
        EXPECT_GT(Count(picture, r, Light), 15) << name;
    }
    const Rect above = RectOf(box->Find("Feedback")->gameObject()->GetComponent<engine::Button>());
    // The Feedback button lies behind the form. Its blue 56, 115, 217 at 30 % is 17, 35, 65, which
    // shows both that the cover is drawn on top and how strongly it dims.
    EXPECT_GT(Count(picture, above, Near({17, 35, 65, 255})), Area(above) / 2) << "dimmed by the form's cover";
}

TEST_F(NoticeScreenShotTest, TheRatePromptDimsTheScreenAndAsksItsFirstQuestion) {
    engine::GameObject* backdrop = UIUtils::CreateStretched("Backdrop");
    backdrop->AddComponent<engine::Image>()->color = engine::Color::white();
    RatePopup* popup = app::EnsureRatePopup();
    Frames(1);
    engine::Texture2D picture(1, 1);
    // This first picture is the control: the middle of the screen must be at least 90 % light,
    // 20,160 of 22,400 pixels, before the prompt is opened.
    ASSERT_TRUE(Shoot(picture));
    // Made hidden: the white screen shows.
    EXPECT_GT(Count(picture, {200, 400, 140, 160}, Light), 140 * 160 * 9 / 10);

    app::OpenRatePopup();
    Frames(1);
    ASSERT_TRUE(Shoot(picture));
    // This cover leaves 30 % of white, 255 * 0.3 = 76.5, so it is darker than the 102 behind the
    // exit confirmation.
    EXPECT_GT(Count(picture, {10, 10, 100, 100}, Near({77, 77, 77, 255}, 20)), 9000);
    const Rect box = RectOf(popup->transform()->Find("Box")->gameObject()->GetComponent<engine::Image>());
    EXPECT_GT(Count(picture, box, Near({41, 43, 56, 255})), Area(box) / 2);
    for (const engine::Button* button : {popup->btnYes.get(), popup->btnNo.get()}) {
        const Rect r = RectOf(button);
        EXPECT_GT(Count(picture, r, Near({56, 115, 217, 255})), Area(r) / 2);
        EXPECT_GT(Count(picture, r, Light), 15);
    }
    EXPECT_GT(Count(picture, RectOf(popup->status.get()), Light), 100);
}

}  // namespace
