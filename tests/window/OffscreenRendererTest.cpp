// Pictures without a display: the scene renderer drawing into a surface of SDL's software
// renderer at the screen's size, blended as in a window (no alpha channel), written as PNG.
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class OffscreenRendererTest : public testsupport::EngineTest {};

TEST_F(OffscreenRendererTest, DrawsTheScreenBlendedAsAWindowAndFollowsItsSize) {
    Screen::SetSize(200, 300);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* half = GameObject::Create("Half");
    half->transform()->SetParent(canvas->transform(), false);
    auto* rect = half->AddComponent<RectTransform>();
    rect->sizeDelta = {100, 100};
    half->AddComponent<Image>()->color = Color{1.0f, 0.0f, 0.0f, 0.5f};
    Frames(1);

    OffscreenRenderer pictures;
    std::string error;
    EXPECT_FALSE(pictures.SavePng(dataDir() + "/none.png", &error));
    EXPECT_EQ(error, "nothing was drawn");
    ASSERT_TRUE(pictures.Draw());
    ASSERT_NE(pictures.surface(), nullptr);
    EXPECT_EQ(pictures.surface()->w, 200);
    EXPECT_EQ(pictures.surface()->h, 300);
    const std::string png = dataDir() + "/half.png";
    ASSERT_TRUE(pictures.SavePng(png, &error)) << error;
    Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(testsupport::ReadFile(png)));
    // Half red over the blue background in the middle; the background at the corner; opaque.
    const Color32 middle = picture.GetPixel(100, 150), corner = picture.GetPixel(2, 2);
    EXPECT_NEAR(middle.r, 128, 2);
    EXPECT_EQ(middle.g, 0);
    EXPECT_NEAR(middle.b, 127, 2);
    EXPECT_EQ(middle.a, 255);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.a, 255);

    // A new screen size draws a new surface of it.
    Screen::SetSize(120, 80);
    Frames(1);
    ASSERT_TRUE(pictures.Draw());
    EXPECT_EQ(pictures.surface()->w, 120);
    EXPECT_EQ(pictures.surface()->h, 80);

    // A path that cannot be written gives the reason and leaves nothing behind.
    std::ofstream(dataDir() + "/file") << "not a folder";
    EXPECT_FALSE(pictures.SavePng(dataDir() + "/file/picture.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
