// Screen rectangles of nested UI: anchors, pivots, size deltas, stretching, local scale and
// the canvas scale factor.
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UI.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UILayoutTest : public testsupport::EngineTest {
protected:
    static RectTransform* Make(Transform* parent) {
        auto* go = GameObject::Create("Rect");
        auto* rt = go->AddComponent<RectTransform>();
        if (parent) go->transform()->SetParent(parent, false);
        return rt;
    }
};

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(UILayoutTest, PlacesNestedRectanglesOnTheScreen) {
    Screen::SetSize(1080, 1920);
    auto* canvasGo = GameObject::Create("Canvas");
    auto* canvasRt = canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>()->scaleFactor = 2;
    ExpectRect(UILayout::ScreenRect(canvasRt), {0, 0, 1080, 1920});
    EXPECT_EQ(UILayout::Size(canvasRt), (Vector2{540, 960}));

    // Centred 100 x 50 box moved 10 units right: 2 pixels per unit.
    RectTransform* box = Make(canvasGo->transform());
    box->sizeDelta = {100, 50};
    box->setAnchoredPosition({10, 0});
    ExpectRect(UILayout::ScreenRect(box), {540 + 20 - 100, 960 - 50, 200, 100});

    // Stretched over the box with a 5-unit inset, pivot at the lower left.
    RectTransform* inset = Make(box->transform());
    inset->anchorMin = {0, 0};
    inset->anchorMax = {1, 1};
    inset->pivot = {0, 0};
    inset->setOffsetMin({5, 5});
    inset->setOffsetMax({-5, -5});
    ExpectRect(UILayout::ScreenRect(inset), {460 + 10, 910 + 10, 180, 80});
    EXPECT_EQ(UILayout::Size(inset), (Vector2{90, 40}));

    // Bottom-right corner anchor, half scale.
    RectTransform* corner = Make(canvasGo->transform());
    corner->anchorMin = corner->anchorMax = {1, 0};
    corner->pivot = {1, 0};
    corner->sizeDelta = {40, 40};
    corner->transform()->setLocalScale({0.5f, 0.5f, 1});
    ExpectRect(UILayout::ScreenRect(corner), {1080 - 40, 0, 40, 40});
    EXPECT_EQ(UILayout::Size(corner), (Vector2{40, 40}));
    EXPECT_TRUE(UILayout::Contains(corner, {1070, 10}));
    EXPECT_FALSE(UILayout::Contains(corner, {1030, 10}));
}

TEST_F(UILayoutTest, AWorldSpaceCanvasStandsWhereItsCameraSeesIt) {
    Screen::SetSize(540, 960);
    // Orthographic size 5 looking at (1, 0): 96 pixels a world unit, (1, 0) at the centre.
    auto* eye = GameObject::Create("Eye");
    eye->transform()->setPosition({1, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 5;
    auto* holder = GameObject::Create("Holder");
    holder->transform()->setPosition({0, 2, 0});
    holder->transform()->setLocalScale({2, 2, 1});
    RectTransform* canvasRt = Make(holder->transform());
    canvasRt->transform()->setLocalPosition({0.5f, -0.5f, 0});
    canvasRt->transform()->setLocalScale({0.01f, 0.01f, 1});
    auto* canvas = canvasRt->gameObject()->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvasRt->sizeDelta = {300, 60};
    canvas->worldCamera = camera;
    // Its pivot at world (1, 1): screen (270, 576); a canvas unit is 0.02 world units, 1.92 pixels.
    ExpectRect(UILayout::ScreenRect(canvasRt), {270 - 288, 576 - 57.6f, 576, 115.2f});
    EXPECT_FLOAT_EQ(UILayout::PixelsPerUnit(canvasRt), 1.92f);
    EXPECT_EQ(UILayout::Size(canvasRt), (Vector2{300, 60}));
    // A label stretched over it, at half scale, keeps the centre.
    RectTransform* label = Make(canvasRt->transform());
    label->anchorMin = {0, 0};
    label->anchorMax = {1, 1};
    label->sizeDelta = {0, 0};
    label->transform()->setLocalScale({0.5f, 0.5f, 0});
    ExpectRect(UILayout::ScreenRect(label), {270 - 144, 576 - 28.8f, 288, 57.6f});
    EXPECT_FLOAT_EQ(UILayout::PixelsPerUnit(label), 0.96f);
    // It follows the object it hangs under; without a camera of its own the main one serves.
    holder->transform()->setPosition({-1, 2, 0});
    canvas->worldCamera = nullptr;
    EXPECT_FLOAT_EQ(UILayout::ScreenRect(canvasRt).x, 270 - 96 - 288);  // its pivot now at world (0, 1)
}

TEST_F(UILayoutTest, RectanglesOutsideACanvasArePlacedInTheScreen) {
    RectTransform* root = Make(nullptr);
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};
    root->sizeDelta = {0, 0};
    ExpectRect(UILayout::ScreenRect(root), {0, 0, 540, 960});
    // An object without a rectangle in between passes its parent's rectangle on.
    auto* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(root->transform(), false);
    RectTransform* child = Make(plain->transform());
    child->sizeDelta = {10, 20};
    ExpectRect(UILayout::ScreenRect(child), {265, 470, 10, 20});
    // A zero scale gives an empty rectangle, not a division by zero.
    child->transform()->setLocalScale({0, 0, 1});
    EXPECT_EQ(UILayout::ScreenRect(child).width, 0);
    EXPECT_EQ(UILayout::Size(child), (Vector2{10, 20}));
}

TEST_F(UILayoutTest, LayoutGroupsStackActiveChildrenInOrder) {
    RectTransform* column = Make(nullptr);
    column->sizeDelta = {200, 400};
    auto* vertical = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->spacing = 10;
    vertical->paddingStart = 5;
    RectTransform* a = Make(column->transform());
    a->sizeDelta = {100, 50};
    RectTransform* hidden = Make(column->transform());
    hidden->gameObject()->SetActive(false);
    RectTransform* b = Make(column->transform());
    b->sizeDelta = {100, 20};
    b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
    RectTransform* free = Make(column->transform());
    free->setAnchoredPosition({7, 7});
    free->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Frames(1);
    // Column top at 480 + 200 on the default 540 x 960 screen.
    ExpectRect(UILayout::ScreenRect(a), {220, 680 - 5 - 50, 100, 50});
    ExpectRect(UILayout::ScreenRect(b), {220, 680 - 5 - 50 - 10 - 30, 100, 30});
    EXPECT_EQ(free->anchoredPosition(), (Vector2{7, 7}));

    // A row centres its block: two 40-wide children and 10 between them in 200.
    RectTransform* row = Make(nullptr);
    row->sizeDelta = {200, 50};
    row->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    RectTransform* left = Make(row->transform());
    left->sizeDelta = {40, 40};
    RectTransform* right = Make(row->transform());
    right->sizeDelta = {40, 40};
    Frames(1);
    EXPECT_FLOAT_EQ(UILayout::ScreenRect(left).x, 170 + 55);
    EXPECT_FLOAT_EQ(UILayout::ScreenRect(right).x, 170 + 105);
    EXPECT_FLOAT_EQ(UILayout::ScreenRect(right).y, 480 - 20);
}

}  // namespace

// A rectangle becomes the screen as soon as a root canvas is put on its object, and stops being
// it once that canvas is destroyed; a copy placed under it is placed as a rectangle of its own.
TEST_F(UILayoutTest, ACanvasPutOnOrTakenOffTheObjectIsSeenAtOnce) {
    Screen::SetSize(1000, 2000);
    RectTransform* rt = Make(nullptr);
    rt->sizeDelta = {100, 50};
    const Rect plain{500 - 50, 1000 - 25, 100, 50};
    ExpectRect(UILayout::ScreenRect(rt), plain);

    auto* canvas = rt->gameObject()->AddComponent<Canvas>();
    canvas->scaleFactor = 4;
    rt->sizeDelta = {100, 50};  // as the screen size would be written over it on the next frame
    ExpectRect(UILayout::ScreenRect(rt), {0, 0, 1000, 2000});
    EXPECT_EQ(UILayout::Size(rt), (Vector2{250, 500}));

    GameObject* copy = Instantiate(rt->gameObject(), rt->transform());
    auto* copyRt = copy->GetComponent<RectTransform>();
    ASSERT_NE(copyRt, nullptr);
    Object::DestroyImmediate(copy->GetComponent<Canvas>());
    copyRt->anchorMin = copyRt->anchorMax = {0.5f, 0.5f};  // the canvas had moved them to the corner
    copyRt->sizeDelta = {10, 20};
    copyRt->setAnchoredPosition({0, 0});
    // 4 pixels per unit inside the root: a 40 x 80 box at the screen's centre.
    ExpectRect(UILayout::ScreenRect(copyRt), {500 - 20, 1000 - 40, 40, 80});

    Object::DestroyImmediate(canvas);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = {100, 50};
    rt->setAnchoredPosition({0, 0});
    ExpectRect(UILayout::ScreenRect(rt), plain);
}
