/*
 * Checks the stored text form of dates, then TimeStampHelper against the system clock. Format and
 * Parse undo each other down to whole seconds. TryParse reports an unreadable text as no value,
 * while Parse turns it into the earliest date, so that a damaged entry acts like a very old one.
 */
#include "frame/stores/StoredDate.h"
#include "frame/core/TimeStampHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST(StoredDateTest, FormatAndParseRoundTrip) {
    const GameDateTime date = StoredDate::Make(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(StoredDate::Format(date), "2024-02-29T23:59:58");
    EXPECT_EQ(StoredDate::Parse("2024-02-29T23:59:58"), date);
    // White space around the text is ignored, and in the next line a date without a time means
    // midnight.
    EXPECT_EQ(StoredDate::Parse(" 2024-02-29T23:59:58\n"), date);
    EXPECT_EQ(StoredDate::Parse("2024-02-29"), StoredDate::Make(2024, 2, 29));
}

TEST(StoredDateTest, FormatDropsPartsOfASecond) {
    // Rounding would give second 06; the fraction has to be cut off instead.
    const GameDateTime date = StoredDate::Make(2023, 1, 2, 3, 4, 5) + 999ms;
    EXPECT_EQ(StoredDate::Format(date), "2023-01-02T03:04:05");
}

TEST(StoredDateTest, UnreadableTextsReadAsTheEarliestDate) {
    EXPECT_EQ(StoredDate::Format(StoredDate::Earliest()), "0001-01-01T00:00:00");
    // Besides plain garbage, these are days, months, hours and minutes out of range, another
    // separator, a zone suffix and year 0. 2023 is no leap year, so its 29 February is refused.
    for (const char* text : {"", "   ", "garbage", "05/03/2024", "2024-02-30T00:00:00", "2023-02-29",
                             "2024-13-01T00:00:00", "2024-01-01T24:00:00", "2024-01-01T00:60:00",
                             "2024-01-01 00:00:00", "2024-01-01T00:00:00Z", "0000-01-01T00:00:00", "20240101"}) {
        EXPECT_FALSE(StoredDate::TryParse(text).has_value()) << text;
        EXPECT_EQ(StoredDate::Parse(text), StoredDate::Earliest()) << text;
    }
}

TEST(StoredDateTest, MakeRejectsDatesThatDoNotExist) {
    EXPECT_THROW(StoredDate::Make(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(StoredDate::Make(2023, 1, 1, 25), std::invalid_argument);
}

TEST(StoredDateTest, DaysBetweenStoredDatesCountWhole) {
    // A daily reset compares today's midnight with the stored date.
    const auto stored = StoredDate::Parse("2024-12-31T18:00:00");
    const auto today = StoredDate::Make(2025, 1, 1);
    // From 18:00 to midnight is 6 hours, less than a day although the calendar date has changed.
    EXPECT_LT(today - stored, std::chrono::days{1});
    EXPECT_GE(today - StoredDate::Earliest(), std::chrono::days{1});
}

TEST(TimeStampHelperTest, NowIsTheLocalWallClock) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0.
    const GameDateTime expected = StoredDate::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                                   local.tm_min, local.tm_sec);
    const auto difference = TimeStampHelper::Now() - expected;
    // The expected time was read first and has no fraction, so the difference is normally between
    // 0 and a little over 1 second; the bounds leave room on both sides.
    EXPECT_GE(difference, -1s);
    EXPECT_LE(difference, 2s);
}

TEST(TimeStampHelperTest, ElapsedTicksCountHundredNanosecondsFromNow) {
    const long long ahead = std::stoll(TimeStampHelper::ElapsedTicksText(TimeStampHelper::Now() + 10s));
    // A tick is 100 ns, so 10 seconds are 10.0e7 ticks and the tolerance is one second. A date in
    // the past gives a negative count.
    EXPECT_NEAR(static_cast<double>(ahead), 10.0e7, 1.0e7);
    const long long behind = std::stoll(TimeStampHelper::ElapsedTicksText(TimeStampHelper::Now() - 1h));
    EXPECT_NEAR(static_cast<double>(behind), -3600.0e7, 1.0e7);
}

}  // namespace
