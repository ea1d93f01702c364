/*
 * Converts between calendar fields, GameDateTime and the stored text. Parsing and Make both go
 * through Build, the one place that decides whether a date exists; TryParse reports a refusal as
 * nothing, Make throws, and Parse falls back to the earliest date.
 */
#include "frame/stores/StoredDate.h"

#include <cstdio>
#include <stdexcept>

namespace {

using namespace std::chrono;

// Reads exactly count decimal digits, so signs and spaces are refused; out is written only on
// success.
bool ReadDigits(const std::string& text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

std::optional<GameDateTime> Build(int y, int mo, int d, int h, int mi, int s) {
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The range test above lets 31 through for every month; this refuses days the month lacks,
    // such as 2023-02-29, while 2024-02-29 passes.
    if (!ymd.ok()) return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    // local_days counts days without any time zone, so the fields are kept exactly as given.
    const local_days date{ymd};
    return GameDateTime{duration_cast<DateTicks>(date.time_since_epoch()) +
                        duration_cast<DateTicks>(hours{h} + minutes{mi} + seconds{s})};
}

}  // namespace

GameDateTime StoredDate::Earliest() { return *Build(1, 1, 1, 0, 0, 0); }

GameDateTime StoredDate::Make(int year, int month, int day, int hour, int minute, int second) {
    auto date = Build(year, month, day, hour, minute, second);
    if (!date) throw std::invalid_argument("not a valid date and time");
    return *date;
}

std::string StoredDate::Format(GameDateTime date) {
    // floor rounds towards the past, which keeps the time of day non-negative before 1970: one
    // hour before the epoch becomes 1969-12-31 with 23:00, where truncation would give 1970-01-01
    // and minus one hour.
    const auto days = floor<std::chrono::days>(date);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> time{floor<seconds>(date - days)};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string StoredDate::FormatMinutes(GameDateTime date) {
    const auto days = floor<std::chrono::days>(date);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> time{floor<seconds>(date - days)};
    char text[40];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text;
}

std::optional<GameDateTime> StoredDate::TryParse(const std::string& raw) {
    const auto first = raw.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = raw.find_last_not_of(" \t\r\n");
    const std::string text = raw.substr(first, last - first + 1);

    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length test must come before text[4] and text[7] are read; the tests run left to right
    // and stop at the first failure.
    if (!ReadDigits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !ReadDigits(text, 5, 2, mo) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, d))
        return std::nullopt;
    if (text.size() == 10) return Build(y, mo, d, 0, 0, 0);
    // The length must be exactly 19, so a trailing "Z" or fraction of a second makes the whole
    // text unreadable rather than being ignored.
    if (text.size() != 19 || text[10] != 'T' || !ReadDigits(text, 11, 2, h) || text[13] != ':' ||
        !ReadDigits(text, 14, 2, mi) || text[16] != ':' || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    return Build(y, mo, d, h, mi, s);
}

GameDateTime StoredDate::Parse(const std::string& text) { return TryParse(text).value_or(Earliest()); }
