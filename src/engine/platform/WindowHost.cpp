#include "engine/platform/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/platform/SdlGameClock.h"
#include "engine/input/SdlInput.h"
#include "engine/render/SdlSceneRenderer.h"
#include "engine/input/SdlXEvents.h"
#include "engine/render/Texture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak checker of sanitizer builds is told about the system libraries that a window brings
// up and that never free what they keep (the session bus library keeps one buffer), so every
// program with a window reports only its own leaks, however it is started.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace engine {

struct WindowHost::PumpedEvent {
    SDL_Event event;
    XInputKind xKind;
    uint32_t xTime;
};

namespace {

bool Landscape(ScreenOrientation o) { return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight; }

}  // namespace

bool WindowHost::Available() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

WindowHost::WindowHost() = default;

WindowHost::~WindowHost() { Close(); }

bool WindowHost::Open(const WindowOptions& options) {
    Close();
    if ((SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_WasInit(SDL_INIT_EVENTS) == 0) &&
        SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("Window: SDL could not start: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // When no display answers SDL falls back to drawing off screen: that is no window unless
    // it was asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(wanted && std::strcmp(wanted, driver) == 0)) {
        Debug::LogError(std::string("Window: no display could be reached (SDL offers only its \"") + driver +
                        "\" driver)");
        Close();
        return false;
    }
    const int w = std::max(1, options.width), h = std::max(1, options.height);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        Debug::LogError(std::string("Window: cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Debug::LogError(std::string("Window: cannot draw into the window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    scene_ = std::make_unique<SdlSceneRenderer>(renderer_);
    input_ = std::make_unique<SdlInput>();

    // The display's modes, so the game's frame-rate choice sees the real refresh rates.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    std::vector<Resolution> modes;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
        if (std::find(modes.begin(), modes.end(), r) == modes.end()) modes.push_back(r);
    }
    if (!modes.empty()) Display::SetResolutions(modes);
    SDL_DisplayMode current{};
    refreshRate_ = SDL_GetCurrentDisplayMode(display, &current) == 0 && current.refresh_rate > 0 ? current.refresh_rate : 60;

    SDL_GetWindowSize(window_, &width_, &height_);
    Screen::SetSize(width_, height_);
    if (options.audio) {
        // A device that cannot open leaves the null device in place, logged by the mixer.
        Mixer::Get().SetDevice(std::make_unique<SdlAudioDevice>(48000, options.audioBufferFrames));
        audioOpened_ = true;
    }
    // Typed text reaches the text fields.
    SDL_StartTextInput();
    frames_ = 0;
    paused_ = false;
    // From here on the audio callback and the events read the game clock through SDL's.
    SdlGameClock::Start(Time::state().unscaledTime);
    // On X11 each key, button and pointer event keeps the server's own moment.
    xEventTimes_ = EnableXEventTimes();
    xClock_.Reset();
    last_ = SDL_GetPerformanceCounter();
    nextFrame_ = last_;
    return true;
}

void WindowHost::Close() {
    if (captured_) SDL_FreeSurface(captured_);
    captured_ = nullptr;
    if (audioOpened_) Mixer::Get().SetDevice(nullptr);
    audioOpened_ = false;
    scene_.reset();
    input_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // SDL's video stays up for the rest of the process once started: shutting it down unloads
    // the display libraries SDL opened, and whatever they keep would be reported as leaked.
    // A later Open uses it again.
    videoStarted_ = false;
    SdlGameClock::Reset();
}

// Waits for the frame's moment: the target frame rate when the game set one, else the
// display's refresh rate when vertical sync does not hold the frames back already.
void WindowHost::Pace() {
    int rate = Application::targetFrameRate;
    if (rate <= 0 && !vsync_) rate = refreshRate_;
    if (rate <= 0) return;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t period = freq / static_cast<std::uint64_t>(rate);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // A late frame starts the count again instead of rushing to catch up.
    if (nextFrame_ + period < now) nextFrame_ = now;
    while (now < nextFrame_) {
        const std::uint64_t left = nextFrame_ - now;
        const std::uint64_t ms = left * 1000 / freq;
        if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
        now = SDL_GetPerformanceCounter();
    }
    nextFrame_ += period;
}

void WindowHost::HandleWindowEvent(int event, int data1, int data2) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: World::Get().SendApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: World::Get().SendApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!paused_) World::Get().SendApplicationPause(true);
            paused_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (paused_) World::Get().SendApplicationPause(false);
            paused_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // A window squeezed to nothing keeps the last size the game could lay out in.
            if (data1 > 0 && data2 > 0) {
                width_ = data1;
                height_ = data2;
                Screen::SetSize(width_, height_);
            }
            break;
        default: break;
    }
}

// A landscape request turns a portrait window on its side, and a portrait one turns it back;
// the screen size follows, which the canvases see as a resolution change.
void WindowHost::FollowOrientation() {
    const ScreenOrientation o = Screen::orientation();
    if (o == ScreenOrientation::AutoRotation || width_ == height_) return;
    if (Landscape(o) == (width_ > height_)) return;
    SDL_SetWindowSize(window_, height_, width_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    width_ = w;
    height_ = h;
    Screen::SetSize(width_, height_);
}

bool WindowHost::Frame() {
    if (!window_) return false;
    Pace();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double delta = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    // The frame about to run shows this moment; every event carries its own.
    const double frameTime = Time::state().unscaledTime + delta;
    bool open = true;
    // The whole pump is read first: its moment bounds when every X event in it happened, which
    // measures the X clock's offset before any of them is put on the game clock.
    pumped_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        PumpedEvent p{e, XInputKind::Nothing, 0};
        // The window-manager event's message lives only until the next poll.
        if (e.type == SDL_SYSWMEVENT) p.xKind = ReadXEventTime(e, p.xTime);
        pumped_.push_back(p);
    }
    const double pumpMoment = SdlGameClock::Now();
    if (xEventTimes_)
        for (const PumpedEvent& p : pumped_)
            if (p.xKind != XInputKind::Nothing) xClock_.Observe(p.xTime, pumpMoment);
    XInputKind pendingKind = XInputKind::Nothing;
    uint32_t pendingTime = 0;
    for (const PumpedEvent& p : pumped_) {
        const SDL_Event& event = p.event;
        if (event.type == SDL_SYSWMEVENT) {
            pendingKind = p.xKind;
            pendingTime = p.xTime;
            continue;
        }
        // The X event's time belongs to the SDL event SDL made of it, which comes next.
        double moment = std::numeric_limits<double>::quiet_NaN();
        if (pendingKind != XInputKind::Nothing && IsTranslationOf(pendingKind, event))
            moment = xClock_.Map(pendingTime, pumpMoment);
        pendingKind = XInputKind::Nothing;
        if (event.type == SDL_WINDOWEVENT) {
            input_->Handle(event, width_, height_, frameTime);
            HandleWindowEvent(event.window.event, event.window.data1, event.window.data2);
            continue;
        }
        if (input_->Handle(event, width_, height_, frameTime, moment)) continue;
        if (event.type == SDL_QUIT) open = false;
    }
    if (!open) {
        // Closing the window is the end of the session: what the player changed is kept.
        if (!PlayerPrefs::Save()) Debug::LogError("Window: the key-value store could not be saved at closing");
        return false;
    }
    FollowOrientation();
    World::Get().Step(delta);
    ++frames_;
    scene_->Draw();
    if (captureNext_) {
        captureNext_ = false;
        ReadBackFrame();
    }
    SDL_RenderPresent(renderer_);
    return !Application::quitRequested();
}

void WindowHost::ReadBackFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (captured_) SDL_FreeSurface(captured_);
    captured_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (captured_ && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, captured_->pixels,
                                          captured_->pitch) != 0) {
        Debug::LogError(std::string("Window: the frame could not be read back: ") + SDL_GetError());
        SDL_FreeSurface(captured_);
        captured_ = nullptr;
    }
}

bool WindowHost::SaveScreenshot(const std::string& path) {
    if (!captured_) {
        Debug::LogError("Window: no frame was captured for the screenshot");
        return false;
    }
    // Written to a temporary name first, so a screenshot is either whole or not there.
    std::string error;
    if (!OffscreenRenderer::WritePng(captured_, path, &error)) {
        Debug::LogError("Window: the screenshot could not be written to " + Debug::Printable(path) + ": " + error);
        return false;
    }
    return true;
}

bool WindowHost::CaptureNow() {
    if (!renderer_ || !scene_) return false;
    // The world has not moved since the frame was drawn: drawing it again gives its picture.
    scene_->Draw();
    ReadBackFrame();
    return captured_ != nullptr;
}

int WindowHost::Run(const WindowOptions& options) {
    WindowHost host;
    if (!host.Open(options)) return CannotOpen;
    // Fingers are touches and so is the held mouse (finger 0); the mouse state is fed too.
    Input::SetTouchSupported(true);
    const bool screenshot = !options.screenshotPath.empty();
    // A screenshot without a frame count is of the first frame.
    const int limit = screenshot && options.maxFrames < 0 && options.screenshotFrame < 0 ? 1 : options.maxFrames;
    const int shotFrame = options.screenshotFrame > 0 ? options.screenshotFrame : limit;
    while (limit < 0 || host.frames() < limit) {
        if (screenshot && host.frames() + 1 == shotFrame) host.CaptureNextFrame();
        if (!host.Frame()) break;
    }
    const int frames = host.frames();
    const bool shot = !screenshot || host.SaveScreenshot(options.screenshotPath);
    host.Close();
    return shot ? frames : ScreenshotFailed;
}

}  // namespace engine
