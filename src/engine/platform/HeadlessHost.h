#pragma once
// The headless front end: frames on a fixed clock, no window, no audio device.
#include <functional>

namespace engine {

struct HeadlessOptions {
    int maxFrames = -1;          // stop after this many frames (-1: until the game quits)
    double framesPerSecond = 60;  // the fixed step is 1 / framesPerSecond
    // What the host reports as Input::touchSupported(); false plays as a desktop whose game
    // reads the mouse. Scripted input (tests, bot play) injects touches or mouse events.
    bool touchSupported = true;
};

class HeadlessHost {
public:
    // The frame rates a fixed clock can run at: one frame a second to a thousand (above that a
    // play only takes longer to run). A step longer than the world's longest frame
    // (World::maximumDeltaTime, a third of a second) raises that limit while the clock runs
    // (FixedStepScope), so game time keeps pace with the clock at any of these rates.
    static constexpr int MinFramesPerSecond = 1;
    static constexpr int MaxFramesPerSecond = 1000;

    // Runs frames until the game asks to quit, the frame limit is reached or `stop` says so.
    // Returns the number of frames run.
    static int Run(const HeadlessOptions& options, const std::function<bool()>& stop = {});
    // Application quit: tells every component, then makes the key-value store durable.
    // False when the store's changes could not be saved (the reason is in the engine's log).
    static bool Shutdown();
};

// While it lives, the world's longest frame is at least `step` seconds; the earlier limit comes
// back when it ends. A fixed clock runs inside one, so that a step of one second advances game
// time by one second rather than by the limit.
class FixedStepScope {
public:
    explicit FixedStepScope(double step);
    ~FixedStepScope();
    FixedStepScope(const FixedStepScope&) = delete;
    FixedStepScope& operator=(const FixedStepScope&) = delete;

private:
    float saved_;
};

}  // namespace engine
