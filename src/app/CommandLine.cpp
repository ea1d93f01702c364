/*
 * Turns the program's arguments into a CommandLine: the options of the run, or an exit code and a
 * text when the run should end at once. Validators judge the raw text of a value first, then CLI11
 * converts it into the bound variable. After parsing, values held in locals are copied over if
 * they were given, and options that conflict or lack their partner are refused. Nothing is printed
 * here: help and version come back with code 0, usage errors with code 2, and the text is in
 * output for the caller to show.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/platform/DebugLogConsole.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/audio/SdlAudioDevice.h"

namespace app {

namespace {

constexpr const char* kDescription =
    "A portrait rhythm game: notes fall along four lanes to the perfect line in time with the music.\n"
    "With --song it plays that song to its end and sums the play up (in the window when there is a display and\n"
    "no --headless); --input plays a script of taps, keys and pictures into any run.";

// A whole number from `min` to `max`, written in digits (an optional leading minus).
bool ReadWholeNumber(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Each test catches another failure: errno an overflow, where strtoll returns the nearest
    // limit instead of failing; *end left-over text, as in "12x"; end at the start a text without
    // digits. out is written only after all of them pass, so a caller's value survives bad input.
    if (errno != 0 || !end || *end != '\0' || end == text.c_str() || v < min || v > max) return false;
    out = v;
    return true;
}

// Checks a value before CLI11 converts it, so that the message says what the option takes.
// CLI11 puts the option's name in front: "--fps: needs a whole number from 1 to 1000, not 'x'".
CLI::Validator WholeNumber(long long min, long long max, const std::string& of = "") {
    // The limits and the noun are captured by value because the validator runs later, during the
    // parse. An empty string means accepted. For --frames x the message reads "needs a whole
    // number of frames from 0 to 1000000000, not 'x'".
    return CLI::Validator(
        [=](std::string& value) -> std::string {
            long long n;
            if (ReadWholeNumber(value, min, max, n)) return {};
            return "needs a whole number" + (of.empty() ? "" : " of " + of) + " from " + std::to_string(min) + " to " +
                   std::to_string(max) + ", not '" + value + "'";
        },
        "");
}

CLI::Validator NotEmpty(const std::string& what) {
    // Looks for an empty value only, as from --song "". Whether the song, mode or file exists is
    // not checked here, so a misspelt name passes the parse.
    return CLI::Validator([=](std::string& value) -> std::string { return value.empty() ? "needs " + what : ""; }, "");
}

// "WxH": two whole numbers of pixels, each 1 to 16384.
bool ReadSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives "540" and "960". A second x stays in the height, so
    // "1x2x3" fails on "2x3", and "x960" fails on its empty width.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long w, h;
    if (!ReadWholeNumber(text.substr(0, x), 1, 16384, w) || !ReadWholeNumber(text.substr(x + 1), 1, 16384, h))
        return false;
    // Both parts are known to be good by now, so a bad size never changes just one of them, and
    // the limit of 16384 makes the casts lossless.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The help's descriptions, broken between words to fit beside the option column.
class WrappingFormatter : public CLI::Formatter {
public:
    // With the option column of 24 set below, help lines come to at most 100 characters, unless a
    // single word is longer than this.
    static constexpr std::size_t kWidth = 76;

    // Refills the text word by word, so line breaks and double spaces in a description are lost.
    // After 70 characters a word of 5 still fits (70 + 1 + 5 = 76), while one of 6 starts a new
    // line. A word is never split.
    std::string make_option_desc(const CLI::Option* option) const override {
        std::string out, line;
        std::istringstream words(option->get_description());
        for (std::string word; words >> word;) {
            if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
                out += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        return out + line;
    }
};

// The value is display text only and sets nothing. Where a literal is passed, as "60" for --fps,
// it must be kept in step with the real default by hand.
std::string WithDefault(const std::string& help, const std::string& value) {
    return help + " (default: " + value + ")";
}

}  // namespace

std::string UsageError(const std::string& message) {
    return "fourlane: " + message + "\nTry 'fourlane --help'.\n";
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    CommandLineOptions& opt = result.options;
    opt.audioBuffer = engine::SdlAudioDevice::DefaultBufferFrames;

    CLI::App cli(kDescription, "fourlane");
    cli.formatter(std::make_shared<WrappingFormatter>());
    // Must follow the line above: the width belongs to the formatter in use, and replacing that
    // afterwards would lose it.
    cli.get_formatter()->column_width(24);
    cli.set_help_flag("-h,--help", "print this help and exit");
    cli.set_version_flag("--version", std::string("fourlane ") + FOURLANE_VERSION, "print the version and exit");

    cli.add_flag("--headless", opt.headless,
                 WithDefault("run without a window on a fixed clock", "a window when a display is there"));
    cli.add_option("--frames", opt.frames, WithDefault("stop after N frames", "until the game quits; headless home 600"))
        ->type_name("N")
        ->check(WholeNumber(0, 1000000000LL, "frames"));
    cli.add_option("--fps", opt.fps, WithDefault("frames per second of the headless clock", "60"))
        ->type_name("N")
        ->check(WholeNumber(engine::HeadlessHost::MinFramesPerSecond, engine::HeadlessHost::MaxFramesPerSecond,
                            "frames per second"));
    cli.add_option("--data-dir", opt.dataDir,
                   WithDefault("persistent data folder", "$FOURLANE_DATA_DIR, else $XDG_DATA_HOME/fourlane"))
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
    cli.add_flag("--verbose", opt.verbose, WithDefault("print every engine log line", "off"));

    // The option's handle is kept because count() tells later whether it was typed, which the
    // value cannot show when someone types the default.
    CLI::Option* song =
        cli.add_option("--song", opt.song,
                       WithDefault("play this song of the packaged catalogue to its end and sum the play up: in the window "
                                   "in real time, or on the headless clock with --headless or without a display",
                                   "none: the home screen"))
            ->type_name("ID")
            ->check(NotEmpty("a song id"));
    CLI::Option* difficulty =
        cli.add_option("--difficulty", opt.difficulty,
                       WithDefault("difficulty of the song: easy, normal, hard or hell", opt.difficulty))
            ->type_name("D")
            ->check(NotEmpty("easy, normal, hard or hell"));
    CLI::Option* mode =
        cli.add_option("--mode", opt.mode, WithDefault("game mode of the play", opt.mode))
            ->type_name("MODE")
            ->check(NotEmpty("a game mode"));
    CLI::Option* bot = cli.add_flag("--bot", opt.bot, WithDefault("the game plays itself: every note is hit (without --song, in every song played from the "
                                            "menus)",
                                            "off"));
    // Parsed into a local and copied to the options only if given, so their own default stays
    // otherwise. The seed below works the same way.
    int characterIndex = 0;
    CLI::Option* characterIndexOption =
        cli.add_option("--character-index", characterIndex,
                       WithDefault("with --mode CharacterTest: play as the N-th character of the character test list "
                                   "(from 0, as the list shows them); one the list does not have goes back to the "
                                   "song list and ends with exit code 2",
                                   "0, the first"))
            ->type_name("N")
            ->check(WholeNumber(0, 1000000, "a character's position"));
    CLI::Option* touches =
        cli.add_option("--touches", opt.touches,
                       WithDefault("play the touches of FILE at their song times (not with --bot); one event a line: "
                                   "\"time finger down|move|up where\", time in song seconds, where a lane 0 to 3 "
                                   "or x,y in world units; \"#\" starts a comment",
                                   "none"))
            ->type_name("FILE")
            ->check(NotEmpty("a touch file"));
    CLI::Option* challenge =
        cli.add_option("--challenge", opt.challenge,
                       WithDefault("with --mode Challenge: play the achievement ACHIEVEMENT of the road map's node "
                                   "NODE, at its difficulty and in its first play mode",
                                   "none"))
            ->type_name("NODE:ACHIEVEMENT")
            ->check(NotEmpty("a node and an achievement"));
    CLI::Option* json = cli.add_flag(
        "--json", opt.json, WithDefault("print the summary of the play as one JSON object (the phases go to stderr)", "off"));
    std::uint32_t seed = 0;
    CLI::Option* seedOption =
        cli.add_option("--seed", seed,
                       WithDefault("seed of the random numbers, so that two runs play alike", "from the clock"))
            ->type_name("N")
            ->check(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));

    cli.add_option("--input", opt.input,
                   WithDefault("play the input script FILE into the run, window or headless: one event a line, "
                               "\"T verb ...\" with T in seconds of the game clock since start and the verbs tap "
                               "X,Y, down F X,Y, move F X,Y, up F, key NAME, text \"...\", shot FILE.png and quit "
                               "(X,Y screen pixels from the top left); \"#\" starts a comment",
                               "none"))
        ->type_name("FILE")
        ->check(NotEmpty("an input script"));

    std::string windowSize;
    CLI::Option* size =
        cli.add_option("--window-size", windowSize,
                       WithDefault("size of the window in pixels (headless runs take the screen size too)",
                                   std::to_string(opt.windowWidth) + "x" + std::to_string(opt.windowHeight)))
            ->type_name("WxH")
            ->check(CLI::Validator(
                [](std::string& value) -> std::string {
                    // The numbers are dropped here, since a validator only accepts or refuses; the
                    // text is read again after the parse.
                    int w, h;
                    return ReadSize(value, w, h) ? ""
                                                 : "needs a width and a height in pixels, 1 to 16384 each, as in "
                                                   "540x960, not '" + value + "'";
                },
                ""));
    cli.add_option("--screenshot", opt.screenshot,
                   WithDefault("write a frame as PNG to FILE: the last frame of the run (after --frames N; without "
                               "--frames, --song or --input, the first) and exit; headless or without a display it "
                               "is drawn off screen",
                               "none"))
        ->type_name("FILE")
        ->check(NotEmpty("a file to write"));
    cli.add_option("--audio-buffer", opt.audioBuffer,
                   WithDefault("frames of one pull of the audio device",
                               std::to_string(engine::SdlAudioDevice::DefaultBufferFrames) + ", about 5.3 ms"))
        ->type_name("N")
        ->check(WholeNumber(engine::SdlAudioDevice::MinBufferFrames, engine::SdlAudioDevice::MaxBufferFrames,
                            "frames"));
    // Each use takes exactly one value and repeated uses add up in order. Without these limits a
    // list option could swallow the words after it; now "--debug-command a b" fails on b.
    CLI::Option* debugCommand =
        cli.add_option("--debug-command", opt.debugCommands,
                       WithDefault("run the debug console line L once the game's commands exist (repeatable; "
                                   "developer builds only)",
                                   "none"))
            ->type_name("L")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->allow_extra_args(false)
            ->check(NotEmpty("a console line"));

    // Changes result and returns a copy of it, so the options read up to the failure are still
    // filled in. Callers must look at the exit code first.
    auto fail = [&](const std::string& message) {
        result.exitCode = 2;
        result.output = UsageError(message);
        return result;
    };
    // The order of the handlers matters: CLI11 derives its help and version signals from
    // ParseError, so with that one first, --help would end as a usage error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.output = cli.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.exitCode = 0;
        result.output = std::string(e.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        // CLI11's messages name the option ("--fps: ...", "The following argument was not
        // expected: --nope"); what the user typed is echoed as plain text.
        return fail(engine::Debug::Printable(e.what(), 300));
    }

    // The return value can be ignored because the validator has already accepted this text.
    if (size->count() > 0) ReadSize(windowSize, opt.windowWidth, opt.windowHeight);
    if (seedOption->count() > 0) opt.seed = seed;
    if (characterIndexOption->count() > 0) opt.characterIndex = characterIndex;

    // Options that do not go together, or that belong to another option.
    if (debugCommand->count() > 0 && !engine::DebugLogConsole::Available())
        return fail("--debug-command needs a developer build (FOURLANE_DEBUG_CONSOLE)");
    if (song->count() > 0 && debugCommand->count() > 0)
        return fail("--debug-command runs at the home screen; it cannot be combined with --song");
    if (touches->count() > 0 && bot->count() > 0)
        return fail("--touches and --bot cannot be combined: the bot plays every note itself");
    // --bot is not in this list because it also works for songs started from the menus. The first
    // match in list order is reported: "--json --mode X" without a song complains about --mode.
    if (song->count() == 0)
        for (const CLI::Option* o : {difficulty, mode, touches, json, challenge, characterIndexOption})
            if (o->count() > 0) return fail(o->get_name() + " belongs to the play of a --song");
    return result;
}

}  // namespace app
