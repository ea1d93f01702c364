// Canvas adaptation: the safe-area rectangle, orientation and resolution watching, the
// width-or-height match and the video player's camera.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/VideoPlayer.h"
#include "frame/core/AutoSetMainCamera.h"
#include "frame/ui/CanvasHelper.h"
#include "frame/ui/CanvasScaleMatchModifier.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The platform flag, the screen and the helper's screen state are static and outlive a test, so
// they are put back on both sides of each one.
class CanvasAdaptationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CanvasHelper::ResetScreenState();
        Application::SetMobilePlatform(false);
    }
    void TearDown() override {
        EngineTest::TearDown();
        CanvasHelper::ResetScreenState();
        Application::SetMobilePlatform(false);
        Screen::Reset();
    }
    // A screen canvas with a helper, and a "SafeArea" child when asked.
    CanvasHelper* MakeCanvas(const std::string& name, bool withSafeArea, RectTransform** safe = nullptr) {
        auto* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        if (withSafeArea) {
            auto* child = GameObject::Create(CanvasHelper::SAFE_AREA_NAME);
            child->transform()->SetParent(go->transform(), false);
            auto* rt = child->AddComponent<RectTransform>();
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->sizeDelta = {0, 0};
            if (safe) *safe = rt;
        }
        // The helper comes last, when the canvas and the SafeArea child it looks for already
        // exist. The child starts stretched over its parent, anchors 0 to 1 with no extra size, so
        // any inset seen later is the helper's work.
        return go->AddComponent<CanvasHelper>();
    }
};

TEST_F(CanvasAdaptationTest, ATopNotchLowersTheSafeAreaTopAndKeepsItsCorner) {
    Screen::SetSize(1080, 2400);
    // The rectangle is x, y, width, height with y counted from the bottom: 120 of the 2400 pixels
    // are missing at the top, so anchorMax.y becomes 0.95 and the lower corner stays at 0.
    Screen::SetSafeArea({0, 0, 1080, 2280});
    RectTransform* safe = nullptr;
    MakeCanvas("canvas", true, &safe);
    Frames(1);
    EXPECT_EQ(safe->anchorMin, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(safe->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(safe->anchorMax.y, 2280.0f / 2400.0f);
    EXPECT_LT(safe->anchorMax.y, 1);
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), (Vector2{1080, 2280}));
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), (Vector2{1080, 2400}));
}

TEST_F(CanvasAdaptationTest, ARotationOnAPhoneRaisesOneChangeAndRefitsEveryCanvas) {
    Application::SetMobilePlatform(true);
    Screen::SetSize(1080, 2400);
    RectTransform *first = nullptr, *second = nullptr;
    MakeCanvas("first", true, &first);
    MakeCanvas("second", true, &second);
    int orientation = 0, resolution = 0;
    // The events are static while these listeners refer to locals, so they may only fire while the
    // test body runs.
    CanvasHelper::onOrientationChange.AddListener([&] { ++orientation; });
    CanvasHelper::onResolutionChange.AddListener([&] { ++resolution; });
    // Frames without a change must raise nothing, not even for the first reading of the screen.
    Frames(2);
    EXPECT_EQ(orientation, 0);
    // Orientation, size and safe area all change before the next frame, so the helper sees them as
    // one change.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Screen::SetSize(2400, 1080);
    Screen::SetSafeArea({100, 0, 2200, 1080});
    Frames(1);
    EXPECT_EQ(orientation, 1) << "only the first helper watches";
    EXPECT_TRUE(CanvasHelper::isLandscape());
    // The safe area runs from x = 100 to 100 + 2200 = 2300 of 2400 pixels. The second canvas has
    // to follow too, although its own helper does not watch.
    EXPECT_FLOAT_EQ(first->anchorMin.x, 100.0f / 2400.0f) << "re-fitted in the same frame";
    EXPECT_FLOAT_EQ(second->anchorMax.x, 2300.0f / 2400.0f);
    Frames(3);
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(resolution, 0) << "a phone watches its orientation, not its resolution";
    // The size is still 2400 x 1080 here, so on a phone the orientation alone decides what
    // isLandscape answers.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Frames(1);
    EXPECT_FALSE(CanvasHelper::isLandscape());
}

TEST_F(CanvasAdaptationTest, OnADesktopTheResolutionIsWatchedAndTheNextHelperTakesOver) {
    CanvasHelper* first = MakeCanvas("first", false);
    MakeCanvas("second", false);
    int resolution = 0, orientation = 0;
    CanvasHelper::onResolutionChange.AddListener([&] { ++resolution; });
    CanvasHelper::onOrientationChange.AddListener([&] { ++orientation; });
    Frames(1);
    // On a desktop a changed orientation is ignored; only the size counts.
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    Frames(1);
    EXPECT_EQ(orientation, 0);
    Screen::SetSize(1280, 720);
    Frames(2);
    EXPECT_EQ(resolution, 1);
    EXPECT_TRUE(CanvasHelper::isLandscape());
    // The first helper was the one watching. Unless the second takes over once it is gone, the
    // next size change goes unnoticed and the count stays at 1.
    Object::Destroy(first->gameObject());
    Frames(1);
    ASSERT_EQ(CanvasHelper::registry().size(), 1u);
    // The orientation still says LandscapeRight, so the answer below can only come from the size,
    // which is now taller than wide.
    Screen::SetSize(720, 1280);
    Frames(1);
    EXPECT_EQ(resolution, 2);
    EXPECT_FALSE(CanvasHelper::isLandscape());
}

TEST_F(CanvasAdaptationTest, WithoutCanvasesTheSizesReadAsZero) {
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), (Vector2{0, 0}));
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), (Vector2{0, 0}));
    MakeCanvas("plain", false);
    Frames(1);
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), CanvasHelper::GetCanvasSize()) << "no SafeArea child: the canvas";
}

TEST_F(CanvasAdaptationTest, PhonesMatchTheWidthAndTabletsTheHeight) {
    struct Case {
        int w, h;
        float match;
        float factor;
    };
    // The reference is 640 / 1137.7778 = 0.5625 wide for its height. 1080 / 2400 = 0.45 is
    // narrower and matches the width, factor 1.6875; 1536 / 2048 = 0.75 is wider and matches the
    // height, factor 1.8.
    const Case cases[] = {
        {1080, 2400, 0, 1080.0f / 640.0f},
        {1536, 2048, 1, 2048.0f / 1137.7778f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        auto* go = GameObject::Create("canvas");
        // The object stays off while it is put together, so the modifier first runs when the
        // scaler and its reference resolution are in place. No frame follows: switching it on must
        // be enough to set the match and the factor.
        go->SetActive(false);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {640, 1137.7778f};
        go->AddComponent<CanvasScaleMatchModifier>();
        go->SetActive(true);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << " x " << c.h;
        EXPECT_NEAR(canvas->scaleFactor, c.factor, 1e-3);
        // Removed at once, so the next case does not start with this canvas still in the scene.
        Object::DestroyImmediate(go);
    }
}

TEST_F(CanvasAdaptationTest, ScalerModes) {
    auto* go = GameObject::Create("canvas");
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {100, 100};
    scaler->matchWidthOrHeight = 0.5f;
    // The screen is 4 times the reference width and 1 times its height. Their base-2 logarithms
    // are 2 and 0, the middle is 1, and 2 to the power 1 gives 2; a plain average would give 2.5.
    EXPECT_NEAR(scaler->ComputeScaleFactor({400, 100}), 2.0f, 1e-5) << "half way on the log scale";
    // Expand takes the smaller of the two ratios 4 and 1, Shrink the larger; the match value of
    // 0.5 no longer matters.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_NEAR(scaler->ComputeScaleFactor({400, 100}), 1.0f, 1e-5);
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_NEAR(scaler->ComputeScaleFactor({400, 100}), 4.0f, 1e-5);
    // A constant pixel size ignores the screen and returns the scaler's own factor.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 3;
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({400, 100}), 3.0f);
}

TEST_F(CanvasAdaptationTest, VideoPlayerGetsTheMainCamera) {
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    auto* go = GameObject::Create("video");
    // Kept off until videoPlayer is assigned, because the camera is handed over on activation,
    // without a frame in between.
    go->SetActive(false);
    auto* video = go->AddComponent<VideoPlayer>();
    go->AddComponent<AutoSetMainCamera>()->videoPlayer = video;
    go->SetActive(true);
    EXPECT_EQ(video->targetCamera.get(), cam);
}

}  // namespace
