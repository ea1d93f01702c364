#pragma once
// The window front end: an SDL2 window in portrait, real time, the SDL audio device, mouse
// and touch as touches on the game clock, and drawing of sprites, images and texts.
#include <string>

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "fourlane";
    int maxFrames = -1;  // -1: until the window is closed or the game quits
    // When set, the picture of frame `screenshotFrame` (counted from 1) is written there as PNG.
    std::string screenshotPath;
    int screenshotFrame = -1;
};

class WindowHost {
public:
    // False when no window could be opened (the caller falls back to headless).
    static bool Available();
    // Runs frames until the window closes, the game quits or the frame limit; returns the
    // number of frames, or -1 when the window could not be opened.
    static int Run(const WindowOptions& options);
};

}  // namespace engine
