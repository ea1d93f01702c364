// The whole headless play of the longest demo song (finale, 37 s): boot with the packaged
// catalogue, chart, music decode, and the fixed 60 fps clock to the end of the song, with bot
// play. Reported as times faster than real time (seconds of song per second of wall time).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/HeadlessPlay.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Mixer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

constexpr const char* kLongestSong = "finale";

void BM_HeadlessPlayOfTheLongestSong(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    char folder[] = "/tmp/fourlane-play-bench-XXXXXX";
    if (mkdtemp(folder)) engine::Application::SetPersistentDataPath(folder);

    app::HeadlessPlayOptions options;
    options.songId = kLongestSong;
    options.bot = true;
    double songSeconds = 0;
    double wallSeconds = 0;
    int notes = 0;
    for (auto _ : state) {
        // Every run starts as the program does: an empty world, nothing loaded yet.
        state.PauseTiming();
        engine::World::Get().Reset();
        engine::Mixer::Get().Reset();
        engine::Resources::UnloadAll();
        engine::PlayerPrefs::Close();
        state.ResumeTiming();

        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        if (summary.exitCode != 0) {
            state.SkipWithError(summary.error.c_str());
            break;
        }
        songSeconds += summary.songEndTime;
        wallSeconds += summary.wallTimeSeconds;
        notes = summary.notesHandedOut;
    }
    engine::World::Get().Reset();
    if (wallSeconds > 0) state.counters["x_realtime"] = songSeconds / wallSeconds;
    state.counters["notes"] = notes;
    std::string cleanup = std::string("rm -rf '") + folder + "'";
    if (std::system(cleanup.c_str()) != 0) {
    }
}
BENCHMARK(BM_HeadlessPlayOfTheLongestSong)->Unit(benchmark::kMillisecond);

}  // namespace
