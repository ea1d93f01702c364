/*
 * Reads the local wall clock as ticks and turns a target date into a signed distance from it, kept
 * as text in PlayerProgressStore.
 */
#include "frame/core/TimeStampHelper.h"

#include <ctime>

#include "frame/stores/PlayerProgressStore.h"

GameDateTime TimeStampHelper::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // Fills tm_gmtoff; at UTC+2 it is 7200 seconds, so Now() runs 72,000,000,000 ticks ahead of
    // UTC.
    localtime_r(&seconds, &local);
    // The zone's offset from UTC at this instant, daylight saving included.
    const auto sinceEpoch = duration_cast<DateTicks>(now.time_since_epoch()) +
                            duration_cast<DateTicks>(std::chrono::seconds{local.tm_gmtoff});
    return GameDateTime{sinceEpoch};
}

std::string TimeStampHelper::ElapsedTicksText(GameDateTime date) {
    return std::to_string((date - Now()).count());
}

void TimeStampHelper::SaveElapsed(GameDateTime date) {
    PlayerProgressStore::SetDebugTimeOffset(ElapsedTicksText(date));
}

void TimeStampHelper::Clear() { PlayerProgressStore::SetDebugTimeOffset(""); }
