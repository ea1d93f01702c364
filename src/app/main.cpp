// fourlane: the program entry. Picks the front end from the command line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/GameTypes.h"
#include "app/HeadlessPlay.h"
#include "app/TouchScript.h"
#include "engine/Application.h"
#include "engine/DebugLogConsole.h"
#include "engine/HeadlessHost.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SdlAudioDevice.h"
#include "engine/WindowHost.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "services/AnalyticsService.h"
#include "songs/SongData.h"

namespace {

const char* kUsage =
    "Usage: fourlane [options]\n"
    "\n"
    "A portrait rhythm game: notes fall along four lanes to the perfect line in time with the music.\n"
    "\n"
    "Options:\n"
    "  --headless        run without a window on a fixed clock (the default when no display is there)\n"
    "  --frames N        stop after N frames\n"
    "  --window-size WxH size of the window in pixels (default 540x960)\n"
    "  --screenshot FILE write the last frame drawn as PNG to FILE and exit (after --frames N, else the first)\n"
    "  --audio-buffer N  frames of one pull of the audio device, 16 to 8192 (default 256, about 5.3 ms)\n"
    "  --fps N           frames per second of the headless clock, 3 to 1000 (default 60)\n"
    "  --data-dir DIR    persistent data folder (default: $FOURLANE_DATA_DIR, else $XDG_DATA_HOME/fourlane)\n"
    "  --song ID         play this song of the packaged catalogue headless to its end and sum the play up\n"
    "  --difficulty D    difficulty of the song: easy, normal (default), hard or hell\n"
    "  --mode MODE       game mode of the play (default FreePlay)\n"
    "  --bot             the game plays itself: every note is hit\n"
    "  --touches FILE    play the touches of FILE at their song times (not with --bot); one event\n"
    "                    a line: \"time finger down|move|up where\", time in song seconds, where a\n"
    "                    lane 0 to 3 or x,y in world units; \"#\" starts a comment\n"
    "  --json            print the summary of the play as one JSON object (the phases go to stderr)\n"
    "  --debug-command L run the debug console line L once the game's commands exist (repeatable;\n"
    "                    developer builds only)\n"
    "  --verbose         print every engine log line\n"
    "  --version         print the version and exit\n"
    "  --help            print this help and exit\n";

const char* kNotSaved = "the saved data could not be written (see the log above)";

struct Options {
    bool headless = false;
    int frames = -1;
    double fps = 60;
    std::string dataDir;
    bool verbose = false;
    std::string song;
    std::string difficulty = "normal";
    std::string mode = "FreePlay";
    bool bot = false;
    std::string touches;
    bool json = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;
    int audioBuffer = engine::SdlAudioDevice::DefaultBufferFrames;
    std::vector<std::string> debugCommands;
};

// The headless play of one song: phase lines as they happen, then the summary.
int PlaySong(const Options& opt) {
    app::HeadlessPlayOptions play;
    play.songId = opt.song;
    play.difficulty = opt.difficulty;
    play.mode = opt.mode;
    play.bot = opt.bot;
    // A touch file that does not read is refused before anything plays.
    if (!opt.touches.empty()) {
        app::TouchScript script = app::TouchScript::Load(opt.touches);
        if (!script.ok()) {
            std::fprintf(stderr, "fourlane: %s\n", script.error().c_str());
            return 2;
        }
        play.touches = std::move(script);
    }
    play.framesPerSecond = opt.fps;
    play.maxFrames = opt.frames;
    std::FILE* phases = opt.json ? stderr : stdout;
    play.onPhase = [phases](const std::string& line) {
        std::fprintf(phases, "%s\n", line.c_str());
        std::fflush(phases);
    };
    app::HeadlessPlaySummary summary = app::RunHeadlessPlay(play);
    const bool saved = engine::HeadlessHost::Shutdown();
    engine::World::Get().Reset();
    if (!saved && summary.exitCode == 0) {
        summary.exitCode = 1;
        summary.error = kNotSaved;
    }
    if (summary.exitCode == 2) {
        std::fprintf(stderr, "fourlane: %s\nTry 'fourlane --help'.\n", summary.error.c_str());
        return 2;
    }
    if (opt.json)
        std::printf("%s\n", summary.ToJson().dump().c_str());
    else
        std::fputs(summary.ToText().c_str(), stdout);
    if (summary.exitCode != 0) std::fprintf(stderr, "fourlane: %s\n", summary.error.c_str());
    return summary.exitCode;
}

// The run ends with a failure when the player's changes could not be made durable.
int Saved(bool saved) {
    if (saved) return 0;
    std::fprintf(stderr, "fourlane: %s\n", kNotSaved);
    return 1;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "fourlane: %s\nTry 'fourlane --help'.\n", message.c_str());
    return 2;
}

bool ParseInt(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || !end || *end != '\0' || end == text || v < min || v > max) return false;
    out = v;
    return true;
}

// "WxH": two whole numbers of pixels, each 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long w, h;
    if (!ParseInt(text.substr(0, x).c_str(), 1, 16384, w) || !ParseInt(text.substr(x + 1).c_str(), 1, 16384, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("fourlane %s\n", FOURLANE_VERSION);
            return 0;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            long n;
            if (!v || !ParseInt(v, 0, 1000000000L, n)) return Fail("--frames needs a whole number of frames (0 or more)");
            opt.frames = static_cast<int>(n);
        } else if (a == "--window-size") {
            const char* v = value("--window-size");
            if (!v || !ParseSize(v, opt.windowWidth, opt.windowHeight))
                return Fail("--window-size needs a width and a height in pixels, as in 540x960");
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v || !*v) return Fail("--screenshot needs a file to write");
            opt.screenshot = v;
        } else if (a == "--audio-buffer") {
            const char* v = value("--audio-buffer");
            long n;
            if (!v || !ParseInt(v, engine::SdlAudioDevice::MinBufferFrames, engine::SdlAudioDevice::MaxBufferFrames, n))
                return Fail("--audio-buffer needs a whole number of frames from " +
                            std::to_string(engine::SdlAudioDevice::MinBufferFrames) + " to " +
                            std::to_string(engine::SdlAudioDevice::MaxBufferFrames));
            opt.audioBuffer = static_cast<int>(n);
        } else if (a == "--fps") {
            const char* v = value("--fps");
            long n;
            const long lowest = engine::HeadlessHost::MinFramesPerSecond();
            const long highest = engine::HeadlessHost::MaxFramesPerSecond;
            if (!v || !ParseInt(v, lowest, highest, n))
                return Fail("--fps needs a whole number from " + std::to_string(lowest) + " to " +
                            std::to_string(highest));
            opt.fps = static_cast<double>(n);
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v || !*v) return Fail("--data-dir needs a folder");
            opt.dataDir = v;
        } else if (a == "--song") {
            const char* v = value("--song");
            if (!v || !*v) return Fail("--song needs a song id");
            opt.song = v;
        } else if (a == "--difficulty") {
            const char* v = value("--difficulty");
            if (!v || !*v) return Fail("--difficulty needs easy, normal, hard or hell");
            opt.difficulty = v;
        } else if (a == "--mode") {
            const char* v = value("--mode");
            if (!v || !*v) return Fail("--mode needs a game mode");
            opt.mode = v;
        } else if (a == "--bot") {
            opt.bot = true;
        } else if (a == "--touches") {
            const char* v = value("--touches");
            if (!v || !*v) return Fail("--touches needs a touch file");
            opt.touches = v;
        } else if (a == "--json") {
            opt.json = true;
        } else if (a == "--debug-command") {
            if (!engine::DebugLogConsole::Available())
                return Fail("--debug-command needs a developer build (FOURLANE_DEBUG_CONSOLE)");
            const char* v = value("--debug-command");
            if (!v || !*v) return Fail("--debug-command needs a console line");
            opt.debugCommands.push_back(v);
        } else {
            return Fail("unknown option '" + engine::Debug::Printable(a) + "'");
        }
    }

    engine::Debug::SetVerbose(opt.verbose);
    // The game's own tolerated errors and progress lines, otherwise dropped.
    GameLog::SetEnabled(opt.verbose);
    AnalyticsService::InstallAsSink();
    if (!opt.dataDir.empty()) {
        // A data folder that cannot be a folder is the caller's mistake, not a run without saves.
        std::error_code ec;
        std::filesystem::create_directories(opt.dataDir, ec);
        if (!std::filesystem::is_directory(opt.dataDir, ec))
            return Fail("--data-dir '" + engine::Debug::Printable(opt.dataDir) + "' is not a folder and cannot be made one");
        engine::Application::SetPersistentDataPath(opt.dataDir);
    }
    if (!opt.song.empty() && !opt.debugCommands.empty())
        return Fail("--debug-command runs at the home screen; it cannot be combined with --song");
    if (!opt.touches.empty() && opt.bot)
        return Fail("--touches and --bot cannot be combined: the bot plays every note itself");
    if (!opt.touches.empty() && opt.song.empty()) return Fail("--touches plays into the play of a --song");
    // A song is played on the headless clock.
    if (!opt.song.empty()) return PlaySong(opt);
    if (opt.json) return Fail("--json sums up the play of a --song");
    if (!opt.screenshot.empty() && opt.headless) return Fail("--screenshot needs the window; it cannot go with --headless");
    if (!opt.screenshot.empty() && !engine::WindowHost::Available()) {
        std::fprintf(stderr, "fourlane: no display found; a screenshot needs the window.\n");
        return 2;
    }
    if (!opt.headless && !engine::WindowHost::Available()) {
        std::fprintf(stderr, "fourlane: no display found; running headless.\n");
        opt.headless = true;
    }
    // A headless run with a broken installation reports it instead of running without songs.
    if (opt.headless)
        if (const std::string broken = SongData::CheckResource(SongData::MainResource); !broken.empty()) {
            std::fprintf(stderr, "fourlane: catalogue could not be read: %s\n", broken.c_str());
            return 1;
        }

#ifdef FOURLANE_DEBUG_CONSOLE
    // The home scene's debug list runs them once its commands are registered.
    for (const std::string& line : opt.debugCommands) engine::DebugLogConsole::QueueLine(line);
#endif
    app::RegisterGameTypes();
    app::RegisterGameScenes();
    engine::SceneManager::LoadScene(app::StartSceneName());
    if (!opt.headless) {
        engine::WindowOptions wo;
        wo.maxFrames = opt.frames;
        wo.width = opt.windowWidth;
        wo.height = opt.windowHeight;
        wo.audioBufferFrames = opt.audioBuffer;
        wo.screenshotPath = opt.screenshot;
        int frames = engine::WindowHost::Run(wo);
        if (frames == engine::WindowHost::ScreenshotFailed) {
            engine::HeadlessHost::Shutdown();
            engine::World::Get().Reset();
            std::fprintf(stderr, "fourlane: the screenshot could not be written to %s\n",
                         engine::Debug::Printable(opt.screenshot).c_str());
            return 1;
        }
        if (frames >= 0) {
            const bool saved = engine::HeadlessHost::Shutdown();
            engine::World::Get().Reset();
            std::printf("fourlane: ran %d frames in a window\n", frames);
            return Saved(saved);
        }
        if (!opt.screenshot.empty()) {
            std::fprintf(stderr, "fourlane: the window could not be opened; a screenshot needs it.\n");
            engine::HeadlessHost::Shutdown();
            engine::World::Get().Reset();
            return 2;
        }
        std::fprintf(stderr, "fourlane: the window could not be opened; running headless.\n");
    }
    engine::HeadlessOptions ho;
    ho.maxFrames = opt.frames;
    ho.framesPerSecond = opt.fps;
    // The home screen waits for a tap, which nobody gives headless: stop after ten seconds.
    if (ho.maxFrames < 0) ho.maxFrames = 600;
    int frames = engine::HeadlessHost::Run(ho);
    const bool saved = engine::HeadlessHost::Shutdown();
    engine::World::Get().Reset();
    std::printf("fourlane: ran %d frames headless\n", frames);
    return Saved(saved);
}
