/*
 * Keeps one replaceable source for local time and one for UTC; a read calls the installed
 * function, or the device clock while that source is empty.
 */
#include "frame/stores/StoreClock.h"

#include <chrono>

#include "frame/core/TimeStampHelper.h"

namespace {
// A function-local static is built on first use, so a source can be installed or read even during
// static initialisation.
StoreClock::Source& LocalSource() {
    static StoreClock::Source source;
    return source;
}
StoreClock::Source& UtcSource() {
    static StoreClock::Source source;
    return source;
}
}  // namespace

GameDateTime StoreClock::LocalNow() { return LocalSource() ? LocalSource()() : TimeStampHelper::Now(); }

GameDateTime StoreClock::UtcNow() {
    if (UtcSource()) return UtcSource()();
    const auto now = std::chrono::system_clock::now();
    return GameDateTime{std::chrono::duration_cast<DateTicks>(now.time_since_epoch())};
}

void StoreClock::SetLocalNowSource(Source source) { LocalSource() = std::move(source); }
void StoreClock::SetUtcNowSource(Source source) { UtcSource() = std::move(source); }

void StoreClock::ResetSources() {
    LocalSource() = nullptr;
    UtcSource() = nullptr;
}
