// The settings screen as the window draws it, on a virtual display: the chosen output's button
// green, switches on and off in their colours, the title and values as text.
#include <gtest/gtest.h>

#include <string>

#include "app/SettingsScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/ui/CheckBoxAnimation.h"
#include "frame/ui/SettingController.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

class SettingsScreenShotTest : public testsupport::WindowShotTest {};

TEST_F(SettingsScreenShotTest, TheWindowDrawsTheScreenWithItsStates) {
    SettingController::isVibration(false);  // one switch off
    engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    engine::GameObject* root = app::OpenSettingsScreen();
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<SettingController>();

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/settings.png", 6, picture));

    // The speaker output is the chosen one: green; the headphones button white.
    const engine::Rect speaker = RectOf(screen->buttonInternalSpeaker.get());
    const engine::Rect headphones = RectOf(screen->buttonHeadphones.get());
    const int speakerArea = static_cast<int>(speaker.width * speaker.height);
    EXPECT_GT(Count(picture, speaker, {0, 255, 0, 255}), speakerArea / 2);
    EXPECT_GT(Count(picture, headphones, {255, 255, 255, 255}), speakerArea / 2);
    EXPECT_EQ(Count(picture, headphones, {0, 255, 0, 255}), 0);

    // Switches: sound effects on (green track), vibration off (grey track).
    const engine::Rect on = RectOf(screen->settingSFX->enable.get());
    const engine::Rect off = RectOf(screen->settingVibration->disable.get());
    EXPECT_GT(Count(picture, on, {60, 200, 90, 255}), 100);
    EXPECT_EQ(Count(picture, on, {110, 110, 120, 255}, 4), 0);
    EXPECT_GT(Count(picture, off, {110, 110, 120, 255}), 100);
    EXPECT_EQ(Count(picture, off, {60, 200, 90, 255}, 4), 0);

    // Texts are drawn: the title and the delay value have light glyph pixels on the dark panel.
    engine::Transform* title = root->transform()->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(Count(picture, RectOf(title->gameObject()->GetComponent<engine::Text>()), {242, 242, 247, 255}, 40), 30);
    EXPECT_GT(Count(picture, RectOf(screen->txtDelayTime.get()), {242, 242, 247, 255}, 40), 10);
    // The debug section is hidden: its light address field is not drawn.
    engine::Rect field = RectOf(screen->debugSongDataUrl.get());
    EXPECT_LT(Count(picture, field, {230, 230, 235, 255}, 6), static_cast<int>(field.width * field.height) / 10);
}

}  // namespace
