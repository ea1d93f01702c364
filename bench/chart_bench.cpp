// Cost of loading a chart of 5,000 notes in either file format (parse, read, sort, working list,
// tempo segments, row thinning), next to a bare parse of the same text into a JSON document.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "frame/ui/SettingController.h"
#include "songs/LevelData.h"

namespace {

using nlohmann::json;

// At 16 notes a section, 5,000 notes make 313 sections, the last one holding 8 notes.
constexpr int kNotes = 5000;
constexpr int kNotesPerSection = 16;

// One note in neutral form, from which both file formats are written. Times and lengths are in
// seconds, a length of 0 is a plain tap, a bpm of -1 means no tempo change and an empty tag means
// none.
struct GeneratedNote {
    double seconds;
    int id;
    double length;
    bool player;
    int bpm;
    std::string tag;
};

// The fixed seed gives the same notes on every call, so both texts describe one chart. Another
// draw from the generator, or a different order of draws, changes the notes that follow it.
std::vector<GeneratedNote> GenerateNotes() {
    std::mt19937 random(2024);
    std::vector<GeneratedNote> notes;
    double t = 1.0;
    for (int i = 0; i < kNotes; ++i) {
        // Steps of 0.125, 0.25 or 0.375 s keep the times strictly rising, so no two notes share a
        // moment.
        t += 0.125 * static_cast<double>(1 + random() % 3);
        // The side changes every 16 notes, in step with the sections SectionText cuts: notes 0 to
        // 15 are the player's, 16 to 31 the opponent's.
        const bool player = (i / kNotesPerSection) % 2 == 0;
        // Seven tempo changes, at notes 0, 800 and so on to 4800, each from 100 to 179. As 800 is
        // a multiple of 16, each falls on the first note of a section.
        const int bpm = i % 800 == 0 ? 100 + static_cast<int>(random() % 80) : -1;
        std::string tag = i % 50 == 0 ? "Hey" : "";
        notes.push_back({t, static_cast<int>(random() % 8), random() % 5 == 0 ? 0.5 : 0.0, player, bpm, tag});
    }
    return notes;
}

std::string SectionText(const std::vector<GeneratedNote>& notes) {
    json sections = json::array();
    for (std::size_t start = 0; start < notes.size(); start += kNotesPerSection) {
        json entries = json::array();
        int bpm = 0;
        for (std::size_t i = start; i < notes.size() && i < start + kNotesPerSection; ++i) {
            const GeneratedNote& n = notes[i];
            // This format counts in milliseconds: a note at 1.125 s with a half-second hold starts
            // with 1125 and ends with 500. The tag is a fourth element, present only when there is
            // one.
            json entry = {n.seconds * 1000.0, n.id, n.length * 1000.0};
            if (!n.tag.empty()) entry.push_back(n.tag);
            entries.push_back(entry);
            if (n.bpm > 0 && bpm == 0) bpm = n.bpm;
        }
        // The first note's side can stand for the whole section, because GenerateNotes switches
        // sides at the same boundaries.
        sections.push_back({{"sectionBeats", 4}, {"typeOfSection", 0}, {"gfSection", false}, {"altAnim", false},
                            {"mustHitSection", notes[start].player}, {"changeBPM", bpm > 0}, {"bpm", bpm > 0 ? bpm : 120},
                            {"sectionNotes", entries}});
    }
    return json{{"song",
                 {{"song", "Bench Song"}, {"bpm", 120}, {"speed", 1.2}, {"player1", "bf"}, {"player2", "dad"},
                  {"gfVersion", "gf"}, {"needsVoices", true}, {"validScore", true}, {"notes", sections}}}}
        .dump();
}

std::string CompactText(const std::vector<GeneratedNote>& notes) {
    json rows = json::array();
    for (const GeneratedNote& n : notes) {
        json note = {{"h1", n.id}, {"f1", n.player}, {"b1", n.seconds}, {"n1", n.length}};
        if (!n.tag.empty()) note["q1"] = n.tag;
        if (n.bpm > 0) note["bpm"] = n.bpm;
        // Each row holds a single note. The explicit array keeps the wrapping, which bare braces
        // around one JSON value may lose.
        rows.push_back(json::array({note}));
    }
    return json{{"a1", "bench"}, {"c1", 0}, {"d1", 4}, {"e1", kNotes}, {"bpm", 120}, {"speed_offset", 0.0},
                {"g1", json::array({{{"start_time", 0}, {"end_time", 999}, {"offset_time", 0}, {"speed", 1},
                                     {"segment_name", "all"}, {"o1", rows}}})}}
        .dump();
}

// Built on the first call and kept. The text is an argument to the benchmark's helper, so it is
// ready before timing starts.
const std::string& Section() {
    static const std::string text = SectionText(GenerateNotes());
    return text;
}
const std::string& Compact() {
    static const std::string text = CompactText(GenerateNotes());
    return text;
}

// Row thinning on: a level state on normal and the combine-note setting on.
void SetUpPlay() {
    // The library may call a benchmark function several times, and one temporary folder is enough
    // for the process.
    static bool done = false;
    if (done) return;
    done = true;
    engine::Debug::SetConsoleOutput(false);
    // A writable array, since mkdtemp replaces the X's in place.
    char folder[] = "/tmp/fourlane-chart-bench-XXXXXX";
    if (mkdtemp(folder)) engine::Application::SetPersistentDataPath(folder);
    SettingController::IsCombineNote(true);
}

LevelDataContext NormalPlay() {
    LevelDataContext context;
    context.hasLevelState = true;
    context.gameDifficultMode = Difficulty::normal;
    return context;
}

void LoadChart(benchmark::State& state, const std::string& text) {
    SetUpPlay();
    // Made outside the loop, so copying the text is not timed.
    const engine::TextAsset asset{"bench", text};
    for (auto _ : state) {
        // A new object each pass, so no notes carry over; creating and destroying it is part of
        // the measured time.
        LevelData chart;
        chart.Init(asset, NormalPlay());
        // Thinning must leave all 5,000 notes, as they are at least 0.125 s apart. A load that
        // drops some is reported as an error, not as a fast run.
        if (chart.boxes.size() != static_cast<std::size_t>(kNotes)) state.SkipWithError("notes lost");
        benchmark::DoNotOptimize(chart.boxes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The document is freed inside the loop, so the figure covers building and releasing the tree.
void BareParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        json document = json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_SectionChartLoad(benchmark::State& state) { LoadChart(state, Section()); }
void BM_SectionBareParse(benchmark::State& state) { BareParse(state, Section()); }
void BM_CompactChartLoad(benchmark::State& state) { LoadChart(state, Compact()); }
void BM_CompactBareParse(benchmark::State& state) { BareParse(state, Compact()); }

// With --benchmark_repetitions the fastest run is reported too: on a busy machine it is the
// steadiest figure.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// Each load is registered just before the bare parse of the same text, which puts the two figures
// side by side in the report.
BENCHMARK(BM_SectionChartLoad)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SectionBareParse)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_CompactChartLoad)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_CompactBareParse)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace
