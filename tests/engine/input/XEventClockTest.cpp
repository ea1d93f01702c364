// The X server's event times on the game clock: a batch read at one moment keeps its spacing,
// a later quicker delivery tightens the line, the 32-bit wrap is crossed, and a clock jump
// either way puts the event at its reading moment, logged once.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/input/XEventClock.h"

namespace {

using engine::XEventClock;

TEST(XEventClockTest, ABatchReadAtOneMomentKeepsTheServersSpacing) {
    XEventClock clock;
    // Three events 7 and 5 ms apart, read together at 10.000 s.
    const uint32_t times[] = {5000, 5007, 5012};
    for (uint32_t t : times) clock.Observe(t, 10.0);
    EXPECT_DOUBLE_EQ(clock.Map(5000, 10.0), 10.0 - 0.012);
    EXPECT_DOUBLE_EQ(clock.Map(5007, 10.0), 10.0 - 0.005);
    EXPECT_DOUBLE_EQ(clock.Map(5012, 10.0), 10.0);
    // Read 30 ms late the next time: the line holds, the event keeps its own moment.
    clock.Observe(5100, 10.118);
    EXPECT_NEAR(clock.Map(5100, 10.118), 10.088, 1e-9);
    // Nothing is put after the moment it was read.
    EXPECT_LE(clock.Map(5200, 10.15), 10.15);
    EXPECT_EQ(clock.fallbacks(), 0);
}

TEST(XEventClockTest, TheServersWrapIsCrossed) {
    XEventClock clock;
    clock.Observe(0xFFFFFFF0u, 3.0);
    const uint32_t after = 0xFFFFFFF0u + 20u;  // 4 ms after the wrap
    clock.Observe(after, 3.02);
    EXPECT_NEAR(clock.Map(0xFFFFFFF0u, 3.02), 3.0, 1e-9);
    EXPECT_NEAR(clock.Map(after, 3.02), 3.02, 1e-9);
    EXPECT_EQ(clock.fallbacks(), 0);
}

struct JumpCase {
    const char* name;
    int64_t jumpMs;  // how far the server's clock moves beyond the real 50 ms
};

class XEventClockJumpTest : public ::testing::TestWithParam<JumpCase> {};

TEST_P(XEventClockJumpTest, AnEventFarFromItsReadingTakesThatMomentLoggedOnce) {
    XEventClock clock;
    clock.Observe(100000, 20.0);
    engine::LogCapture log;
    const auto jumped = static_cast<uint32_t>(100050 + GetParam().jumpMs);
    clock.Observe(jumped, 20.05);
    EXPECT_DOUBLE_EQ(clock.Map(jumped, 20.05), 20.05);
    // The line starts again from there: the next event is on it, and the jump is logged once.
    clock.Observe(jumped + 10, 20.07);
    EXPECT_NEAR(clock.Map(jumped + 10, 20.07), 20.06, 1e-9);
    const auto again = static_cast<uint32_t>(jumped + 10 + GetParam().jumpMs);
    clock.Observe(again, 20.08);
    EXPECT_DOUBLE_EQ(clock.Map(again, 20.08), 20.08);
    EXPECT_GE(clock.fallbacks(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(Jumps, XEventClockJumpTest,
                         ::testing::Values(JumpCase{"Forward", 5000}, JumpCase{"Back", -5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XEventClockTest, BeforeAnyEventTheReadingMomentHolds) {
    XEventClock clock;
    EXPECT_DOUBLE_EQ(clock.Map(1234, 7.5), 7.5);
}

}  // namespace
