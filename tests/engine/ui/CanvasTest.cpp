// Canvases: screen-space size from the screen and scale factor, sorting through nested
// canvases, and the stacking order the event system and renderer share.
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CanvasTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }
    static GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }
    static Canvas* MakeCanvas(const std::string& name, int order, Transform* parent = nullptr) {
        auto* c = Make(name, parent)->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
};

TEST_F(CanvasTest, ScreenSpaceRootCoversTheScreenDividedByItsScale) {
    Screen::SetSize(1080, 1920);
    Canvas* canvas = MakeCanvas("Root", 0);
    canvas->scaleFactor = 2;
    Frames(1);
    EXPECT_EQ(canvas->size(), (Vector2{540, 960}));
    auto* rt = canvas->GetComponent<RectTransform>();
    Rect r = rt->rect({0, 0});
    EXPECT_FLOAT_EQ(r.width, 540);
    EXPECT_FLOAT_EQ(r.height, 960);
    Screen::SetSize(800, 600);
    Frames(1);
    EXPECT_FLOAT_EQ(rt->rect({0, 0}).width, 400);
}

TEST_F(CanvasTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
    Canvas* root = MakeCanvas("Root", 5);
    Canvas* nested = MakeCanvas("Nested", 50, root->transform());
    Canvas* deeper = MakeCanvas("Deeper", 7, nested->transform());
    EXPECT_TRUE(root->isRootCanvas());
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(deeper->rootCanvas(), root);
    EXPECT_EQ(nested->effectiveSortingOrder(), 5);
    EXPECT_EQ(deeper->effectiveSortingOrder(), 5);
    nested->overrideSorting = true;
    EXPECT_EQ(nested->effectiveSortingOrder(), 50);
    EXPECT_EQ(deeper->effectiveSortingOrder(), 50);
    deeper->overrideSorting = true;
    EXPECT_EQ(deeper->effectiveSortingOrder(), 7);
    // A disabled canvas no longer counts: the object falls to the next canvas up.
    GameObject* leaf = Make("Leaf", deeper->transform());
    EXPECT_EQ(Canvas::Of(leaf), deeper);
    deeper->setEnabled(false);
    EXPECT_EQ(Canvas::Of(leaf), nested);
    EXPECT_EQ(Canvas::SortingOrderOf(leaf), 50);
    EXPECT_EQ(Canvas::Of(Make("Outside")), nullptr);
    EXPECT_EQ(Canvas::SortingOrderOf(Make("Outside2")), 0);
}

TEST_F(CanvasTest, StackingFollowsCanvasOrderThenHierarchy) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 10);
    GameObject* lowButton = Make("LowButton", low->transform());
    GameObject* highButton = Make("HighButton", high->transform());
    EXPECT_TRUE(Canvas::IsAbove(highButton, lowButton));
    EXPECT_FALSE(Canvas::IsAbove(lowButton, highButton));
    // Same canvas order: later siblings and children draw on top.
    high->sortingOrder = 0;
    EXPECT_TRUE(Canvas::IsAbove(highButton, lowButton));  // created later
    GameObject* first = Make("First", low->transform());
    GameObject* child = Make("Child", lowButton->transform());
    EXPECT_TRUE(Canvas::IsAbove(first, lowButton));
    EXPECT_TRUE(Canvas::IsAbove(child, lowButton));
    EXPECT_TRUE(Canvas::IsAbove(first, child));
    first->transform()->SetAsFirstSibling();
    EXPECT_FALSE(Canvas::IsAbove(first, child));
}

}  // namespace

// A root canvas is fitted to the screen every frame, by whatever RectTransform its object has
// at that moment: one added later, one put in place of a destroyed one, a copy's own.
TEST_F(CanvasTest, FitsTheRectTransformTheObjectHasNow) {
    Screen::SetSize(1080, 1920);
    auto* go = GameObject::Create("Bare");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->scaleFactor = 2;
    Frames(1);
    auto* first = go->AddComponent<RectTransform>();
    Frames(1);
    EXPECT_EQ(first->sizeDelta, (Vector2{540, 960}));
    EXPECT_EQ(first->anchoredPosition(), (Vector2{270, 480}));

    Object::DestroyImmediate(first);
    auto* second = go->AddComponent<RectTransform>();
    second->sizeDelta = {1, 1};
    Screen::SetSize(800, 600);
    Frames(1);
    EXPECT_EQ(second->sizeDelta, (Vector2{400, 300}));

    GameObject* copy = Instantiate(go);
    auto* copyRect = copy->GetComponent<RectTransform>();
    ASSERT_NE(copyRect, nullptr);
    ASSERT_NE(copyRect, second);
    copyRect->sizeDelta = {1, 1};
    Screen::SetSize(600, 400);
    Frames(1);
    EXPECT_EQ(copyRect->sizeDelta, (Vector2{300, 200}));
    EXPECT_EQ(second->sizeDelta, (Vector2{300, 200}));

    // Destroyed at the end of the frame: from the next frame on nothing is fitted, and a new
    // one is.
    Object::Destroy(second);
    Frames(1);
    auto* third = go->AddComponent<RectTransform>();
    Screen::SetSize(1000, 500);
    Frames(1);
    EXPECT_EQ(third->sizeDelta, (Vector2{500, 250}));
}
