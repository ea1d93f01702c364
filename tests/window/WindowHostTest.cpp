// The window front end in a real window (run under a virtual display: scripts/test and CTest
// start these under xvfb-run): events pushed into SDL's queue between frames, the screen
// following the window, the orientation swap, pause on minimising, the audio device and the
// store saved at closing.
#include "engine/platform/WindowHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Display.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/ui/UI.h"
#include "frame/ui/CanvasHelper.h"
#include "frame/scenes/SceneController.h"
#include "support/EngineFixture.h"
#include "XTestKeys.h"

using namespace engine;

namespace {

// Records what the application is told.
class PauseProbe : public Component {
public:
    std::vector<bool> pauses, focus;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
};

class WindowHostTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A missing display is a failure here, not a skip: these tests run under xvfb-run.
        ASSERT_TRUE(WindowHost::Available()) << "no display: run the window tests under xvfb-run -a";
        WindowOptions o;
        o.width = 360;
        o.height = 640;
        o.audio = false;
        ASSERT_TRUE(host_.Open(o)) << SDL_GetError();
        host_.Frame();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the window's opening queued
    }
    void TearDown() override {
        host_.Close();
        EngineTest::TearDown();
    }
    // Adds an event keeping its timestamp (SDL_PushEvent would stamp it anew).
    static void Add(SDL_Event e) { ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1); }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.timestamp = SDL_GetTicks();
        e.window.windowID = 0;
        e.window.event = what;
        return e;
    }
    static SDL_Event MouseButton(Uint32 type, Uint32 ms, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.timestamp = ms;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    std::vector<Touch> Collect(int frames) {
        std::vector<Touch> out;
        for (int i = 0; i < frames; ++i) {
            host_.Frame();
            for (const Touch& t : Input::touches())
                if (t.phase != TouchPhase::Stationary) out.push_back(t);
        }
        return out;
    }

    WindowHost host_;
};

TEST_F(WindowHostTest, WindowIsTitledAndTheScreenFollowsIt) {
    EXPECT_EQ(SDL_GetWindowTitle(host_.window()), Application::productName());
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 360, 640}));
    ASSERT_FALSE(Display::resolutions().empty());
    for (const Resolution& r : Display::resolutions()) EXPECT_GT(r.refreshRate, 0);
    // A resize to nothing keeps the last size.
    SDL_Event zero = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    zero.window.data1 = 0;
    zero.window.data2 = 0;
    Add(zero);
    host_.Frame();
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);
    SDL_Event grown = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    grown.window.data1 = 400;
    grown.window.data2 = 700;
    Add(grown);
    host_.Frame();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 400, 700}));
}

TEST_F(WindowHostTest, LandscapeRequestSwapsTheWindowAndTheCanvasesSeeIt) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasHelper>();
    int resolutionChanges = 0;
    CanvasHelper::onResolutionChange.AddListener([&] { ++resolutionChanges; });
    host_.Frame();
    EXPECT_FALSE(CanvasHelper::isLandscape());
    SceneController::SetScreenOrientation("GameLandscape");
    for (int i = 0; i < 3; ++i) host_.Frame();
    int w = 0, h = 0;
    SDL_GetWindowSize(host_.window(), &w, &h);
    EXPECT_GT(w, h);
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);
    EXPECT_TRUE(CanvasHelper::isLandscape());
    EXPECT_GE(resolutionChanges, 1);
    SceneController::SetScreenOrientation(SceneController::SCENE_HOME());
    for (int i = 0; i < 3; ++i) host_.Frame();
    SDL_GetWindowSize(host_.window(), &w, &h);
    EXPECT_LT(w, h);
    EXPECT_FALSE(CanvasHelper::isLandscape());
}

TEST_F(WindowHostTest, MinimisingPausesAndRestoringResumes) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    Add(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    host_.Frame();
    Add(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // no second pause
    host_.Frame();
    Add(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    host_.Frame();
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowHostTest, PushedEventsBecomeTouchesAndFocusLossCancelsAHeldFinger) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    const Uint32 t0 = SDL_GetTicks();
    Add(MouseButton(SDL_MOUSEBUTTONDOWN, t0, 100, 600));
    Input::BindKey("k", {250, 50});
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.timestamp = t0 + 3;
    key.key.keysym.sym = SDLK_k;
    Add(key);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.timestamp = t0 + 5;
    finger.tfinger.touchId = 7;
    finger.tfinger.fingerId = 1234;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Add(finger);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<Touch> touches = Collect(2);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].position, (Vector2{100, 40}));  // bottom-left origin
    EXPECT_EQ(touches[1].fingerId, Input::KeyFingerBase);
    EXPECT_EQ(touches[1].position, (Vector2{250, 50}));
    EXPECT_NEAR(touches[1].timestamp - touches[0].timestamp, 0.003, 1e-6);
    EXPECT_EQ(touches[2].fingerId, 1);
    EXPECT_EQ(touches[2].position, (Vector2{180, 480}));
    EXPECT_GT(touches[2].timestamp, touches[1].timestamp);
    for (const Touch& t : touches) EXPECT_EQ(t.phase, TouchPhase::Began);

    Add(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    touches = Collect(2);
    ASSERT_EQ(touches.size(), 3u);
    for (const Touch& t : touches) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_EQ(probe->focus, std::vector<bool>{false});
    host_.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Two keys the X server presses 7 ms apart reach the game in one pump; each keeps the server's
// own moment, so their touches are 7 ms apart, not stamped with the pump's one moment.
TEST_F(WindowHostTest, KeysPressedThroughTheServerKeepTheirOwnMoments) {
    Input::BindKey("k", {100, 100});
    Input::BindKey("j", {200, 100});
    const std::string sent = testsupport::PressTwoKeysApart(host_.window(), "k", "j", 7);
    ASSERT_EQ(sent, "");
    // Both presses (and the releases) are in the server's queue before the next pump.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    std::vector<Touch> touches;
    for (int i = 0; i < 30 && touches.size() < 2; ++i)
        for (const Touch& t : Collect(1))
            if (t.phase == TouchPhase::Began) touches.push_back(t);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].position, (Vector2{100, 100}));
    EXPECT_EQ(touches[1].position, (Vector2{200, 100}));
    // The server keeps at least its 7 ms delay (less a tick of its millisecond clock); a loaded
    // machine may stretch it, but stamped with the pump's one moment the two would coincide.
    const double apart = touches[1].timestamp - touches[0].timestamp;
    EXPECT_GE(apart, 0.006 - 1e-9);
    EXPECT_LT(apart, 0.080);
}

TEST_F(WindowHostTest, AClickOnAButtonFiresItsClickListOnce) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::Create("Button");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<RectTransform>()->sizeDelta = {100, 60};
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    host_.Frame();
    const Uint32 t0 = SDL_GetTicks();
    Add(MouseButton(SDL_MOUSEBUTTONDOWN, t0, 180, 320));
    Add(MouseButton(SDL_MOUSEBUTTONUP, t0 + 1, 180, 320));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int i = 0; i < 4; ++i) host_.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowHostTest, ScreenshotIsTheFrameDrawn) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::Create("Block");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    go->AddComponent<Image>()->color = Color{0, 1, 0, 1};
    host_.CaptureNextFrame();
    host_.Frame();
    SDL_Surface* shot = host_.capturedFrame();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 360);
    EXPECT_EQ(shot->h, 640);
    const auto* p = static_cast<const Uint8*>(shot->pixels) + 320 * shot->pitch + 180 * 4;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    testsupport::TempDir dir;
    EXPECT_TRUE(host_.SaveScreenshot(dir / "shot.png"));
    // A folder that is a file: logged, false, nothing written.
    { std::ofstream(dir / "plain-file") << "x"; }
    LogCapture log;
    EXPECT_FALSE(host_.SaveScreenshot(dir / "plain-file/shot.png"));
    EXPECT_TRUE(log.Contains("the screenshot could not be written"));
}

TEST_F(WindowHostTest, ClosingTheWindowSavesTheStore) {
    PlayerPrefs::SetString("window.closed", "kept");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    quit.quit.timestamp = SDL_GetTicks();
    Add(quit);
    EXPECT_FALSE(host_.Frame());
    // The next start: whatever was not saved is gone, what was saved is read back.
    PlayerPrefs::DiscardAndClose();
    EXPECT_EQ(PlayerPrefs::GetString("window.closed"), "kept");
}

// The SDL audio device on the dummy driver: the mixer's frames are what the device took.
class SdlAudioDeviceTest : public testsupport::EngineTest {};

TEST_F(SdlAudioDeviceTest, DummyDeviceTakes256FramesAndSourcesFollowItsSamples) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = std::make_unique<SdlAudioDevice>();
    SdlAudioDevice* sdl = device.get();
    ASSERT_TRUE(Mixer::Get().SetDevice(std::move(device)));
    EXPECT_EQ(sdl->bufferFrames(), 256);
    const int rate = Mixer::Get().sampleRate();
    ASSERT_GT(rate, 0);

    auto* go = GameObject::Create("Music");
    auto* source = go->AddComponent<AudioSource>();
    source->setClip(AudioClip::Create("tone", rate * 10, 2, rate));
    sdl->SetPaused(true);  // no pull between reading the start and playing
    const int64_t start = Mixer::Get().dspFrames();
    source->Play();
    sdl->SetPaused(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    sdl->SetPaused(true);
    const int64_t handed = Mixer::Get().dspFrames() - start;
    EXPECT_GT(handed, 0);
    EXPECT_EQ(source->timeSamples(), handed);
    EXPECT_DOUBLE_EQ(source->timeAsDouble(), static_cast<double>(handed) / rate);
    // Paused, neither moves.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Mixer::Get().dspFrames() - start, handed);
    EXPECT_EQ(source->timeSamples(), handed);
    Mixer::Get().SetDevice(nullptr);
}

TEST_F(SdlAudioDeviceTest, ADeviceThatCannotOpenLeavesTheGameSilentOnTheNullDevice) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(Mixer::Get().SetDevice(std::make_unique<SdlAudioDevice>()));
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(Mixer::Get().nullDevice(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "playing silently"));
    // The game goes on: a source plays on the null device's clock.
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->setClip(AudioClip::Create("tone", 48000, 2, 48000));
    source->Play();
    Frames(30);
    EXPECT_GT(source->timeSamples(), 0);
}

}  // namespace
