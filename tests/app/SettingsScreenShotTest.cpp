// The settings screen as the window draws it, on a virtual display: the chosen output's button
// green, switches on and off in their colours, the title and values as text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameTypes.h"
#include "app/SettingsScreen.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mixer.h"
#include "engine/RectTransform.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "engine/UILayout.h"
#include "engine/WindowHost.h"
#include "engine/World.h"
#include "frame/CheckBoxAnimation.h"
#include "frame/GameSettings.h"
#include "frame/SettingController.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"
#include "support/VirtualDisplay.h"

namespace {

class SettingsScreenShotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
        SettingController::maxRefreshRate = -1;
        SettingController::CurrentAudioOutputDeviceSelected.clear();
        app::RegisterGameTypes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }

    // The picture's pixel at a screen point (origin bottom left, as the UI places things).
    static engine::Color32 At(const engine::Texture2D& picture, float x, float y) {
        return picture.GetPixel(static_cast<int>(x), picture.height() - 1 - static_cast<int>(y));
    }
    static engine::Rect RectOf(engine::Component* c) {
        return engine::UILayout::ScreenRect(c->GetComponent<engine::RectTransform>());
    }
    // Pixels of a screen rectangle within `tolerance` of a colour in every channel.
    static int Count(const engine::Texture2D& picture, engine::Rect r, engine::Color32 colour, int tolerance = 12) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const engine::Color32 p = At(picture, static_cast<float>(x), static_cast<float>(y));
                if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                    std::abs(p.b - colour.b) <= tolerance)
                    ++n;
            }
        return n;
    }
};

TEST_F(SettingsScreenShotTest, TheWindowDrawsTheScreenWithItsStates) {
    testsupport::VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << "Xvfb did not start (scripts/install-deps installs it)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    SettingController::isVibration(false);  // one switch off
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    engine::GameObject* root = app::OpenSettingsScreen();
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<SettingController>();

    const std::string shot = dataDir() + "/settings.png";
    const bool ran = testsupport::RunInChildProcess([&] {
        engine::WindowOptions options;
        options.maxFrames = 6;
        options.screenshotFrame = 6;
        options.screenshotPath = shot;
        return engine::WindowHost::Run(options) == 6 ? 0 : 1;
    });
    ASSERT_TRUE(ran) << "the window did not run its frames";

    std::ifstream file(shot, std::ios::binary);
    ASSERT_TRUE(file) << "no screenshot";
    std::stringstream bytes;
    bytes << file.rdbuf();
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(bytes.str()));
    ASSERT_EQ(picture.width(), 540);
    ASSERT_EQ(picture.height(), 960);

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
