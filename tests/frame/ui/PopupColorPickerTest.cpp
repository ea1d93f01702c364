// Sliding panels (show, hide, re-show after 0.2 s of scaled time) and the colour picker.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/ui/ColorPicker.h"
#include "frame/ui/Popup.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class PopupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("Panel");
        rect = root->AddComponent<engine::RectTransform>();
        // The start place differs from both markers, so a show or hide that moved nothing would be
        // noticed.
        rect->setAnchoredPosition({5, 5});
        popup = root->AddComponent<Popup>();
        popup->hidePos = Marker("Hide", {0, -900});
        popup->showPos = Marker("Show", {0, 40});
        // The markers are assigned before this frame, in which the popup starts.
        Frames(1);
    }
    void TearDown() override {
        // The time scale is global, and one test sets it to 0; left that way, scaled waits in
        // later tests would never end.
        engine::Time::setTimeScale(1);
        EngineTest::TearDown();
    }
    static engine::RectTransform* Marker(const std::string& name, Vector2 at) {
        auto* rt = GameObject::Create(name)->AddComponent<engine::RectTransform>();
        rt->setAnchoredPosition(at);
        return rt;
    }
    Vector2 At() const { return rect->anchoredPosition(); }

    engine::RectTransform* rect = nullptr;
    Popup* popup = nullptr;
};

TEST_F(PopupTest, ShowsAndHidesAtTheMarkersAnchoredPositions) {
    EXPECT_FALSE(popup->isShow());
    // No test assigns this field: the popup fills in its own object by itself.
    EXPECT_EQ(popup->popup.get(), popup->gameObject());
    // Switched off first to show that showPopup activates the panel and does not only move it.
    popup->gameObject()->SetActive(false);
    popup->showPopup();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(At(), (Vector2{0, 40}));
    EXPECT_TRUE(popup->isShow());
    popup->hidePopup();
    EXPECT_EQ(At(), (Vector2{0, -900}));
    EXPECT_FALSE(popup->isShow());
    // Hiding only moves the panel away; the object stays active.
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    popup->MoveGuiElement({7, 8});
    EXPECT_EQ(rect->anchoredPosition3D, (engine::Vector3{7, 8, 0}));
}

TEST_F(PopupTest, ReShowStaysHiddenForAFifthOfASecondOfScaledTime) {
    popup->showPopup();
    popup->ReShow();
    EXPECT_EQ(At(), (Vector2{0, -900}));
    EXPECT_FALSE(popup->isShow());
    Frames(11);  // 0.183 s
    EXPECT_FALSE(popup->isShow());
    // 13 frames are about 0.217 s, just past the 0.2 s wait, while the 11 before were short of it.
    Frames(2);
    EXPECT_TRUE(popup->isShow());
    EXPECT_EQ(At(), (Vector2{0, 40}));

    // With the game paused no scaled time passes: the panel stays at the hide place.
    engine::Time::setTimeScale(0);
    popup->ReShow();
    // At normal speed these 60 frames would be a full second, five times the wait.
    Frames(60);
    EXPECT_FALSE(popup->isShow());
    EXPECT_EQ(At(), (Vector2{0, -900}));
}

TEST_F(PopupTest, ReShowOnAPanelDestroyedDuringItsWaitDoesNothing) {
    popup->ReShow();
    Frames(2);
    // Only two frames, about 0.03 s, have passed, so the wait is still running when the panel
    // goes. The 30 frames after it carry time well past the moment of the late show.
    engine::Object::Destroy(popup->gameObject());
    Frames(30);
    SUCCEED();  // no crash under the sanitizers, no late show on a gone object
    // Missing markers log and leave the place alone.
    GameObject* bare = GameObject::Create("Bare");
    auto* bareRect = bare->AddComponent<engine::RectTransform>();
    bareRect->setAnchoredPosition({3, 3});
    auto* barePopup = bare->AddComponent<Popup>();
    barePopup->showPopup();
    EXPECT_EQ(bareRect->anchoredPosition(), (Vector2{3, 3}));
    // The shown state changes even though there was no marker to move to.
    EXPECT_TRUE(barePopup->isShow());
}

class ColorPickerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        picker = GameObject::Create("Picker")->AddComponent<ColorPicker>();
        picker->rSlider = MakeSlider(&ColorPicker::OnColorRChanged);
        picker->gSlider = MakeSlider(&ColorPicker::OnColorGChanged);
        picker->bSlider = MakeSlider(&ColorPicker::OnColorBChanged);
    }
    // Each slider is tied to one of the picker's handlers, so setting a slider's value reaches the
    // picker as a user's drag would.
    engine::Slider* MakeSlider(void (ColorPicker::*handler)(float)) {
        auto* slider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
        ColorPicker* target = picker;
        // Both captures are copies: handler is a parameter and is gone once this function returns,
        // while the listener lives on with the slider.
        slider->onValueChanged.AddListener([target, handler](float v) { (target->*handler)(v); });
        return slider;
    }
    ColorPicker* picker = nullptr;
};

TEST_F(ColorPickerTest, ReportsTheSlidersColourAlwaysOpaque) {
    int reports = 0;
    std::optional<engine::Color> last;
    picker->SetDefaultColor({0.2f, 0.4f, 0.6f, 0.5f});  // nothing listens yet: nothing runs
    picker->OnColorChanged = [&](engine::Color c) {
        ++reports;
        last = c;
    };
    // Moving one slider gives exactly one report, holding all three channels. Red 0.2 and blue 0.6
    // show that SetDefaultColor had placed the other sliders; its alpha of 0.5 is not carried
    // over.
    picker->gSlider->setValue(1);
    ASSERT_TRUE(last);
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(last->r, 0.2f);
    EXPECT_FLOAT_EQ(last->g, 1);
    EXPECT_FLOAT_EQ(last->b, 0.6f);
    EXPECT_FLOAT_EQ(last->a, 1);
    // Called directly, without moving the slider: it still reports, but the colour is read from
    // the sliders, so blue stays 0.6.
    picker->OnColorBChanged(0);
    EXPECT_EQ(reports, 2);
    EXPECT_FLOAT_EQ(last->b, 0.6f);  // the slider's value, not the argument
}

}  // namespace
