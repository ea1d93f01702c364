#pragma once
// The front ends a run of the program goes through, frame by frame, as main() and the song
// route drive them: HeadlessFrontEnd (the fixed clock, pictures drawn off screen when asked)
// and WindowFrontEnd (the window in real time). Both draw with the same scene renderer, so a
// picture asked of either shows the same screen. RunScriptedFrames runs a whole run of frames
// with an input script's pictures and quit.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WindowHost.h"

namespace engine {
class OffscreenRenderer;
class FixedStepScope;
}  // namespace engine

namespace app {

class InputScriptPlayer;

class RunFrontEnd {
public:
    virtual ~RunFrontEnd() = default;
    // Runs one frame; false when the front end has ended (the window was closed, or the game
    // asked to quit).
    virtual bool Frame() = 0;
    // Writes the picture of the frame last run as PNG; false, with the reason in `error`.
    virtual bool SavePicture(const std::string& path, std::string& error) = 0;
    // Seconds of game clock a frame lasts; 0 for real time.
    virtual double fixedStep() const = 0;
    virtual bool window() const = 0;
    // Frames run so far.
    virtual int frames() const = 0;
};

class HeadlessFrontEnd : public RunFrontEnd {
public:
    // The screen takes `width` x `height` pixels, as a window of that size would.
    HeadlessFrontEnd(double framesPerSecond, int width, int height);
    ~HeadlessFrontEnd() override;
    bool Frame() override;
    bool SavePicture(const std::string& path, std::string& error) override;
    double fixedStep() const override { return step_; }
    bool window() const override { return false; }
    int frames() const override { return frames_; }

private:
    // A change of the screen orientation turns the screen on its side, as it turns a window.
    void FollowOrientation();
    double step_;
    int frames_ = 0;
    int orientation_ = 0;
    std::unique_ptr<engine::FixedStepScope> longestFrame_;
    std::unique_ptr<engine::OffscreenRenderer> pictures_;
};

class WindowFrontEnd : public RunFrontEnd {
public:
    // Opens the window; false (logged) when it cannot.
    bool Open(const engine::WindowOptions& options);
    bool Frame() override;
    bool SavePicture(const std::string& path, std::string& error) override;
    double fixedStep() const override { return 0; }
    bool window() const override { return true; }
    int frames() const override { return host_.frames(); }
    void Close() { host_.Close(); }
    engine::WindowHost& host() { return host_; }

private:
    engine::WindowHost host_;
};

// The pictures an input script asks for, written after the frame they came due in; the ones
// that could not be written are named in `failed`.
void WriteScriptShots(RunFrontEnd& frontEnd, InputScriptPlayer& player, std::vector<std::string>& failed);

struct ScriptedFrames {
    int frames = 0;
    // Pictures of the script that could not be written ("<file>: <why>").
    std::vector<std::string> failedShots;
};

// Runs frames until the front end ends, `maxFrames` (-1: none), the script's quit, or (when
// `untilScriptEnds`) the frame that hands over its last event.
ScriptedFrames RunScriptedFrames(RunFrontEnd& frontEnd, InputScriptPlayer* player, int maxFrames,
                                 bool untilScriptEnds);

}  // namespace app
