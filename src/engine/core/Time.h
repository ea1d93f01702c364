#pragma once
// Frame timing as the host reports it. The front end's clock advances it once a frame:
// a fixed step headless (deterministic), measured real time in the window.

namespace engine {

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double time = 0, unscaledTime = 0, realtime = 0, levelLoadTime = 0, fixedAccumulator = 0;
    double fixedTime = 0;  // scaled time of the last fixed step
    double frameStartTime = 0;
    float timeScale = 1;
    int frameCount = 0;
    long fixedStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside FixedUpdate: the fixed step.
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float smoothDeltaTime() { return s_.smoothDeltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void setFixedDeltaTime(float v) { s_.fixedDeltaTime = v > 0 ? v : s_.fixedDeltaTime; }
    // Scaled time at the start of this frame (inside FixedUpdate: at the fixed step).
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
    // Scaled time of the last fixed step (it runs behind the frame's time by less than a step).
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - s_.levelLoadTime); }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float v) { s_.timeScale = v < 0 ? 0 : v; }
    static int frameCount() { return s_.frameCount; }
    // Real seconds since start-up (headless: the fixed clock's real time, equal to unscaled time).
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
    static double realtimeSinceStartupAsDouble() { return s_.realtime; }
    static long fixedStepCount() { return s_.fixedStepCount; }
    static bool inFixedTimeStep() { return s_.inFixedStep; }

    // Driven by the world's frame loop.
    using State = TimeState;
    static State& state() { return s_; }
    static void Reset() { s_ = State{}; }

private:
    static inline State s_{};
};

}  // namespace engine
