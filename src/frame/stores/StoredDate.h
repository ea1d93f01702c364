#pragma once
// The one text form in which stores keep dates: "yyyy-MM-ddTHH:mm:ss" of the local
// date and time, independent of the device's culture. A stored text that cannot be read
// counts as the earliest date, so a damaged value never blocks a daily reward or timer.
#include "frame/core/GameDateTime.h"

#include <optional>
#include <string>

class StoredDate {
public:
    static constexpr const char* kFormat = "yyyy-MM-ddTHH:mm:ss";

    // 0001-01-01T00:00:00, the value an empty or unreadable stored date reads as.
    static GameDateTime Earliest();

    // A calendar date and time; fails with std::invalid_argument for a date that does not exist.
    static GameDateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // "2024-03-05T07:08:09"; parts below a second are dropped.
    static std::string Format(GameDateTime date);
    // "03/05/2024 07:08" (month/day/year hours:minutes); seconds are dropped.
    static std::string FormatMinutes(GameDateTime date);

    // The date of a text in the stored form; also takes the bare date "yyyy-MM-dd" (midnight).
    // Surrounding spaces are ignored. Nothing for any other text.
    static std::optional<GameDateTime> TryParse(const std::string& text);

    // TryParse, with Earliest() for an empty or unreadable text.
    static GameDateTime Parse(const std::string& text);
};
