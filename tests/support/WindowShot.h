#pragma once
// Pictures of what the window draws, for tests on a virtual display.
//
// ShootWindow runs the scene the test built in a real window on a virtual display, in a child
// process, for `frames` frames, and loads the picture of the last one into `picture`. False
// (with a test failure saying why) when the display, the window or the picture is not there.
//
// WindowShotTest is the base of such tests: the game's types registered and a main camera, and
// the means to read a picture by screen position (origin bottom left, as the UI places things).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/GameRegistration.h"
#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILayout.h"
#include "engine/platform/WindowHost.h"
#include "support/EngineFixture.h"
#include "support/VirtualDisplay.h"

namespace testsupport {

inline bool ShootWindow(const std::string& shot, int frames, engine::Texture2D& picture, int width = 540,
                        int height = 960) {
    VirtualDisplay display;
    if (!display.ok()) {
        ADD_FAILURE() << "Xvfb did not start (scripts/install-deps installs it)";
        return false;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool ran = RunInChildProcess([&] {
        engine::WindowOptions options;
        options.maxFrames = frames;
        options.screenshotFrame = frames;
        options.screenshotPath = shot;
        return engine::WindowHost::Run(options) == frames ? 0 : 1;
    });
    if (!ran) {
        ADD_FAILURE() << "the window did not run its frames";
        return false;
    }
    if (!picture.LoadImage(ReadFile(shot))) {
        ADD_FAILURE() << "no screenshot at " << shot << ", or not a picture";
        return false;
    }
    if (picture.width() != width || picture.height() != height) {
        ADD_FAILURE() << "the screenshot is " << picture.width() << "x" << picture.height() << ", not " << width
                      << "x" << height;
        return false;
    }
    return true;
}

class WindowShotTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAllTypes();
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    }

    engine::Camera* camera = nullptr;

    // A UI object of `size` at `at` under `parent`.
    static engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                    engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->sizeDelta = size;
        rect->setAnchoredPosition(at);
        return go;
    }
    static engine::Rect RectOf(const engine::Component* c) {
        return engine::UILayout::ScreenRect(c->GetComponent<engine::RectTransform>());
    }
    static engine::Rect RectOf(const engine::GameObject* go) {
        return engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>());
    }

    // The picture's pixel at a screen point.
    static engine::Color32 At(const engine::Texture2D& picture, int x, int y) {
        return picture.GetPixel(x, picture.height() - 1 - y);
    }
    // Every channel within `tolerance` of the colour's.
    static bool Near(engine::Color32 p, engine::Color32 colour, int tolerance = 12) {
        return std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
               std::abs(p.b - colour.b) <= tolerance;
    }
    static std::function<bool(engine::Color32)> Near(engine::Color32 colour, int tolerance = 14) {
        return [colour, tolerance](engine::Color32 p) { return Near(p, colour, tolerance); };
    }
    static bool Light(engine::Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; }

    // Pixels of a screen rectangle for which `match` holds.
    static int Count(const engine::Texture2D& picture, engine::Rect r,
                     const std::function<bool(engine::Color32)>& match) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (match(At(picture, x, y))) ++n;
        return n;
    }
    // Pixels of a screen rectangle within `tolerance` of a colour.
    static int Count(const engine::Texture2D& picture, engine::Rect r, engine::Color32 colour, int tolerance = 12) {
        return Count(picture, r, Near(colour, tolerance));
    }
    static int Area(engine::Rect r) { return static_cast<int>(r.width * r.height); }
};

}  // namespace testsupport
