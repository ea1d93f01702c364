// Every window test runs on a virtual display of its own, however the test program is started:
// a global environment brings up Xvfb before the first test and stops it after the last. SDL
// takes its dummy audio driver and its plain software renderer (the display sets
// SDL_RENDER_DRIVER=software and SDL_FRAMEBUFFER_ACCELERATION=0), so no sound card or GPU is
// needed and nothing goes through OpenGL.
// Without Xvfb the window tests fail; they are never skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/VirtualDisplay.h"

namespace {

class VirtualDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        display_ = std::make_unique<testsupport::VirtualDisplay>();
        if (!display_->ok()) ADD_FAILURE() << "Xvfb did not start (scripts/install-deps installs xvfb)";
    }
    void TearDown() override { display_.reset(); }

private:
    std::unique_ptr<testsupport::VirtualDisplay> display_;
};

[[maybe_unused]] ::testing::Environment* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new VirtualDisplayEnvironment);

}  // namespace
