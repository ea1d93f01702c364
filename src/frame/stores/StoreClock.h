#pragma once
// "Now" as the save layer's age checks see it: the device's local date and time (cache
// times of catalogues and song assets, the banner cache) and the UTC date and time (cached
// asset downloads). Tests replace either source to check ages at exact boundaries.
#include <functional>

#include "frame/core/GameDateTime.h"

class StoreClock {
public:
    using Source = std::function<GameDateTime()>;

    static GameDateTime LocalNow();
    // The current UTC date and time, as a calendar date and time.
    static GameDateTime UtcNow();

    // Replaces a source; an empty function puts the device clock back.
    static void SetLocalNowSource(Source source);
    static void SetUtcNowSource(Source source);
    // Both sources back to the device clock.
    static void ResetSources();
};
