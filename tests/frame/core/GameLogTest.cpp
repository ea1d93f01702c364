// GameLog drops its messages unless verbose, then writes them as plain engine log lines.
#include "frame/core/GameLog.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Has no way to be written to a stream, so GameLog puts the text <value> in its place.
struct Opaque {};

class GameLogTest : public testsupport::EngineTest {};

TEST_F(GameLogTest, DroppedUnlessEnabledThenPlainEngineLines) {
    {
        // This capture lives in its own block, so the lines counted further down come from the
        // second capture alone.
        LogCapture log;
        GameLog::Log("StartLoadMusic :: ", 1.5f);
        GameLog::LogError("bad chart");
        EXPECT_TRUE(log.lines().empty());
    }
    GameLog::SetEnabled(true);
    LogCapture log;
    GameLog::Log("totalTime :: ", 12, " -- startTime :: ", 0.5);
    GameLog::LogError("no note ", Opaque{});
    GameLog::Log();
    EXPECT_TRUE(log.Contains(LogLevel::Log, "[GameLog] totalTime :: 12 -- startTime :: 0.5"));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "[GameLog] error: no note <value>"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "tolerated errors are not engine errors";
    // The three are both messages and the empty Log() call, which still writes a line.
    EXPECT_EQ(log.Count(LogLevel::Log), 3);
}

}  // namespace
