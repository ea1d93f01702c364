// Whole headless plays with bot play, timed from the start of the game scene to the end of the
// play (the boot with its catalogue before it is not timed), as the program runs them: each run
// starts from an empty world with nothing loaded, except the decoded music, which is kept
// between runs (AudioClip::KeepDecodedFiles) and timed apart.
//
// - BM_DecodeTheLongestSongsMusic: decoding the music of the longest demo song (finale, 37 s).
// - BM_BotPlayOfTheLongestSong: its play on the fixed 60 fps clock. x_realtime is seconds of
//   music played per second of wall time (aim: at least 2,000).
// - BM_BotPlayOfATenMinuteChart: a generated song of 10 minutes with 5,000 notes on the same
//   stage. Its cost per second of music (ms_per_music_s) must stay within 1.2 times the demo
//   song's (vs_longest_song, when both ran): a frame's work grows with the notes on screen,
//   not with the length of the chart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Mixer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "songs/LevelController.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLongestSong = "finale";
constexpr const char* kLongChart = "marathon";
constexpr double kLongChartSeconds = 600.0;
constexpr int kLongChartNotes = 5000;

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void WriteJson(const fs::path& file, const json& j) { std::ofstream(file) << j.dump(); }

// The 10-minute song, added to a copy of the packaged folder: a catalogue record like the
// longest song's, its stage with a 10-minute music track of its own, and a chart of 5,000
// notes at the longest song's tempo, sections taking turns between the player and the
// opponent, every 25th note a half-second hold.
void AddLongChart(const fs::path& assets) {
    json catalogue = ReadJson(assets / "SongData.json");
    json record;
    for (const json& song : catalogue.at("listSong"))
        if (song.at("id") == kLongestSong) record = song;
    record["id"] = record["fileId"] = kLongChart;
    record["name"] = record["songName"] = record["songNameUnicode"] = "Marathon";
    catalogue.at("listSong").push_back(record);
    WriteJson(assets / "SongData.json", catalogue);

    json stage = ReadJson(assets / "maps" / (std::string(kLongestSong) + ".prefab"));
    for (json& component : stage.at("components"))
        if (component.contains("myPlayer")) component["musicInst"] = {{"resource", std::string("MusicData/") + kLongChart}};
    WriteJson(assets / "maps" / (std::string(kLongChart) + ".prefab"), stage);

    // Headless, the mixer only counts the music's frames: silence at 8 kHz serves.
    const int rate = 8000;
    const auto music = engine::AudioClip::Create(kLongChart, static_cast<int>(kLongChartSeconds * rate), 1, rate);
    if (!engine::AudioClip::WriteWav((assets / "MusicData" / (std::string(kLongChart) + ".wav")).string(), *music))
        std::abort();

    json chart = ReadJson(assets / "Level" / (std::string(kLongestSong) + ".json"));
    json& song = chart.at("song");
    const double bpm = song.at("bpm").get<double>();
    const double sectionMs = 4 * 60000.0 / bpm;
    const double firstMs = 2000.0;
    const double gapMs = (kLongChartSeconds * 1000.0 - firstMs - 3000.0) / kLongChartNotes;
    json sections = json::array();
    for (int i = 0; i < kLongChartNotes; ++i) {
        const double at = firstMs + i * gapMs;
        const auto section = static_cast<std::size_t>(at / sectionMs);
        while (sections.size() <= section)
            sections.push_back({{"altAnim", false}, {"bpm", bpm}, {"changeBPM", false}, {"gfSection", false},
                                {"mustHitSection", sections.size() % 2 == 0}, {"sectionBeats", 4},
                                {"sectionNotes", json::array()}, {"typeOfSection", 0}});
        const double length = i % 25 == 0 ? 500.0 : 0.0;
        sections[section]["sectionNotes"].push_back({at, (i * 3 + i / 7) % 4, length, "", 60 + i % 12});
    }
    song["song"] = "Marathon";
    song["notes"] = sections;
    WriteJson(assets / "Level" / (std::string(kLongChart) + ".json"), chart);
}

// A data folder and a copy of the packaged folder with the long song, for the whole program.
struct Folders {
    fs::path root;

    Folders() {
        engine::Debug::SetConsoleOutput(false);
        root = fs::temp_directory_path() / ("fourlane-play-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        fs::copy(engine::Application::streamingAssetsPath(), root / "assets", fs::copy_options::recursive);
        AddLongChart(root / "assets");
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
// from the run before; only the decoded music stays.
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
double TimePlays(benchmark::State& state, const char* song) {
    TheFolders();
    app::HeadlessPlayOptions options;
    options.songId = song;
    options.bot = true;
    Clock::time_point sceneStarted;
    options.onPhase = [&sceneStarted](const std::string& line) {
        // The line is reported just before the game scene loads.
        if (line.rfind("song:", 0) == 0) sceneStarted = Clock::now();
    };
    double musicSeconds = 0, playSeconds = 0;
    int notes = 0;
    // One play first, so that the music is decoded before the timed runs.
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

void BM_BotPlayOfTheLongestSong(benchmark::State& state) { longestSongCost = TimePlays(state, kLongestSong); }
BENCHMARK(BM_BotPlayOfTheLongestSong)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BotPlayOfATenMinuteChart(benchmark::State& state) {
    const double cost = TimePlays(state, kLongChart);
    if (cost > 0 && longestSongCost > 0) state.counters["vs_longest_song"] = cost / longestSongCost;
}
BENCHMARK(BM_BotPlayOfATenMinuteChart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
