/*
 * Runs the program frame by frame behind one interface, either without a window or in one, and
 * saves the pictures an input script asks for. RunScriptedFrames drives the loop: a front end's
 * Frame advances the world, the player's callback feeds input during it, and WriteScriptShots then
 * saves what came due. The player has to be installed beforehand, as nothing here does it.
 */
#include "app/RunFrontEnd.h"

#include "app/InputScriptPlayer.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/core/World.h"

namespace app {

// A rate of zero, below zero or NaN falls back to 60 frames per second. step_ must be declared
// before longestFrame_, which is built from it.
HeadlessFrontEnd::HeadlessFrontEnd(double framesPerSecond, int width, int height)
    : step_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 1.0 / 60.0),
      longestFrame_(std::make_unique<engine::FixedStepScope>(step_)) {
    engine::Screen::SetSize(width, height);
    orientation_ = static_cast<int>(engine::Screen::orientation());
}

HeadlessFrontEnd::~HeadlessFrontEnd() = default;

void HeadlessFrontEnd::FollowOrientation() {
    const engine::ScreenOrientation o = engine::Screen::orientation();
    if (static_cast<int>(o) == orientation_) return;
    orientation_ = static_cast<int>(o);
    // The change is remembered, but automatic rotation names no side to turn to, so the size
    // stays.
    if (o == engine::ScreenOrientation::AutoRotation) return;
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const bool landscape =
        o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
    // Swaps the sides only when the shape disagrees: 720 x 1280 asked to be landscape becomes 1280
    // x 720, while a square or an already matching screen is left alone.
    if (w != h && landscape != (w > h)) engine::Screen::SetSize(h, w);
}

bool HeadlessFrontEnd::Frame() {
    // Before the step, so the whole frame sees one screen size; a turn asked for during a frame
    // shows in the next.
    FollowOrientation();
    engine::World::Get().Step(step_);
    ++frames_;
    return !engine::Application::quitRequested();
}

bool HeadlessFrontEnd::SavePicture(const std::string& path, std::string& error) {
    // The world stands as the frame left it: drawing it now is drawing that frame.
    if (!pictures_) pictures_ = std::make_unique<engine::OffscreenRenderer>();
    if (!pictures_->Draw()) {
        error = "it could not be drawn (see the log above)";
        return false;
    }
    return pictures_->SavePng(path, &error);
}

bool WindowFrontEnd::Open(const engine::WindowOptions& options) {
    if (!host_.Open(options)) return false;
    // Fingers are touches and so is the held mouse (finger 0), as in WindowHost::Run.
    engine::Input::SetTouchSupported(true);
    return true;
}

bool WindowFrontEnd::Frame() { return host_.Frame(); }

bool WindowFrontEnd::SavePicture(const std::string& path, std::string& error) {
    if (!host_.CaptureNow()) {
        error = "the frame could not be read back (see the log above)";
        return false;
    }
    if (!host_.SaveScreenshot(path)) {
        error = "see the log above";
        return false;
    }
    return true;
}

// A picture that fails is logged and added to `failed`, and the remaining ones are still tried.
void WriteScriptShots(RunFrontEnd& frontEnd, InputScriptPlayer& player, std::vector<std::string>& failed) {
    for (const std::string& path : player.TakeShots()) {
        std::string error;
        if (frontEnd.SavePicture(path, error)) continue;
        failed.push_back(engine::Debug::Printable(path, 200) + ": " + error);
        engine::Debug::LogError("input script: the picture " + failed.back());
    }
}

// A negative maxFrames means no limit, and 0 runs nothing. `player` may be null, and then only the
// limit or the front end ends the run.
ScriptedFrames RunScriptedFrames(RunFrontEnd& frontEnd, InputScriptPlayer* player, int maxFrames,
                                 bool untilScriptEnds) {
    ScriptedFrames run;
    // Frames run before this call do not count towards the limit.
    const int first = frontEnd.frames();
    while (maxFrames < 0 || frontEnd.frames() - first < maxFrames) {
        const bool open = frontEnd.Frame();
        run.frames = frontEnd.frames() - first;
        // Before the checks that leave the loop, so pictures due in the last frame are written
        // too.
        if (player) WriteScriptShots(frontEnd, *player, run.failedShots);
        if (!open) break;
        if (player && (player->quitRequested() || (untilScriptEnds && player->finished()))) break;
    }
    return run;
}

}  // namespace app
