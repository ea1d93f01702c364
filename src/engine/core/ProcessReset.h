#pragma once
// One reset path for process-wide state: statics that outlive a scene (settings holders,
// singletons' instances, paths, the device clock) register a function here that puts them
// back to their start-up values, and RunAll runs them all. Tests run it between cases, so
// no state leaks from one test to the next in one process (also with --gtest_shuffle).
//
// The engine's own state comes first, in this order: live sequences and tweens (killed, not
// completed), the world (every object destroyed, so OnDestroy still sees the rest), the
// scene builders (registered again by whoever registers scenes: the app's registration or a
// test, after the reset), the fingers the event system tracks, the loaded resources, the
// trigger physics, the audio mixer and the playback clock, the screen, SDL's clock tie, the
// application's state (asset path, language override, quit request, mobile flag...), the
// haptics record, the debug console's commands (developer builds). Then the registered functions, in registration order. A function that
// throws is logged and the others still run.
#include <functional>
#include <string>

namespace engine {

class ProcessReset {
public:
    // Registers `reset` under `name` (for the log line when it throws). A second
    // registration under the same name replaces the first, so registering again is harmless.
    // Returns true, so a static bool can hold the registration.
    static bool Register(const std::string& name, std::function<void()> reset);
    // Runs the engine's resets, then every registered one.
    static void RunAll();
    // Number of registered functions (not counting the engine's own).
    static int count();
};

}  // namespace engine
