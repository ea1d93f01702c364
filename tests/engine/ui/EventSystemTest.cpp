// The UI event system: taps reach the top-most raycast target by canvas order, then
// hierarchy; clicks need the touch to begin and end on the same button; blocking, bubbling
// to parents, toggles, sliders and faulty handlers.
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class EventSystemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventSystem::Reset();
    }
    static Canvas* MakeCanvas(int order) {
        auto* go = GameObject::Create("Canvas" + std::to_string(order));
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // A 100 x 100 image at the canvas centre (270, 480 on the default screen) plus an offset.
    template <class T = Button>
    static T* MakeWidget(Transform* parent, Vector2 offset = {}, const std::string& name = "Widget") {
        auto* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {100, 100};
        rt->setAnchoredPosition(offset);
        go->transform()->SetParent(parent, false);
        go->AddComponent<Image>();
        return go->AddComponent<T>();
    }
    int* Count(Button* b) {
        auto* n = new int(0);
        counters_.emplace_back(n);
        b->onClick.AddListener([n] { ++*n; });
        return n;
    }
    // A touch that begins at `from` and ends at `to` a few frames later.
    void Touch(Vector2 from, Vector2 to, int finger = 0) {
        const double now = Time::unscaledTime();
        Input::InjectTouch({finger, TouchPhase::Began, from, now + 0.01, {}});
        if (!(from == to)) Input::InjectTouch({finger, TouchPhase::Moved, to, now + 0.03, {}});
        Input::InjectTouch({finger, TouchPhase::Ended, to, now + 0.05, {}});
        Frames(6);
    }
    void Tap(Vector2 at, int finger = 0) { Touch(at, at, finger); }

    std::vector<std::unique_ptr<int>> counters_;
    const Vector2 centre{270, 480};
};

TEST_F(EventSystemTest, TapFiresOnlyTheButtonOnTheHigherCanvasOnce) {
    // The higher canvas is created first, so hierarchy order alone would pick the other one.
    Button* high = MakeWidget(MakeCanvas(10)->transform());
    Button* low = MakeWidget(MakeCanvas(0)->transform());
    int* highClicks = Count(high);
    int* lowClicks = Count(low);
    Tap(centre);
    EXPECT_EQ(*highClicks, 1);
    EXPECT_EQ(*lowClicks, 0);
    // Equal orders: the later one in the hierarchy is on top.
    high->GetComponentInParent<Canvas>()->sortingOrder = 0;
    Tap(centre);
    EXPECT_EQ(*highClicks, 1);
    EXPECT_EQ(*lowClicks, 1);
    // Outside both: nothing.
    Tap({10, 10});
    EXPECT_EQ(*highClicks + *lowClicks, 2);
}

TEST_F(EventSystemTest, ATouchThatSlidesOffOrOntoAButtonFiresNothing) {
    Canvas* canvas = MakeCanvas(0);
    Button* a = MakeWidget(canvas->transform(), {-150, 0});
    Button* b = MakeWidget(canvas->transform(), {150, 0});
    int* aClicks = Count(a);
    int* bClicks = Count(b);
    Touch({120, 480}, {420, 480});  // begins on a, ends on b
    Touch({120, 480}, {270, 900});  // begins on a, ends on nothing
    Touch({270, 900}, {420, 480});  // begins on nothing, ends on b
    EXPECT_EQ(*aClicks, 0);
    EXPECT_EQ(*bClicks, 0);
    Touch({100, 470}, {140, 490});  // moves but stays on a
    EXPECT_EQ(*aClicks, 1);
}

TEST_F(EventSystemTest, TopGraphicBlocksUnlessItIsNoRaycastTarget) {
    Canvas* canvas = MakeCanvas(0);
    Button* button = MakeWidget(canvas->transform());
    int* clicks = Count(button);
    auto* cover = GameObject::Create("Cover");
    cover->AddComponent<RectTransform>()->sizeDelta = {300, 300};
    cover->transform()->SetParent(canvas->transform(), false);
    auto* image = cover->AddComponent<Image>();
    Tap(centre);
    EXPECT_EQ(*clicks, 0);
    image->raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(*clicks, 1);
    image->raycastTarget = true;
    cover->SetActive(false);
    Tap(centre);
    EXPECT_EQ(*clicks, 2);
}

TEST_F(EventSystemTest, ClicksBubbleToTheNearestButtonAndSkipDisabledOnes) {
    Canvas* canvas = MakeCanvas(0);
    Button* outer = MakeWidget(canvas->transform(), {}, "Outer");
    Button* inner = MakeWidget(outer->transform(), {}, "Inner");
    // The label of the inner button has no handler: the inner button takes the tap.
    auto* label = GameObject::Create("Label");
    label->AddComponent<RectTransform>()->sizeDelta = {50, 50};
    label->transform()->SetParent(inner->transform(), false);
    label->AddComponent<Text>();
    int* outerClicks = Count(outer);
    int* innerClicks = Count(inner);
    Tap(centre);
    EXPECT_EQ(*innerClicks, 1);
    EXPECT_EQ(*outerClicks, 0);
    inner->setEnabled(false);
    Tap(centre);
    EXPECT_EQ(*outerClicks, 1);
    outer->interactable = false;
    Tap(centre);
    EXPECT_EQ(*outerClicks, 1);
}

TEST_F(EventSystemTest, TwoFingersTapTwoButtonsInOneFrame) {
    Canvas* canvas = MakeCanvas(0);
    Button* a = MakeWidget(canvas->transform(), {-150, 0});
    Button* b = MakeWidget(canvas->transform(), {150, 0});
    int* aClicks = Count(a);
    int* bClicks = Count(b);
    const double now = Time::unscaledTime();
    Input::InjectTap(1, {120, 480}, now + 0.01, now + 0.05);
    Input::InjectTap(2, {420, 480}, now + 0.01, now + 0.05);
    Frames(6);
    EXPECT_EQ(*aClicks, 1);
    EXPECT_EQ(*bClicks, 1);
}

TEST_F(EventSystemTest, TogglesFlipAndSlidersFollowTheTouch) {
    Canvas* canvas = MakeCanvas(0);
    Toggle* toggle = MakeWidget<Toggle>(canvas->transform(), {0, 200});
    int changes = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++changes; });
    Tap({270, 680});
    EXPECT_TRUE(toggle->isOn());
    Tap({270, 680});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 2);

    Slider* slider = MakeWidget<Slider>(canvas->transform());
    Tap({245, 480});  // a quarter of the way along 220..320
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    Touch({245, 480}, {400, 480});  // dragged past the end
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    Canvas* canvas = MakeCanvas(0);
    Button* button = MakeWidget(canvas->transform());
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    LogCapture log;
    Tap(centre);
    EXPECT_TRUE(log.Contains("boom"));
    // A button destroyed between press and release fires nothing.
    int* clicks = Count(button);
    const double now = Time::unscaledTime();
    Input::InjectTap(0, centre, now + 0.01, now + 0.1);
    Frames(2);
    Object::Destroy(button->gameObject());
    Frames(8);
    EXPECT_EQ(*clicks, 0);
}

}  // namespace
