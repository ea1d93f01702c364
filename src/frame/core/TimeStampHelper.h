#pragma once
// The game's clock for rewards, the login bonus and gacha timers, and the debug offset
// that the cheat commands use to move it.
#include "frame/core/GameDateTime.h"

#include <string>

class TimeStampHelper {
public:
    // The device's local date and time. The stored debug offset is not applied.
    static GameDateTime Now();

    // Ticks (100 ns) from now to the date, as decimal text; negative for a past date.
    static std::string ElapsedTicksText(GameDateTime date);

    // Stores ElapsedTicksText(date) as the debug time offset ("debug-offset-time").
    static void SaveElapsed(GameDateTime date);
    // Stores the empty text as the debug time offset.
    static void Clear();
};
