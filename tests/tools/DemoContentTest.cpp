// The packaged demo content against the manifest its generator writes (assets/DemoManifest.json):
// the MP3s decode to the generated length, the beats sound where the manifest puts them, and
// every chart parses, holds notes on the song's step grid and matches its tempo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Asset folder of the source tree, given by a build-time macro; the manifest's file paths are
// relative to it.
const fs::path kAssets = FOURLANE_SOURCE_ASSETS_DIR;

using testsupport::ReadFile;

// Parsed on the first call and then shared by the tests. The reference is const, so at() with an
// absent key throws and fails the test instead of adding an entry.
const json& Manifest() {
    static const json manifest = json::parse(ReadFile(kAssets / "DemoManifest.json"));
    return manifest;
}

// The common form both chart formats are reduced to, so the tests can treat them alike. Times are
// whole milliseconds, and the lane is already the remainder by 4.
struct ChartNote {
    int ms = 0;
    int lane = 0;
    int lengthMs = 0;
    std::string tag;
    bool mustHit = false;
    int bpm = -1;  // the tempo that starts at this note, -1 for none
};

// The compact format's short keys, replaced in this order over the whole text before parsing.
const std::pair<const char*, const char*> kCompactKeys[] = {
    {"a1", "singer"},   {"b1", "start_time"},     {"c1", "min_length"}, {"d1", "max_length"}, {"e1", "num_note"},
    {"f1", "mustHitSection"}, {"g1", "track_1"}, {"h1", "note_id"},    {"i1", "sub_size_y"}, {"k1", "size_y"},
    {"l1", "extra_notes"},    {"n1", "length"},  {"o1", "notes"},      {"p1", "num"},        {"q1", "note_tag"},
};

// Makes one full pass over the text for each code, so {"b1":0.5} becomes {"start_time":0.5}. The
// replacement knows no JSON syntax: a code inside a value is replaced as well, so chart values
// must not contain one.
std::string ExpandCompactKeys(std::string text) {
    for (auto [code, key] : kCompactKeys) {
        std::string out;
        for (size_t pos = 0;;) {
            size_t hit = text.find(code, pos);
            // Copies the text before the match, or the whole remaining tail when there is no
            // further match; that is why it comes before the break.
            out.append(text, pos, hit == std::string::npos ? std::string::npos : hit - pos);
            if (hit == std::string::npos) break;
            out += key;
            // Each code is two characters long. Searching goes on in the source text, so a key
            // just inserted is not scanned again in the same pass.
            pos = hit + 2;
        }
        text = std::move(out);
    }
    return text;
}

// Rounds instead of truncating, because a decimal fraction may land just under the whole number:
// 1.005 * 1000 gives 1004.999..., which a plain cast would turn into 1004.
int Ms(double seconds) { return static_cast<int>(std::llround(seconds * 1000.0)); }

// Reads the notes of a chart as the two chart readers see them (a tempo change travels with
// the first note after a section that changes the tempo).
std::vector<ChartNote> ReadChart(const json& doc, bool compact) {
    std::vector<ChartNote> notes;
    if (compact) {
        for (const auto& segment : doc.at("track_1"))
            for (const auto& row : segment.at("notes"))
                for (const auto& n : row) {
                    ChartNote c;
                    c.ms = Ms(n.at("start_time").get<double>());
                    // Ids that differ by a multiple of 4 share a lane: 1 and 5 both give lane 1.
                    c.lane = n.at("note_id").get<int>() % 4;
                    c.lengthMs = Ms(n.at("length").get<double>());
                    // operator[] on a const json must not be used with an absent key, so
                    // contains() is asked first.
                    c.tag = n.contains("note_tag") ? n["note_tag"].get<std::string>() : "";
                    c.mustHit = n.at("mustHitSection").get<bool>();
                    c.bpm = n.contains("bpm") ? n["bpm"].get<int>() : -1;
                    notes.push_back(c);
                }
    } else {
        // Holds a section's new tempo until a note takes it. It outlives sections without notes,
        // so a change in an empty section lands on the next note found; a second change before any
        // note replaces the first.
        int pending = -1;
        for (const auto& section : doc.at("song").at("notes")) {
            if (section.at("changeBPM").get<bool>()) pending = section.at("bpm").get<int>();
            for (const auto& n : section.at("sectionNotes")) {
                ChartNote c;
                c.ms = n.at(0).get<int>();
                c.lane = n.at(1).get<int>() % 4;
                c.lengthMs = n.at(2).get<int>();
                // A section note is an array of time, lane, length and, only sometimes, a tag in
                // the fourth place.
                c.tag = n.size() >= 4 ? n[3].get<std::string>() : "";
                c.mustHit = section.at("mustHitSection").get<bool>();
                c.bpm = pending;
                // Cleared once taken, so the other notes of the section carry no tempo.
                pending = -1;
                notes.push_back(c);
            }
        }
    }
    // Stable, so notes at the same time keep their file order. The tempo was attached before
    // sorting and therefore belongs to the first note in the file's order.
    std::stable_sort(notes.begin(), notes.end(), [](const ChartNote& a, const ChartNote& b) { return a.ms < b.ms; });
    return notes;
}

// Needs only the "file" member of `chart`, while the song decides whether keys are expanded.
// Malformed text makes the parse throw to the caller.
json LoadChart(const json& song, const json& chart) {
    std::string text = ReadFile(kAssets / chart.at("file").get<std::string>());
    if (song.at("chartFormat") == "compact") text = ExpandCompactKeys(text);
    return json::parse(text);
}

// Tempo that plays at `ms`, with the start of its part.
std::pair<int, int> TempoAt(const json& song, int ms) {
    // The last part starting at or before `ms` wins, so the parts must be listed by rising start.
    // With parts {0, 120} and {8000, 150}, 7999 gives the first and 8000 already the second. A
    // time before the first part gives {0, 0}, which a caller must not divide by.
    std::pair<int, int> found{0, 0};
    for (const auto& t : song.at("tempo"))
        if (t.at("startMs").get<int>() <= ms) found = {t.at("startMs").get<int>(), t.at("bpm").get<int>()};
    return found;
}

TEST(DemoContentTest, ManifestNamesTheSixSongsAndEveryFileItListsExists) {
    std::vector<std::string> ids;
    for (const auto& song : Manifest().at("songs")) ids.push_back(song.at("id"));
    EXPECT_EQ(ids, (std::vector<std::string>{"tutorial", "sunrise", "pulse", "drift", "echo", "finale"}));

    uintmax_t total = 0;
    for (const auto& file : Manifest().at("files")) {
        const fs::path path = kAssets / file.get<std::string>();
        // Stops the test at a missing file, since file_size would throw on it.
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        total += fs::file_size(path);
    }
    // The demo content is meant to stay small enough to keep in the repository.
    EXPECT_LT(total, 3u * 1024 * 1024);
}

TEST(DemoContentTest, SongsWithVocalsShipInstrumentAndVoiceFilesOthersOneFile) {
    for (const auto& song : Manifest().at("songs")) {
        const std::string id = song.at("id");
        SCOPED_TRACE(id);
        std::vector<std::string> expected;
        if (song.at("hasVocal").get<bool>())
            expected = {"MusicData/" + id + "_Inst.mp3", "MusicData/" + id + "_Voices.mp3"};
        else
            expected = {"MusicData/" + id + ".mp3"};
        // The order counts too: other tests take entry 0 as the track with the clicks and entry 1
        // as the voices.
        EXPECT_EQ(song.at("audio").get<std::vector<std::string>>(), expected);
    }
}

TEST(DemoContentTest, PackagedMp3sDecodeToTheGeneratedLength) {
    const int rate = Manifest().at("sampleRate");
    std::vector<std::pair<std::string, int>> files;  // file, length in ms
    for (const auto& song : Manifest().at("songs"))
        for (const auto& f : song.at("audio")) files.push_back({f, song.at("lengthMs")});
    for (const auto& m : Manifest().at("music")) files.push_back({m.at("file"), m.at("lengthMs")});

    for (const auto& [file, lengthMs] : files) {
        SCOPED_TRACE(file);
        auto clip = engine::AudioClip::LoadFromFile((kAssets / file).string());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), rate);
        // One millisecond is far less than an MP3 frame (1152 samples, about 26 ms at 44.1 kHz),
        // so a single extra frame of padding would fail here.
        EXPECT_NEAR(clip->lengthAsDouble(), lengthMs / 1000.0, 0.001);
    }
}

// The count-in holds nothing but the four beat clicks, so the first loud sample near each
// beat is the click's start: it must sit on the beat in the decoded audio too.
TEST(DemoContentTest, CountInClicksSoundOnTheManifestBeats) {
    const int rate = Manifest().at("sampleRate");
    for (const auto& song : Manifest().at("songs")) {
        const std::string file = song.at("audio").at(0);
        SCOPED_TRACE(file);
        auto clip = engine::AudioClip::LoadFromFile((kAssets / file).string());
        ASSERT_NE(clip, nullptr);
        // The channel check in the length test makes a sample index equal to a frame index here.
        const auto& pcm = *clip->data();
        const int countIn = song.at("countInBeats");
        for (int b = 0; b < countIn; ++b) {
            const int beatMs = song.at("beatsMs").at(static_cast<size_t>(b));
            // Searches 20 ms either side of the beat, clamped because a beat at 0 would start the
            // window at -20 ms. At 44100 Hz a beat at 500 ms gives samples 21168 up to 22932.
            const int64_t from = std::max<int64_t>(0, static_cast<int64_t>(beatMs - 20) * rate / 1000);
            // The cast comes before the multiplication: at 44100 Hz a 32-bit product would
            // overflow from about 48.7 s on.
            const int64_t to = static_cast<int64_t>(beatMs + 20) * rate / 1000;
            int64_t onset = -1;
            for (int64_t i = from; i < to && i < static_cast<int64_t>(pcm.size()); ++i)
                if (std::fabs(pcm[static_cast<size_t>(i)]) > 0.05f) {
                    onset = i;
                    break;
                }
            ASSERT_GE(onset, 0) << "no click near beat " << b;
            // The window is wider than this tolerance, so a click up to 20 ms off is still found
            // and reported with its real time.
            EXPECT_NEAR(onset * 1000.0 / rate, beatMs, 1.0) << "beat " << b;
        }
    }
}

// The voice track holds only the notes' tones: it is silent until the first note of the chart.
TEST(DemoContentTest, VoiceTracksStartWithTheFirstNote) {
    const int rate = Manifest().at("sampleRate");
    for (const auto& song : Manifest().at("songs")) {
        if (!song.at("hasVocal").get<bool>()) continue;
        const std::string file = song.at("audio").at(1);
        SCOPED_TRACE(file);
        auto clip = engine::AudioClip::LoadFromFile((kAssets / file).string());
        ASSERT_NE(clip, nullptr);
        const auto& pcm = *clip->data();
        const auto loud = std::find_if(pcm.begin(), pcm.end(), [](float s) { return std::fabs(s) > 0.05f; });
        // A voice track with no sample above the threshold fails here, before the iterator is
        // turned into a time.
        ASSERT_NE(loud, pcm.end());
        const double onsetMs = static_cast<double>(loud - pcm.begin()) * 1000.0 / rate;
        // Starts from the song's length as an upper bound and takes the earliest first note of all
        // the charts. Entry 0 is the earliest of a chart because the step grid test compares that
        // list with the sorted notes.
        int firstNoteMs = song.at("lengthMs");
        for (const auto& chart : song.at("charts"))
            firstNoteMs = std::min(firstNoteMs, chart.at("noteTimesMs").at(0).get<int>());
        // A tone fades in over its first 5 ms.
        EXPECT_GE(onsetMs, firstNoteMs);
        // For a first note at 2000 ms, the onset may lie from 2000 up to but not including 2005
        // ms.
        EXPECT_LT(onsetMs, firstNoteMs + 5.0);
    }
}

TEST(DemoContentTest, SoundEffectsAndMenuMusicLoadWithTheirLengths) {
    const int rate = Manifest().at("sampleRate");
    std::set<std::string> names;
    for (const auto& e : Manifest().at("effects")) {
        const std::string file = e.at("file");
        SCOPED_TRACE(file);
        // The stem drops folder and extension, so a path ending in clickText.mp3 is stored as
        // clickText.
        names.insert(fs::path(file).stem().string());
        auto clip = engine::AudioClip::LoadFromFile((kAssets / file).string());
        ASSERT_NE(clip, nullptr);
        // Effects must match to the exact frame, unlike the songs with their 1 ms tolerance.
        EXPECT_EQ(clip->frameCount(), e.at("frames").get<int64_t>());
        EXPECT_EQ(clip->frequency(), rate);
    }
    EXPECT_TRUE(names.count("confirmMenu"));
    EXPECT_TRUE(names.count("clickText"));
    EXPECT_TRUE(names.count("pixelText"));
    EXPECT_TRUE(names.count("missnote1")) << "the pre-game-over sequence's sound";
    // Clips longer than ten seconds play as looping background music.
    EXPECT_GT(Manifest().at("music").at(0).at("lengthMs").get<int>(), 10000);
}

TEST(DemoContentTest, EverySongHasAChartPerDifficultyNamedWithItsSuffix) {
    for (const auto& song : Manifest().at("songs")) {
        const std::string id = song.at("id");
        std::map<std::string, std::string> files;
        // Keyed by difficulty, so the order of the charts in the manifest does not matter. A
        // missing difficulty later reads as an empty string and shows up as a mismatch.
        for (const auto& c : song.at("charts")) files[c.at("difficulty")] = c.at("file");
        EXPECT_EQ(files["easy"], "Level/" + id + "-easy.json");
        EXPECT_EQ(files["normal"], "Level/" + id + ".json");
        EXPECT_EQ(files["hard"], "Level/" + id + "-hard.json");
    }
}

TEST(DemoContentTest, ChartsParseAndTheirNotesFallOnTheSongsStepGrid) {
    for (const auto& song : Manifest().at("songs")) {
        const bool compact = song.at("chartFormat") == "compact";
        const int lengthMs = song.at("lengthMs");
        for (const auto& chart : song.at("charts")) {
            SCOPED_TRACE(chart.at("file").get<std::string>());
            // Declared outside the macro so that the parsed chart is still there after the
            // no-throw check.
            json doc;
            ASSERT_NO_THROW(doc = LoadChart(song, chart));
            // The readers pick the format by the word "sectionNotes" in the text.
            EXPECT_EQ(ReadFile(kAssets / chart.at("file").get<std::string>()).find("sectionNotes") == std::string::npos,
                      compact);
            const auto notes = ReadChart(doc, compact);
            ASSERT_FALSE(notes.empty());
            if (compact) {
                // The game marks the note whose number equals this count as the last one.
                EXPECT_EQ(doc.at("num_note").get<size_t>(), notes.size());
            }

            std::vector<int> times;
            for (const auto& n : notes) {
                times.push_back(n.ms);
                const auto [partStart, bpm] = TempoAt(song, n.ms);
                // A step is a quarter of a beat, 60000 / bpm / 4 in whole milliseconds: 125 at 120
                // bpm, 100 at 150.
                const int stepMs = 15000 / bpm;
                // Counted from the start of the tempo part, not of the song: at 150 bpm in a part
                // from 8000, a note at 8300 gives 300 % 100 = 0.
                EXPECT_EQ((n.ms - partStart) % stepMs, 0) << "note at " << n.ms << " ms is off the grid";
                // The tail of a held note must end within the song as well.
                EXPECT_LE(n.ms + n.lengthMs, lengthMs);
                EXPECT_GE(n.lane, 0);
            }
            // Compares the whole sorted list, so simultaneous notes must appear as often in the
            // manifest as in the chart.
            EXPECT_EQ(times, chart.at("noteTimesMs").get<std::vector<int>>());
        }
    }
}

TEST(DemoContentTest, TempoChangesTravelWithANoteAtTheChangeTime) {
    for (const auto& song : Manifest().at("songs")) {
        std::vector<std::pair<int, int>> expected;  // every change after the opening tempo
        // Begins at 1 because entry 0 is the opening tempo, which a chart states in its header and
        // is checked separately below.
        for (size_t i = 1; i < song.at("tempo").size(); ++i)
            expected.push_back({song["tempo"][i].at("startMs"), song["tempo"][i].at("bpm")});
        for (const auto& chart : song.at("charts")) {
            SCOPED_TRACE(chart.at("file").get<std::string>());
            const json doc = LoadChart(song, chart);
            std::vector<std::pair<int, int>> changes;
            for (const auto& n : ReadChart(doc, song.at("chartFormat") == "compact"))
                if (n.bpm > 0) changes.push_back({n.ms, n.bpm});
            // Time and tempo must both match, so each chart, even the easiest, needs a note
            // exactly where a tempo part starts.
            EXPECT_EQ(changes, expected);
            const int opening = song.at("tempo").at(0).at("bpm");
            if (song.at("chartFormat") == "section") {
                // The section format keeps its header under "song", the compact one at the top
                // level.
                EXPECT_EQ(doc.at("song").at("bpm").get<double>(), opening);
            } else {
                EXPECT_EQ(doc.at("bpm").get<int>(), opening);
            }
        }
    }
}

// Every tone in the audio belongs to the hard chart; the easier charts take some of its notes.
TEST(DemoContentTest, EasierChartsAreSubsetsOfTheHardChart) {
    for (const auto& song : Manifest().at("songs")) {
        SCOPED_TRACE(song.at("id").get<std::string>());
        // A multiset keeps equal notes apart by count and is sorted, which std::includes requires.
        // Tag and tempo are left out of the tuple, so they play no part in the comparison.
        std::map<std::string, std::multiset<std::tuple<int, int, int, bool>>> byDifficulty;
        for (const auto& chart : song.at("charts"))
            for (const auto& n : ReadChart(LoadChart(song, chart), song.at("chartFormat") == "compact"))
                byDifficulty[chart.at("difficulty")].insert({n.ms, n.lane, n.lengthMs, n.mustHit});
        // The reference stays valid while the loop uses operator[] on the map, since inserting
        // into a std::map moves no element.
        const auto& hard = byDifficulty["hard"];
        for (const char* d : {"easy", "normal"}) {
            const auto& easier = byDifficulty[d];
            // Strictly fewer notes, so an easier chart that merely copies the hard one fails.
            EXPECT_LT(easier.size(), hard.size()) << d;
            EXPECT_TRUE(std::includes(hard.begin(), hard.end(), easier.begin(), easier.end())) << d;
        }
    }
}

TEST(DemoContentTest, TutorialHardHasTempoChangeHeldTaggedAndSimultaneousNotes) {
    // Points into the manifest's static document, so it outlives the search loop.
    const json* tutorial = nullptr;
    for (const auto& song : Manifest().at("songs"))
        if (song.at("id") == "tutorial") tutorial = &song;
    ASSERT_NE(tutorial, nullptr);
    // A hand-made entry is enough, as loading reads nothing but the file name.
    json chart = {{"file", "Level/tutorial-hard.json"}};
    const auto notes = ReadChart(LoadChart(*tutorial, chart), false);
    std::map<int, int> perTime;
    bool held = false, tagged = false, tempo = false;
    for (const auto& n : notes) {
        held |= n.lengthMs > 0;
        tagged |= !n.tag.empty();
        tempo |= n.bpm > 0;
        // Counts the notes at each millisecond, for the two checks on simultaneous notes at the
        // end.
        ++perTime[n.ms];
    }
    EXPECT_TRUE(held);
    EXPECT_TRUE(tagged);
    EXPECT_TRUE(tempo);
    EXPECT_TRUE(std::any_of(perTime.begin(), perTime.end(), [](const auto& p) { return p.second == 2; }));
    // More than two notes at one time would be thinned on easy and normal.
    EXPECT_TRUE(std::none_of(perTime.begin(), perTime.end(), [](const auto& p) { return p.second > 2; }));
}

TEST(DemoContentTest, EventTracksAndScriptFileHaveTheirLayouts) {
    const json& events = Manifest().at("events");
    const json v1 = json::parse(ReadFile(kAssets / events.at("v1").get<std::string>()));
    // Counted because the checks inside the loops would pass unnoticed if there were no events.
    size_t v1Events = 0;
    for (const auto& section : v1.at("song").at("notes"))
        for (const auto& e : section.at("sectionNotes")) {
            ++v1Events;
            EXPECT_TRUE(e.at(0).is_number());
            EXPECT_TRUE(e.at(1).is_number_integer());
            EXPECT_TRUE(e.at(2).is_string());
        }
    EXPECT_GT(v1Events, 0u);

    const json v2 = json::parse(ReadFile(kAssets / events.at("v2").get<std::string>()));
    ASSERT_FALSE(v2.at("song").at("events").empty());
    // operator[] is fine on these const values because at() above has already proved that both
    // keys exist.
    for (const auto& entry : v2["song"]["events"]) {
        EXPECT_TRUE(entry.at(0).is_number());
        // An entry is a time followed by a list of events; the list must hold at least one, each
        // with three or more fields.
        ASSERT_FALSE(entry.at(1).empty());
        for (const auto& e : entry[1]) EXPECT_GE(e.size(), 3u);
    }

    // The script is only searched as text, not run. Both finds must succeed before the order check
    // means anything: a missing text gives npos, the largest value, which would make the less-than
    // hold for an absent beat block.
    const std::string script = ReadFile(kAssets / events.at("script").get<std::string>());
    EXPECT_NE(script.find("if curStep =="), std::string::npos);
    EXPECT_NE(script.find("if curBeat"), std::string::npos);
    // The step blocks come first: the step region then ends where the beat blocks begin.
    EXPECT_LT(script.find("if curStep"), script.find("if curBeat"));
}

TEST(DemoContentTest, CatalogueBundleHoldsThePackagedCatalogueAndNormalCharts) {
    const json& entry = Manifest().at("catalogueBundle");
    const auto bundle = engine::AssetBundle::LoadFromFile((kAssets / entry.at("file").get<std::string>()).string());
    ASSERT_TRUE(bundle);
    const auto catalogue = bundle->LoadAsset<engine::JsonAsset>(entry.at("catalogue").get<std::string>());
    ASSERT_TRUE(catalogue);
    // Compares parsed values, so spacing and the order of object keys may differ between bundle
    // and file.
    EXPECT_EQ(catalogue->json, json::parse(ReadFile(kAssets / "SongData.json")));
    for (const auto& song : Manifest().at("songs")) {
        const std::string chart = "Level/" + song.at("id").get<std::string>() + ".json";
        const auto asset = bundle->LoadAsset<engine::TextAsset>(chart);
        ASSERT_TRUE(asset) << chart;
        // Charts are compared byte for byte, so even a change of spacing in a chart file needs the
        // bundle built again.
        EXPECT_EQ(asset->bytes(), ReadFile(kAssets / chart)) << chart;
    }
}

}  // namespace
