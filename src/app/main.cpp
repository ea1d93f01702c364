// fourlane: the program entry. Picks the front end from the command line.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRegistration.h"
#include "app/HeadlessPlay.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "app/RunFrontEnd.h"
#include "app/TouchScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/DebugLogConsole.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/WindowHost.h"
#include "engine/core/World.h"
#include "frame/core/GameLog.h"
#include "frame/core/SharedRandom.h"
#include "services/AnalyticsService.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"

namespace {

const char* kNotSaved = "the saved data could not be written (see the log above)";

// Ends the session: every component told, the key-value store made durable; false when it
// could not be.
bool EndSession() {
    const bool saved = engine::HeadlessHost::Shutdown();
    engine::World::Get().Reset();
    return saved;
}

// What every run does at its end besides the front end's own report: a cut input script is
// named, pictures that could not be written turn a good exit code into 1.
int FinishRun(int code, const app::InputScriptPlayer* input, const std::vector<std::string>& failedShots,
              double endedAt) {
    if (input)
        if (const std::string cut = input->UndeliveredWarning(endedAt); !cut.empty())
            std::fprintf(stderr, "fourlane: warning: %s\n", cut.c_str());
    for (const std::string& shot : failedShots)
        std::fprintf(stderr, "fourlane: the picture could not be written: %s\n", shot.c_str());
    if (!failedShots.empty() && code == 0) return 1;
    return code;
}

// The screenshot of --screenshot, of the frame the run ended on; false (reported) when it
// could not be written.
bool WriteScreenshot(app::RunFrontEnd& frontEnd, const std::string& path) {
    if (path.empty()) return true;
    std::string error;
    if (frontEnd.SavePicture(path, error)) return true;
    std::fprintf(stderr, "fourlane: the screenshot could not be written to %s: %s\n",
                 engine::Debug::Printable(path).c_str(), error.c_str());
    return false;
}

// One song of the catalogue, played through the window or on the headless clock: phase lines as
// they happen, then the summary.
int PlaySong(const app::CommandLineOptions& opt, app::RunFrontEnd& frontEnd, app::InputScriptPlayer* input,
             std::optional<app::TouchScript> touches) {
    app::HeadlessPlayOptions play;
    play.songId = opt.song;
    play.difficulty = opt.difficulty;
    play.mode = opt.mode;
    play.challenge = opt.challenge;
    play.bot = opt.bot;
    play.characterIndex = opt.characterIndex;
    play.touches = std::move(touches);
    play.framesPerSecond = opt.fps;
    play.seed = opt.seed;
    play.maxFrames = opt.frames;
    play.input = input;
    play.personPlays = frontEnd.window() && !opt.bot && !play.touches;
    std::FILE* phases = opt.json ? stderr : stdout;
    play.onPhase = [phases](const std::string& line) {
        std::fprintf(phases, "%s\n", line.c_str());
        std::fflush(phases);
    };
    app::HeadlessPlaySummary summary = app::RunSongPlay(play, frontEnd);
    const bool shot = summary.exitCode == 2 || WriteScreenshot(frontEnd, opt.screenshot);
    const double endedAt = engine::Time::state().unscaledTime;
    const bool saved = EndSession();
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
    int code = FinishRun(summary.exitCode, input, summary.failedShots, endedAt);
    if (!shot && code == 0) code = 1;
    return code;
}

// The run of the game from its home screen.
int PlayGame(const app::CommandLineOptions& opt, app::RunFrontEnd& frontEnd, app::InputScriptPlayer* input) {
    int maxFrames = opt.frames;
    // Headless nobody taps the home screen: the run stops after ten seconds, or once the input
    // script has played to its end. A screenshot without either is of the first frame.
    if (maxFrames < 0 && !input) maxFrames = !opt.screenshot.empty() ? 1 : frontEnd.window() ? -1 : 600;
    const bool untilScriptEnds = input && !frontEnd.window() && opt.frames < 0;
    const app::ScriptedFrames run = app::RunScriptedFrames(frontEnd, input, maxFrames, untilScriptEnds);
    const bool shot = WriteScreenshot(frontEnd, opt.screenshot);
    const double endedAt = engine::Time::state().unscaledTime;
    const bool saved = EndSession();
    std::printf("fourlane: ran %d frames %s\n", run.frames, frontEnd.window() ? "in a window" : "headless");
    int code = 0;
    if (!saved) {
        std::fprintf(stderr, "fourlane: %s\n", kNotSaved);
        code = 1;
    }
    code = FinishRun(code, input, run.failedShots, endedAt);
    if (!shot && code == 0) code = 1;
    return code;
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
    // Scripts that do not read are refused before anything runs.
    std::optional<app::TouchScript> touches;
    if (!opt.touches.empty()) {
        app::TouchScript script = app::TouchScript::Load(opt.touches);
        if (!script.ok()) {
            std::fprintf(stderr, "fourlane: %s\n", script.error().c_str());
            return 2;
        }
        touches = std::move(script);
    }
    std::unique_ptr<app::InputScriptPlayer> input;
    if (!opt.input.empty()) {
        app::InputScript script = app::InputScript::Load(opt.input);
        if (!script.ok()) {
            std::fprintf(stderr, "fourlane: %s\n", script.error().c_str());
            return 2;
        }
        input = std::make_unique<app::InputScriptPlayer>(std::move(script));
    }

    if (!opt.headless && !engine::WindowHost::Available()) {
        std::fprintf(stderr, "fourlane: no display found; running headless.\n");
        opt.headless = true;
    }
    std::unique_ptr<app::RunFrontEnd> frontEnd;
    if (!opt.headless) {
        engine::WindowOptions wo;
        wo.width = opt.windowWidth;
        wo.height = opt.windowHeight;
        wo.audioBufferFrames = opt.audioBuffer;
        auto window = std::make_unique<app::WindowFrontEnd>();
        if (window->Open(wo)) {
            frontEnd = std::move(window);
        } else {
            std::fprintf(stderr, "fourlane: the window could not be opened; running headless.\n");
            opt.headless = true;
        }
    }
    if (!frontEnd) {
        frontEnd = std::make_unique<app::HeadlessFrontEnd>(opt.fps, opt.windowWidth, opt.windowHeight);
        engine::Input::SetTouchSupported(true);
    }
    if (input) input->Install();

    // A song: the play through the front end and its summary.
    if (!opt.song.empty()) return PlaySong(opt, *frontEnd, input.get(), std::move(touches));

    if (opt.seed) {
        engine::Random::InitState(*opt.seed);
        SharedRandom::SetSeed(*opt.seed);
    }
    // A headless run with a broken installation reports it instead of running without songs.
    if (opt.headless)
        if (const std::string broken = SongData::CheckResource(SongData::MainResource); !broken.empty()) {
            std::fprintf(stderr, "fourlane: catalogue could not be read: %s\n", broken.c_str());
            return 1;
        }

#ifdef FOURLANE_DEBUG_CONSOLE
    // The home scene's debug list runs them once its commands are registered.
    for (const std::string& command : opt.debugCommands) engine::DebugLogConsole::QueueLine(command);
#endif
    if (!app::RegisterAll()) {
        std::fprintf(stderr, "fourlane: the game's registrations clash (see the errors above)\n");
        return 1;
    }
    engine::SceneManager::LoadScene(app::StartSceneName());
    // Bot play from the menus: every song the run plays plays itself.
    const int bot = opt.bot ? engine::World::Get().AddHook(engine::FramePhase::Update, [] {
        if (LevelController* level = LevelController::ins) level->isBotPlay = true;
    })
                            : 0;
    const int code = PlayGame(opt, *frontEnd, input.get());
    if (bot) engine::World::Get().RemoveHook(bot);
    return code;
}
