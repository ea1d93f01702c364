/*
 * Runs the world in fixed steps without a window, then shuts it down.
 */
#include "engine/HeadlessHost.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"

namespace engine {

// Rounds up: a longest step of 0.3 gives 4. The small subtraction stops rounding noise from adding
// a frame.
int HeadlessHost::MinFramesPerSecond() {
    const double longest = World::Get().maximumDeltaTime;
    return longest > 0 ? static_cast<int>(std::ceil(1.0 / longest - 1e-6)) : 1;
}

int HeadlessHost::Run(const HeadlessOptions& options, const std::function<bool()>& stop) {
    const double step = options.framesPerSecond > 0 ? 1.0 / options.framesPerSecond : 1.0 / 60.0;
    Input::SetTouchSupported(options.touchSupported);
    int frames = 0;
    while (!Application::quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
        World::Get().Step(step);
        ++frames;
        // Tested after the step, so the stopping frame is counted.
        if (stop && stop()) break;
    }
    return frames;
}

bool HeadlessHost::Shutdown() {
    // Quit is announced before the preferences close.
    World::Get().SendApplicationQuit();
    return PlayerPrefs::Close();
}

}  // namespace engine
