// Input scripts: what reads and what is refused with its line, the file limits, and the events
// played into the input the way the window's own reach it.
#include "app/InputScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/InputScriptPlayer.h"
#include "engine/platform/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace {

using app::InputEvent;
using app::InputScript;
using Kind = InputEvent::Kind;

// The tests share a fixture that adds one helper to the engine fixture. The parsing tests hand
// text straight to Parse, the file tests go through Load, and the last two let a player feed a
// parsed script into the running engine, frame by frame.
class InputScriptTest : public testsupport::EngineTest {
protected:
    // Puts the text into the test's data folder and returns its full path. The stream is a
    // temporary that closes at the end of its statement, so the bytes are on file before the path
    // is handed on. Binary mode keeps them exactly as given.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dataDir() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(InputScriptTest, EveryVerbReadsInTimeOrder) {
    const std::string shot = dataDir() + "/a.png";
    const InputScript script = InputScript::Parse(
        "\xEF\xBB\xBF# a comment line\r\n"
        "\n"
        "3 quit\n"
        "0.5   tap 270,480.5   # a comment after it\n"
        "1 down 2 10,20\r\n"
        "1.1 move 2 -30,9999\n"
        "1.2 up 2\n"
        "1 key Escape\n"
        "2 text \"me@x.org # not a \\\"comment\\\" \\\\\"\n"
        "2 shot " + shot + "\n",
        "walk.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    const auto& e = script.events();
    // An assertion that stops the test, because the checks below index up to the eighth event.
    ASSERT_EQ(e.size(), 8u);
    const Kind kinds[] = {Kind::Tap, Kind::Down, Kind::Key, Kind::Move, Kind::Up, Kind::Text, Kind::Shot, Kind::Quit};
    for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].kind, kinds[i]) << i;
    EXPECT_EQ(e[0].point.x, 270.0f);
    EXPECT_EQ(e[0].point.y, 480.5f);
    EXPECT_EQ(e[0].line, 4);
    EXPECT_EQ(e[1].finger, 2);
    EXPECT_EQ(e[3].point.y, 9999.0f);  // off the screen, which presses nothing, still reads
    EXPECT_EQ(e[2].text, "escape");    // a key goes by its engine name
    // Inside quotes a # starts no comment, and a backslash escapes a quote or another backslash.
    EXPECT_EQ(e[5].text, "me@x.org # not a \"comment\" \\");
    EXPECT_EQ(e[6].text, shot);
    // The end is the latest time, although quit is the first event written.
    EXPECT_DOUBLE_EQ(script.endTime(), 3.0);
    EXPECT_TRUE(script.hasShots());
}

TEST_F(InputScriptTest, ALineThatDoesNotReadIsNamedWithItsLine) {
    const std::string folder = dataDir();
    // A regular file that one of the cases below uses as if it were a folder in a picture path.
    Write("plain.txt", "a file, not a folder");
    struct Case {
        std::string line, says;
    };
    // Each case pairs a bad line with a fragment of its message. In the backslash case the script
    // holds a backslash followed by the letter n, not a line break, and the byte C3 opens a
    // two-byte UTF-8 character that never gets its second byte.
    const Case cases[] = {
        {"1 jump 3,4", "unknown verb 'jump'"},
        {"-1 tap 3,4", "0 or more"},
        {"soon tap 3,4", "not 'soon'"},
        {"nan tap 3,4", "not 'nan'"},
        {"1", "a verb must follow"},
        {"1 tap 3", "two numbers of screen pixels"},
        {"1 tap a,b", "not 'a,b'"},
        {"1 tap 1e9,4", "two numbers"},
        {"1 tap 3,4 5,6", "takes a point x,y, found 2 arguments"},
        {"1 down 10 3,4", "from 0 to 9"},
        {"1 up 1", "finger 1 goes up at 1.000 s but it is not down"},
        {"1 move 1 3,4", "finger 1 moves"},
        {"1 key warp", "no key is named 'warp'"},
        {"1 text hello", "in double quotes"},
        {"1 text \"open", "not closed"},
        {"1 text \"\"", "empty"},
        {"1 text \"a\\nb\"", "backslash"},
        {"1 text \"a\"b", "blank must follow"},
        {"1 tap \"3,4\"", "only a text event"},
        {"1 text \"\xC3\"", "not UTF-8"},
        {"1 shot picture.jpg", "ends in .png"},
        {"1 shot " + folder + "/plain.txt/a.png", "a part of its path is not a folder"},
        {"1 quit now", "quit takes nothing"},
        {"1 shot", "takes a picture file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const InputScript script = InputScript::Parse("# first line\n0 tap 1,1\n\n" + c.line + "\n", "walk.txt");
        EXPECT_FALSE(script.ok());
        // A search backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(script.error().rfind("walk.txt:4: ", 0), 0u) << script.error();
        EXPECT_NE(script.error().find(c.says), std::string::npos) << script.error();
        EXPECT_TRUE(script.events().empty());
    }
    // Order mistakes are found in time order, named at the line that breaks it.
    const InputScript twice = InputScript::Parse("2 down 1 5,5\n1 down 1 5,5\n", "w.txt");
    EXPECT_EQ(twice.error(), "w.txt:1: finger 1 goes down at 2.000 s while it is still down from line 2");
    // The taps are 0.02 s apart, less than the time a tap is held.
    const InputScript taps = InputScript::Parse("1 tap 5,5\n1.02 tap 6,6\n", "w.txt");
    EXPECT_NE(taps.error().find("w.txt:2: the tap at 1.020 s comes while the tap of line 1 is still held"),
              std::string::npos)
        << taps.error();
    // A picture path that is a folder cannot be written.
    std::filesystem::create_directories(folder + "/pic.png");
    const InputScript intoFolder = InputScript::Parse("1 shot " + folder + "/pic.png\n", "w.txt");
    EXPECT_NE(intoFolder.error().find("it is a folder"), std::string::npos) << intoFolder.error();
    // Folders that are not there yet are made when the picture is written.
    EXPECT_TRUE(InputScript::Parse("1 shot " + folder + "/new/pictures/a.png\n", "w.txt").ok());
}

TEST_F(InputScriptTest, TheFileMustBeARegularFileWithinItsLimits) {
    EXPECT_TRUE(InputScript::Load(Write("good.txt", "1 tap 1,1\n")).ok());
    // The verb with its opening quote takes 8 bytes and the closing quote 1, so this line is 9
    // bytes over the limit.
    const std::string longLine = "1 text \"" + std::string(InputScript::MaxLineBytes, 'a') + "\"\n";
    const InputScript tooLong = InputScript::Load(Write("long.txt", "0 tap 1,1\n" + longLine));
    EXPECT_NE(tooLong.error().find("long.txt:2: a line longer than 4 kB"), std::string::npos) << tooLong.error();
    // A line of exactly the limit reads.
    const std::string atLimit = "1 text \"" + std::string(InputScript::MaxLineBytes - 9, 'a') + "\"";
    ASSERT_EQ(atLimit.size(), InputScript::MaxLineBytes);
    EXPECT_TRUE(InputScript::Parse(atLimit, "w.txt").ok()) << InputScript::Parse(atLimit, "w.txt").error();

    // A file above 64 MB is refused by its size, without being read (a sparse file).
    const std::string big = Write("big.txt", "");
    // One byte above the limit, the smallest size that must be refused. The file has to exist
    // first, since truncate does not create it.
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(InputScript::MaxFileBytes + 1)), 0);
    EXPECT_NE(InputScript::Load(big).error().find("larger than 64 MB"), std::string::npos);

    const std::string fifo = dataDir() + "/pipe";
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(InputScript::Load(fifo).error().find("not a regular file"), std::string::npos);
    EXPECT_NE(InputScript::Load(dataDir()).error().find("it is a folder"), std::string::npos);
    const InputScript missing = InputScript::Load(dataDir() + "/none.txt");
    // Only the start is compared; the reason after it is left open.
    EXPECT_EQ(missing.error().rfind(dataDir() + "/none.txt: cannot be read: ", 0), 0u) << missing.error();
}

// Frames of 1/100 s, so that script times fall on frame clocks.
constexpr double kStep = 0.01;

// The frame counts add up to the clock: 10, 5, 15, 5, 5, 10, 1 and 9 frames of 0.01 s end at 0.60.
// Adding or removing frames anywhere shifts every later check.
TEST_F(InputScriptTest, EventsReachTheInputAsTheWindowsOwnAtTheirMoments) {
    // The height decides the expected y values, as script points count down from the top: 960 -
    // 100 = 860, 960 - 200 = 760 and 960 - 210 = 750.
    engine::Screen::SetSize(540, 960);
    const InputScript script = InputScript::Parse(
        "0.10 tap 270,100\n"
        "0.30 down 4 100,200\n"
        "0.30 down 0 50,60\n"
        "0.35 move 4 110,210\n"
        "0.40 up 4\n"
        "0.50 key Escape\n"
        "0.60 text \"\xC3\xA9t\xC3\xA9 is longer than the thirty-one bytes of one SDL piece\"\n",
        "w.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    app::InputScriptPlayer player(script);
    player.Install();

    Frames(10, kStep);  // clock 0.10: the tap's press
    ASSERT_EQ(engine::Input::touchCount(), 1);
    engine::Touch t = engine::Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);  // the mouse, held: finger 0
    EXPECT_EQ(t.phase, engine::TouchPhase::Began);
    EXPECT_EQ(t.position.x, 270.0f);
    EXPECT_EQ(t.position.y, 860.0f);  // the screen's y runs up from the bottom
    EXPECT_NEAR(t.timestamp, 0.10, 1e-9);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    Frames(5, kStep);  // 0.15: released
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));

    Frames(15, kStep);  // 0.30: two fingers; engine ids from 1 up, in the order they came
    ASSERT_EQ(engine::Input::touchCount(), 2);
    // Script finger 4 becomes engine id 1 and script finger 0 becomes id 2, because finger 4's
    // line comes first at the same moment.
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 1);
    EXPECT_NEAR(engine::Input::GetTouch(0).position.x, 100.0f, 1e-3);
    EXPECT_NEAR(engine::Input::GetTouch(0).position.y, 760.0f, 1e-3);
    EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 2);
    Frames(5, kStep);  // 0.35
    bool moved = false;
    // The touch is found by id and phase, as the other finger is still down. The flag makes the
    // test fail when no such touch turns up, where the loop alone would check nothing.
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.fingerId == 1 && touch.phase == engine::TouchPhase::Moved) {
            moved = true;
            EXPECT_NEAR(touch.position.y, 750.0f, 1e-3);
            EXPECT_NEAR(touch.timestamp, 0.35, 1e-9);
        }
    EXPECT_TRUE(moved);
    Frames(5, kStep);  // 0.40: finger 4 up where it last was
    bool up = false;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.fingerId == 1 && touch.phase == engine::TouchPhase::Ended) {
            up = true;
            // The up line carries no point, so the 110 comes from the move at 0.35 and not from
            // the press at 100.
            EXPECT_NEAR(touch.position.x, 110.0f, 1e-3);
        }
    EXPECT_TRUE(up);

    Frames(10, kStep);  // 0.50
    EXPECT_TRUE(engine::Input::GetKeyDown("escape"));
    Frames(1, kStep);
    // The key counts as going down for a single frame.
    EXPECT_FALSE(engine::Input::GetKeyDown("escape"));
    Frames(9, kStep);  // 0.60: the text whole, though SDL hands it over in pieces
    EXPECT_EQ(engine::Input::inputString(), "\xC3\xA9t\xC3\xA9 is longer than the thirty-one bytes of one SDL piece");
    // Finger 0 is never lifted in this script, and the player still finishes once its events are
    // delivered.
    EXPECT_TRUE(player.finished()) << player.UndeliveredWarning(0.6);
}

TEST_F(InputScriptTest, ShotsAndQuitAreKeptForTheFrontEndAndACutScriptNamesItsFirstLostEvent) {
    const std::string shot = dataDir() + "/one.png";
    const InputScript script =
        InputScript::Parse("0.05 shot " + shot + "\n0.10 quit\n0.20 tap 5,5\n0.30 key a\n", "walk.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    app::InputScriptPlayer player(script);
    player.Install();
    // The clock stands at 0.04, one frame before the shot is due.
    Frames(4, kStep);
    EXPECT_TRUE(player.TakeShots().empty());
    Frames(1, kStep);
    EXPECT_EQ(player.TakeShots(), std::vector<std::string>{shot});
    // Taking the shots also empties the list, so each picture is handed out once.
    EXPECT_TRUE(player.TakeShots().empty());
    EXPECT_FALSE(player.quitRequested());
    Frames(5, kStep);
    EXPECT_TRUE(player.quitRequested());
    EXPECT_TRUE(engine::Application::quitRequested());
    // Nothing after the quit is played, and the warning names the first event left.
    Frames(30, kStep);
    EXPECT_EQ(engine::Input::touchCount(), 0);
    EXPECT_FALSE(player.finished());
    // The frames add up to 40, hence 0.400 s. Two events are left but four steps are cut, so steps
    // are not events: a tap alone is a press and a later release.
    EXPECT_EQ(player.UndeliveredWarning(0.4),
              "walk.txt:3: tap at 0.200 s was not delivered: the run ended at 0.400 s (4 steps of the script cut)");
}

}  // namespace
