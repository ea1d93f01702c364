// Quality levels, the scroll view, the text field and the slider's release event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Drives the controls through injected input: events are queued with timestamps just ahead of the
// clock, frames are run so that they are taken in, and the control's state and its recorded
// callbacks are checked afterwards. Canvas supplies the parent, Widget hangs a rectangle with an
// image under it at a known screen place, and Drag and Tap aim at that place in screen pixels.
// Input must be followed by frames before anything is asserted, while calls made straight on a
// control are checked at once. The quality level test needs no widgets or input and works on
// global state alone.
class UIControlsTest : public testsupport::EngineTest {
protected:
    Transform* Canvas() {
        auto* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        // Inside this class the plain name Canvas means the method above, so the component type
        // needs its namespace.
        go->AddComponent<engine::Canvas>();
        return go->transform();
    }
    // A 200 x 100 rectangle with an image at the screen centre (270, 480).
    GameObject* Widget(Transform* parent, const std::string& name) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        go->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        go->AddComponent<Image>();
        return go;
    }
    // One finger pressed at `from`, moved through `path`, lifted at the last point.
    void Drag(Vector2 from, const std::vector<Vector2>& path) {
        // With two points the touch begins 0.01 s from now, moves at 0.03 and 0.05 and ends at
        // 0.07.
        double at = Time::unscaledTime() + 0.01;
        Input::InjectTouch({0, TouchPhase::Began, from, at, {}});
        for (Vector2 p : path) Input::InjectTouch({0, TouchPhase::Moved, p, at += 0.02, {}});
        Input::InjectTouch({0, TouchPhase::Ended, path.empty() ? from : path.back(), at += 0.02, {}});
        // Two frames for each move and six more for the press and release: a two-point path runs
        // 10 frames, a tap 6.
        Frames(static_cast<int>(path.size()) * 2 + 6);
    }
    void Tap(Vector2 at) { Drag(at, {}); }
};

TEST_F(UIControlsTest, QualityLevelsHaveTheirNamesTheDefaultAndClampOutsideTheList) {
    ASSERT_GE(QualitySettings::count(), 3);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    struct Case {
        int set, expected;
        const char* hint;
    };
    // 7 is brought down to the last level, 2, and -3 up to 0. The last case leaves level 0 set, so
    // the reset below has something to undo.
    for (const Case& c : {Case{0, 0, "nearest"}, Case{1, 1, "linear"}, Case{2, 2, "best"}, Case{7, 2, "best"},
                          Case{-3, 0, "nearest"}}) {
        QualitySettings::SetQualityLevel(c.set);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected) << c.set;
        EXPECT_STREQ(QualitySettings::textureFilterHint(), c.hint) << c.set;
    }
    World::Get().Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::DEFAULT_LEVEL);
}

TEST_F(UIControlsTest, ADragMovesTheContentOnTheAllowedAxesOnlyWhileTheViewIsEnabled) {
    GameObject* view = Widget(Canvas(), "View");
    auto* content = GameObject::Create("Content");
    content->transform()->SetParent(view->transform(), false);
    auto* contentRect = content->AddComponent<RectTransform>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->vertical = false;
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });

    // 40 pixels left and 20 up in all; with vertical off the 20 must leave y at 0.
    Drag({270, 480}, {{250, 490}, {230, 500}});
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, -40);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 0);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back().x, -40);

    // Hand scrolling off: the player's drag does nothing, code still scrolls.
    scroll->setEnabled(false);
    // If the disabled view followed this drag, x would go from -40 to -110.
    Drag({270, 480}, {{200, 480}});
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, -40);
    scroll->SetContentPosition({-300, 0});
    EXPECT_FLOAT_EQ(scroll->contentPosition().x, -300);
    // Both axes allowed.
    scroll->setEnabled(true);
    scroll->vertical = true;
    // Starts from the -300 set by code: 10 right gives -290, and 10 down gives -10 on the axis
    // that was locked before.
    Drag({270, 480}, {{280, 470}});
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, -290);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, -10);
}

TEST_F(UIControlsTest, ATappedFieldTakesTypedTextBackspaceAndReturn) {
    GameObject* go = Widget(Canvas(), "Field");
    auto* field = go->AddComponent<InputField>();
    auto* label = GameObject::Create("Text")->AddComponent<Text>();
    field->textComponent = label;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // Not focused yet: typing goes nowhere.
    Input::InjectText("lost");
    // Uses up the text while nothing is focused, so that it cannot still be waiting when the tap
    // gives the field focus.
    Frames(2);
    EXPECT_EQ(field->text(), "");

    Tap({270, 480});
    ASSERT_TRUE(field->isFocused());
    Input::InjectText("http://h/");
    Frames(1);
    Input::InjectText("é");
    Frames(2);
    EXPECT_EQ(field->text(), "http://h/é");
    EXPECT_EQ(label->text, "http://h/é");
    // Backspace removes the whole two-byte character.
    Input::InjectKeyDown("backspace");
    Frames(2);
    EXPECT_EQ(field->text(), "http://h/");
    // One entry per edit, the removal included; the text typed before the focus left none.
    EXPECT_EQ(changes, (std::vector<std::string>{"http://h/", "http://h/é", "http://h/"}));

    Input::InjectKeyDown("return");
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"http://h/"}));
    // Code can set the text; the changed event fires only for a different text.
    field->setText("x");
    field->setText("x");
    // Three changes from typing plus one for the first "x"; the repeat adds none.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(UIControlsTest, TheCharacterLimitCutsAtACharacterAndDisablingEndsTheEdit) {
    auto* field = Widget(Canvas(), "Field")->AddComponent<InputField>();
    field->characterLimit = 3;
    int ends = 0;
    field->onEndEdit.AddListener([&](const std::string&) { ++ends; });
    field->ActivateInputField();
    // The limit counts characters, not bytes: the three that fit take 1 + 2 + 3 = 6 bytes in
    // UTF-8, and the b is dropped.
    Input::InjectText("aé日b");
    Frames(2);
    EXPECT_EQ(field->text(), "aé日");
    // No frame runs before the checks, so deactivating must end the edit and raise the event
    // within this call.
    field->gameObject()->SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 1);
    // A field that cannot be used does not take focus.
    field->gameObject()->SetActive(true);
    field->interactable = false;
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(UIControlsTest, ReleasingTheSliderReportsTheValueOnceAfterTheDrag) {
    GameObject* go = Widget(Canvas(), "Slider");
    auto* slider = go->AddComponent<Slider>();
    int changes = 0;
    std::vector<float> ups;
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    slider->onPointerUp.AddListener([&](float v) { ups.push_back(v); });
    // The rectangle runs from x 170 to 370: 270 is the middle, 320 three quarters.
    Drag({270, 480}, {{300, 480}, {320, 480}});
    // A lower bound, because the press may already change the value before the two moves do.
    EXPECT_GE(changes, 2);
    ASSERT_EQ(ups.size(), 1u);
    // (320 - 170) / 200 = 0.75, the value at the point where the finger lifts.
    EXPECT_NEAR(ups[0], 0.75f, 1e-4);
    // A slider that cannot be used reports no release.
    slider->interactable = false;
    // x 200 lies inside the rectangle, so the tap is not simply a miss.
    Tap({200, 480});
    EXPECT_EQ(ups.size(), 1u);
}

}  // namespace
