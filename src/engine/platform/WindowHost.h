#pragma once
// The window front end: an SDL2 window (portrait by default), real time paced to
// Application::targetFrameRate when vertical sync does not pace it, the SDL audio device,
// mouse, fingers and bound keys as touches on the game clock, and the scenes drawn by
// SdlSceneRenderer. The window follows the screen orientation the game asks for (a landscape
// request swaps its sides) and the engine's screen size and safe area follow the window.
// Minimising it pauses the application, restoring resumes it; closing it saves the key-value
// store.
//
// Run drives a whole session; Open, Frame and Close are the same loop a step at a time, for
// tests that push SDL events between frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/input/XEventClock.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlInput;
class SdlSceneRenderer;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = Application::productName();
    int maxFrames = -1;          // -1: until the window is closed or the game quits
    int audioBufferFrames = 256;  // frames of one pull of the SDL audio device
    bool audio = true;            // open the SDL audio device (else the mixer keeps its device)
    // When set, the picture of frame `screenshotFrame` (counted from 1; -1: the last frame of
    // the run, the first when no frame limit is given) is written there as PNG.
    std::string screenshotPath;
    int screenshotFrame = -1;
};

class WindowHost {
public:
    // Outcomes of Run other than a frame count.
    static constexpr int CannotOpen = -1;
    static constexpr int ScreenshotFailed = -2;

    // False when there is no display to open a window on (the caller plays headless).
    static bool Available();
    // Runs frames until the window closes, the game quits or the frame limit; returns the
    // number of frames, CannotOpen, or ScreenshotFailed when the screenshot could not be written.
    static int Run(const WindowOptions& options);

    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window, its renderer and (unless told not to) the audio device; false, logged,
    // when no window could be opened.
    bool Open(const WindowOptions& options);
    // One frame: waits for its moment, reads the events, steps the world and draws. False once
    // the window was closed (the store is saved then).
    bool Frame();
    // Keeps a copy of the next frame drawn, for SaveScreenshot.
    void CaptureNextFrame() { captureNext_ = true; }
    // Draws the scenes again as the last frame left them and keeps that picture, for
    // SaveScreenshot (nothing is presented); false, logged, when it cannot be read back.
    bool CaptureNow();
    // Writes the captured frame as PNG; false, logged, when there is none or it cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The captured frame (null before one was captured), RGBA32.
    SDL_Surface* capturedFrame() const { return captured_; }
    void Close();

    SDL_Window* window() const { return window_; }
    SdlSceneRenderer* sceneRenderer() const { return scene_.get(); }
    int frames() const { return frames_; }
    bool vsync() const { return vsync_; }

private:
    void HandleWindowEvent(int event, int data1, int data2);
    void FollowOrientation();
    void Pace();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlSceneRenderer> scene_;
    std::unique_ptr<SdlInput> input_;
    // Reads the drawn frame back into captured_ (none, logged, when the renderer cannot).
    void ReadBackFrame();
    SDL_Surface* captured_ = nullptr;
    bool captureNext_ = false;
    bool vsync_ = false;
    bool audioOpened_ = false;
    bool paused_ = false;
    bool videoStarted_ = false;
    int frames_ = 0;
    int width_ = 0, height_ = 0;  // the window's last good size
    std::uint64_t last_ = 0;
    std::uint64_t nextFrame_ = 0;
    int refreshRate_ = 60;  // Hz of the display the window is on
    // On X11: the server's event times, put on the game clock (XEventClock).
    bool xEventTimes_ = false;
    XEventClock xClock_;
    // The events of one pump, with the X event time each window-manager event carried.
    struct PumpedEvent;
    std::vector<PumpedEvent> pumped_;
};

}  // namespace engine
