#pragma once
// Puts the X server's event times on the game clock. The server stamps every key, button and
// pointer event with its own millisecond clock when the event happens, so two keys pressed 7 ms
// apart keep those 7 ms even when both reach the game in one batch (SDL stamps a batch with
// one moment: when it read it).
//
// The offset between the two clocks is measured when events are pumped: an event cannot have
// happened after the moment it was read, so each (server time, reading moment) pair bounds the
// offset, and the tightest bound seen is kept (Observe every event of a pump, then Map them).
// An event whose time lies far from its reading moment (the server's clock jumped) is put at the
// reading moment instead, the measurement starts again from it, and the first such event is
// logged. The server's 32-bit clock wraps after 49 days; differences of less than 24 days are
// read across the wrap.
#include <cstdint>

namespace engine {

class XEventClock {
public:
    // More than this far from its reading moment, an event's time is not believed (seconds).
    static constexpr double kFarSeconds = 1.0;

    // Takes an event stamped `serverMs`, read at the game-clock moment `readMoment`, into the
    // measurement.
    void Observe(uint32_t serverMs, double readMoment);
    // The game-clock moment of that event: its server time on the measured line, never after
    // its reading moment; the reading moment itself when the two lie far apart.
    double Map(uint32_t serverMs, double readMoment);
    // Forgets the measurement (a new window).
    void Reset();
    // Events whose time was not believed.
    int fallbacks() const { return fallbacks_; }

private:
    double Line(uint32_t serverMs) const;
    void FarFrom(double readMoment, double moment);

    bool seeded_ = false;
    uint32_t baseMs_ = 0;       // a server time on the line ...
    double baseMoment_ = 0.0;   // ... and its game-clock moment
    int fallbacks_ = 0;
};

}  // namespace engine
