// Touch files: what a good file gives (time order, lanes and points, comments), every way a
// file is refused with its file and line, reading from disk, writing back, and the touches
// made for a chart's player notes.
#include "app/InputTextFile.h"
#include "app/TouchScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "songs/BoxBaseData.h"
#include "support/EngineFixture.h"

namespace {

using app::ScriptedTouch;
using app::TouchScript;
using Kind = ScriptedTouch::Kind;

TEST(TouchScriptTest, AGoodFileGivesItsEventsInTimeOrder) {
    const TouchScript script = TouchScript::Parse(
        "# a comment line\n"
        "\n"
        "2.5 1 down -0.5,-3.25   # a point in world units\n"
        "\t1.0\t0\tdown\t3\r\n"
        "1.0 0 move 2\n"
        "   \n"
        "3 1 up -0.5,-3.25\n"
        "1.0 0 up 2\n",
        "play.touches");
    ASSERT_TRUE(script.ok()) << script.error();
    const std::vector<ScriptedTouch>& e = script.events();
    ASSERT_EQ(e.size(), 5u);
    // Sorted by time; the three events at 1.0 keep the order they are written in.
    const std::vector<int> lines = {e[0].line, e[1].line, e[2].line, e[3].line, e[4].line};
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 8, 3, 7}));
    EXPECT_EQ(e[0].kind, Kind::Down);
    EXPECT_EQ(e[0].lane, 3);
    EXPECT_EQ(e[0].finger, 0);
    EXPECT_DOUBLE_EQ(e[0].time, 1.0);
    EXPECT_EQ(e[1].kind, Kind::Move);
    EXPECT_EQ(e[1].lane, 2);
    EXPECT_EQ(e[2].kind, Kind::Up);
    EXPECT_EQ(e[3].finger, 1);
    EXPECT_EQ(e[3].lane, -1);
    EXPECT_FLOAT_EQ(e[3].point.x, -0.5f);
    EXPECT_FLOAT_EQ(e[3].point.y, -3.25f);
    EXPECT_DOUBLE_EQ(e[4].time, 3.0);
    EXPECT_TRUE(script.error().empty());
}

TEST(TouchScriptTest, AnEmptyFileIsAScriptWithoutTouches) {
    for (const char* text : {"", "\n\n", "# nothing here\n"}) {
        const TouchScript script = TouchScript::Parse(text, "empty.touches");
        EXPECT_TRUE(script.ok()) << script.error();
        EXPECT_TRUE(script.events().empty());
    }
}

struct BadFile {
    const char* name;
    const char* text;
    int line;          // the line the message must name
    const char* says;  // and a part of what it says
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class TouchScriptBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(TouchScriptBadFileTest, IsRefusedWholeNamingFileAndLine) {
    const BadFile& c = GetParam();
    const TouchScript script = TouchScript::Parse(c.text, "bad.touches");
    EXPECT_FALSE(script.ok());
    EXPECT_TRUE(script.events().empty()) << "nothing of a refused file is played";
    const std::string prefix = "bad.touches:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(script.error().rfind(prefix, 0), 0u) << script.error();
    EXPECT_NE(script.error().find(c.says), std::string::npos) << script.error();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TouchScriptBadFileTest,
    ::testing::Values(
        BadFile{"three_fields", "0.5 0 down 1\n1.0 0 up\n", 2, "expected 4 fields"},
        BadFile{"five_fields", "0.5 0 down 1 extra\n", 1, "found 5"},
        BadFile{"time_not_a_number", "soon 0 down 1\n", 1, "'soon'"},
        BadFile{"negative_time", "\n-0.25 0 down 1\n", 2, "0 or more"},
        BadFile{"nan_time", "nan 0 down 1\n", 1, "finite"},
        BadFile{"infinite_time", "inf 0 down 1\n", 1, "finite"},
        BadFile{"time_beyond_doubles", "1e400 0 down 1\n", 1, "'1e400'"},
        BadFile{"time_with_unit", "1.5s 0 down 1\n", 1, "'1.5s'"},
        BadFile{"negative_finger", "1 -1 down 1\n", 1, "from 0 to 99"},
        BadFile{"finger_of_a_key", "1 100 down 1\n", 1, "from 0 to 99"},
        BadFile{"fractional_finger", "1 1.5 down 1\n", 1, "'1.5'"},
        BadFile{"unknown_event", "1 0 press 1\n", 1, "down, move or up"},
        BadFile{"lane_four", "1 0 down 4\n", 1, "lane from 0 to 3"},
        BadFile{"lane_minus_one", "1 0 down -1\n", 1, "lane from 0 to 3"},
        BadFile{"fractional_lane", "1 0 down 1.5\n", 1, "'1.5'"},
        BadFile{"point_missing_y", "1 0 down 1,\n", 1, "x,y"},
        BadFile{"point_with_words", "1 0 down a,b\n", 1, "x,y"},
        BadFile{"point_not_finite", "1 0 down 0,nan\n", 1, "x,y"},
        BadFile{"point_beyond_floats", "1 0 down 1e39,0\n", 1, "beyond"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Fingers, TouchScriptBadFileTest,
    ::testing::Values(
        BadFile{"down_twice", "1 2 down 0\n2 2 down 1\n", 2, "finger 2 goes down at 2.000000 s while it is still down from line 1"},
        BadFile{"up_without_down", "1 0 down 0\n1.5 3 up 0\n", 2, "finger 3 goes up at 1.500000 s but it is not down"},
        BadFile{"move_without_down", "1 0 move 0\n", 1, "finger 0 moves"},
        BadFile{"up_twice", "1 0 down 0\n2 0 up 0\n3 0 up 0\n", 3, "not down"},
        // Time order decides, not the order of the lines: this up comes before its down.
        BadFile{"up_before_its_down", "2 0 down 0\n1 0 up 0\n", 2, "not down"}),
    [](const auto& info) { return std::string(info.param.name); });

class TouchScriptFileTest : public testsupport::EngineTest {};

TEST_F(TouchScriptFileTest, LoadReadsAFileAndNamesOneThatCannotBeRead) {
    const std::string good = dataDir() + "/good.touches";
    std::ofstream(good) << "0.5 0 down 1\n0.55 0 up 1\n";
    const TouchScript loaded = TouchScript::Load(good);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.events().size(), 2u);

    const std::string bad = dataDir() + "/bad.touches";
    std::ofstream(bad) << "0.5 0 down 1\n0.55 0 up 7\n";
    EXPECT_EQ(TouchScript::Load(bad).error().rfind(bad + ":2: ", 0), 0u) << TouchScript::Load(bad).error();

    for (const std::string& unreadable : {dataDir() + "/missing.touches", dataDir()}) {
        const TouchScript script = TouchScript::Load(unreadable);
        EXPECT_FALSE(script.ok());
        EXPECT_EQ(script.error().rfind(unreadable + ": cannot be read", 0), 0u) << script.error();
    }
}

TEST_F(TouchScriptFileTest, FilesOverTheLimitsOrNotRegularAreRefusedWithTheLimit) {
    // Over 64 MB: refused from its size (the file is sparse, nothing of it is read).
    const std::string huge = dataDir() + "/play.touches";
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, (64u << 20) + 1);
    EXPECT_EQ(TouchScript::Load(huge).error(), huge + ": larger than 64 MB");
    std::filesystem::resize_file(huge, 64u << 20);  // at the limit it is read (and fails on its content)
    EXPECT_NE(TouchScript::Load(huge).error(), huge + ": larger than 64 MB");

    const std::string longLine = dataDir() + "/long.touches";
    std::ofstream(longLine) << "0.5 0 down 1\n0.55 0 up 1 #" << std::string(5000, 'x') << "\n";
    EXPECT_EQ(TouchScript::Load(longLine).error(), longLine + ":2: a line longer than 4 kB");

    const std::string fifo = dataDir() + "/fifo.touches";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& device : {std::string("/dev/zero"), std::string("/dev/urandom"), fifo})
        EXPECT_EQ(TouchScript::Load(device).error(), device + ": cannot be read: not a regular file");

    // A byte-order mark at the start is no part of the first line.
    const std::string marked = dataDir() + "/marked.touches";
    std::ofstream(marked) << "\xEF\xBB\xBF" << "0.5 0 down 1\n0.55 0 up 1\n";
    const TouchScript loaded = TouchScript::Load(marked);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.events().size(), 2u);
}

TEST_F(TouchScriptFileTest, TheReaderAppliesTheLimitsItIsGiven) {
    const std::string path = dataDir() + "/script.txt";
    std::ofstream(path) << "12345\n1234567\n";
    std::string text, error;
    EXPECT_TRUE(app::ReadInputTextFile(path, text, error, {14, 7}));
    EXPECT_EQ(text, "12345\n1234567\n");
    EXPECT_FALSE(app::ReadInputTextFile(path, text, error, {13, 7}));
    EXPECT_EQ(error, path + ": larger than 13 bytes");
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(app::ReadInputTextFile(path, text, error, {100, 6}));
    EXPECT_EQ(error, path + ":2: a line longer than 6 bytes");
}

TEST(TouchScriptTest, ItsTextReadsBackToTheSameEvents) {
    const TouchScript script = TouchScript::Parse(
        "0.123456 4 down 0\n0.2 4 move -1.25,-3.5\n0.9 4 up 2.5,-1e-3\n1.000001 0 down 3\n", "a.touches");
    ASSERT_TRUE(script.ok()) << script.error();
    const TouchScript again = TouchScript::Parse(script.ToText(), "b.touches");
    ASSERT_TRUE(again.ok()) << again.error();
    ASSERT_EQ(again.events().size(), script.events().size());
    for (size_t i = 0; i < script.events().size(); ++i) {
        const ScriptedTouch& a = script.events()[i];
        const ScriptedTouch& b = again.events()[i];
        EXPECT_EQ(a.time, b.time) << i;
        EXPECT_EQ(a.finger, b.finger) << i;
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.lane, b.lane) << i;
        EXPECT_EQ(a.point.x, b.point.x) << i;
        EXPECT_EQ(a.point.y, b.point.y) << i;
    }
}

BoxBaseData Note(int id, bool player, float start, float length = 0, bool skip = false) {
    BoxBaseData n;
    n.note_id = id;
    n.mustHitSection = player;
    n.start_time = start;
    n.length = length;
    n.isSkip = skip;
    return n;
}

// The touches of a chart's player notes: down at arrival + offset on the note's lane, taps up
// a moment later, holds at their end's arrival; chords take two fingers, a finger is used again
// once it is up; opponent and skipped notes are left out, and so is a touch before 0.
TEST(TouchScriptTest, ForNotesTouchesEachPlayerNoteAtItsArrivalPlusTheOffset) {
    const double L = 0.225;
    const std::vector<BoxBaseData> notes = {
        Note(1, true, 0.1f),           // early enough that a -400 ms touch would come before 0
        Note(5, false, 1.0f),          // the opponent's
        Note(6, true, 1.5f, 0, true),  // skipped by the chart
        Note(2, true, 2.0f, 1.5f),     // held
        Note(0, true, 2.5f),           // while the hold is down: a second finger
        Note(7, true, 2.5f),           // a chord with it: a third
        Note(4, true, 5.0f),           // every finger up again: the first
    };
    for (const double offsetMs : {0.0, 35.0, -400.0}) {
        SCOPED_TRACE(offsetMs);
        const TouchScript script = TouchScript::ForNotes(notes, L, offsetMs);
        ASSERT_TRUE(script.ok());
        const auto at = [&](float start) { return static_cast<double>(start) + L + offsetMs / 1000.0; };
        struct Expected {
            double time;
            int finger;
            Kind kind;
            int lane;
        };
        std::vector<Expected> expected;
        if (at(0.1f) >= 0) expected.push_back({at(0.1f), 0, Kind::Down, 1}), expected.push_back({at(0.1f) + 0.05, 0, Kind::Up, 1});
        expected.push_back({at(2.0f), 0, Kind::Down, 2});
        expected.push_back({at(2.5f), 1, Kind::Down, 0});
        expected.push_back({at(2.5f), 2, Kind::Down, 3});
        expected.push_back({at(2.5f) + 0.05, 1, Kind::Up, 0});
        expected.push_back({at(2.5f) + 0.05, 2, Kind::Up, 3});
        expected.push_back({2.0 + 1.5 + L, 0, Kind::Up, 2});
        expected.push_back({at(5.0f), 0, Kind::Down, 0});
        expected.push_back({at(5.0f) + 0.05, 0, Kind::Up, 0});

        ASSERT_EQ(script.events().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const ScriptedTouch& got = script.events()[i];
            EXPECT_NEAR(got.time, expected[i].time, 1e-6) << i;
            EXPECT_EQ(got.finger, expected[i].finger) << i;
            EXPECT_EQ(got.kind, expected[i].kind) << i;
            EXPECT_EQ(got.lane, expected[i].lane) << i;
        }
        // Written out, it is a file that reads back to the same touches.
        const std::string text = script.ToText();
        const TouchScript read = TouchScript::Parse(text, "generated.touches");
        ASSERT_TRUE(read.ok()) << read.error();
        ASSERT_EQ(read.events().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(read.events()[i].time, script.events()[i].time) << i;
        EXPECT_EQ(text.find("left out") != std::string::npos, at(0.1f) < 0) << text;
    }
}

// A touch later than a held note's end still goes down; the hold ends with it.
TEST(TouchScriptTest, ForNotesNeverLiftsAHoldBeforeItsDown) {
    const TouchScript script = TouchScript::ForNotes({Note(3, true, 1.0f, 0.1f)}, 0.2, 250.0);
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].kind, Kind::Down);
    EXPECT_EQ(script.events()[1].kind, Kind::Up);
    EXPECT_EQ(script.events()[1].time, script.events()[0].time);
    EXPECT_TRUE(TouchScript::Parse(script.ToText(), "late.touches").ok());
}

}  // namespace
