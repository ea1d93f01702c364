// What SdlSceneRenderer draws, read back from SDL's software renderer over a surface: the
// world through the camera, the drawing order, masks, UI graphics and labels.
#include "engine/render/SdlSceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Fonts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "app/GameRegistration.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/UITemplate.h"
#include "support/EngineFixture.h"
#include "window/SurfaceTarget.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using windowtest::Near;
using windowtest::Pixel;
using windowtest::SurfaceTarget;

namespace {

constexpr int W = 360, H = 640;  // 64 pixels a world unit under orthographic size 5

std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c = {255, 255, 255, 255}) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

class SceneDrawingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target_ = std::make_unique<SurfaceTarget>(W, H);
        ASSERT_NE(target_->renderer(), nullptr) << SDL_GetError();
        renderer_ = std::make_unique<SdlSceneRenderer>(target_->renderer());
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    }
    void TearDown() override {
        renderer_.reset();
        target_.reset();
        EngineTest::TearDown();
    }

    // A square sprite of `units` world units, white pixels tinted by `color`.
    SpriteRenderer* Square(Color color, float units = 1, Vector3 at = {}, int order = 0, Transform* parent = nullptr) {
        auto* go = GameObject::Create("Square");
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->setPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(Solid(100, 100), {0, 0, 100, 100}, {0.5f, 0.5f}, 100 / units);
        r->color = color;
        r->sortingOrder = order;
        return r;
    }
    static GameObject* MakeCanvas(int order) {
        auto* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    // A child rectangle of `size` whose pivot sits at `anchor` of the parent, moved by `offset`.
    static RectTransform* Child(GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
        auto* go = GameObject::Create("Rect");
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->sizeDelta = size;
        rt->setAnchoredPosition(offset);
        return rt;
    }
    static Text* Label(GameObject* canvas, const std::string& text, Vector2 size, Vector2 offset = {}) {
        auto* t = Child(canvas, {0.5f, 0.5f}, size, offset)->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = 40;
        return t;
    }
    // A label's rectangle in surface pixels (y down).
    static SDL_Rect PixelRect(Component* c) {
        const Rect r = UILayout::ScreenRect(c->GetComponent<RectTransform>());
        return {static_cast<int>(r.x), static_cast<int>(H - (r.y + r.height)), static_cast<int>(r.width),
                static_cast<int>(r.height)};
    }
    void Draw() {
        Frames(1);
        renderer_->Draw();
    }
    Pixel At(int x, int y) const { return target_->At(x, y); }
    // Whether some pixel inside `r` passes `test`.
    template <class F>
    bool Any(SDL_Rect r, F test) const {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (test(At(x, y))) return true;
        return false;
    }

    std::unique_ptr<SurfaceTarget> target_;
    std::unique_ptr<SdlSceneRenderer> renderer_;
};

bool Grey(Pixel p) { return Near(p, 128, 128, 128); }
bool White(Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }
bool Red(Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; }

TEST_F(SceneDrawingTest, KnownSceneDrawsEachPartWhereItBelongs) {
    Square(Color{1, 0, 0, 1});
    GameObject* canvas = MakeCanvas(0);
    Child(canvas, {0, 1}, {64, 64})->gameObject()->AddComponent<Image>()->color = Color{0, 0, 1, 1};
    Text* label = Label(canvas, "Ag", {200, 80}, {0, -150});
    Draw();

    EXPECT_TRUE(Near(At(W / 2, H / 2), 255, 0, 0));
    // The one-unit square is 64 pixels wide: just inside and just outside its edge.
    EXPECT_TRUE(Near(At(W / 2 + 30, H / 2 - 30), 255, 0, 0));
    EXPECT_TRUE(Grey(At(W / 2 + 34, H / 2)));
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_TRUE(Near(At(x, y), 0, 0, 255)) << x << "," << y;
    EXPECT_TRUE(Grey(At(64, 64)));
    EXPECT_TRUE(Any(PixelRect(label), White));
    for (auto [x, y] : {std::pair{330, 600}, {330, 20}, {20, 600}, {180, 200}}) EXPECT_TRUE(Grey(At(x, y))) << x << "," << y;
}

TEST_F(SceneDrawingTest, HalfTransparentSpriteBlendsWithTheBackground) {
    Square(Color{1, 0, 0, 0.5f});
    Draw();
    // 255 * 0.5 + 128 * 0.5 and 128 * 0.5.
    EXPECT_TRUE(Near(At(W / 2, H / 2), 192, 64, 64)) << At(W / 2, H / 2).r << " " << At(W / 2, H / 2).g;
}

TEST_F(SceneDrawingTest, DrawingOrderFollowsLayerOrderThenHierarchy) {
    struct Case {
        const char* name;
        const char* redLayer;
        int redOrder;
        const char* greenLayer;
        int greenOrder;
        bool greenChildOfRed;
        bool redOnTop;
    };
    const Case cases[] = {
        {"higher order on top", "Default", 5, "Default", 1, false, true},
        {"lower order below", "Default", 0, "Default", 1, false, false},
        {"layer before order", "Foreground", -10, "Default", 10, false, true},
        {"same place: the child on top", "Default", 0, "Default", 0, true, false},
        {"same place: the later object on top", "Default", 0, "Default", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* red = Square(Color{1, 0, 0, 1}, 2);
        red->sortingLayerName = c.redLayer;
        red->sortingOrder = c.redOrder;
        SpriteRenderer* green = Square(Color{0, 1, 0, 1}, 2, {}, 0, c.greenChildOfRed ? red->transform() : nullptr);
        green->sortingLayerName = c.greenLayer;
        green->sortingOrder = c.greenOrder;
        Draw();
        EXPECT_EQ(Red(At(W / 2, H / 2)), c.redOnTop);
        Object::DestroyImmediate(red->gameObject());
        if (!c.greenChildOfRed) Object::DestroyImmediate(green->gameObject());
    }
}

TEST_F(SceneDrawingTest, FlipRotationAndScaleFollowTheTransform) {
    // Left half red, right half blue.
    auto tex = Solid(100, 100, {0, 0, 255, 255});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) tex->SetPixel(x, y, {255, 0, 0, 255});
    auto* go = GameObject::Create("Two colours");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(tex, {0, 0, 100, 100}, {0.5f, 0.5f}, 50);  // two units wide
    Draw();
    EXPECT_TRUE(Near(At(W / 2 - 32, H / 2), 255, 0, 0));
    EXPECT_TRUE(Near(At(W / 2 + 32, H / 2), 0, 0, 255));
    r->flipX = true;
    Draw();
    EXPECT_TRUE(Near(At(W / 2 - 32, H / 2), 0, 0, 255));
    r->flipX = false;
    // A quarter turn anticlockwise puts the red half below.
    go->transform()->setEulerAngles({0, 0, 90});
    Draw();
    EXPECT_TRUE(Near(At(W / 2, H / 2 + 32), 255, 0, 0));
    EXPECT_TRUE(Near(At(W / 2, H / 2 - 32), 0, 0, 255));
    go->transform()->setEulerAngles({0, 0, 0});
    // Twice as large reaches two units out; a negative scale mirrors.
    go->transform()->setLocalScale({-2, 2, 1});
    Draw();
    EXPECT_TRUE(Near(At(W / 2 + 120, H / 2), 255, 0, 0));
    EXPECT_TRUE(Near(At(W / 2 - 120, H / 2), 0, 0, 255));
}

TEST_F(SceneDrawingTest, SpriteMasksClipToTheirBounds) {
    auto* maskGo = GameObject::Create("Mask");
    maskGo->AddComponent<SpriteMask>()->sprite = Sprite::Create(Solid(100, 100), {0, 0, 100, 100});
    SpriteRenderer* inside = Square(Color{1, 0, 0, 1}, 4);
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Draw();
    EXPECT_TRUE(Red(At(W / 2, H / 2)));
    EXPECT_TRUE(Grey(At(W / 2 + 96, H / 2)));  // 1.5 units out: in the sprite, outside the mask
    inside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Draw();
    EXPECT_TRUE(Grey(At(W / 2, H / 2)));
    EXPECT_TRUE(Red(At(W / 2 + 96, H / 2)));
    EXPECT_TRUE(Red(At(W / 2, H / 2 - 96)));
}

TEST_F(SceneDrawingTest, HigherCanvasCoversTheCanvasUnderIt) {
    GameObject* scene = MakeCanvas(0);
    Text* label = Label(scene, "Ag", {200, 80});
    Draw();
    ASSERT_TRUE(Any(PixelRect(label), White));
    // A popup's full-screen backdrop on a canvas above, made before the scene's canvas would
    // be drawn first by hierarchy alone.
    GameObject* popup = MakeCanvas(10);
    auto* back = Child(popup, {0.5f, 0.5f}, {W, H})->gameObject()->AddComponent<Image>();
    back->color = Color{0, 0, 1, 1};
    Draw();
    EXPECT_FALSE(Any(PixelRect(label), White));
    EXPECT_TRUE(Near(At(W / 2, H / 2), 0, 0, 255));
    popup->GetComponent<Canvas>()->sortingOrder = -1;
    Draw();
    EXPECT_TRUE(Any(PixelRect(label), White));
    // A canvas switched off hides what is under it.
    popup->GetComponent<Canvas>()->sortingOrder = 10;
    popup->GetComponent<Canvas>()->setEnabled(false);
    Draw();
    EXPECT_TRUE(Any(PixelRect(label), White));
    scene->GetComponent<Canvas>()->setEnabled(false);
    Draw();
    EXPECT_FALSE(Any(PixelRect(label), White));
}

// A rectangle mask: the images and labels below it are drawn only inside it (a half-scrolled
// row of a list), nested masks intersect, and something outside every mask is drawn whole.
TEST_F(SceneDrawingTest, ARectangleMaskClipsTheUIBelowIt) {
    GameObject* canvas = MakeCanvas(0);
    RectTransform* view = Child(canvas, {0.5f, 0.5f}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    // A red row half above the view.
    RectTransform* row = Child(view->gameObject(), {0.5f, 0.5f}, {160, 100}, {0, 50});
    row->gameObject()->AddComponent<Image>()->color = Color{1, 0, 0, 1};
    auto* free = Child(canvas, {0.5f, 0.5f}, {40, 40}, {0, 200})->gameObject()->AddComponent<Image>();
    Draw();
    const SDL_Rect v = PixelRect(view), r = PixelRect(row);
    EXPECT_TRUE(Red(At(r.x + r.w / 2, v.y + 5))) << "inside the view";
    EXPECT_FALSE(Red(At(r.x + r.w / 2, v.y - 5))) << "above the view";
    EXPECT_TRUE(Grey(At(r.x + r.w / 2, v.y - 5)));
    const SDL_Rect f = PixelRect(free);
    EXPECT_TRUE(White(At(f.x + f.w / 2, f.y + f.h / 2)));
    // A mask inside the row, right half only: the two clip together.
    RectTransform* inner = Child(row->gameObject(), {0.5f, 0.5f}, {80, 100}, {40, 0});
    inner->gameObject()->AddComponent<RectMask2D>();
    auto* dot = Child(inner->gameObject(), {0.5f, 0.5f}, {160, 100}, {-40, 0})->gameObject()->AddComponent<Image>();
    dot->color = Color{0, 0, 1, 1};
    Draw();
    EXPECT_TRUE(Near(At(r.x + r.w * 3 / 4, v.y + 5), 0, 0, 255));
    EXPECT_TRUE(Red(At(r.x + r.w / 4, v.y + 5))) << "left of the inner mask the row shows";
    EXPECT_FALSE(Near(At(r.x + r.w * 3 / 4, v.y - 5), 0, 0, 255)) << "above the outer mask";
}

TEST_F(SceneDrawingTest, ImageFillAmountAndSliderValue) {
    GameObject* canvas = MakeCanvas(0);
    auto* img = Child(canvas, {0.5f, 0.5f}, {200, 40}, {0, 100})->gameObject()->AddComponent<Image>();
    img->sprite = Sprite::Create(Solid(100, 20), {0, 0, 100, 20});
    img->fillAmount = 0.5f;
    auto* slider = Child(canvas, {0.5f, 0.5f}, {200, 40}, {0, -100})->gameObject()->AddComponent<Slider>();
    slider->setValue(0.75f);
    Draw();
    const SDL_Rect i = PixelRect(img), s = PixelRect(slider);
    EXPECT_TRUE(White(At(i.x + i.w / 4, i.y + i.h / 2)));
    EXPECT_TRUE(Grey(At(i.x + i.w * 3 / 4, i.y + i.h / 2)));
    EXPECT_TRUE(White(At(s.x + s.w / 2, s.y + s.h / 2)));
    EXPECT_FALSE(White(At(s.x + s.w * 9 / 10, s.y + s.h / 2)));
    EXPECT_FALSE(Grey(At(s.x + s.w * 9 / 10, s.y + s.h / 2)));  // the track
}

// A selectable tints its target graphic (its own, or the one it names) by its state's colour
// times the multiplier; other graphics keep their own colours.
TEST_F(SceneDrawingTest, AButtonsColourBlockTintsItsTargetGraphic) {
    GameObject* canvas = MakeCanvas(0);
    auto* own = Child(canvas, {0.5f, 0.5f}, {100, 60}, {-100, 100})->gameObject()->AddComponent<Image>();
    auto* button = own->gameObject()->AddComponent<Button>();
    auto* named = Child(canvas, {0.5f, 0.5f}, {100, 60}, {100, 100})->gameObject()->AddComponent<Image>();
    auto* other = Child(canvas, {0.5f, 0.5f}, {100, 60}, {0, -100})->gameObject()->AddComponent<Button>();
    other->targetGraphic = named;
    named->color = Color{1, 0, 0, 1};
    Draw();
    const SDL_Rect a = PixelRect(own), b = PixelRect(named);
    EXPECT_TRUE(White(At(a.x + a.w / 2, a.y + a.h / 2)));
    EXPECT_TRUE(Red(At(b.x + b.w / 2, b.y + b.h / 2)));

    button->colors.normalColor = Color{0.5f, 0.5f, 0.5f, 1};
    other->colors.normalColor = Color{0.25f, 1, 1, 1};
    other->colors.colorMultiplier = 2;
    Draw();
    EXPECT_TRUE(Grey(At(a.x + a.w / 2, a.y + a.h / 2)));
    EXPECT_TRUE(Near(At(b.x + b.w / 2, b.y + b.h / 2), 128, 0, 0));
    // Not interactable: the disabled colour.
    button->interactable = false;
    button->colors.disabledColor = Color{0, 0, 1, 1};
    Draw();
    EXPECT_TRUE(Near(At(a.x + a.w / 2, a.y + a.h / 2), 0, 0, 255));
    // The graphic's own colour stays as it was set.
    EXPECT_EQ(own->color, Color::white());
}

TEST_F(SceneDrawingTest, ColourRunsDrawInTheirColours) {
    GameObject* canvas = MakeCanvas(0);
    Text* label = Label(canvas, "<color=#ff0000>A</color>B", {200, 80});
    Draw();
    const SDL_Rect r = PixelRect(label);
    int redRight = -1, whiteLeft = 1 << 30;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Pixel p = At(x, y);
            if (Red(p)) redRight = std::max(redRight, x);
            if (White(p)) whiteLeft = std::min(whiteLeft, x);
        }
    ASSERT_GE(redRight, 0) << "no red A";
    ASSERT_LT(whiteLeft, 1 << 30) << "no white B";
    EXPECT_LT(redRight, whiteLeft);
}

TEST_F(SceneDrawingTest, LabelIsSetOnceUntilItChanges) {
    GameObject* canvas = MakeCanvas(0);
    Text* label = Label(canvas, "Score 100", {300, 80});
    for (int i = 0; i < 100; ++i) Draw();
    EXPECT_EQ(renderer_->labelRenders(), 1);
    label->text = "Score 200";
    Draw();
    EXPECT_EQ(renderer_->labelRenders(), 2);
    label->color = Color{1, 0, 0, 1};
    Draw();
    label->GetComponent<RectTransform>()->sizeDelta = {320, 80};
    Draw();
    EXPECT_EQ(renderer_->labelRenders(), 4);
    // Moving it keeps the picture.
    label->GetComponent<RectTransform>()->setAnchoredPosition({0, 50});
    Draw();
    EXPECT_EQ(renderer_->labelRenders(), 4);
}

TEST_F(SceneDrawingTest, TexturesUploadOnceAndAgainWhenChanged) {
    SpriteRenderer* r = Square(Color::white());
    Draw();
    Draw();
    EXPECT_EQ(renderer_->textures().uploads(), 1);
    r->sprite->texture->SetPixel(0, 0, {0, 0, 0, 255});
    Draw();
    EXPECT_EQ(renderer_->textures().uploads(), 2);
}

TEST_F(SceneDrawingTest, BadInputIsLoggedAndNotDrawn) {
    // A texture larger than the renderer takes, and a label whose font file is missing.
    renderer_->textures().SetMaxTextureSize(64);
    Square(Color{1, 0, 0, 1});
    Fonts::SetSystemFontFiles("/nonexistent/font.ttf", "/nonexistent/cjk.ttc");
    GameObject* canvas = MakeCanvas(0);
    Text* label = Label(canvas, "Ag", {200, 80}, {0, -150});
    LogCapture log;
    Draw();
    Draw();
    EXPECT_TRUE(Grey(At(W / 2, H / 2)));
    EXPECT_FALSE(Any(PixelRect(label), White));
    int tooLarge = 0;
    for (const LogLine& line : log.lines()) tooLarge += line.text.find("larger than the renderer") != std::string::npos;
    EXPECT_EQ(tooLarge, 1);
}

TEST_F(SceneDrawingTest, TheDialogCoversTheScreensLabelUnderIt) {
    // The dialog is made first, so by hierarchy alone the screen would draw over it.
    app::RegisterAllTypes();
    GameObject* made = UITemplate::Instantiate(CommonPopup::TemplateResource);
    ASSERT_NE(made, nullptr);
    auto* popup = made->GetComponent<CommonPopup>();
    ASSERT_NE(popup, nullptr);
    GameObject* scene = MakeCanvas(0);
    Text* label = Label(scene, "Ag", {120, 60});
    Draw();
    ASSERT_TRUE(Any(PixelRect(label), White)) << "the label shows while the dialog is hidden";
    popup->Show("Title", "", false);
    for (int i = 0; i < 60; ++i) Draw();  // past its opening animation
    // Covered: the label's pixels are the dialog's, whether the label is there or not.
    const SDL_Rect r = PixelRect(label);
    std::vector<Pixel> with, without;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) with.push_back(At(x, y));
    label->setEnabled(false);
    Draw();
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) without.push_back(At(x, y));
    size_t same = 0;
    for (size_t i = 0; i < with.size(); ++i)
        same += with[i].r == without[i].r && with[i].g == without[i].g && with[i].b == without[i].b;
    EXPECT_EQ(same, with.size());
}

}  // namespace

TEST_F(SceneDrawingTest, TheDemoStageDrawsItsCharactersAboveTheLanes) {
    app::RegisterAllTypes();
    auto prefab = Resources::Load<Prefab>("maps/finale");
    ASSERT_TRUE(prefab);
    ASSERT_NE(Instantiate(*prefab), nullptr);
    Draw();
    // 64 pixels a unit from the centre (180, 320): the player's feet at (1.6, 1.2), its body
    // about 0.45 units above them; the opponent mirrored at -1.6.
    const auto bodyRow = static_cast<int>(320 - (1.2f + 0.45f) * 64);
    EXPECT_TRUE(Near(At(static_cast<int>(180 + 1.6f * 64), bodyRow), 64, 132, 230, 8));
    EXPECT_TRUE(Near(At(static_cast<int>(180 - 1.6f * 64), bodyRow), 214, 60, 72, 8));
    // Below the feet lies the play field, which the figures leave alone.
    EXPECT_TRUE(Grey(At(static_cast<int>(180 + 1.6f * 64), static_cast<int>(320 - 1.0f * 64))));
}
