/*
 * Drives the toast manager and the common dialog through simulated frames and checks what a player
 * would see and what the pool holds. The toast tests share one manager, follow a toast from the
 * active list to the free list, and count frames to the exact one on which it vanishes. The dialog
 * tests build a popup by hand, show it with varying buttons and press them through Click. Objects
 * are checked by pointer, so reuse from the pool can be told apart from a new toast with the same
 * text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/Toast.h"
#include "frame/ui/ToastManager.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using engine::GameObject;
using testsupport::Child;

namespace {

// 2.5 s at 60 frames a second; a tween reaches its end on this frame after the one it began in.
constexpr int ToastFrames = 150;

// Matches by address, so a different toast with the same text does not count. The position in the
// list does not matter, and an empty list gives false.
bool Listed(const std::vector<SceneObjectPool::ObjectRef>& list, const GameObject* object) {
    for (const auto& r : list)
        if (r.raw() == object) return true;
    return false;
}

class ToastTest : public testsupport::EngineTest {
protected:
    // The toast object most recently handed out.
    GameObject* LastToast() const { return manager()->pool().activeObjects().back().get(); }
    // Asks for the instance at each call, so the tests keep no manager pointer of their own across
    // the scene load.
    ToastManager* manager() const { return ToastManager::Instance(); }
    static float Y(GameObject* toast) { return toast->GetComponent<engine::RectTransform>()->anchoredPosition().y; }
};

TEST_F(ToastTest, ShowsTheTextAtTheStartPlaceUnderAHolderThatSurvivesSceneLoads) {
    manager()->showToast("Saved!", false);
    GameObject* toast = LastToast();
    Toast* component = toast->GetComponent<Toast>();
    ASSERT_NE(component->label(), nullptr);
    EXPECT_EQ(component->label()->text, "Saved!");
    EXPECT_EQ(component->infoText, "Saved!");
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_FLOAT_EQ(Y(toast), component->startPosition);
    EXPECT_FLOAT_EQ(toast->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0);
    ASSERT_NE(manager()->holder(), nullptr);
    EXPECT_EQ(toast->transform()->parent(), manager()->holder()->transform());

    // The next scene is empty, so whatever toast and holder remain afterwards were carried over
    // from before the load.
    engine::SceneManager::RegisterScene("Next", [](const engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    Frames(2);
    ASSERT_NE(manager()->holder(), nullptr);
    EXPECT_EQ(manager()->holder()->sceneHandle(), engine::SceneManager::kDontDestroyOnLoadHandle);
    // Only two frames have passed of the toast's 150, so it must still be in the active list, not
    // yet in the free one.
    EXPECT_TRUE(Listed(manager()->pool().activeObjects(), toast));
    EXPECT_NE(toast->GetComponent<Toast>(), nullptr);
}

TEST_F(ToastTest, RisesFiftyUnitsAndVanishesIntoThePoolAfterTwoAndAHalfSeconds) {
    int hiddenCalls = 0;
    bool pooledWhenHidden = false;
    GameObject* toast = nullptr;
    // The callback reads toast by reference. The variable is still null here and is filled in just
    // after showToast returns, long before the callback fires.
    manager()->showToast("Hello", false, [&] {
        ++hiddenCalls;
        // Records the state at the moment of the call: the toast must already be inactive and back
        // in the free list when the caller is told. A check after the frame could not show that
        // order.
        pooledWhenHidden = Listed(manager()->pool().freeObjects(), toast) && !toast->activeSelf();
    });
    toast = LastToast();
    // Taken before a frame runs, since the rise changes this value.
    const float start = Y(toast);

    // After 75 of 150 frames the toast must lie strictly between its ends. The exact height is
    // left open, so the test does not depend on the easing curve.
    Frames(ToastFrames / 2);
    EXPECT_GT(Y(toast), start);
    EXPECT_LT(Y(toast), start + Toast::RiseDistance);
    // 75 + 74 = 149 frames, the last one on which the toast is still visible.
    Frames(ToastFrames / 2 - 1);
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(hiddenCalls, 0);

    Frames(1);
    EXPECT_FALSE(toast->activeSelf());
    EXPECT_FLOAT_EQ(Y(toast), start + Toast::RiseDistance);
    EXPECT_TRUE(Listed(manager()->pool().freeObjects(), toast));
    EXPECT_FALSE(Listed(manager()->pool().activeObjects(), toast));
    EXPECT_EQ(hiddenCalls, 1);
    EXPECT_TRUE(pooledWhenHidden);

    // A second full lifetime passes to show that the callback does not fire again once the toast
    // is pooled.
    Frames(ToastFrames);
    EXPECT_EQ(hiddenCalls, 1);
}

// The flag callers pass does not make a toast stay longer or shorter.
TEST_F(ToastTest, TheFlagDoesNotChangeHowLongAToastStays) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        bool hidden = false;
        manager()->showToast("Flag", flag, [&] { hidden = true; });
        // Still visible after 149 frames and gone after 150, for either flag. Each pass plays its
        // toast to the end, so the callback has run before the local it writes to goes out of
        // scope.
        Frames(ToastFrames - 1);
        EXPECT_FALSE(hidden);
        Frames(1);
        EXPECT_TRUE(hidden);
    }
}

TEST_F(ToastTest, SeveralToastsInOneFrameEachRiseAndVanishAndStayPooled) {
    std::vector<GameObject*> toasts;
    int hidden = 0;
    for (const char* text : {"one", "two", "three"}) {
        manager()->showToast(text, false, [&] { ++hidden; });
        toasts.push_back(LastToast());
    }
    ASSERT_EQ(manager()->pool().activeObjects().size(), 3u);
    for (size_t i = 0; i < toasts.size(); ++i) {
        // The first toast is compared with null and the later ones with the toast before, so two
        // showToast calls in a row may not return the same object.
        EXPECT_NE(toasts[i], i ? toasts[i - 1] : nullptr);
        // No frame has run yet, so all of them still sit at the start place, on top of one
        // another.
        EXPECT_FLOAT_EQ(Y(toasts[i]), toasts[i]->GetComponent<Toast>()->startPosition);
    }
    EXPECT_EQ(toasts[0]->GetComponent<Toast>()->label()->text, "one");
    EXPECT_EQ(toasts[2]->GetComponent<Toast>()->label()->text, "three");
    engine::Transform* holder = manager()->holder()->transform();
    // Child indices start at 0, so childCount() - 1 is the last child: the newest toast comes
    // after the older ones.
    EXPECT_EQ(holder->GetChild(holder->childCount() - 1), toasts[2]->transform());

    // All three began in the same frame, so a single lifetime ends them all.
    Frames(ToastFrames);
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(manager()->pool().freeObjects().size(), 3u);
    EXPECT_TRUE(manager()->pool().activeObjects().empty());

    manager()->showToast("again", false);
    // The toast shown first is the first one handed out again, which leaves 3 - 1 = 2 in the free
    // list. Its text and height must be reset, because it was pooled at the top of its rise with
    // the old text.
    EXPECT_EQ(LastToast(), toasts[0]);
    EXPECT_EQ(LastToast()->GetComponent<Toast>()->label()->text, "again");
    EXPECT_FLOAT_EQ(Y(LastToast()), LastToast()->GetComponent<Toast>()->startPosition);
    EXPECT_EQ(manager()->pool().freeObjects().size(), 2u);
}

// The label takes its text's preferred size and the background that plus the margin; a
// toast reused from the pool with the same text keeps that size instead of growing.
TEST_F(ToastTest, TheBackgroundFitsTheLabelsPreferredSizeWithAMargin) {
    manager()->showToast("Hello", false);
    GameObject* toast = LastToast();
    engine::Text* label = toast->GetComponent<Toast>()->label();
    auto* labelRect = label->GetComponent<engine::RectTransform>();
    // Stretched over the toast, as a layout might have it.
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    // With stretched anchors and no size delta the label would simply copy the toast's size, so
    // the fit has to override these values to give the label its preferred size.
    labelRect->sizeDelta = {0, 0};
    // Gives the fitting a few frames to settle before sizes are read; 4 is far below the toast's
    // 150, so it is still showing.
    Frames(4);
    const float width = label->preferredWidth(), height = label->preferredHeight();
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    EXPECT_EQ(engine::UILayout::Size(labelRect), (engine::Vector2{width, height}));
    // The margin is added once per axis, not once per side: with a margin of 10, a label of 80 by
    // 20 would give 90 by 30.
    const engine::Vector2 fitted{width + Toast::LabelMargin, height + Toast::LabelMargin};
    EXPECT_EQ(engine::UILayout::Size(toast->GetComponent<engine::RectTransform>()), fitted);

    Frames(ToastFrames);
    manager()->showToast("Hello", false);
    // Stops the test here if another object came back, since the size check below says something
    // about reuse only for the same toast.
    ASSERT_EQ(LastToast(), toast);
    Frames(4);
    // Had the margin been added to the old background size, the width would now be the preferred
    // width plus two margins.
    EXPECT_EQ(engine::UILayout::Size(toast->GetComponent<engine::RectTransform>()), fitted);
}

class CommonPopupTest : public testsupport::EngineTest {
protected:
    // Builds the dialog by hand: the container holds the title, message, icon and four buttons,
    // while the outside button sits beside it under the root. A frame runs only after all
    // references are assigned and the container is switched off, so each test starts with a
    // closed, fully wired dialog.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("CommonPopup");
        popup = root->AddComponent<CommonPopup>();
        popup->container = Child(root, "Container");
        popup->titleText = Child(popup->container.get(), "Title")->AddComponent<engine::Text>();
        popup->messageText = Child(popup->container.get(), "Message")->AddComponent<engine::Text>();
        for (int i = 0; i < 4; ++i) {
            // Names count from 1 and the arrays from 0: buttons[0] is "Button1" and becomes
            // popup->button1.
            GameObject* b = Child(popup->container.get(), "Button" + std::to_string(i + 1));
            buttons[i] = b->AddComponent<engine::Button>();
            labels[i] = Child(b, "Text")->AddComponent<engine::Text>();
        }
        popup->button1 = buttons[0];
        popup->button2 = buttons[1];
        popup->button3 = buttons[2];
        popup->button4 = buttons[3];
        popup->button1Text = labels[0];
        popup->button2Text = labels[1];
        popup->button3Text = labels[2];
        popup->button4Text = labels[3];
        popup->buttonClose = Child(root, "Outside")->AddComponent<engine::Button>();
        popup->icon = Child(popup->container.get(), "Icon")->AddComponent<engine::Image>();
        popup->container->SetActive(false);
        Frames(1);
    }

    // Looks at the button's own active flag, so it answers which buttons were chosen and not
    // whether the dialog is open. The index starts at 0.
    bool Shown(int i) const { return buttons[i]->gameObject()->activeSelf(); }

    CommonPopup* popup = nullptr;
    engine::Button* buttons[4]{};
    engine::Text* labels[4]{};
};

// Destroying the newer dialog leaves the instance empty. It does not fall back to the dialog from
// SetUp, although that one still exists.
TEST_F(CommonPopupTest, TheNewestDialogIsTheInstanceUntilItIsGone) {
    EXPECT_EQ(CommonPopup::ins.get(), popup);
    CommonPopup* second = GameObject::Create("Second")->AddComponent<CommonPopup>();
    EXPECT_EQ(CommonPopup::ins.get(), second);
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(CommonPopup::ins);
}

TEST_F(CommonPopupTest, ButtonsRunTheirActionsAndAnActionThatHidesClosesTheDialog) {
    std::vector<std::string> pressed;
    // The first action hides the dialog itself and the second does not, which separates the effect
    // of the press from the effect of the action.
    popup->Show("Retry?", "The download failed.", "Retry",
                [&] {
                    pressed.push_back("retry");
                    popup->Hide();
                },
                "Later", [&] { pressed.push_back("later"); }, false);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->titleText->text, "Retry?");
    EXPECT_EQ(popup->messageText->text, "The download failed.");
    EXPECT_EQ(labels[0]->text, "Retry");
    EXPECT_EQ(labels[1]->text, "Later");
    EXPECT_TRUE(Shown(0) && Shown(1));
    EXPECT_FALSE(Shown(2) || Shown(3));

    // This action only records its name, so the dialog must stay open: pressing a button does not
    // close it by itself.
    buttons[1]->Click();
    EXPECT_EQ(pressed, std::vector<std::string>{"later"});
    EXPECT_TRUE(popup->IsOpen());
    buttons[0]->Click();
    EXPECT_EQ(pressed, (std::vector<std::string>{"later", "retry"}));
    EXPECT_FALSE(popup->IsOpen());
    // Hiding leaves the dialog registered as the instance, so it can be shown again.
    EXPECT_EQ(CommonPopup::ins.get(), popup);
}

TEST_F(CommonPopupTest, EachButtonCountShowsExactlyItsButtonsWithTheirActions) {
    int ran[4] = {};
    // The index is copied into the inner lambda while the counters are shared by reference, so
    // each action keeps its own slot after act returns.
    auto act = [&](int i) { return [&ran, i] { ++ran[i]; }; };
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        // The same dialog is shown again without a Hide in between, so each call must replace what
        // the previous one set up.
        switch (count) {
            case 1: popup->Show("t", "m", "a", act(0), false); break;
            case 2: popup->Show("t", "m", "a", act(0), "b", act(1), false); break;
            case 3: popup->Show("t", "m", "a", act(0), "b", act(1), "c", act(2), false); break;
            case 4: popup->Show("t", "m", "a", act(0), "b", act(1), "c", act(2), "d", act(3), false); break;
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Shown(i), i < count) << i;
            if (i < count) buttons[i]->Click();
        }
    }
    // Button n is visible for counts n to 4, so the runs are 4, 3, 2 and 1. If earlier actions
    // stayed attached, the first button would reach 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(ran[0], 4);
    EXPECT_EQ(ran[1], 3);
    EXPECT_EQ(ran[2], 2);
    EXPECT_EQ(ran[3], 1);
}

TEST_F(CommonPopupTest, APlainShowKeepsTheButtonsAndActionsOfTheLastCall) {
    int yes = 0;
    popup->Show("t", "m", "Yes", [&] { ++yes; }, "No", nullptr, false);
    popup->Hide();
    // This overload passes only title, message and the outside-tap flag. Buttons, labels and
    // actions come from the call before, even across the Hide.
    popup->Show("Other", "Text", true);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(Shown(0) && Shown(1));
    EXPECT_EQ(labels[0]->text, "Yes");
    buttons[0]->Click();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(popup->closeWhenTouchOut);
}

TEST_F(CommonPopupTest, AButtonWithoutAnActionDoesNothingAndTheDialogStaysOpen) {
    // A null action is a valid argument: the button is still shown, and pressing it must neither
    // fail nor close the dialog.
    popup->Show("t", "m", "OK", nullptr, false);
    buttons[0]->Click();
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(CommonPopupTest, ATapOutsideClosesOnlyWhenTheCallAllowsIt) {
    for (bool closes : {false, true}) {
        SCOPED_TRACE(closes);
        popup->Show("t", "m", "OK", nullptr, closes);
        popup->buttonClose->Click();
        // The expected state is the inverse of the flag. The first pass leaves the dialog open, so
        // the second also shows that a new call updates the flag on an open dialog.
        EXPECT_EQ(popup->IsOpen(), !closes);
    }
}

TEST_F(CommonPopupTest, ShowWithIconSetsTheIconAndAnEmptySpriteHidesIt) {
    auto sprite = std::make_shared<engine::Sprite>();
    // Switched off first, so that finding it active afterwards proves ShowWithIcon turned it on.
    popup->icon->gameObject()->SetActive(false);
    int ran = 0;
    popup->ShowWithIcon("No connection", "Check your network.", sprite, "OK", [&] { ++ran; }, true);
    EXPECT_EQ(popup->icon->sprite, sprite);
    EXPECT_TRUE(popup->icon->preserveAspect);
    EXPECT_TRUE(popup->icon->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(popup->titleText->text, "No connection");
    buttons[0]->Click();
    EXPECT_EQ(ran, 1);

    // A Show without an icon argument leaves the icon as the last call set it, here still visible.
    popup->Show("t", "m", false);
    EXPECT_TRUE(popup->icon->gameObject()->activeSelf());

    // A null sprite hides just the icon; the dialog itself still opens.
    popup->ShowWithIcon("t", "m", nullptr, false);
    EXPECT_FALSE(popup->icon->gameObject()->activeSelf());
    EXPECT_TRUE(popup->IsOpen());
}

}  // namespace
