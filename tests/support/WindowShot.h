#pragma once
// Runs the scene the test built in a real window on a virtual display, in a child process, for
// `frames` frames, and loads the picture of the last one into `picture`. False (with a test
// failure saying why) when the display, the window or the picture is not there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Texture.h"
#include "engine/WindowHost.h"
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
    std::ifstream file(shot, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return picture.LoadImage(bytes.str()) && picture.width() == width && picture.height() == height;
}

}  // namespace testsupport
