/*
 * Steps the world by a fixed time until a quit request, the frame limit or the callback ends the
 * loop.
 */
#include "engine/platform/HeadlessHost.h"

#include "engine/platform/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/World.h"

namespace engine {

FixedStepScope::FixedStepScope(double step) : saved_(World::Get().maximumDeltaTime) {
    // Only ever raises the limit: one frame a second needs 1.0.
    if (step > saved_) World::Get().maximumDeltaTime = static_cast<float>(step);
}

FixedStepScope::~FixedStepScope() { World::Get().maximumDeltaTime = saved_; }

int HeadlessHost::Run(const HeadlessOptions& options, const std::function<bool()>& stop) {
    const double step = options.framesPerSecond > 0 ? 1.0 / options.framesPerSecond : 1.0 / 60.0;
    Input::SetTouchSupported(options.touchSupported);
    const FixedStepScope longestFrame(step);
    int frames = 0;
    while (!Application::quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
        World::Get().Step(step);
        ++frames;
        // Asked after the step, so the frame that triggers it is counted.
        if (stop && stop()) break;
    }
    return frames;
}

bool HeadlessHost::Shutdown() {
    // Components go first, so preferences they set while quitting are still saved by Close.
    World::Get().SendApplicationQuit();
    return PlayerPrefs::Close();
}

}  // namespace engine
