#pragma once
// The program's command line: every option with its default, read by CLI11. Reading it has no
// effect on the game; main() acts on the options afterwards. A usage error (an unknown option,
// a missing or bad value, options that do not go together) ends the run with exit code 2 and
// a message that names the option, before anything is loaded or played.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLineOptions {
    bool headless = false;
    // Stop after this many frames (-1: until the game quits, or the song of --song ends).
    int frames = -1;
    // Frames per second of the headless clock.
    int fps = 60;
    std::string dataDir;
    bool verbose = false;

    // An input script played into the run (InputScript); empty: none.
    std::string input;

    // The main job: one song played (in the window, or headless) and summed up.
    std::string song;
    std::string difficulty = "normal";
    std::string mode = "FreePlay";
    bool bot = false;
    // With --mode CharacterTest: the test character's position in the character test list.
    std::optional<int> characterIndex;
    std::string touches;
    // A challenge play (with --mode Challenge): "NODE:ACHIEVEMENT" of the road map.
    std::string challenge;
    bool json = false;
    // Seeds the engine's and the game's shared random numbers; none: seeded from the clock.
    std::optional<std::uint32_t> seed;

    // The window.
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;
    int audioBuffer = 0;  // set to the audio device's default by ParseCommandLine

    // Debug console lines run at the home screen (developer builds).
    std::vector<std::string> debugCommands;
};

struct CommandLine {
    // -1: run with `options`. Else the run ends at once with this exit code after printing
    // `output`: 0 for --help and --version (to standard output), 2 for a usage error (to the
    // error output, ending with a pointer to --help).
    int exitCode = -1;
    std::string output;
    CommandLineOptions options;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// "fourlane: <message>" and the pointer to --help, as a usage error prints it.
std::string UsageError(const std::string& message);

}  // namespace app
