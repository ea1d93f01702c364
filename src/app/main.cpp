// fourlane: the program entry. Picks the front end from the command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRegistration.h"
#include "app/HeadlessPlay.h"
#include "app/TouchScript.h"
#include "engine/Application.h"
#include "engine/DebugLogConsole.h"
#include "engine/HeadlessHost.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/WindowHost.h"
#include "engine/World.h"
#include "frame/GameLog.h"
#include "frame/SharedRandom.h"
#include "services/AnalyticsService.h"
#include "songs/SongData.h"

namespace {

const char* kNotSaved = "the saved data could not be written (see the log above)";

// The headless play of one song: phase lines as they happen, then the summary.
int PlaySong(const app::CommandLineOptions& opt) {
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
    play.seed = opt.seed;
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
        std::fputs(app::UsageError(summary.error).c_str(), stderr);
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
    std::fputs(app::UsageError(message).c_str(), stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine(argc, argv);
    if (line.exitCode >= 0) {
        std::fputs(line.output.c_str(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }
    app::CommandLineOptions opt = line.options;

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
    // A song is played on the headless clock.
    if (!opt.song.empty()) return PlaySong(opt);
    if (opt.seed) {
        engine::Random::InitState(*opt.seed);
        SharedRandom::SetSeed(*opt.seed);
    }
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
    if (!app::RegisterAll()) {
        std::fprintf(stderr, "fourlane: the game's registrations clash (see the errors above)\n");
        return 1;
    }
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
