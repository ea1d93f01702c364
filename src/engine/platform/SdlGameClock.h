#pragma once
// The window front end's view of the game clock (Time's unscaled seconds) in SDL's units:
// the high-resolution counter, read by the audio callback, and the millisecond stamps of
// SDL events. The window host ties the two together once, when its loop starts; after that
// both conversions are fixed lines, so two events 7 ms apart in SDL are 7 ms apart in game
// time whatever the frame rate. Before Start nothing is tied and the conversions answer 0.
#include <atomic>
#include <cstdint>

namespace engine {

class SdlGameClock {
public:
    // Ties SDL's clocks to the game clock reading `gameClockNow` at this moment.
    static void Start(double gameClockNow);
    // Ties them explicitly (tests): the counter value and the SDL milliseconds at game-clock 0.
    static void StartAt(uint64_t counterAtZero, uint64_t counterFrequency, double ticksMsAtZero);
    static bool started() { return started_.load(std::memory_order_acquire); }
    // Unties the clocks again.
    static void Reset() { started_.store(false, std::memory_order_release); }

    // Game-clock seconds of a performance-counter value (any thread).
    static double FromCounter(uint64_t counter);
    // Game-clock seconds now, read from the counter (any thread).
    static double Now();
    // Game-clock seconds of an SDL event timestamp (milliseconds since SDL started).
    static double FromEventTimestamp(uint32_t timestampMs);

private:
    static inline std::atomic<bool> started_{false};
    static inline std::atomic<uint64_t> counterAtZero_{0};
    static inline std::atomic<uint64_t> frequency_{1};
    static inline std::atomic<double> ticksMsAtZero_{0};
};

}  // namespace engine
