// The program's command line read in-process: the help with every option's default, the
// values taken, and the usage errors that name their option and end the run with code 2.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/DebugLogConsole.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/audio/SdlAudioDevice.h"

namespace {

// Feeds argument lists to the parser as a shell would and checks the exit code, the text and the
// options that come back. Parse puts the program name in front and builds the argv array. An exit
// code of -1 means that the options were accepted and the run may go on, 0 that help or version
// text was the whole job, and 2 a usage error. The tests for accepted options therefore require -1
// before they look at any option, while the help test first splits the text into entries with
// HelpEntries.
app::CommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "fourlane");
    // The pointers are taken only after the insert, which can move the strings and would leave
    // earlier pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The help's entries by option name: the option's line and the description lines under it.
std::map<std::string, std::string> HelpEntries(const std::string& help) {
    std::map<std::string, std::string> entries;
    std::istringstream lines(help);
    std::string current;
    for (std::string line; std::getline(lines, line);) {
        // An entry starts with exactly two spaces and a dash; a description line has at least four
        // spaces, so it falls through to the next branch even if its text begins with a dash.
        if (line.rfind("  -", 0) == 0) {
            std::istringstream words(line);
            // Reads only the first word, so "  -h,--help" gives "-h,--help", which the comma step
            // cuts down to "--help".
            words >> current;
            // "-h,--help" is listed under its long name.
            if (const auto comma = current.find(','); comma != std::string::npos) current = current.substr(comma + 1);
            entries[current] = line;
        } else if (!current.empty() && line.rfind("    ", 0) == 0) {
            std::istringstream words(line);
            // Joins wrapped lines with single spaces, so a default such as "until the game quits"
            // is still found by one search when the help breaks it across lines.
            for (std::string word; words >> word;) entries[current] += " " + word;
        } else {
            // A blank line or a heading closes the entry, so indented text after it is not added
            // to the option before.
            current.clear();
        }
    }
    return entries;
}

TEST(CommandLineTest, HelpListsEveryOptionWithItsDefault) {
    const app::CommandLine line = Parse({"--help"});
    ASSERT_EQ(line.exitCode, 0);
    const app::CommandLineOptions defaults;
    // Numbers and names come from a default-constructed options object or the audio device's
    // constant, so the table follows a changed default; the plain words have to be kept in step by
    // hand.
    const std::map<std::string, std::string> expected = {
        {"--headless", "a window"},
        {"--frames", "until the game quits"},
        {"--fps", std::to_string(defaults.fps)},
        {"--data-dir", "$FOURLANE_DATA_DIR"},
        {"--verbose", "off"},
        {"--song", "none"},
        {"--difficulty", defaults.difficulty},
        {"--mode", defaults.mode},
        {"--bot", "off"},
        {"--touches", "none"},
        {"--challenge", "none"},
        {"--character-index", "0, the first"},
        {"--json", "off"},
        {"--seed", "from the clock"},
        {"--window-size", std::to_string(defaults.windowWidth) + "x" + std::to_string(defaults.windowHeight)},
        {"--screenshot", "none"},
        {"--input", "none"},
        {"--audio-buffer", std::to_string(engine::SdlAudioDevice::DefaultBufferFrames)},
        {"--debug-command", "none"},
    };
    const std::map<std::string, std::string> entries = HelpEntries(line.output);
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        const auto it = entries.find(name);
        // Has to be an ASSERT, because the next line dereferences the iterator.
        ASSERT_NE(it, entries.end()) << line.output;
        // The closing bracket is not part of the search, so the help may say more after the value.
        EXPECT_NE(it->second.find("(default: " + value), std::string::npos) << it->second;
    }
    // Nothing listed goes without its default but the two that only print.
    for (const auto& [name, text] : entries) {
        // This is the opposite direction of the check: a new option fails here until it is added
        // to the table above.
        if (name == "--help" || name == "--version") continue;
        EXPECT_TRUE(expected.count(name)) << "an option the table does not know: " << name;
        EXPECT_NE(text.find("(default: "), std::string::npos) << text;
    }
    EXPECT_TRUE(entries.count("--help") && entries.count("--version")) << line.output;
}

TEST(CommandLineTest, VersionPrintsTheProgramsVersion) {
    const app::CommandLine line = Parse({"--version"});
    EXPECT_EQ(line.exitCode, 0);
    EXPECT_EQ(line.output, std::string("fourlane ") + FOURLANE_VERSION + "\n");
}

TEST(CommandLineTest, NoOptionsRunTheHomeScreenWithTheDefaults) {
    const app::CommandLine line = Parse({});
    ASSERT_EQ(line.exitCode, -1) << line.output;
    const app::CommandLineOptions& o = line.options;
    EXPECT_FALSE(o.headless);
    // -1 stands for no frame limit; it can't be typed, as the usage cases show that "--frames -1"
    // is refused.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.fps, 60);
    EXPECT_TRUE(o.song.empty());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.audioBuffer, engine::SdlAudioDevice::DefaultBufferFrames);
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
}

TEST(CommandLineTest, TheMainJobsOptionsAreTaken) {
    // Several values sit on the edge of their range: 1 is the lowest frame rate, 0 the lowest
    // frame count, and 4294967295 the largest seed that fits in 32 bits.
    const app::CommandLine line =
        Parse({"--headless", "--song", "finale", "--difficulty", "hard", "--mode", "StoryMode", "--bot", "--fps", "1",
               "--seed", "4294967295", "--json", "--frames", "0", "--data-dir", "/tmp/somewhere"});
    ASSERT_EQ(line.exitCode, -1) << line.output;
    const app::CommandLineOptions& o = line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.song, "finale");
    EXPECT_EQ(o.difficulty, "hard");
    EXPECT_EQ(o.mode, "StoryMode");
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.fps, 1);
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.dataDir, "/tmp/somewhere");
    // Stays empty when the option is not given, although the help shows 0 as its default, so code
    // can tell "not given" from an explicit 0.
    EXPECT_FALSE(o.characterIndex.has_value());

    // A second line is needed because --touches can't be combined with --bot. It also covers the
    // highest frame rate and a seed of 0, which must count as given.
    const app::CommandLine touches = Parse({"--song", "tutorial", "--touches", "play.touches", "--fps", "1000",
                                            "--seed", "0", "--character-index", "2"});
    ASSERT_EQ(touches.exitCode, -1) << touches.output;
    EXPECT_EQ(touches.options.characterIndex, std::optional<int>(2));
    EXPECT_EQ(touches.options.touches, "play.touches");
    EXPECT_EQ(touches.options.fps, engine::HeadlessHost::MaxFramesPerSecond);
    EXPECT_EQ(touches.options.seed, std::optional<std::uint32_t>(0));
}

TEST(CommandLineTest, TheWindowsOptionsAreTaken) {
    // The capital X shows that the size separator is accepted in either case, and the buffer is
    // the smallest one allowed.
    const app::CommandLine line = Parse({"--window-size", "300X500", "--screenshot", "shot.png", "--audio-buffer",
                                         std::to_string(engine::SdlAudioDevice::MinBufferFrames), "--verbose"});
    ASSERT_EQ(line.exitCode, -1) << line.output;
    EXPECT_EQ(line.options.windowWidth, 300);
    EXPECT_EQ(line.options.windowHeight, 500);
    EXPECT_EQ(line.options.screenshot, "shot.png");
    EXPECT_EQ(line.options.audioBuffer, engine::SdlAudioDevice::MinBufferFrames);
    EXPECT_TRUE(line.options.verbose);
}

TEST(CommandLineTest, DebugCommandsAreKeptInOrderInDeveloperBuildsOnly) {
    // Unlike --fps, which is refused when given twice, this option may be repeated, and both
    // values must survive in the order typed.
    const app::CommandLine line = Parse({"--headless", "--debug-command", "dsc 500", "--debug-command", "dgpp PlayerCoin"});
    // The same test runs in both kinds of build: where the console is not available, the option
    // must end in a usage error that gives the reason.
    if (engine::DebugLogConsole::Available()) {
        ASSERT_EQ(line.exitCode, -1) << line.output;
        EXPECT_EQ(line.options.debugCommands, (std::vector<std::string>{"dsc 500", "dgpp PlayerCoin"}));
    } else {
        EXPECT_EQ(line.exitCode, 2);
        EXPECT_NE(line.output.find("--debug-command needs a developer build"), std::string::npos) << line.output;
    }
}

struct UsageCase {
    std::vector<std::string> args;
    // The option the message must name, and a piece of what it says.
    std::string option;
    // Matched as a substring, so a case pins down the telling part of a message and not its full
    // wording.
    std::string says;
};

TEST(CommandLineTest, UsageErrorsNameTheOptionAndExitWithTwo) {
    // Numeric limits are tried one step outside: 0 and 1001 for a range of 1 to 1000, 15 for a
    // minimum of 16, and 4294967296, one more than 32 bits can hold. Later cases give play options
    // without --song, or with --song and a bad value or partner.
    const std::vector<UsageCase> cases = {
        {{"--fps", "0"}, "--fps", "from 1 to 1000"},
        {{"--fps", "1001"}, "--fps", "from 1 to 1000"},
        {{"--fps", "2.5"}, "--fps", "whole number"},
        {{"--fps", "sixty"}, "--fps", "'sixty'"},
        {{"--fps"}, "--fps", "missing"},
        {{"--fps", "5", "--fps", "6"}, "--fps", "At Most 1"},
        {{"--frames", "-1"}, "--frames", "from 0"},
        {{"--seed", "-1"}, "--seed", "from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed", "from 0 to 4294967295"},
        {{"--window-size", "540"}, "--window-size", "as in 540x960"},
        {{"--window-size", "0x960"}, "--window-size", "'0x960'"},
        {{"--audio-buffer", "15"}, "--audio-buffer", "from 16 to 8192"},
        {{"--song", ""}, "--song", "needs a song id"},
        {{"--data-dir", ""}, "--data-dir", "needs a folder"},
        {{"--nope"}, "--nope", "not expected"},
        {{"stray"}, "stray", "not expected"},
        {{"--json"}, "--json", "belongs to the play of a --song"},
        {{"--mode", "StoryMode"}, "--mode", "belongs to the play of a --song"},
        {{"--touches", "a.touches"}, "--touches", "belongs to the play of a --song"},
        {{"--challenge", "root:acc"}, "--challenge", "belongs to the play of a --song"},
        {{"--character-index", "1"}, "--character-index", "belongs to the play of a --song"},
        {{"--song", "chartest", "--character-index", "-1"}, "--character-index", "from 0 to 1000000"},
        {{"--song", "chartest", "--character-index", "first"}, "--character-index", "'first'"},
        {{"--song", "tutorial", "--challenge", ""}, "--challenge", "needs a node and an achievement"},
        {{"--song", "tutorial", "--bot", "--touches", "a.touches"}, "--touches", "cannot be combined"},
        {{"--input", ""}, "--input", "needs an input script"},
    };
    for (const UsageCase& c : cases) {
        std::string joined;
        // The quotes keep an empty argument visible in the trace, as ''.
        for (const std::string& a : c.args) joined += " '" + a + "'";
        SCOPED_TRACE(joined);
        const app::CommandLine line = Parse(c.args);
        // EXPECT is used throughout the loop, so one wrong message doesn't hide the cases after
        // it.
        EXPECT_EQ(line.exitCode, 2);
        EXPECT_EQ(line.output.rfind("fourlane: ", 0), 0u) << line.output;
        EXPECT_NE(line.output.find(c.option), std::string::npos) << line.output;
        EXPECT_NE(line.output.find(c.says), std::string::npos) << line.output;
        EXPECT_NE(line.output.find("Try 'fourlane --help'."), std::string::npos) << line.output;
    }
}

TEST(CommandLineTest, WhatTheUserTypedIsEchoedAsPlainText) {
    // The value starts with a real escape character, which a terminal would take as the start of a
    // colour code. The message must show it as the four characters \x1b, followed by the rest
    // unchanged.
    const app::CommandLine line = Parse({"--fps", "\x1b[31m9"});
    EXPECT_EQ(line.exitCode, 2);
    EXPECT_EQ(line.output.find('\x1b'), std::string::npos) << line.output;
    EXPECT_NE(line.output.find("\\x1b[31m9"), std::string::npos) << line.output;
}

}  // namespace
