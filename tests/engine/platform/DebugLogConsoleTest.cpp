// The debug console's command registry and line parsing (developer builds only).
#include <gtest/gtest.h>

#include "engine/platform/DebugLogConsole.h"

#ifdef FOURLANE_DEBUG_CONSOLE

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Registers commands whose handlers store their arguments in the fixture, then feeds text lines to
// the console and checks which handlers ran and with what values. ExecuteCommand parses a line,
// converts its arguments and returns false if the line is bad or the command throws, leaving a
// message in the log that LogCapture reads. Lines passed to QueueLine wait until RunQueuedLines
// executes them.
class DebugLogConsoleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The signature of the std::function tells the console which argument to parse, here one
        // int.
        DebugLogConsole::AddCommand("add", "Add", std::function<void(int)>([this](int v) { ints.push_back(v); }));
        DebugLogConsole::AddCommand("say", "Say",
                                    std::function<void(const std::string&)>([this](const std::string& t) { texts.push_back(t); }));
        DebugLogConsole::AddCommand("ping", "Ping", std::function<void()>([this] { ++pings; }));
        DebugLogConsole::AddCommand(DebugLogConsole::Command{
            "pair", "Pair", {DebugLogConsole::ParameterType::Text, DebugLogConsole::ParameterType::Int},
            [this](const std::vector<DebugLogConsole::Argument>& a) {
                // std::get throws on a different type, so the indexes and types must follow the
                // parameter list above.
                texts.push_back(std::get<std::string>(a[0]));
                ints.push_back(std::get<int>(a[1]));
            }});
    }
    std::vector<int> ints;
    std::vector<std::string> texts;
    int pings = 0;
};

TEST_F(DebugLogConsoleTest, ArgumentsAreConvertedToTheirTypes) {
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("add 5"));
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("  add   -12  "));
    // A lone text parameter takes the rest of the line, spaces included, without quotes.
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("say 01/01/2030 00:00:00"));
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("say \"quoted words\""));
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("ping"));
    // Here the quotes are needed, since a second parameter follows the text.
    EXPECT_TRUE(DebugLogConsole::ExecuteCommand("pair \"two words\" 3"));
    EXPECT_EQ(ints, (std::vector<int>{5, -12, 3}));
    EXPECT_EQ(texts, (std::vector<std::string>{"01/01/2030 00:00:00", "quoted words", "two words"}));
    EXPECT_EQ(pings, 1);
}

TEST_F(DebugLogConsoleTest, BadLinesLogAndRunNothing) {
    // Among these, 1.5 is refused and not cut to 1, 3000000000 is above the int limit of
    // 2147483647, and one line leaves its quote open. Blank lines count as errors too.
    const char* lines[] = {"",       "   ",        "nothing 1", "add",   "add x",       "add 1.5",
                           "add 1 2", "add 3000000000", "say",   "ping 1", "pair \"open 1", "pair a b"};
    for (const char* line : lines) {
        // A fresh capture for each line, so the count of one belongs to that line alone.
        LogCapture log;
        EXPECT_FALSE(DebugLogConsole::ExecuteCommand(line)) << line;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << line;
    }
    EXPECT_TRUE(ints.empty());
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(pings, 0);
}

TEST_F(DebugLogConsoleTest, ReplacingRemovingAndAThrowingCommand) {
    DebugLogConsole::AddCommand("ping", "Ping twice", std::function<void()>([this] { pings += 2; }));
    EXPECT_EQ(DebugLogConsole::FindCommand("ping")->description, "Ping twice");
    DebugLogConsole::ExecuteCommand("ping");
    // 2 and not 3: the replaced handler no longer runs.
    EXPECT_EQ(pings, 2);
    EXPECT_TRUE(DebugLogConsole::RemoveCommand("ping"));
    EXPECT_FALSE(DebugLogConsole::ExecuteCommand("ping"));
    DebugLogConsole::AddCommand("boom", "Boom", std::function<void()>([] { throw std::runtime_error("bad"); }));
    LogCapture log;
    // The exception must not leave ExecuteCommand; it becomes a false result and its text goes to
    // the log.
    EXPECT_FALSE(DebugLogConsole::ExecuteCommand("boom"));
    EXPECT_TRUE(log.Contains("bad"));
}

TEST_F(DebugLogConsoleTest, QueuedLinesRunInOrderOnce) {
    DebugLogConsole::QueueLine("add 1");
    DebugLogConsole::QueueLine("nope");
    DebugLogConsole::QueueLine("add 2");
    // Counts the lines that succeeded. The unknown one in the middle is left out and does not stop
    // the line after it.
    EXPECT_EQ(DebugLogConsole::RunQueuedLines(), 2);
    EXPECT_EQ(ints, (std::vector<int>{1, 2}));
    EXPECT_EQ(DebugLogConsole::RunQueuedLines(), 0);
}

}  // namespace

#endif
