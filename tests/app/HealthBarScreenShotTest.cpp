// The game scene's health bar as the window draws it, on a virtual display: the opponent's
// colour over the share lost, the player's over the share kept, the slider strip under it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameRegistration.h"
#include "gameplay/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/HealthBar.h"
#include "songs/GameStatic.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;
using namespace healthbarlayout;

constexpr int kWidth = 540, kHeight = 960;

Color32 ToPixel(engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

class HealthBarScreenShotTest : public testsupport::WindowShotTest {
protected:
    void SetUp() override {
        WindowShotTest::SetUp();
        camera->backgroundColor = engine::Color{0, 0, 0, 1};
        GameObject* holder = GameObject::Create("game");
        holder->SetActive(false);
        game = holder->AddComponent<GameController>();
        GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game;
    }
    GameController* game = nullptr;
};

TEST_F(HealthBarScreenShotTest, TheBarShowsTheShareLostInTheOpponentsColourFromTheLeft) {
    HealthBar* bar = CreateHealthBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform()->parent()->gameObject()->name(), "HealthBarCanvas")
        << "the packaged template, under its own canvas";
    ASSERT_TRUE(bar->fillImage && bar->iconSlider && bar->myIcon && bar->opIcon && bar->txtHealth);
    bar->Reset(nullptr);
    // A quarter of the full health kept: three quarters of the bar in the opponent's colour.
    bar->Decrease(bar->MAX_HEALTH / 4, 0);
    Frames(40);  // past the half-second moves
    ASSERT_NEAR(bar->fillImage->fillAmount, 0.75f, 1e-4);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/bar.png", 3, picture, kWidth, kHeight));
    const float left = kWidth / 2.0f - kBarSize.x / 2;
    const int barY = static_cast<int>(-kBarY) + 6;  // below the centre, clear of the label
    auto at = [&](float share, int y) { return picture.GetPixel(static_cast<int>(left + share * kBarSize.x), y); };
    EXPECT_TRUE(Near(at(0.05f, barY), ToPixel(kOpponentColor)));
    EXPECT_TRUE(Near(at(0.70f, barY), ToPixel(kOpponentColor)));
    EXPECT_TRUE(Near(at(0.80f, barY), ToPixel(kPlayerColor)));
    EXPECT_TRUE(Near(at(0.97f, barY), ToPixel(kPlayerColor)));
    // The faces at both ends.
    EXPECT_TRUE(Near(picture.GetPixel(static_cast<int>(left - kFaceSize / 2), barY), ToPixel(kFaceColor)));
    EXPECT_TRUE(Near(picture.GetPixel(static_cast<int>(left + kBarSize.x + kFaceSize / 2), barY),
                     ToPixel(kFaceColor)));
    // The slider's strip under the bar: its filled part is the quarter kept.
    const int stripY = static_cast<int>(-kBarY + kBarSize.y / 2 + kSliderHeight / 2);
    EXPECT_TRUE(Near(at(0.10f, stripY), {255, 255, 255, 255}));
    EXPECT_FALSE(Near(at(0.60f, stripY), {255, 255, 255, 255}));
    // Nothing above the bar.
    EXPECT_TRUE(Near(at(0.5f, 10), {0, 0, 0, 255}));
}

}  // namespace
