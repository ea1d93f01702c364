/*
 * Keeps one pair of server time and game time as the base of a line, lowers that line as events
 * show it runs late, and reads event moments off it.
 */
#include "engine/input/XEventClock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

double XEventClock::Line(uint32_t serverMs) const {
    // The unsigned difference wraps and the cast restores its sign: base 4294967290 and stamp 4
    // give 10 ms, not a huge jump back.
    return baseMoment_ + static_cast<double>(static_cast<int32_t>(serverMs - baseMs_)) / 1000.0;
}

void XEventClock::FarFrom(double readMoment, double moment) {
    if (fallbacks_++ == 0)
        Debug::LogWarning("Window: an X event's time lies " + std::to_string(moment - readMoment) +
                          " s from the moment it was read (the server's clock jumped); such events take that moment");
}

void XEventClock::Observe(uint32_t serverMs, double readMoment) {
    if (!std::isfinite(readMoment)) return;
    if (seeded_) {
        const double moment = Line(serverMs);
        if (std::fabs(moment - readMoment) > kFarSeconds) FarFrom(readMoment, moment);
        // Only a line that puts the event after its reading moment, or far from it, moves.
        else if (moment <= readMoment) return;
    }
    // With base 1000 ms at 5.000 s, stamp 1010 read at 5.004 s would land at 5.010 s, so it
    // becomes the new base.
    seeded_ = true;
    baseMs_ = serverMs;
    baseMoment_ = readMoment;
}

double XEventClock::Map(uint32_t serverMs, double readMoment) {
    if (!seeded_) return readMoment;
    const double moment = Line(serverMs);
    if (std::fabs(moment - readMoment) > kFarSeconds) {
        FarFrom(readMoment, moment);
        baseMs_ = serverMs;
        baseMoment_ = readMoment;
        return readMoment;
    }
    return std::min(moment, readMoment);
}

void XEventClock::Reset() {
    seeded_ = false;
    baseMs_ = 0;
    baseMoment_ = 0.0;
    fallbacks_ = 0;
}

}  // namespace engine
