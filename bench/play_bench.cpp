// Whole headless plays with bot play, timed from the start of the game scene to the end of the
// play (the boot with its catalogue before it is not timed), as the program runs them: each run
// starts from an empty world with nothing loaded, except what was read of the music files,
// which is kept between runs (AudioClip::KeepDecodedFiles); decoding the music is timed apart.
//
// - BM_DecodeTheLongestSongsMusic: decoding the music of the longest demo song (finale, 37 s).
// - BM_BotPlayOfTheLongestSong: its play on the fixed 60 fps clock. x_realtime is seconds of
//   music played per second of wall time (aim: at least 5,000).
// - BM_ShootingBotPlayOfTheLongestSong: the same song played by the bot through the shooting
//   mode's sight; vs_classic is its cost per second of music against the classic play's (aim:
//   at most 1.5).
// - BM_HoppingBotPlayOfTheLongestSong: the same song in the ball-hopping mode, the bot steering
//   the ball from platform to platform; vs_classic as above (aim: at most 1.5).
// - BM_BotPlayOfATenMinuteChart: a generated song of 10 minutes with 5,000 notes on the same
//   stage; vs_longest_song is its cost per second of music (ms_per_music_s) against the demo
//   song's, when both ran.
// - BM_BotPlayOfAFortyMinuteChart: 40 minutes at the same density (20,000 notes). Its cost per
//   second of music stays within 1.1 times the 10-minute chart's (vs_ten_minute_chart, aim at
//   most 1.1): a frame's work grows with the notes on screen, not with the length of the chart.
// Headless the music is never decoded (the null device only counts its frames), so the plays
// keep nothing between runs but the files' headers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "LongCharts.h"
#include "app/HeadlessPlay.h"
#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/core/World.h"
#include "songs/LevelController.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

using benchcharts::kLongestSong;
constexpr const char* kLongChart = "marathon";
constexpr const char* kLongerChart = "ultramarathon";

// A data folder and a copy of the packaged folder with the long song, for the whole program.
struct Folders {
    fs::path root;

    Folders() {
        engine::Debug::SetConsoleOutput(false);
        root = fs::temp_directory_path() / ("fourlane-play-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        fs::copy(engine::Application::streamingAssetsPath(), root / "assets", fs::copy_options::recursive);
        // 10 minutes with 5,000 notes; 40 minutes at the same density.
        benchcharts::AddLongChart(root / "assets", kLongChart, 600.0, 5000);
        benchcharts::AddLongChart(root / "assets", kLongerChart, 2400.0, 20000);
        engine::Application::SetPersistentDataPath((root / "data").string());
        engine::Application::SetStreamingAssetsPath((root / "assets").string());
        engine::AudioClip::KeepDecodedFiles(true);
    }
    ~Folders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const Folders& TheFolders() {
    static const Folders folders;
    return folders;
}

// Every run starts as the program does: an empty world, nothing loaded yet, nothing stored
// from the run before; only what was read of the music files stays.
void StartAfresh() {
    engine::World::Get().Reset();
    engine::Mixer::Get().Reset();
    engine::Resources::UnloadAll();
    engine::PlayerPrefs::DiscardAndClose();
    std::error_code ec;
    fs::remove_all(TheFolders().root / "data", ec);
    fs::create_directories(TheFolders().root / "data", ec);
    LevelController::ins = nullptr;
}

// Milliseconds of play per second of music of the longest song, once measured.
double longestSongCost = 0;

// Plays `song` once per iteration and times each from the start of its game scene to the end.
// Returns the milliseconds of play per second of music.
double TimePlays(benchmark::State& state, const char* song, const char* mode = "FreePlay") {
    TheFolders();
    app::HeadlessPlayOptions options;
    options.songId = song;
    options.mode = mode;
    options.bot = true;
    Clock::time_point sceneStarted;
    options.onPhase = [&sceneStarted](const std::string& line) {
        // The line is reported just before the game scene loads.
        if (line.rfind("song:", 0) == 0) sceneStarted = Clock::now();
    };
    double musicSeconds = 0, playSeconds = 0;
    int notes = 0;
    // One play first, so that the music files have been read before the timed runs.
    StartAfresh();
    app::RunHeadlessPlay(options);
    for (auto _ : state) {
        StartAfresh();
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        const double seconds = std::chrono::duration<double>(Clock::now() - sceneStarted).count();
        if (summary.exitCode != 0 || !summary.songEnded) {
            state.SkipWithError(summary.error.empty() ? "the song did not end" : summary.error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
        musicSeconds += summary.songEndTime;
        playSeconds += seconds;
        notes = summary.notesHandedOut;
    }
    engine::World::Get().Reset();
    if (playSeconds <= 0 || musicSeconds <= 0) return 0;
    state.counters["x_realtime"] = musicSeconds / playSeconds;
    state.counters["ms_per_music_s"] = playSeconds * 1000.0 / musicSeconds;
    state.counters["notes"] = notes;
    return playSeconds * 1000.0 / musicSeconds;
}

void BM_DecodeTheLongestSongsMusic(benchmark::State& state) {
    TheFolders();
    const std::string file =
        (fs::path(engine::Application::streamingAssetsPath()) / "MusicData" / (std::string(kLongestSong) + ".mp3")).string();
    // Decoded anew every time: the kept samples are put aside for this measurement.
    engine::AudioClip::KeepDecodedFiles(false);
    double seconds = 0;
    for (auto _ : state) {
        const auto clip = engine::AudioClip::LoadFromFile(file);
        if (!clip) {
            state.SkipWithError("the music did not decode");
            break;
        }
        seconds = clip->lengthAsDouble();
        benchmark::DoNotOptimize(clip->data());
    }
    engine::AudioClip::KeepDecodedFiles(true);
    state.counters["music_s"] = seconds;
}
BENCHMARK(BM_DecodeTheLongestSongsMusic)->Unit(benchmark::kMillisecond);

void BM_BotPlayOfTheLongestSong(benchmark::State& state) {
    longestSongCost = TimePlays(state, kLongestSong);
    state.SetLabel("aim: x_realtime >= 5000");
}
BENCHMARK(BM_BotPlayOfTheLongestSong)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShootingBotPlayOfTheLongestSong(benchmark::State& state) {
    const double cost = TimePlays(state, kLongestSong, "FreePlayShottingGame");
    if (cost > 0 && longestSongCost > 0) state.counters["vs_classic"] = cost / longestSongCost;
    state.SetLabel("aim: vs_classic <= 1.5");
}
BENCHMARK(BM_ShootingBotPlayOfTheLongestSong)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HoppingBotPlayOfTheLongestSong(benchmark::State& state) {
    const double cost = TimePlays(state, kLongestSong, "TarnwickFreePlay");
    if (cost > 0 && longestSongCost > 0) state.counters["vs_classic"] = cost / longestSongCost;
    state.SetLabel("aim: vs_classic <= 1.5");
}
BENCHMARK(BM_HoppingBotPlayOfTheLongestSong)->UseManualTime()->Unit(benchmark::kMillisecond);

// Milliseconds of play per second of music of the 10-minute chart, once measured.
double tenMinuteChartCost = 0;

void BM_BotPlayOfATenMinuteChart(benchmark::State& state) {
    const double cost = TimePlays(state, kLongChart);
    tenMinuteChartCost = cost;
    if (cost > 0 && longestSongCost > 0) state.counters["vs_longest_song"] = cost / longestSongCost;
}
BENCHMARK(BM_BotPlayOfATenMinuteChart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BotPlayOfAFortyMinuteChart(benchmark::State& state) {
    const double cost = TimePlays(state, kLongerChart);
    if (cost > 0 && tenMinuteChartCost > 0) state.counters["vs_ten_minute_chart"] = cost / tenMinuteChartCost;
    state.SetLabel("aim: vs_ten_minute_chart <= 1.1");
}
BENCHMARK(BM_BotPlayOfAFortyMinuteChart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace
