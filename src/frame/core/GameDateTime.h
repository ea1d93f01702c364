#pragma once
// The game's calendar time: a local (device) date and time counted in 100-nanosecond
// ticks, the resolution in which the debug clock offset is stored.
#include <chrono>
#include <cstdint>
#include <ratio>

using DateTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using GameDateTime = std::chrono::local_time<DateTicks>;
