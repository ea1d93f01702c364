/*
 * Turns SDL counter values and event milliseconds into game seconds by subtracting a stored zero
 * point and dividing by the unit's rate.
 */
#include "engine/platform/SdlGameClock.h"

#include <SDL.h>

namespace engine {

void SdlGameClock::Start(double gameClockNow) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t counter = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetTicks64());
    const auto back = static_cast<uint64_t>(gameClockNow * static_cast<double>(freq));
    // Both zeros are moved back by the elapsed game time: at 2 s and 1000 counts per second, the
    // counter's zero lies 2000 counts ago.
    StartAt(counter - back, freq, ticks - gameClockNow * 1000.0);
}

void SdlGameClock::StartAt(uint64_t counterAtZero, uint64_t counterFrequency, double ticksMsAtZero) {
    counterAtZero_.store(counterAtZero, std::memory_order_relaxed);
    // A zero frequency becomes 1, so FromCounter never divides by zero.
    frequency_.store(counterFrequency > 0 ? counterFrequency : 1, std::memory_order_relaxed);
    ticksMsAtZero_.store(ticksMsAtZero, std::memory_order_relaxed);
    // Set last with release order, so a thread that sees started() true also sees the values
    // stored above.
    started_.store(true, std::memory_order_release);
}

double SdlGameClock::FromCounter(uint64_t counter) {
    if (!started()) return 0;
    const auto zero = counterAtZero_.load(std::memory_order_relaxed);
    const auto freq = static_cast<double>(frequency_.load(std::memory_order_relaxed));
    // Signed: a counter read before the tie gives a negative moment.
    return static_cast<double>(static_cast<int64_t>(counter - zero)) / freq;
}

double SdlGameClock::Now() { return FromCounter(SDL_GetPerformanceCounter()); }

double SdlGameClock::FromEventTimestamp(uint32_t timestampMs) {
    if (!started()) return 0;
    // With a zero of 5000 ms, a stamp of 5250 gives 0.25 s.
    return (static_cast<double>(timestampMs) - ticksMsAtZero_.load(std::memory_order_relaxed)) / 1000.0;
}

}  // namespace engine
