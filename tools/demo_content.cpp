// Generates the packaged demo content: six short songs whose audio is built from their charts
// (a click on every beat, a bass line, and a tone for every note), their charts in every
// difficulty, the menu music, the menu sound effects, one song's event tracks, and a manifest
// (DemoManifest.json) that records what was written so that tests can check it.
//
//   demo_content [output folder]        (default: assets)
//
// Everything comes from the fixed plans below and a fixed random seed per song, so two runs
// write the same files. Audio is made at 24 kHz, where one millisecond is exactly 24 samples:
// the charts hold whole milliseconds, so every note starts on the very sample where its tone
// starts. The MP3s are encoded by LAME (mono, about 32 kbit/s, 24 kHz); its gapless header tells the
// decoder how many samples the encoder added, so decoding gives back the generated length.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/GameScenes.h"
#include "engine/platform/Application.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/render/Texture.h"

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;
using engine::AudioClip;
using engine::AudioGenerator;

namespace {

constexpr int kSampleRate = 24000;
constexpr int kSamplesPerMs = kSampleRate / 1000;
constexpr int kStepsPerSection = 16;  // four beats of four steps
// Average bit rate rather than constant: a constant 32 kbit/s frame at 24 kHz is too small to
// carry the encoder's gapless header, without which decoders would add about 50 ms of silence
// (encoder delay and padding) and every beat would sound late.
constexpr const char* kMp3BitRate = "32";

// ---- plans ----

enum class ChartFormat { Section, Compact };

// How the sections are shared between the two sides.
enum class Layout {
    PlayerOnly,    // every section is the player's
    MostlyPlayer,  // the player's, but every fourth section is the opponent's
    Alternate,     // opponent, player, opponent, ...
    Pairs,         // two opponent sections, two player sections, ...
    CallResponse,  // the player repeats each opponent section
};

struct TempoPart {
    int bpm;
    int sections;
};

struct SongPlan {
    std::string id;
    std::string title;
    bool hasVocal = false;
    ChartFormat format = ChartFormat::Section;
    std::vector<TempoPart> tempo;  // section 0 of the first part is the count-in
    int tailMs = 1000;             // after the last section, for the closing chord to ring out
    int keyRoot = 60;              // midi key of the melody's root
    uint32_t seed = 1;
    Layout layout = Layout::Alternate;
    bool tags = false;        // tagged notes
    bool sixteenths = false;  // sixteenth notes on hard
    bool midiInChart = false; // section notes carry their midi key (fifth entry)
};

const std::vector<SongPlan>& SongPlans() {
    static const std::vector<SongPlan> plans = [] {
        std::vector<SongPlan> p;
        p.push_back({"tutorial", "Tutorial", false, ChartFormat::Section, {{120, 6}, {100, 5}}, 1000, 60, 11,
                     Layout::MostlyPlayer, true, false, false});
        p.push_back({"sunrise", "Sunrise", true, ChartFormat::Section, {{120, 14}}, 1000, 62, 23, Layout::Pairs, true,
                     false, true});
        p.push_back({"pulse", "Pulse", false, ChartFormat::Compact, {{125, 12}}, 960, 57, 37, Layout::Alternate, true,
                     true, false});
        p.push_back({"drift", "Drift", false, ChartFormat::Section, {{120, 4}, {150, 5}, {100, 5}}, 1000, 55, 41,
                     Layout::Alternate, false, false, false});
        p.push_back({"echo", "Echo", true, ChartFormat::Section, {{150, 17}}, 800, 64, 53, Layout::CallResponse, true,
                     false, true});
        p.push_back({"finale", "Finale", false, ChartFormat::Section, {{100, 5}, {150, 10}, {120, 4}}, 1000, 59, 67,
                     Layout::Alternate, true, true, true});
        return p;
    }();
    return plans;
}

struct Difficulty {
    const char* name;    // as recorded in the manifest
    const char* suffix;  // chart file name suffix
    int maxLevel;        // notes of this level or lower are in the chart
    double speed;        // chart speed (section format); the compact format stores the offset
};

const Difficulty kDifficulties[] = {
    {"easy", "-easy", 0, 1.0},
    {"normal", "", 1, 1.1},
    {"hard", "-hard", 2, 1.2},
};

// Offset the section reader derives from a speed: (speed - 1) x the base note speed 6.25.
double SpeedOffset(double speed) { return std::round((speed - 1.0) * 6.25 * 1000.0) / 1000.0; }

// ---- timeline ----

struct Section {
    int index = 0;
    int startMs = 0;
    int bpm = 0;
    int stepMs = 0;
    bool changeBPM = false;
    bool mustHit = false;
    int lengthMs() const { return kStepsPerSection * stepMs; }
    int beatMs() const { return 4 * stepMs; }
};

bool IsPlayerSection(Layout layout, int index) {
    if (index == 0) return true;  // the count-in holds no notes
    switch (layout) {
        case Layout::PlayerOnly: return true;
        case Layout::MostlyPlayer: return index % 4 != 0;
        case Layout::Alternate: return index % 2 == 0;
        case Layout::Pairs: return ((index - 1) / 2) % 2 == 1;
        case Layout::CallResponse: return index % 2 == 0;
    }
    return true;
}

std::vector<Section> BuildSections(const SongPlan& plan) {
    std::vector<Section> out;
    int ms = 0;
    for (size_t part = 0; part < plan.tempo.size(); ++part) {
        const TempoPart& t = plan.tempo[part];
        if (15000 % t.bpm != 0) throw std::runtime_error(plan.id + ": a step at " + std::to_string(t.bpm) +
                                                         " bpm is not a whole number of milliseconds");
        for (int i = 0; i < t.sections; ++i) {
            Section s;
            s.index = static_cast<int>(out.size());
            s.startMs = ms;
            s.bpm = t.bpm;
            s.stepMs = 15000 / t.bpm;
            s.changeBPM = part > 0 && i == 0;
            s.mustHit = IsPlayerSection(plan.layout, s.index);
            out.push_back(s);
            ms += s.lengthMs();
        }
    }
    return out;
}

int SongLengthMs(const SongPlan& plan, const std::vector<Section>& sections) {
    return sections.back().startMs + sections.back().lengthMs() + plan.tailMs;
}

// ---- notes ----

struct PlannedNote {
    int ms = 0;
    int lane = 0;
    int lengthMs = 0;
    std::string tag;
    int midi = 0;
    bool mustHit = false;
    int level = 0;  // 0: every difficulty, 1: normal and hard, 2: hard only
    int section = 0;
};

// I - V - vi - IV, one chord per section.
const int kProgression[] = {0, 7, 9, 5};

int ChordRoot(int sectionIndex) { return kProgression[(std::max(sectionIndex, 1) - 1) % 4]; }

// Melody key of a note: the lane picks a chord tone (root, third, fifth, octave).
int MelodyKey(const SongPlan& plan, int sectionIndex, int lane) {
    const int root = ChordRoot(sectionIndex);
    const bool minor = root == 9;
    const int intervals[4] = {0, minor ? 3 : 4, 7, 12};
    return plan.keyRoot + root + intervals[lane % 4];
}

class NotePlanner {
public:
    explicit NotePlanner(const SongPlan& plan) : plan_(plan), rng_(plan.seed) {}

    std::vector<PlannedNote> Plan(const std::vector<Section>& sections) {
        std::vector<PlannedNote> notes;
        for (const Section& s : sections) {
            if (s.index == 0) continue;
            if (plan_.layout == Layout::CallResponse && s.index % 2 == 0) {
                Echo(notes, sections[static_cast<size_t>(s.index - 1)], s);
                continue;
            }
            PlanSection(notes, s);
        }
        std::stable_sort(notes.begin(), notes.end(), [](const PlannedNote& a, const PlannedNote& b) {
            return a.ms != b.ms ? a.ms < b.ms : a.lane < b.lane;
        });
        return notes;
    }

private:
    int NextLane() {
        int lane = static_cast<int>(rng_() % 4);
        if (lane == lastLane_) lane = (lane + 1 + static_cast<int>(rng_() % 3)) % 4;
        lastLane_ = lane;
        return lane;
    }
    bool Chance(int oneIn) { return rng_() % static_cast<uint32_t>(oneIn) == 0; }

    void PlanSection(std::vector<PlannedNote>& notes, const Section& s) {
        // Every third section ends in a held note from beat 3 to the section's last step;
        // the first step always has a note so that a tempo change has a note to carry it.
        const bool hold = s.index % 3 == 0;
        // Tagged notes on beat 4 of every fourth section (the calls, when the player echoes).
        const int tagSection = plan_.layout == Layout::CallResponse ? 1 : 2;
        std::vector<std::pair<int, int>> slots = {{0, 0}};  // step, level
        if (hold) {
            slots.push_back({8, 0});
        } else {
            slots.insert(slots.end(), {{4, 1}, {8, 0}, {12, 1}});
        }
        for (int step : {2, 6, 10, 14})
            if ((!hold || step < 8) && Chance(2)) slots.push_back({step, 2});
        if (plan_.sixteenths && !hold)
            for (int step : {3, 11})
                if (Chance(2)) slots.push_back({step, 2});
        std::sort(slots.begin(), slots.end());

        for (auto [step, level] : slots) {
            PlannedNote n;
            n.ms = s.startMs + step * s.stepMs;
            n.lane = NextLane();
            n.mustHit = s.mustHit;
            n.level = level;
            n.section = s.index;
            if (hold && step == 8) n.lengthMs = 6 * s.stepMs;
            if (plan_.tags && !hold && s.index % 4 == tagSection && step == 12) {
                n.tag = s.mustHit ? "Hey!" : "Alt Animation";
                n.level = 0;
            }
            n.midi = MelodyKey(plan_, s.index, n.lane);
            notes.push_back(n);
            // Two-note chords on the player's first step: normal has some, hard more.
            if (s.mustHit && step == 0 && s.index % 2 == 0) {
                PlannedNote c = n;
                c.lane = (n.lane + 2) % 4;
                c.level = s.index % 4 == 0 ? 1 : 2;
                c.tag.clear();
                c.midi = MelodyKey(plan_, s.index, c.lane);
                notes.push_back(c);
            }
        }
    }

    // The player answers the opponent's section with the same notes one section later.
    void Echo(std::vector<PlannedNote>& notes, const Section& call, const Section& answer) {
        const size_t count = notes.size();
        for (size_t i = 0; i < count; ++i) {
            if (notes[i].section != call.index) continue;
            PlannedNote n = notes[i];
            n.ms += answer.startMs - call.startMs;
            n.mustHit = true;
            n.section = answer.index;
            if (!n.tag.empty()) n.tag = "Hey!";
            notes.push_back(n);
        }
    }

    const SongPlan& plan_;
    std::mt19937 rng_;
    int lastLane_ = -1;
};

std::vector<PlannedNote> NotesFor(const std::vector<PlannedNote>& all, int maxLevel) {
    std::vector<PlannedNote> out;
    for (const auto& n : all)
        if (n.level <= maxLevel) out.push_back(n);
    return out;
}

// ---- charts ----

struct ChartStats {
    int notes = 0;
    int holds = 0;
    int tagged = 0;
    int chordNotes = 0;  // notes that share their start time with another note
};

ChartStats Stats(const std::vector<PlannedNote>& notes) {
    ChartStats st;
    std::map<int, int> perTime;
    for (const auto& n : notes) {
        ++st.notes;
        if (n.lengthMs > 0) ++st.holds;
        if (!n.tag.empty()) ++st.tagged;
        ++perTime[n.ms];
    }
    for (const auto& [ms, count] : perTime)
        if (count > 1) st.chordNotes += count;
    return st;
}

json SectionChart(const SongPlan& plan, const std::vector<Section>& sections, const std::vector<PlannedNote>& notes,
                  const Difficulty& d) {
    json sectionList = json::array();
    size_t next = 0;
    for (const Section& s : sections) {
        json sectionNotes = json::array();
        const int end = s.startMs + s.lengthMs();
        for (; next < notes.size() && notes[next].ms < end; ++next) {
            const PlannedNote& n = notes[next];
            json entry = json::array({n.ms, n.lane, n.lengthMs});
            if (plan.midiInChart) {
                entry.push_back(n.tag);
                entry.push_back(n.midi);
            } else if (!n.tag.empty()) {
                entry.push_back(n.tag);
            }
            sectionNotes.push_back(std::move(entry));
        }
        sectionList.push_back({{"sectionBeats", 4},
                               {"typeOfSection", 0},
                               {"gfSection", false},
                               {"altAnim", false},
                               {"mustHitSection", s.mustHit},
                               {"changeBPM", s.changeBPM},
                               {"bpm", s.bpm},
                               {"sectionNotes", std::move(sectionNotes)}});
    }
    // The song record's fields are texts apart from the tempo and the speed.
    json song = {{"song", plan.title},
                 {"player1", "hero"},
                 {"player2", "rival"},
                 {"gfVersion", "partner"},
                 {"player3", ""},
                 {"player4", ""},
                 {"notes", std::move(sectionList)},
                 {"needsVoices", plan.hasVocal ? "true" : "false"},
                 {"validScore", "true"},
                 {"stage", "stage"},
                 {"arrowSkin", ""},
                 {"splashSkin", ""},
                 {"bpm", static_cast<double>(sections.front().bpm)},
                 {"speed", d.speed}};
    return json{{"song", std::move(song)}};
}

// The compact format, with its two-character keys: a1 singer, b1 start_time, c1 min_length,
// d1 max_length, e1 num_note, f1 mustHitSection, g1 track_1, h1 note_id, n1 length, o1 notes,
// q1 note_tag. Times are seconds; one segment per section, one row per start time.
json CompactChart(const SongPlan& plan, const std::vector<Section>& sections, const std::vector<PlannedNote>& notes,
                  const Difficulty& d) {
    auto seconds = [](int ms) { return ms / 1000.0; };
    json track = json::array();
    int maxLengthMs = 0;
    size_t next = 0;
    for (const Section& s : sections) {
        const int end = s.startMs + s.lengthMs();
        json rows = json::array();
        while (next < notes.size() && notes[next].ms < end) {
            json row = json::array();
            const int at = notes[next].ms;
            for (; next < notes.size() && notes[next].ms == at; ++next) {
                const PlannedNote& n = notes[next];
                json note = {{"h1", n.lane}, {"f1", n.mustHit}, {"b1", seconds(n.ms)}, {"n1", seconds(n.lengthMs)},
                             {"midi", n.midi}};
                if (!n.tag.empty()) note["q1"] = n.tag;
                if (s.changeBPM && n.ms == s.startMs) note["bpm"] = s.bpm;
                maxLengthMs = std::max(maxLengthMs, n.lengthMs);
                row.push_back(std::move(note));
            }
            rows.push_back(std::move(row));
        }
        track.push_back({{"b1", s.startMs},
                         {"end_time", end},
                         {"offset_time", 0},
                         {"speed", 1.0},
                         {"segment_name", "section " + std::to_string(s.index)},
                         {"o1", std::move(rows)}});
    }
    return json{{"a1", plan.title},
                {"c1", 0},  // taps stay taps: a tap's length is taken from here
                {"d1", seconds(maxLengthMs)},
                {"e1", static_cast<int>(notes.size())},
                {"bpm", sections.front().bpm},
                {"speed_offset", SpeedOffset(d.speed)},
                {"g1", std::move(track)}};
}

// ---- audio ----

std::vector<float> Samples(const AudioClip& clip) { return *clip.data(); }

void AddAt(std::vector<float>& mix, const AudioClip& sound, int atMs) {
    const auto& data = *sound.data();
    const size_t first = static_cast<size_t>(atMs) * kSamplesPerMs;
    for (size_t i = 0; i < data.size() && first + i < mix.size(); ++i) mix[first + i] += data[i];
}

void Clamp(std::vector<float>& mix) {
    for (float& s : mix) s = std::clamp(s, -1.0f, 1.0f);
}

AudioGenerator::Note ToneAt(int ms, int lengthMs, int key, float amplitude) {
    return {ms / 1000.0, lengthMs / 1000.0, AudioGenerator::MidiToFrequency(key), amplitude};
}

struct SongAudio {
    std::vector<float> inst;    // the whole song, or the instruments when there are vocals
    std::vector<float> voices;  // the note tones alone (songs with vocals)
};

SongAudio RenderSong(const SongPlan& plan, const std::vector<Section>& sections, const std::vector<PlannedNote>& notes) {
    const int lengthMs = SongLengthMs(plan, sections);
    const double seconds = lengthMs / 1000.0;

    // A tone for every note of the hardest chart, so every difficulty's notes sound.
    std::vector<AudioGenerator::Note> melody;
    for (const auto& n : notes) {
        const int toneMs = n.lengthMs > 0 ? n.lengthMs : std::min(200, 2 * sections[static_cast<size_t>(n.section)].stepMs);
        melody.push_back(ToneAt(n.ms, toneMs, n.midi, 0.2f));
    }

    // Bass on every beat after the count-in, root on beats 1 and 3, octave on 2 and 4, and a
    // closing chord in the tail.
    std::vector<AudioGenerator::Note> band;
    for (const Section& s : sections) {
        if (s.index == 0) continue;
        const int root = plan.keyRoot - 24 + ChordRoot(s.index);
        for (int beat = 0; beat < 4; ++beat)
            band.push_back(ToneAt(s.startMs + beat * s.beatMs(), s.beatMs() * 4 / 5, root + (beat % 2) * 12, 0.22f));
    }
    const int endMs = lengthMs - plan.tailMs;
    for (int interval : {-12, 0, 4, 7})
        band.push_back(ToneAt(endMs, plan.tailMs - 50, plan.keyRoot + interval, 0.12f));

    std::vector<AudioGenerator::Note> instNotes = band;
    if (!plan.hasVocal) instNotes.insert(instNotes.end(), melody.begin(), melody.end());
    SongAudio audio;
    audio.inst = Samples(*AudioGenerator::Sequence(plan.id, instNotes, seconds, kSampleRate, 1));

    // A click on every beat, brighter on the first beat of each section.
    auto accent = AudioGenerator::Click("accent", 1500, 0.04, kSampleRate, 0.35f);
    auto beat = AudioGenerator::Click("beat", 1000, 0.03, kSampleRate, 0.25f);
    for (const Section& s : sections)
        for (int b = 0; b < 4; ++b) AddAt(audio.inst, b == 0 ? *accent : *beat, s.startMs + b * s.beatMs());
    Clamp(audio.inst);

    if (plan.hasVocal) audio.voices = Samples(*AudioGenerator::Sequence(plan.id + "_Voices", melody, seconds, kSampleRate, 1));
    return audio;
}

// The menu's background music: sixteen seconds at 120 bpm that loop cleanly (every tone ends
// inside the last bar).
std::vector<float> RenderMenuMusic(int lengthMs) {
    const int beatMs = 500;
    std::vector<AudioGenerator::Note> notes;
    const int key = 57;
    const int bars = lengthMs / (4 * beatMs);
    for (int bar = 0; bar < bars; ++bar) {
        const int root = kProgression[(bar / 2) % 4];
        const bool minor = root == 9;
        const int chord[4] = {0, minor ? 3 : 4, 7, 12};
        const int barMs = bar * 4 * beatMs;
        for (int beat = 0; beat < 4; ++beat)
            notes.push_back(ToneAt(barMs + beat * beatMs, 400, key - 24 + root, 0.2f));
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
            notes.push_back(ToneAt(barMs + eighth * beatMs / 2, 220, key + root + chord[pattern[eighth]], 0.14f));
        }
    }
    return Samples(*AudioGenerator::Sequence("menuMusic", notes, lengthMs / 1000.0, kSampleRate, 1));
}

// ---- files ----

class Writer {
public:
    explicit Writer(fs::path root) : root_(std::move(root)) {}

    void Text(const std::string& relative, const std::string& text) {
        std::string error;
        if (!engine::Application::WriteFileAtomic((root_ / relative).string(), text, &error))
            throw std::runtime_error("cannot write " + relative + ": " + error);
        written_.push_back(relative);
    }

    void Json(const std::string& relative, const json& doc, int indent = -1) { Text(relative, doc.dump(indent) + "\n"); }

    void Bundle(const std::string& relative, const engine::AssetBundleWriter& bundle) {
        if (!bundle.WriteToFile((root_ / relative).string())) throw std::runtime_error("cannot write " + relative);
        written_.push_back(relative);
    }

    void Wav(const std::string& relative, const std::vector<float>& samples) {
        auto clip = AudioClip::Create(fs::path(relative).stem().string(), samples, 1, kSampleRate);
        const fs::path target = root_ / relative;
        fs::create_directories(target.parent_path());
        if (!AudioClip::WriteWav(target.string(), *clip)) throw std::runtime_error("cannot write " + relative);
        written_.push_back(relative);
    }

    // Writes the samples to a temporary WAV, encodes it with LAME and renames the MP3 into place.
    void Mp3(const std::string& relative, const std::vector<float>& samples) {
        const fs::path target = root_ / relative;
        fs::create_directories(target.parent_path());
        const fs::path wav = target.parent_path() / ("." + target.filename().string() + ".wav");
        const fs::path part = target.parent_path() / ("." + target.filename().string() + ".part");
        auto clip = AudioClip::Create(target.stem().string(), samples, 1, kSampleRate);
        if (!AudioClip::WriteWav(wav.string(), *clip)) throw std::runtime_error("cannot write " + wav.string());
        const std::string sampleRate = std::to_string(kSampleRate / 1000);
        const int rc = Run({"lame", "--quiet", "-m", "m", "--abr", kMp3BitRate, "--resample", sampleRate, wav.string(),
                            part.string()});
        fs::remove(wav);
        if (rc != 0) {
            fs::remove(part);
            throw std::runtime_error("lame failed (exit " + std::to_string(rc) + ") for " + relative +
                                     "; is the 'lame' package installed?");
        }
        fs::rename(part, target);
        written_.push_back(relative);
    }

    void Png(const std::string& relative, const engine::Texture2D& picture) {
        const std::string bytes = picture.EncodeToPNG();
        if (bytes.empty()) throw std::runtime_error("cannot encode " + relative);
        Text(relative, bytes);
    }

    uintmax_t TotalBytes() const {
        uintmax_t total = 0;
        for (const auto& f : written_) total += fs::file_size(root_ / f);
        return total;
    }
    const std::vector<std::string>& written() const { return written_; }

private:
    // Runs a program found on PATH with fixed arguments (no shell) and returns its exit code.
    static int Run(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 127;
        int status = 0;
        if (waitpid(pid, &status, 0) < 0) return 127;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

    fs::path root_;
    std::vector<std::string> written_;
};

std::string ChartPath(const SongPlan& plan, const Difficulty& d) { return "Level/" + plan.id + d.suffix + ".json"; }

// ---- event tracks for one song (sunrise: 120 bpm, a beat is 500 ms, a step 125 ms) ----

constexpr const char* kEventSong = "sunrise";
// Stage templates live in the resources under this folder, named by song id.
constexpr const char* kStagePrefix = "maps/";

// ---- the stage's lyric text and its scripted animation (sunrise) ----

// The stage child whose text animation shows the lyric events.
constexpr const char* kLyricTextPath = "InGameShowText";
constexpr const char* kStageScriptController = "Animators/StageScript";

// A screen canvas over the play with one centred label that the lyric events type in.
json LyricTextObject() {
    json label = {{"name", "Label"},
                  {"components", json::array({{{"type", "RectTransform"},
                                               {"anchorMin", {0.5, 0.5}},
                                               {"anchorMax", {0.5, 0.5}},
                                               {"sizeDelta", {600, 80}},
                                               {"anchoredPosition", {0, 260}}},
                                              {{"type", "Text"},
                                               {"text", ""},
                                               {"fontSize", 34},
                                               {"alignment", "MiddleCenter"}}})}};
    return {{"name", kLyricTextPath},
            {"components", json::array({{{"type", "RectTransform"},
                                         {"anchorMin", {0, 0}},
                                         {"anchorMax", {1, 1}},
                                         {"sizeDelta", {0, 0}}},
                                        {{"type", "Canvas"}, {"sortingOrder", 40}},
                                        {{"type", "TextAnimation"},
                                         {"textUI", {{"ref", std::string(kLyricTextPath) + "/Label"}, {"component", "Text"}}},
                                         {"isPlayAnimation", true},
                                         {"autoHideWhenFinish", true},
                                         {"timeDisplayBeforeHide", 2}}})},
            {"children", json::array({std::move(label)})}};
}

// One clip of the stage's own animation whose events call AnimationTool: a brief zoom of the
// stage and back, a camera shake, and a health change of 0 (an int event that still arrives).
// None of them touches the judging, so a bot play stays all PERFECT.
json StageScriptController() {
    json events = json::array({
        {{"time", 6.0}, {"function", "SetMapZoom"}, {"kind", "string"}, {"string", "0.03:0.5"}},
        {{"time", 7.0}, {"function", "SetMapZoom"}, {"kind", "string"}, {"string", "0:0.5"}},
        {{"time", 14.0}, {"function", "ScreenShakePosition"}, {"kind", "string"}, {"string", "0.3,0.05:0.3,0.02"}},
        {{"time", 15.0}, {"function", "ChangeMainPlayerHealth"}, {"kind", "int"}, {"int", 0}},
    });
    return {{"defaultState", "script"},
            {"parameters", json::array()},
            {"states", json::array({{{"name", "script"}, {"length", 30.0}, {"loop", false}, {"events", std::move(events)}}})}};
}

json StageScriptObject() {
    return {{"name", "StageScript"},
            {"components", json::array({{{"type", "Animator"}, {"controller", kStageScriptController}},
                                        {{"type", "AnimationTool"}}})}};
}

// The version 1 track keeps the chart's sections (each with its side); only sections with
// events carry entries.
json EventTrackV1(const std::vector<Section>& sections) {
    struct Cue {
        int ms;
        int id;
        const char* name;
        const char* data1;
        const char* data2;
    };
    const Cue cues[] = {
        {2000, 0, "Add Camera Zoom", "0.015", "0.03"}, {6000, 0, "Add Camera Zoom", "0.015", "0.03"},
        {8000, 1, "Play Animation", "hey", "hero"},    {16000, 0, "Screen Shake", "0.01", "0.2"},
        {24000, 1, "Play Animation", "hey", "hero"},   {12000, 1, "Lyric", kLyricTextPath, "good morning"},
    };
    json notes = json::array();
    for (const Section& s : sections) {
        json events = json::array();
        for (const Cue& c : cues)
            if (c.ms >= s.startMs && c.ms < s.startMs + s.lengthMs())
                events.push_back(json::array({c.ms, c.id, c.name, c.data1, c.data2, ""}));
        notes.push_back({{"mustHitSection", s.mustHit}, {"sectionNotes", std::move(events)}});
    }
    return json{{"song", {{"notes", std::move(notes)}}}};
}

json EventTrackV2() {
    json events = json::array();
    events.push_back(json::array({2000, json::array({json::array({"Add Camera Zoom", "0.015", "0.03"})})}));
    events.push_back(json::array({10000, json::array({json::array({"Change Character", "rival", "rival-alt"}),
                                                      json::array({"Screen Shake", "0.01", "0.2"})})}));
    events.push_back(json::array({18000, json::array({json::array({"Lyric", "sung", "rise and shine", "fade"})})}));
    events.push_back(json::array({22000, json::array({json::array({"Change Character", "rival", "rival"})})}));
    return json{{"song", {{"events", std::move(events)}}}};
}

// The script reader recognises conditions on curStep and curBeat and a fixed set of command
// calls; the whole script is one step handler so that no other function header falls inside
// a condition block.
std::string ScriptEvents() {
    return "-- Sunrise: camera and character cues\n"
           "function onStepHit()\n"
           "    if curStep == 64 or curStep == 192 then\n"
           "        cameraShake('game', 0.01, 0.2)\n"
           "    end\n"
           "    if curBeat == 16 or curBeat == 48 then\n"
           "        triggerEvent('Play Animation', 'hey', 'hero')\n"
           "    end\n"
           "    if curBeat >= 32 and curBeat <= 35 then\n"
           "        triggerEvent('Add Camera Zoom', '0.015', '0.03')\n"
           "    end\n"
           "end\n";
}

// The stage of the event song: its map object with the three event files and one listener item
// for every tag and side the files use. The listeners carry no times, so the event track is
// built from the files; each listener answers every note id. The track's own tempo list times
// the script's steps and beats.
struct ScriptCue {
    const char* tag;  // as the script reader writes it for the command line
    const char* name;
    const char* data1;
    const char* data2;
};
const ScriptCue kScriptCues[] = {
    {"Screen Shake- 0.01- 0.2", "Screen Shake", " 0.01", " 0.2"},
    {"Play Animation- hey- hero", "Play Animation", "hey", "hero"},
    {"triggerEvent('Add Camera Zoom', '0.015', '0.03')", "Add Camera Zoom", " 0.015", " 0.03"},
};

// The numbers of the stage's trigger types by action name.
int TriggerType(const std::string& name) {
    const std::pair<const char*, int> types[] = {{"Add Camera Zoom", 1}, {"Play Animation", 2},
                                                 {"Change Character", 3}, {"Lyric", 4},
                                                 {"Screen Shake", 5}, {"Change Scroll Speed", 6},
                                                 {"Add Map Zoom", 7}, {"Set Cam Zoom", 8}};
    for (const auto& [text, value] : types)
        if (name == text) return value;
    return 0;
}

void AddStageCharacters(const SongPlan& plan, json& map, json& children);
void AddStageJudgementText(const SongPlan& plan, json& map, json& children);

// ---- stage start animations ----

// What a stage shows before its song starts: a dialogue (the text file it reads is named by the
// song: "maps/<id>Dialogue"), a short animation, or nothing.
enum class StageOpening { None, PlainDialogue, JsonDialogue, Animation };

StageOpening OpeningOf(const std::string& id) {
    // The last story week opens both its songs with a dialogue, one file of each form; the
    // second week's first song opens with an animation. The first week starts at once, so a
    // first play (and the tutorial) is not held up.
    if (id == "echo") return StageOpening::PlainDialogue;
    if (id == "finale") return StageOpening::JsonDialogue;
    if (id == "pulse") return StageOpening::Animation;
    return StageOpening::None;
}

constexpr const char* kStageIntroController = "Animators/StageIntro.json";
// The one state of the stage intro animation, in seconds.
constexpr double kStageIntroSeconds = 1.5;

json Rect(const std::string& name, std::vector<double> anchorMin, std::vector<double> anchorMax,
          std::vector<double> size, std::vector<double> position) {
    return {{"name", name},
            {"components", json::array({{{"type", "RectTransform"},
                                         {"anchorMin", anchorMin},
                                         {"anchorMax", anchorMax},
                                         {"sizeDelta", size},
                                         {"anchoredPosition", position}}})}};
}

// The dialogue box of a stage: a screen canvas above the play with the two portraits, the
// text box and the typed line. It waits inactive until the stage's start sequence plays it.
// Standalone (a template of its own), its parts are referred to from itself; inside a stage,
// through its name.
json DialogueObject(const std::string& name = "StartDialogue", const std::string& textId = "",
                    bool standalone = false) {
    const std::string at = standalone ? "" : name + "/";
    json root = {{"name", name}, {"active", false}};
    json opPortrait = Rect("OpPortrait", {0.5, 0.5}, {0.5, 0.5}, {160, 160}, {-150, -120});
    opPortrait["components"].push_back({{"type", "Image"}, {"color", {0.85, 0.35, 0.35, 1}}});
    json myPortrait = Rect("MyPortrait", {0.5, 0.5}, {0.5, 0.5}, {160, 160}, {150, -120});
    myPortrait["components"].push_back({{"type", "Image"}, {"color", {0.35, 0.55, 0.9, 1}}});
    json box = Rect("Box", {0.5, 0.5}, {0.5, 0.5}, {500, 180}, {0, -300});
    box["components"].push_back({{"type", "Image"}, {"color", {0.1, 0.1, 0.16, 0.92}}});
    json line = Rect("Text", {0, 0}, {1, 1}, {-40, -30}, {0, 0});
    line["components"].push_back({{"type", "Text"}, {"text", ""}, {"fontSize", 26}, {"alignment", "UpperLeft"}});
    box["children"] = json::array({std::move(line)});
    root["components"] = json::array({{{"type", "RectTransform"},
                                       {"anchorMin", {0, 0}},
                                       {"anchorMax", {1, 1}},
                                       {"sizeDelta", {0, 0}}},
                                      {{"type", "Canvas"}, {"sortingOrder", 250}},
                                      {{"type", "Dialog"},
                                       {"opPlayer", {{"ref", at + "OpPortrait"}}},
                                       {"myPlayer", {{"ref", at + "MyPortrait"}}},
                                       {"dialogText", {{"ref", at + "Box/Text"}, {"component", "Text"}}}}});
    if (!textId.empty()) root["components"].back()["dialogTextId"] = textId;
    root["children"] = json::array({std::move(opPortrait), std::move(myPortrait), std::move(box)});
    return root;
}

// A flash over the stage that plays its one state once, then hides.
json IntroAnimationObject() {
    return {{"name", "IntroAnimation"},
            {"active", false},
            {"position", {0, 1.5, 0}},
            {"scale", {3, 3, 1}},
            {"components", json::array({{{"type", "SpriteRenderer"},
                                         {"sprite", {{"resource", "Sprites/Notes/tap_player_2"}}},
                                         {"sortingOrder", 5}},
                                        {{"type", "Animator"}, {"controller", "Animators/StageIntro"}}})}};
}

json StageIntroController() {
    return {{"defaultState", "Intro"},
            {"parameters", json::array()},
            {"states", json::array({{{"name", "Intro"}, {"length", kStageIntroSeconds}, {"loop", false}}})}};
}

// The plain dialogue of the last week's first song, in English and in Vietnamese: ":" + speaker
// + ":" + text, the player speaking as "player" (the last line's text holds a ':').
std::string PlainDialogue(bool vietnamese) {
    if (vietnamese)
        return ":rival:Chào bạn! Sẵn sàng chưa?\n"
               ":player:Sẵn sàng rồi!\n"
               ":rival:Vậy thì bắt đầu nào: chạm các nốt khi chúng tới vạch.\n";
    return ":rival:Hey there! Ready to play?\n"
           ":player:Ready!\n"
           ":rival:Then tap the notes when they reach the line: keep to the beat.\n";
}

json JsonDialogue() {
    const auto entry = [](const char* portrait, const char* expression, const char* text, const char* box,
                          const char* sound) {
        return json{{"portrait", portrait},
                    {"expression", expression},
                    {"text", text},
                    {"boxState", box},
                    {"sound", sound}};
    };
    return {{"dialogue", json::array({entry("rival", "idle", "The last song of the night. Keep up with me?", "normal", ""),
                                      entry("player", "idle", "<color=#ffd400>Watch me.</color>", "normal", ""),
                                      entry("rival", "angry", "Then sing along: left, down, up, right!", "angry", ""),
                                      entry("player", "idle", "Here we go!", "normal", "")})}};
}

// The start animation of a story song's stage, added to its MapData entry and children.
void AddStageOpening(const SongPlan& plan, json& map, json& children) {
    switch (OpeningOf(plan.id)) {
    case StageOpening::PlainDialogue:
    case StageOpening::JsonDialogue:
        children.push_back(DialogueObject());
        map["listStartAnimation"] = json::array({{{"ref", "StartDialogue"}}});
        break;
    case StageOpening::Animation:
        children.push_back(IntroAnimationObject());
        map["listStartAnimation"] = json::array({{{"ref", "IntroAnimation"}}});
        break;
    case StageOpening::None: break;
    }
}

// Writes the dialogue files and the stage intro's controller; returns the manifest entry, per
// song with a start animation what it plays.
json WriteStageOpenings(const std::vector<SongPlan>& plans, Writer& writer) {
    json openings = json::array();
    for (const SongPlan& plan : plans) {
        json entry = {{"song", plan.id}};
        switch (OpeningOf(plan.id)) {
        case StageOpening::PlainDialogue: {
            const std::string base = std::string(kStagePrefix) + plan.id + "Dialogue";
            writer.Text(base + ".txt", PlainDialogue(false));
            writer.Text(base + "-vi.txt", PlainDialogue(true));
            entry["dialogue"] = {{"file", base + ".txt"}, {"variants", {{"vi", base + "-vi.txt"}}}, {"lines", 3}};
            break;
        }
        case StageOpening::JsonDialogue: {
            const std::string file = std::string(kStagePrefix) + plan.id + "Dialogue.json";
            const json dialogue = JsonDialogue();
            writer.Json(file, dialogue, 2);
            entry["dialogue"] = {{"file", file}, {"lines", dialogue["dialogue"].size()}};
            break;
        }
        case StageOpening::Animation:
            entry["animation"] = {{"controller", kStageIntroController}, {"seconds", kStageIntroSeconds}};
            break;
        case StageOpening::None: continue;
        }
        openings.push_back(std::move(entry));
    }
    writer.Json(kStageIntroController, StageIntroController(), 2);
    return openings;
}

json StagePrefab(const SongPlan& plan, const std::string& base, const std::vector<Section>& sections, int lengthMs) {
    constexpr int kTimedSongEvent = 2;  // the event kind of the song event track
    constexpr int kAnyNote = -2;
    json listeners = json::array();
    std::vector<std::pair<std::string, bool>> seen;
    const auto listen = [&](const std::string& tag, bool side, const std::string& name, const std::string& data1,
                            const std::string& data2) {
        if (std::find(seen.begin(), seen.end(), std::make_pair(tag, side)) != seen.end()) return;
        seen.emplace_back(tag, side);
        listeners.push_back({{"name", tag},
                             {"eventType", kTimedSongEvent},
                             {"noteID", kAnyNote},
                             {"noteTag", tag},
                             {"eventName", name},
                             {"eventData1", data1},
                             {"eventData2", data2},
                             {"mappingEventData1", data1},
                             {"mappingEventData2", data2},
                             {"mustHitSection", side},
                             {"triggerType", TriggerType(name)}});
    };
    // The version 1 track is read with version 2 tags: name, value 1 and value 2 joined by "-".
    const json v1 = EventTrackV1(sections);
    for (const json& section : v1["song"]["notes"])
        for (const json& e : section["sectionNotes"])
            listen(e[2].get<std::string>() + "-" + e[3].get<std::string>() + "-" + e[4].get<std::string>(),
                   section["mustHitSection"].get<bool>(), e[2], e[3], e[4]);
    // Version 2 and script events are the player's.
    const json v2 = EventTrackV2();
    for (const json& entry : v2["song"]["events"])
        for (const json& e : entry[1])
            listen(e[0].get<std::string>() + "-" + e[1].get<std::string>() + "-" + e[2].get<std::string>(), true,
                   e[0], e[1], e[2]);
    for (const ScriptCue& c : kScriptCues) listen(c.tag, true, c.name, c.data1, c.data2);

    json tempo = json::array();
    int steps = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        if (!(s.index == 0 || s.changeBPM)) continue;
        std::size_t next = i + 1;
        while (next < sections.size() && !sections[next].changeBPM) ++next;
        const int endMs = next < sections.size() ? sections[next].startMs : lengthMs;
        const int segmentSteps = (endMs - s.startMs) / s.stepMs;
        const int fromBpm = tempo.empty() ? s.bpm : tempo.back()["toBpm"].get<int>();
        tempo.push_back({{"startTime", s.startMs / 1000.0},
                         {"endTime", endMs / 1000.0},
                         {"fromBpm", fromBpm},
                         {"toBpm", s.bpm},
                         {"curStepAtStartTime", steps},
                         {"curBeatAtStartTime", steps / 4},
                         {"curStepAtEndTime", steps + segmentSteps},
                         {"curBeatAtEndTime", (steps + segmentSteps) / 4}});
        steps += segmentSteps;
    }

    json handler = {{"type", "DataEventHandler"},
                    {"asset", {{"resource", base + "-events-v1"}}},
                    {"isConvertEventV1ToV2", true},
                    {"eventJsonV2", {{"resource", base + "-events-v2"}}},
                    {"eventLua", {{"resource", base + "-script"}}},
                    {"listBPMChanged", std::move(tempo)},
                    {"listNoteEvents", std::move(listeners)}};
    // The stage brings the song's music; a separate vocal track only when the song has one.
    json map = {{"type", "MapData"}};
    if (plan.hasVocal) {
        map["musicInst"] = {{"resource", "MusicData/" + plan.id + "_Inst"}};
        map["musicVoice"] = {{"resource", "MusicData/" + plan.id + "_Voices"}};
    } else {
        map["musicInst"] = {{"resource", "MusicData/" + plan.id}};
    }
    json children = json::array();
    AddStageCharacters(plan, map, children);
    AddStageJudgementText(plan, map, children);
    AddStageOpening(plan, map, children);
    children.push_back(LyricTextObject());
    children.push_back(StageScriptObject());
    return {{"name", plan.id},
            {"components", json::array({std::move(map), std::move(handler)})},
            {"children", std::move(children)}};
}

// The stage of a song without an event track: its characters, and for a song with a vocal
// track both tracks (the stage's vocal track is what makes the play load one). A song with one
// music file plays its own file, packaged or downloaded.
json PlainStagePrefab(const SongPlan& plan) {
    json map = {{"type", "MapData"}};
    if (plan.hasVocal) {
        map["musicInst"] = {{"resource", "MusicData/" + plan.id + "_Inst"}};
        map["musicVoice"] = {{"resource", "MusicData/" + plan.id + "_Voices"}};
    }
    json children = json::array();
    AddStageCharacters(plan, map, children);
    AddStageJudgementText(plan, map, children);
    AddStageOpening(plan, map, children);
    return {{"name", plan.id}, {"components", json::array({std::move(map)})}, {"children", std::move(children)}};
}

// ---- timed stage switching (drift) ----

constexpr const char* kModLoaderSong = "drift";
// The three stages drift switches through, with the song second each takes over.
const std::pair<const char*, double> kModLoaderChain[] = {{"drift-a", 0.0}, {"drift-b", 9.0}, {"drift-c", 18.0}};

// A stage of the chain: the song's characters on a backdrop of its own colour.
json ChainStagePrefab(const SongPlan& plan, const std::string& id, int index) {
    json map = {{"type", "MapData"}};
    json children = json::array();
    AddStageCharacters(plan, map, children);
    const float shade = 0.25f + 0.2f * static_cast<float>(index);
    children.push_back({{"name", "backdrop"},
                        {"position", {0, 1.5, 1}},
                        {"scale", {12, 8, 1}},
                        {"components", json::array({{{"type", "SpriteRenderer"},
                                                     {"sprite", {{"resource", "Sprites/Notes/tap_player_" + std::to_string(index)}}},
                                                     {"color", {shade, shade, 0.4, 0.35}},
                                                     {"sortingOrder", -10}}})}});
    return {{"name", id}, {"components", json::array({std::move(map)})}, {"children", std::move(children)}};
}

// Puts the switching loader on the song's stage and writes the chain's stages; returns their files.
json AddModLoaderChain(const SongPlan& plan, json& stage, Writer& writer) {
    json entries = json::array();
    json files = json::array();
    int index = 0;
    for (const auto& [id, time] : kModLoaderChain) {
        entries.push_back({{"time", time}, {"mapId", id}});
        const std::string path = std::string(kStagePrefix) + id + ".prefab";
        writer.Json(path, ChainStagePrefab(plan, id, index++), 2);
        files.push_back(path);
    }
    stage["components"][0]["allModLoader"] = {{"ref", ""}, {"component", "AllModLoader"}};
    stage["components"].push_back({{"type", "AllModLoader"}, {"mapPoolSize", 5}, {"listMapId", std::move(entries)}});
    return files;
}

// ---- sound effects ----

std::vector<float> ConfirmSound() {
    return Samples(*AudioGenerator::Sequence(
        "confirmMenu", {{0.0, 0.08, 880, 0.35f}, {0.07, 0.16, 1318.5, 0.35f}}, 0.25, kSampleRate, 1));
}

std::vector<float> ClickSound() { return Samples(*AudioGenerator::Click("clickText", 1800, 0.04, kSampleRate, 0.5f)); }

// The dialogue's default voice: a short, soft blip repeated while a line types.
std::vector<float> PixelTextSound() {
    return Samples(*AudioGenerator::Click("pixelText", 1200, 0.06, kSampleRate, 0.3f));
}

std::vector<float> GameOverSound() {
    return Samples(*AudioGenerator::Sequence(
        "gameOverEnd", {{0.0, 0.2, 659.3, 0.3f}, {0.2, 0.2, 523.3, 0.3f}, {0.4, 0.3, 392.0, 0.3f}}, 0.75, kSampleRate,
        1));
}

// The pre-game-over sequence's beat: a low, falling double knock.
std::vector<float> MissNoteSound() {
    return Samples(*AudioGenerator::Sequence("missnote1", {{0.0, 0.09, 196.0, 0.4f}, {0.1, 0.14, 146.8, 0.4f}}, 0.3,
                                             kSampleRate, 1));
}

json EffectEntry(const std::string& file, const std::vector<float>& samples) {
    return {{"file", file}, {"frames", samples.size()}, {"lengthSeconds", samples.size() / double(kSampleRate)}};
}

// The battle result's cheering when somebody won: a rising fanfare of quick bright notes under
// a held chord.
std::vector<float> CheeringSound() {
    std::vector<AudioGenerator::Note> notes;
    const double steps[] = {523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5, 1318.5};
    for (int i = 0; i < 7; ++i) notes.push_back({i * 0.09, 0.12, steps[i], 0.3f});
    for (double f : {523.25, 659.25, 783.99}) notes.push_back({0.63, 0.6, f, 0.18f});
    return Samples(*AudioGenerator::Sequence("cheeringppl", notes, 1.3, kSampleRate, 1));
}

// The battle mode's sounds: the result panel's cheering.
void WriteBattleSounds(Writer& writer, json& manifest) {
    const auto cheering = CheeringSound();
    writer.Wav("Audio/cheeringppl.wav", cheering);
    manifest["effects"].push_back(EffectEntry("Audio/cheeringppl.wav", cheering));
}

// ---- main ----

constexpr const char* kCatalogueBundle = "Bundles/songdata.bundle";
constexpr const char* kCatalogueAsset = "Assets/SongData/SongData.asset";

// ---- note tiles ----

constexpr const char* kTilePrefab = "Prefabs/BoxSquare.prefab";
constexpr const char* kLongTilePrefab = "Prefabs/BoxSquareLong.prefab";
constexpr const char* kNoteSprites = "Sprites/Notes/";
constexpr int kLanes = 4;
// Lane colours from left to right; the opponent's tiles are the same hues, darker.
constexpr engine::Color32 kLaneColors[kLanes] = {{194, 75, 153, 255}, {0, 255, 255, 255}, {18, 250, 5, 255},
                                                 {249, 57, 63, 255}};

engine::Color32 SideColor(int lane, bool opponent) {
    engine::Color32 c = kLaneColors[lane];
    if (!opponent) return c;
    return {static_cast<std::uint8_t>(c.r * 3 / 5), static_cast<std::uint8_t>(c.g * 3 / 5),
            static_cast<std::uint8_t>(c.b * 3 / 5), 255};
}

// How deep the centre of pixel (x, y) lies inside the outline of a square of `size` pixels
// whose corners are rounded by `radius`; negative outside it.
float RoundedSquareDepth(int x, int y, int size, float radius) {
    // Distance outside the square shrunk by the corner radius.
    const float half = size / 2.0f - radius;
    const float dx = std::max(std::abs(x + 0.5f - size / 2.0f) - half, 0.0f);
    const float dy = std::max(std::abs(y + 0.5f - size / 2.0f) - half, 0.0f);
    return radius - std::sqrt(dx * dx + dy * dy);
}

// A rounded square of the lane colour with a white rim: the tap tile's face (64 px, 0.64 units).
engine::Texture2D TilePicture(engine::Color32 fill) {
    constexpr int kSize = 64;
    constexpr float kRadius = 12, kRim = 4;
    engine::Texture2D t(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float edge = RoundedSquareDepth(x, y, kSize, kRadius);
            if (edge < 0) continue;
            t.SetPixel(x, y, edge < kRim ? engine::Color32{255, 255, 255, 255} : fill);
        }
    return t;
}

// A hold line (16 x 100 px, one unit tall before the tile stretches it) or its end cap
// (32 x 16 px), of the lane colour, a little see-through.
engine::Texture2D BarPicture(engine::Color32 fill, int width, int height) {
    engine::Texture2D t(width, height);
    fill.a = 220;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t.SetPixel(x, y, fill);
    return t;
}

std::string NoteSprite(const std::string& kind, int lane, bool opponent, const std::string& folder = kNoteSprites) {
    return folder + kind + (opponent ? "_opponent_" : "_player_") + std::to_string(lane);
}

json SpriteRefs(const std::string& kind, bool opponent, const std::string& folder = kNoteSprites) {
    json list = json::array();
    for (int lane = 0; lane < kLanes; ++lane) list.push_back({{"resource", NoteSprite(kind, lane, opponent, folder)}});
    return list;
}

json SpriteChild(const std::string& name, const std::string& sprite, int sortingOrder, engine::Vector3 position,
                 json children = json::array()) {
    json child = {{"name", name},
                  {"position", {position.x, position.y, position.z}},
                  {"components", json::array({{{"type", "SpriteRenderer"},
                                               {"sprite", {{"resource", sprite}}},
                                               {"sortingOrder", sortingOrder}}})}};
    if (!children.empty()) child["children"] = std::move(children);
    return child;
}

// The tap tile: an icon per lane and side. The long tile adds the hold line, centred on the
// tile (the tile stretches it to the note's length), and the hold end at its top; the hold end
// is the line's child, so the tile's counter-scale keeps it its own height.
json TilePrefab(bool isLong, const std::string& at = "", const std::string& folder = kNoteSprites) {
    // References inside a prefab are paths from its root: `at` is the tile's own path when the
    // tile sits inside another template (a stage's note templates).
    json box = {{"type", "BoxBase"},
                {"icon", {{"ref", at + "Icon"}, {"component", "SpriteRenderer"}}},
                {"iconSpriteList", SpriteRefs("tap", false, folder)},
                {"iconSpriteListOpponent", SpriteRefs("tap", true, folder)}};
    json children = json::array({SpriteChild("Icon", NoteSprite("tap", 0, false, folder), 10, {0, 0, 0})});
    if (isLong) {
        box["lineObj"] = at + "Line";
        box["line"] = {{"ref", at + "Line"}, {"component", "SpriteRenderer"}};
        box["lineEnd"] = {{"ref", at + "Line/LineEnd"}, {"component", "SpriteRenderer"}};
        box["lineSpriteList"] = SpriteRefs("line", false, folder);
        box["lineSpriteListOpponent"] = SpriteRefs("line", true, folder);
        box["lineEndSpriteList"] = SpriteRefs("lineend", false, folder);
        box["lineEndSpriteListOpponent"] = SpriteRefs("lineend", true, folder);
        children.insert(children.begin(),
                        SpriteChild("Line", NoteSprite("line", 0, false, folder), 8, {0, 0, 0},
                                    json::array({SpriteChild("LineEnd", NoteSprite("lineend", 0, false, folder), 9,
                                                             {0, 0.5f, 0})})));
    }
    return {{"name", isLong ? "BoxSquareLong" : "BoxSquare"},
            {"components", json::array({box})},
            {"children", std::move(children)}};
}

// The tile pictures and both tile templates; returns the manifest entry.
json WriteTiles(Writer& writer) {
    for (bool opponent : {false, true})
        for (int lane = 0; lane < kLanes; ++lane) {
            const engine::Color32 c = SideColor(lane, opponent);
            writer.Png(NoteSprite("tap", lane, opponent) + ".png", TilePicture(c));
            writer.Png(NoteSprite("line", lane, opponent) + ".png", BarPicture(c, 16, 100));
            writer.Png(NoteSprite("lineend", lane, opponent) + ".png", BarPicture(c, 32, 16));
        }
    writer.Json(kTilePrefab, TilePrefab(false), 2);
    writer.Json(kLongTilePrefab, TilePrefab(true), 2);
    return {{"tap", kTilePrefab}, {"long", kLongTilePrefab}};
}

// ---- stage characters ----

constexpr const char* kCharacterSprites = "Sprites/Characters/";
constexpr const char* kSingerController = "Animators/CharacterSinger";
constexpr const char* kDancerController = "Animators/CharacterDancer";
// The song whose stage also has a partner and tagged backing characters.
constexpr const char* kPartnerSong = "finale";

// A standing figure, 64 x 128 px (0.64 x 1.28 units), its feet on the bottom row: a round
// head over a rounded body of the character's colour, with a darker outline.
engine::Texture2D FigurePicture(engine::Color32 body) {
    constexpr int kWidth = 64, kHeight = 128;
    const engine::Color32 skin{255, 224, 189, 255};
    const engine::Color32 outline{static_cast<std::uint8_t>(body.r / 3), static_cast<std::uint8_t>(body.g / 3),
                                  static_cast<std::uint8_t>(body.b / 3), 255};
    engine::Texture2D t(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Head: a circle of radius 16 whose centre is 22 px below the top.
            const float head = std::sqrt((px - 32) * (px - 32) + (py - 22) * (py - 22));
            if (head <= 16) {
                t.SetPixel(x, y, head > 14 ? outline : skin);
                continue;
            }
            // Body: from 40 px below the top to the feet, 44 px wide, corners rounded by 10.
            const float half = 22 - 10;
            const float dx = std::max(std::abs(px - 32) - half, 0.0f);
            const float top = 40 + 10, bottom = kHeight - 10;
            const float dy = py < top ? top - py : (py > bottom ? py - bottom : 0.0f);
            const float edge = 10 - std::sqrt(dx * dx + dy * dy);
            if (py < 40 || edge < 0) continue;
            t.SetPixel(x, y, edge < 2 ? outline : body);
        }
    return t;
}

// The controller of a singing character: a sing, hold start, hold end and miss trigger per
// lane (0..3; the alternative poses 4..7 fall back to them), the idle trigger and speeds, and
// the states those lead to, with the one-shot "hey" that a chart event asks for. The dancer's
// also has the two dance states, whose clips make it dance left and right on the beat.
json CharacterController(bool dancer) {
    json parameters = json::array();
    for (const char* kind : {"Sing", "SingLongStart", "SingLongEnd", "MissNote"})
        for (int d = 0; d < kLanes; ++d) parameters.push_back({{"name", kind + std::to_string(d)}, {"type", "Trigger"}});
    parameters.push_back({{"name", "Idle"}, {"type", "Trigger"}});
    parameters.push_back({{"name", "IdleSpeed"}, {"type", "Float"}});
    for (int d = 0; d < kLanes; ++d) parameters.push_back({{"name", "SingLongSpeed" + std::to_string(d)}, {"type", "Float"}});
    json states = json::array();
    states.push_back({{"name", dancer ? "idle_stop" : "idle"}, {"length", 1.0}, {"loop", true}});
    if (dancer) {
        states.push_back({{"name", "danceLeft"}, {"length", 0.5}, {"loop", false}});
        states.push_back({{"name", "danceRight"}, {"length", 0.5}, {"loop", false}});
    }
    for (int d = 0; d < kLanes; ++d) states.push_back({{"name", "sing" + std::to_string(d)}, {"length", 0.3}});
    states.push_back({{"name", "hey"}, {"length", 0.6}});
    return {{"defaultState", dancer ? "idle_stop" : "idle"}, {"parameters", std::move(parameters)}, {"states", std::move(states)}};
}

struct StageFigure {
    const char* name;
    const char* picture;
    engine::Vector3 position;
    bool heroPrefab;
    bool dancer;
    std::vector<std::string> tags;
};

json FigureObject(const StageFigure& f) {
    json character = {{"type", "Character"},
                      {"isHeroPrefab", f.heroPrefab},
                      {"idleClip", {{"name", f.dancer ? "idle_stop" : "idle"}, {"length", 1.0}}},
                      {"icon", {{"resource", std::string(kCharacterSprites) + f.picture}}},
                      {"footTranform", {{"ref", std::string(f.name) + "/foot"}, {"component", "Transform"}}}};
    if (!f.tags.empty()) character["tags"] = f.tags;
    json sprite = SpriteChild("sprite", std::string(kCharacterSprites) + f.picture, 5, {0, 0.64f, 0});
    sprite["components"][0]["flipX"] = !f.heroPrefab;
    return {{"name", f.name},
            {"position", {f.position.x, f.position.y, f.position.z}},
            {"components", json::array({{{"type", "Animator"}, {"controller", f.dancer ? kDancerController : kSingerController}},
                                        std::move(character)})},
            {"children", json::array({std::move(sprite), {{"name", "foot"}, {"position", {0, 0, 0}}}})}};
}

json CharacterRef(const std::string& name) { return {{"ref", name}, {"component", "Character"}}; }

// Writes the character pictures and controllers; returns the manifest entry.
json WriteCharacters(Writer& writer) {
    const std::pair<const char*, engine::Color32> figures[] = {
        {"hero", {64, 132, 230, 255}}, {"rival", {214, 60, 72, 255}}, {"partner", {236, 120, 196, 255}},
        {"backing", {96, 190, 110, 255}}};
    json pictures = json::array();
    for (const auto& [name, colour] : figures) {
        writer.Png(std::string(kCharacterSprites) + name + ".png", FigurePicture(colour));
        pictures.push_back(std::string(kCharacterSprites) + name + ".png");
    }
    writer.Json(std::string(kSingerController) + ".json", CharacterController(false), 2);
    writer.Json(std::string(kDancerController) + ".json", CharacterController(true), 2);
    return {{"pictures", std::move(pictures)},
            {"controllers", json::array({std::string(kSingerController) + ".json", std::string(kDancerController) + ".json"})}};
}

// ---- a skeletal character ----

// The demo skeletal figure, outside the character catalogue: a SkeletalCharacter whose figure
// is a skeleton (a box the size of a sprite figure, standing on its feet) drawn by its mesh
// renderer in the character's violet tint, over the singer's controller. Returns the manifest entry.
constexpr const char* kSkeletalCharacter = "chars/skeletal-hero.prefab";

json WriteSkeletalCharacter(Writer& writer) {
    const json figure = {
        {"name", "skeletal-hero"},
        {"position", {0, 0, 0}},
        {"components",
         json::array({{{"type", "Animator"}, {"controller", kSingerController}},
                      {{"type", "SkeletonAnimator"}, {"size", {0.64, 1.28}}, {"pivot", {0.5, 0.0}}},
                      {{"type", "SkeletonMeshRenderer"}, {"sortingOrder", 5}},
                      {{"type", "SkeletalCharacter"},
                       {"isHeroPrefab", true},
                       {"idleClip", {{"name", "idle"}, {"length", 1.0}}},
                       {"icon", {{"resource", std::string(kCharacterSprites) + "hero"}}},
                       {"iconDie", {{"resource", std::string(kCharacterSprites) + "hero"}}},
                       {"color", {{"r", 0.55}, {"g", 0.3}, {"b", 0.85}, {"a", 1.0}}},
                       {"footTranform", {{"ref", "foot"}, {"component", "Transform"}}}}})},
        {"children", json::array({{{"name", "foot"}, {"position", {0, 0, 0}}}})}};
    writer.Json(kSkeletalCharacter, figure, 2);
    return json::array({kSkeletalCharacter});
}

// ---- character skills and a character voice ----

// The hero whose catalogue entry carries the demo skills, and the one that sings with a voice.
constexpr const char* kSkilledHero = "hero-rival-blue";
constexpr const char* kVoicedHero = "hero-rival-blue";
constexpr const char* kAutoPlaySkillAsset = "skills/AutoPlay";
constexpr const char* kHealingSkillAsset = "skills/Healing";
constexpr const char* kVoiceClip = "Audio/voices/rival-voice";
constexpr const char* kVoiceRegions = "Audio/voices/rival-voice-regions";

// The two active skill assets (auto play 5 s, healing 50 %, both refilling in 30 s) with their
// icons; returns the manifest entry.
json WriteSkillAssets(Writer& writer) {
    const std::pair<const char*, engine::Color32> icons[] = {{"Sprites/Skills/autoplay", {250, 200, 40, 255}},
                                                             {"Sprites/Skills/healing", {80, 220, 120, 255}}};
    for (const auto& [path, colour] : icons) writer.Png(std::string(path) + ".png", FigurePicture(colour));
    writer.Json(std::string(kAutoPlaySkillAsset) + ".json",
                {{"type", "AutoPlaySkill"}, {"skillName", "Auto Play"}, {"autoPlayInSeconds", 5},
                 {"refillTimeInSeconds", 30}, {"icon", icons[0].first}}, 2);
    writer.Json(std::string(kHealingSkillAsset) + ".json",
                {{"type", "HealingSkill"}, {"skillName", "Healing"}, {"refillRate", 50},
                 {"refillTimeInSeconds", 30}, {"icon", icons[1].first}}, 2);
    return {{"hero", kSkilledHero},
            {"skills", json::array({kAutoPlaySkillAsset, kHealingSkillAsset})},
            {"files", json::array({std::string(kAutoPlaySkillAsset) + ".json", std::string(kHealingSkillAsset) + ".json"})}};
}

// The voice of one catalogue character: a clip of three sung tones (keys 60, 64 and 67, half a
// second each, the middle of each looping) and its region list; the character's template names
// both. Returns the manifest entry.
json WriteVoiceCharacter(Writer& writer) {
    const int keys[] = {60, 64, 67};
    const int regionSamples = kSampleRate / 2;
    std::vector<float> samples;
    json regions = json::array();
    for (const int key : keys) {
        const double hz = 440.0 * std::pow(2.0, (key - 69) / 12.0);
        const int start = static_cast<int>(samples.size());
        for (int i = 0; i < regionSamples; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double envelope = std::min(1.0, std::min(t / 0.02, (regionSamples - i) / (0.05 * kSampleRate)));
            samples.push_back(static_cast<float>(0.3 * envelope * std::sin(2 * M_PI * hz * t)));
        }
        regions.push_back({{"key", key}, {"lokey", key - 2}, {"hikey", key + 1}, {"pitch_keycenter", key},
                           {"offset", start}, {"end", start + regionSamples - 1},
                           {"loop_start", start + regionSamples / 4}, {"loop_end", start + regionSamples * 3 / 4},
                           {"loop_mode", "loop_continuous"}, {"region_label", "ah" + std::to_string(key)}});
    }
    writer.Wav(std::string(kVoiceClip) + ".wav", samples);
    writer.Json(std::string(kVoiceRegions) + ".json", regions, 2);
    return {{"character", kVoicedHero},
            {"clip", std::string(kVoiceClip) + ".wav"},
            {"regions", std::string(kVoiceRegions) + ".json"},
            {"keys", json::array({60, 64, 67})}};
}

// The catalogue entry's and template's additions of the skilled and the voiced character.
void AddSkillsAndVoice(const std::string& id, json& entry, json& figure) {
    if (id == kSkilledHero) entry["skills"] = json::array({kAutoPlaySkillAsset, kHealingSkillAsset});
    if (id == kVoicedHero) {
        json& character = figure["components"][1];
        character["SoundFontClip"] = {{"resource", kVoiceClip}};
        character["SoundFontTextAsset"] = {{"resource", kVoiceRegions}};
        character["soundFontSampleRate"] = kSampleRate;
    }
}

// ---- stage effects (echo) ----

constexpr const char* kEffectsSong = "echo";

// The echo song's stage effects: the player figure leaves a tinted after-image trail, a sign
// over the stage shakes now and then, and a banner on a screen canvas swings left and right,
// sliding in from the top when the stage shows. Returns the manifest entry.
json AddStageEffects(json& stage) {
    json& children = stage["children"];
    for (json& child : children)
        if (child.value("name", "") == "player")
            child["components"].push_back({{"type", "EchoFX"},
                                           {"subject", {{"ref", "player/sprite"}, {"component", "GameObject"}}},
                                           {"timeBtwSpawns", 0.08},
                                           {"timeExist", 0.35},
                                           {"colorChange", {120, 180, 255, 160}}});
    children.push_back(SpriteChild("ShakingSign", std::string(kCharacterSprites) + "partner", 2, {0, 3.6f, 0}));
    children.back()["scale"] = {0.6, 0.6, 1};
    children.back()["components"].push_back({{"type", "ShakeRandom"}, {"minTime", 2}, {"maxTime", 4}, {"timeShake", 1}});
    json banner = {{"name", "Banner"},
                   {"components", json::array({{{"type", "RectTransform"},
                                                {"anchorMin", {0.5, 1}},
                                                {"anchorMax", {0.5, 1}},
                                                {"sizeDelta", {220, 36}},
                                                {"anchoredPosition", {0, -150}}},
                                               {{"type", "Image"}, {"color", {0.95, 0.55, 0.2, 0.85}}},
                                               {{"type", "MovingLopUI"}, {"range", 60}, {"speed", 2}}})},
                   {"children", json::array({{{"name", "Label"},
                                              {"components", json::array({{{"type", "RectTransform"},
                                                                           {"anchorMin", {0, 0}},
                                                                           {"anchorMax", {1, 1}},
                                                                           {"sizeDelta", {0, 0}}},
                                                                          {{"type", "Text"},
                                                                           {"text", "ECHO"},
                                                                           {"fontSize", 24},
                                                                           {"alignment", "MiddleCenter"}}})}}})}};
    json holder = {{"name", "BannerHolder"},
                   {"components", json::array({{{"type", "RectTransform"},
                                                {"anchorMin", {0, 0}},
                                                {"anchorMax", {1, 1}},
                                                {"sizeDelta", {0, 0}}},
                                               {{"type", "ShowAnimation"}, {"showAnimType", "MOVE_FROM_TOP"},
                                                {"maxHeight", 300}, {"timeAnim", 0.6}}})},
                   {"children", json::array({std::move(banner)})}};
    children.push_back({{"name", "EffectsCanvas"},
                        {"components", json::array({{{"type", "RectTransform"},
                                                     {"anchorMin", {0, 0}},
                                                     {"anchorMax", {1, 1}},
                                                     {"sizeDelta", {0, 0}}},
                                                    {{"type", "Canvas"}, {"sortingOrder", 30}}})},
                        {"children", json::array({std::move(holder)})}});
    return {{"song", kEffectsSong}, {"echo", "player"}, {"shake", "ShakingSign"}, {"swing", "EffectsCanvas/BannerHolder/Banner"}};
}

// The packaged character catalogue: the manager "characters/ResourceManager" naming the three
// role collections "characters/collections/heroes", "…/partners", "…/opponents"; each role has
// its default character and two more, the last of them unlockable by an advert; every
// character's template is "chars/<id>.prefab", a standing figure with a Character component
// (a hero's facing right, the others' mirrored). Returns the manifest entry.
struct CatalogueCharacter {
    const char* id;
    const char* picture;
    bool adUnlockable;
};

// The characters the selection lists add after a role's first three: at the fourth place an
// ad-unlockable one the lists price in coins (180 with the default prices), at the fifth one an
// event grants (its cell opens the event screen "event1").
void AddSelectionListCharacters(const std::string& collection, std::vector<CatalogueCharacter>& characters,
                                std::map<std::string, std::string>& eventIds) {
    const char* prefix = collection == "heroes" ? "hero" : collection == "partners" ? "partner" : "op";
    // Kept for the run: the records point at these texts (a deque never moves its elements).
    static std::deque<std::string> ids;
    ids.push_back(std::string(prefix) + "-gold");
    const char* gold = ids.back().c_str();
    ids.push_back(std::string(prefix) + "-star");
    const char* star = ids.back().c_str();
    characters.push_back({gold, "backing", true});
    characters.push_back({star, "partner", true});
    eventIds[star] = "event1";
}

json WriteCharacterCatalogue(Writer& writer) {
    struct Role {
        const char* collection;
        bool hero;
        bool dancer;
        std::vector<CatalogueCharacter> characters;
    };
    const Role roles[] = {
        {"heroes", true, false, {{"default-hero", "hero", false}, {"hero-rival-blue", "rival", false}, {"hero-backing", "backing", true}}},
        {"partners", false, true, {{"default-partner", "partner", false}, {"partner-hero", "hero", false}, {"partner-backing", "backing", true}}},
        {"opponents", false, false, {{"default-op", "rival", false}, {"op-partner", "partner", false}, {"op-backing", "backing", true}}}};
    json manager = {{"allCharacters", json::array()}, {"assetUrl", ""}};
    json files = json::array();
    for (const Role& original : roles) {
        Role role = original;
        std::map<std::string, std::string> eventIds;
        AddSelectionListCharacters(role.collection, role.characters, eventIds);
        json list = json::array();
        for (const CatalogueCharacter& c : role.characters) {
            list.push_back({{"id", c.id}, {"prefabFolder", "chars"}, {"assetBundleFilePath", ""}, {"cloudAssetUrl", ""},
                            {"canUnlockByAds", c.adUnlockable}, {"iconSprite", std::string(kCharacterSprites) + c.picture},
                            {"cloudAssetItems", json::array()}});
            if (const auto e = eventIds.find(c.id); e != eventIds.end()) list.back()["eventId"] = e->second;
            const std::string prefab = std::string("chars/") + c.id + ".prefab";
            json figure = FigureObject({c.id, c.picture, {0, 0, 0}, role.hero, role.dancer, {}});
            // In a template of its own the feet are found from the figure itself.
            figure["components"][1]["footTranform"]["ref"] = "foot";
            AddSkillsAndVoice(c.id, list.back(), figure);
            writer.Json(prefab, figure, 2);
            files.push_back(prefab);
        }
        const std::string path = std::string("characters/collections/") + role.collection;
        writer.Json(path + ".json", {{"characterResources", std::move(list)}}, 2);
        files.push_back(path + ".json");
        manager[role.collection] = path;
    }
    writer.Json("characters/ResourceManager.json", manager, 2);
    files.push_back("characters/ResourceManager.json");
    return files;
}

// The stage's characters and tuning added to its MapData entry and children: the player on
// the right, the opponent on the left, above the lanes; the partner song's stage adds a
// dancing partner between them and a backing singer who takes the player's notes tagged "duet".
void AddStageCharacters(const SongPlan& plan, json& map, json& children) {
    const bool withPartner = plan.id == kPartnerSong;
    std::vector<StageFigure> figures = {{"player", "hero", {1.6f, 1.2f, 0}, true, false, {}},
                                        {"opponent", "rival", {-1.6f, 1.2f, 0}, false, !withPartner, {}}};
    if (withPartner) {
        figures.push_back({"partner", "partner", {0.0f, 2.2f, 0}, false, true, {}});
        figures.push_back({"backing", "backing", {2.6f, 1.6f, 0}, true, false, {"duet"}});
    }
    for (const StageFigure& f : figures) children.push_back(FigureObject(f));
    map["myPlayer"] = CharacterRef("player");
    map["opPlayer"] = CharacterRef("opponent");
    if (withPartner) {
        map["partnerPlayer"] = CharacterRef("partner");
        map["myPlayers"] = json::array({CharacterRef("backing")});
    }
    // The stage's own note templates: copies of the packaged tiles, kept switched off.
    for (const auto& [name, isLong] : {std::pair{"ShortNote", false}, std::pair{"LongNote", true}}) {
        json tile = TilePrefab(isLong, std::string(name) + "/");
        tile["name"] = name;
        tile["active"] = false;
        children.push_back(std::move(tile));
    }
    map["shortNote"] = "ShortNote";
    map["longNote"] = "LongNote";
    map["enemyDamage"] = 0;
    map["mapDataConfig"] = json::object();  // every group at its defaults
}

// ---- tap area and touch effect ----

constexpr const char* kTapAreaPrefab = "Prefabs/TapArea.prefab";
constexpr const char* kTouchEffectPrefab = "Prefabs/TouchEffect.prefab";
constexpr const char* kHealthBarPrefab = "Prefabs/HealthBar.prefab";
constexpr const char* kSplashSprite = "Sprites/Notes/splash";
// The lanes' centres across the play field (world units), as the game scene lays them out.
constexpr float kLaneCentres[kLanes] = {-2.25f, -0.75f, 0.75f, 2.25f};
constexpr int kTapAreaSortingOrder = 5;

std::string ButtonSprite(int lane, const std::string& folder = kNoteSprites) {
    return folder + "button_" + std::to_string(lane);
}

// A lane button: the tile's outline in the lane colour, hollow, so the tiles pass through it
// (64 px, 0.64 units, the size of a tile's face).
engine::Texture2D ButtonPicture(engine::Color32 rim) {
    constexpr int kSize = 64;
    constexpr float kRadius = 12, kRimWidth = 6;
    engine::Texture2D t(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float edge = RoundedSquareDepth(x, y, kSize, kRadius);
            if (edge >= 0 && edge < kRimWidth) t.SetPixel(x, y, rim);
        }
    return t;
}

// The splash: a white disc fading out towards its edge (64 px).
engine::Texture2D SplashPicture() {
    constexpr int kSize = 64;
    engine::Texture2D t(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
            if (r >= 1) continue;
            t.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(255 * (1 - r))});
        }
    return t;
}

// The default tap area: four lane buttons on the first drawing layer, and an animator that has
// every lane trigger the tap-area feedback sets, of both areas (the "NoteUp" ones too).
json TapAreaPrefab(const std::string& at = "", const std::string& folder = kNoteSprites) {
    json parameters = json::array();
    for (const char* prefix : {"", "NoteUp"})
        for (const char* name : {"Touch", "LongTouch", "EndLongTouch", "Miss"})
            for (int lane = 0; lane < kLanes; ++lane)
                parameters.push_back({{"name", std::string(prefix) + name + std::to_string(lane)}, {"type", "Trigger"}});
    json layer = json::array();
    json children = json::array();
    for (int lane = 0; lane < kLanes; ++lane) {
        const std::string name = "Lane" + std::to_string(lane);
        layer.push_back({{"ref", at + name}, {"component", "SpriteRenderer"}});
        children.push_back(SpriteChild(name, ButtonSprite(lane, folder), kTapAreaSortingOrder, {kLaneCentres[lane], 0, 0}));
    }
    return {{"name", "TapArea"},
            {"components", json::array({{{"type", "Animator"}, {"parameters", std::move(parameters)}},
                                        {{"type", "TapAreaController"},
                                         {"animator", {{"ref", at.empty() ? at : at.substr(0, at.size() - 1)}, {"component", "Animator"}}},
                                         {"sNotesLayer1", std::move(layer)}}})},
            {"children", std::move(children)}};
}

// The default touch effect: a splash picture that shows for its time, pooled by its id.
json TouchEffectPrefab() {
    return {{"name", "TouchEffect"},
            {"components", json::array({{{"type", "TouchEffect"}, {"id", "default"}, {"time", 0.3}}})},
            {"children", json::array({SpriteChild("Splash", kSplashSprite, 30, {0, 0, 0})})}};
}

// The HUD's health bar of the game scene, in the game's own layout (healthbarlayout): on a
// canvas of its own across the top, the player's colour under the opponent's fill (the share
// lost, from the left), a face at each end, the slider strip under the bar and the label.
// References are paths from the template's root.
struct HealthBarLook {
    engine::Color player, opponent, face;
};
constexpr HealthBarLook kDefaultHealthBarLook{healthbarlayout::kPlayerColor, healthbarlayout::kOpponentColor,
                                              healthbarlayout::kFaceColor};

// The bar itself; `at` is its path inside an enclosing template ("" when it is the root).
json HealthBarObject(const std::string& at, const HealthBarLook& look) {
    using namespace healthbarlayout;
    auto colour = [](engine::Color c) { return json::array({c.r, c.g, c.b, c.a}); };
    auto rect = [](engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 size,
                   engine::Vector2 position) {
        return json{{"type", "RectTransform"},
                    {"anchorMin", {anchorMin.x, anchorMin.y}},
                    {"anchorMax", {anchorMax.x, anchorMax.y}},
                    {"sizeDelta", {size.x, size.y}},
                    {"anchoredPosition", {position.x, position.y, 0}}};
    };
    auto image = [&](engine::Color c, json extra = json::object()) {
        json j = {{"type", "Image"}, {"color", colour(c)}, {"raycastTarget", false}};
        j.update(extra);
        return j;
    };
    const engine::Vector2 stretchMin{0, 0}, stretchMax{1, 1}, centre{0.5f, 0.5f};
    json bar = {
        {"name", "HealthBar"},
        {"components",
         json::array({rect({0.5f, 1}, {0.5f, 1}, kBarSize, {0, kBarY}),
                      {{"type", "HealthBar"},
                       {"fillImage", {{"ref", at + "Fill"}, {"component", "Image"}}},
                       {"iconSlider", {{"ref", at + "IconSlider"}, {"component", "Slider"}}},
                       {"myIcon", {{"ref", at + "MyIcon"}, {"component", "Image"}}},
                       {"opIcon", {{"ref", at + "OpIcon"}, {"component", "Image"}}},
                       {"myHealthImage", {{"ref", at + "PlayerPart"}, {"component", "Image"}}},
                       {"opHealthImage", {{"ref", at + "Fill"}, {"component", "Image"}}},
                       {"txtHealth", {{"ref", at + "Health"}, {"component", "Text"}}}}})},
        {"children",
         json::array({
             {{"name", "PlayerPart"},
              {"components", json::array({rect(stretchMin, stretchMax, {0, 0}, {0, 0}), image(look.player)})}},
             {{"name", "Fill"},
              {"components", json::array({rect(stretchMin, stretchMax, {0, 0}, {0, 0}),
                                          image(look.opponent, {{"fillAmount", 0.5}})})}},
             {{"name", "OpIcon"},
              {"components", json::array({rect(centre, centre, {kFaceSize, kFaceSize},
                                               {-kBarSize.x / 2 - kFaceSize / 2, 0}),
                                          image(look.face, {{"preserveAspect", true}})})}},
             {{"name", "MyIcon"},
              {"components", json::array({rect(centre, centre, {kFaceSize, kFaceSize},
                                               {kBarSize.x / 2 + kFaceSize / 2, 0}),
                                          image(look.face, {{"preserveAspect", true}})})}},
             {{"name", "IconSlider"},
              {"components", json::array({rect(centre, centre, {kBarSize.x, kSliderHeight},
                                               {0, -(kBarSize.y + kSliderHeight) / 2}),
                                          {{"type", "Slider"}, {"interactable", false}, {"value", 0.5}}})}},
             {{"name", "Health"},
              {"components", json::array({rect(centre, centre, kBarSize, {0, 0}),
                                          {{"type", "Text"},
                                           {"text", "0"},
                                           {"fontSize", 18},
                                           {"alignment", "MiddleCenter"},
                                           {"raycastTarget", false}}})}},
         })}};
    return bar;
}

json HealthBarPrefab() {
    using namespace healthbarlayout;
    auto rect = [](engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 size,
                   engine::Vector2 position) {
        return json{{"type", "RectTransform"},
                    {"anchorMin", {anchorMin.x, anchorMin.y}},
                    {"anchorMax", {anchorMax.x, anchorMax.y}},
                    {"sizeDelta", {size.x, size.y}},
                    {"anchoredPosition", {position.x, position.y, 0}}};
    };
    const engine::Vector2 stretchMin{0, 0}, stretchMax{1, 1};
    json bar = HealthBarObject("HealthBar/", kDefaultHealthBarLook);
    return {{"name", "HealthBarCanvas"},
            {"components", json::array({rect(stretchMin, stretchMax, {0, 0}, {0, 0}),
                                        {{"type", "Canvas"}, {"sortingOrder", kHudSortingOrder}}})},
            {"children", json::array({std::move(bar)})}};
}

// ---- judgement text ----

constexpr const char* kJudgementTextPrefab = "Prefabs/JudgementText.prefab";
constexpr const char* kJudgementSprites = "Sprites/Judgement/";
// The song whose stage brings a judgement text of its own, below the scene's default place.
constexpr const char* kOwnJudgementTextSong = "tutorial";
constexpr float kOwnJudgementTextY = -0.6f;
// Grade pictures: the word in the grade's colour with a dark outline.
struct GradeLook {
    const char* word;
    const char* picture;
    engine::Color32 colour;
};
constexpr GradeLook kGrades[] = {{"PERFECT", "perfect", {255, 196, 0, 255}},
                                 {"GOOD", "good", {120, 235, 90, 255}},
                                 {"COOL", "cool", {70, 160, 255, 255}},
                                 {"BAD", "bad", {170, 120, 220, 255}}};
constexpr engine::Color32 kDigitColour{255, 128, 32, 255};
constexpr engine::Color32 kGlyphOutline{40, 24, 56, 255};
// Digit places, left to right (the three a combo is padded to centred, a fourth to their
// right), and where the grade, digits and timing line sit in the text.
constexpr float kDigitX[4] = {-0.36f, 0.0f, 0.36f, 0.72f};
constexpr float kGradeY = 0.35f, kDigitsY = -0.12f, kTimingY = -0.55f;
constexpr int kJudgementSortingOrder = 120;

// A 5 x 7 pixel font for the grade words and the digits: each row a string, '#' lit.
const std::map<char, std::array<const char*, 7>>& GlyphFont() {
    static const std::map<char, std::array<const char*, 7>> font = {
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    };
    return font;
}

// A word in the pixel font, each font pixel a square of `cell` pixels, one empty column
// between letters, with an outline one cell wide around every lit cell.
engine::Texture2D GlyphPicture(const std::string& word, int cell, engine::Color32 fill) {
    const int columns = static_cast<int>(word.size()) * 6 - 1 + 2, rows = 7 + 2;
    std::vector<std::vector<bool>> lit(rows, std::vector<bool>(columns, false));
    for (size_t i = 0; i < word.size(); ++i) {
        const auto& glyph = GlyphFont().at(word[i]);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (glyph[r][c] == '#') lit[r + 1][static_cast<int>(i) * 6 + c + 1] = true;
    }
    const auto litAt = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < columns && lit[r][c]; };
    engine::Texture2D t(columns * cell, rows * cell);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            bool edge = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) edge = edge || litAt(r + dr, c + dc);
            if (!edge) continue;
            const engine::Color32 colour = lit[r][c] ? fill : kGlyphOutline;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) t.SetPixel(c * cell + x, r * cell + y, colour);
        }
    return t;
}

std::string GradeSprite(const GradeLook& g, const std::string& folder = kJudgementSprites) { return folder + g.picture; }
std::string DigitSprite(int digit, const std::string& folder = kJudgementSprites) {
    return folder + "digit_" + std::to_string(digit);
}

// The judgement text: the grade pictures over the four digit places over the timing line (a
// label on a world-space canvas, a hundredth of a unit per canvas unit), all under the
// container that waits switched off between plays. The template itself is kept switched off;
// `at` is its path inside an enclosing template ("" for its own file).
json JudgementTextPrefab(const std::string& at = "", const std::string& folder = kJudgementSprites) {
    const auto ref = [&](const std::string& path, const char* component) {
        return json{{"ref", at + path}, {"component", component}};
    };
    json grades = json::array();
    for (const GradeLook& g : kGrades) {
        json grade = SpriteChild(g.word, GradeSprite(g, folder), kJudgementSortingOrder, {0, kGradeY, 0});
        grade["active"] = false;
        grades.push_back(std::move(grade));
    }
    json places = json::array();
    json placeRefs = json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "D" + std::to_string(i);
        places.push_back(SpriteChild(name, DigitSprite(0, folder), kJudgementSortingOrder, {kDigitX[i], 0, 0}));
        placeRefs.push_back(ref("Container/Combo/Digits/" + name, "SpriteRenderer"));
    }
    json digits = json::array();
    for (int d = 0; d < 10; ++d) digits.push_back({{"resource", DigitSprite(d, folder)}});
    json timing = {
        {"name", "Timing"},
        {"position", {0, kTimingY, 0}},
        {"scale", {0.01, 0.01, 1}},
        {"components", json::array({{{"type", "RectTransform"}, {"sizeDelta", {300, 60}}},
                                    {{"type", "Canvas"}, {"renderMode", "WorldSpace"}}})},
        {"children", json::array({{{"name", "Label"},
                                   {"components", json::array({{{"type", "RectTransform"},
                                                                {"anchorMin", {0, 0}},
                                                                {"anchorMax", {1, 1}},
                                                                {"sizeDelta", {0, 0}}},
                                                               {{"type", "Text"},
                                                                {"text", ""},
                                                                {"fontSize", 48},
                                                                {"alignment", "MiddleCenter"},
                                                                {"raycastTarget", false}}})}}})}};
    json effect = {{"type", "TextScoreBonusEffect"},
                   {"gTextPerfect", at + "Container/Rating/PERFECT"},
                   {"gTextGood", at + "Container/Rating/GOOD"},
                   {"gTextCool", at + "Container/Rating/COOL"},
                   {"gTextBad", at + "Container/Rating/BAD"},
                   {"container", at + "Container"},
                   {"ratingContainer", at + "Container/Rating"},
                   {"comboContainer", at + "Container/Combo"},
                   {"mainText", ref("Container/Timing/Label", "Text")},
                   {"numSprites", std::move(placeRefs)},
                   {"numSpritesSource", std::move(digits)}};
    json container = {
        {"name", "Container"},
        {"active", false},
        {"children", json::array({{{"name", "Rating"}, {"children", std::move(grades)}},
                                  {{"name", "Combo"},
                                   {"children", json::array({{{"name", "Digits"},
                                                              {"position", {0, kDigitsY, 0}},
                                                              {"children", std::move(places)}}})}},
                                  std::move(timing)})}};
    return {{"name", "JudgementText"},
            {"active", false},
            {"components", json::array({std::move(effect)})},
            {"children", json::array({std::move(container)})}};
}

// The one stage with a judgement text of its own: a copy of the template under the stage,
// lower than the scene's default place; the other stages play the scene's.
void AddStageJudgementText(const SongPlan& plan, json& map, json& children) {
    if (plan.id != kOwnJudgementTextSong) return;
    json text = JudgementTextPrefab("JudgementText/");
    text["position"] = {0, kOwnJudgementTextY, 0};
    children.push_back(std::move(text));
    map["textScoreBonusEffect"] = {{"ref", "JudgementText"}, {"component", "TextScoreBonusEffect"}};
}

json WriteJudgementText(Writer& writer) {
    json pictures = json::array();
    for (const GradeLook& g : kGrades) {
        writer.Png(GradeSprite(g) + ".png", GlyphPicture(g.word, 4, g.colour));
        pictures.push_back(GradeSprite(g) + ".png");
    }
    for (int d = 0; d < 10; ++d) {
        writer.Png(DigitSprite(d) + ".png", GlyphPicture(std::to_string(d), 5, kDigitColour));
        pictures.push_back(DigitSprite(d) + ".png");
    }
    writer.Json(kJudgementTextPrefab, JudgementTextPrefab(), 2);
    return {{"prefab", kJudgementTextPrefab},
            {"pictures", std::move(pictures)},
            {"ownTextSong", kOwnJudgementTextSong},
            {"ownTextPosition", {0, kOwnJudgementTextY, 0}}};
}

json WriteTapArea(Writer& writer) {
    for (int lane = 0; lane < kLanes; ++lane) writer.Png(ButtonSprite(lane) + ".png", ButtonPicture(kLaneColors[lane]));
    writer.Png(std::string(kSplashSprite) + ".png", SplashPicture());
    writer.Json(kTapAreaPrefab, TapAreaPrefab(), 2);
    writer.Json(kTouchEffectPrefab, TouchEffectPrefab(), 2);
    writer.Json(kHealthBarPrefab, HealthBarPrefab(), 2);
    return {{"tapArea", kTapAreaPrefab}, {"touchEffect", kTouchEffectPrefab}, {"healthBar", kHealthBarPrefab}};
}

// ---- song cells ----

constexpr const char* kSongCellPrefab = "Prefabs/SongUI.prefab";
constexpr const char* kSongAdsCellPrefab = "Prefabs/SongAdsUI.prefab";
// A row of the song lists is 120 units high.
constexpr double kSongCellHeight = 120;

json UiText(const std::string& name, std::vector<double> anchorMin, std::vector<double> anchorMax,
            std::vector<double> size, std::vector<double> position, const std::string& text, int fontSize,
            const std::string& alignment) {
    json node = Rect(name, std::move(anchorMin), std::move(anchorMax), std::move(size), std::move(position));
    node["components"].push_back({{"type", "Text"},
                                  {"text", text},
                                  {"fontSize", fontSize},
                                  {"font", "Arial.ttf"},
                                  {"alignment", alignment},
                                  {"raycastTarget", false}});
    return node;
}

// A button on the cell that sends `method` to the cell's own component `cell`.
json CellButton(const std::string& name, std::vector<double> size, std::vector<double> position,
                std::vector<double> colour, const std::string& cell, const std::string& method) {
    json node = Rect(name, {1, 0.5}, {1, 0.5}, std::move(size), std::move(position));
    node["components"].push_back({{"type", "Image"}, {"color", colour}});
    node["components"].push_back(
        {{"type", "Button"},
         {"onClick", json::array({{{"target", {{"ref", ""}, {"component", cell}}}, {"method", method}}})}});
    return node;
}

json PathRef(const std::string& path, const std::string& component = "") {
    json ref = {{"ref", path}};
    if (!component.empty()) ref["component"] = component;
    return ref;
}

// One row of a song list: number, name, singer, three stars and the favourite star on the left;
// on the right the play group (play button and high score) while unlocked, else the lock, the
// ad and coin unlock buttons; the options and download buttons. `locked` and `unlocked` are the
// background colours of the two states. It waits switched off as a template.
json SongCellPrefab(const std::string& name, std::vector<double> locked, std::vector<double> unlocked) {
    const std::string cell = "SongUI";
    json root = {{"name", name}, {"active", false}};
    json background = Rect("Background", {0, 0}, {1, 1}, {-8, -8}, {0, 0});
    background["components"].push_back({{"type", "Image"}, {"color", unlocked}});
    json stars = Rect("Stars", {0, 0}, {0, 0}, {90, 24}, {130, 20});
    for (int i = 0; i < 3; ++i) {
        json star = Rect("Star" + std::to_string(i + 1), {0, 0.5}, {0, 0.5}, {24, 24}, {14.0 + 30 * i, 0});
        star["components"].push_back({{"type", "Image"}, {"color", {1, 0.8, 0.1, 1}}});
        stars["children"].push_back(std::move(star));
    }
    json favourite = Rect("Favorite", {0, 1}, {0, 1}, {36, 36}, {30, -30});
    json favouriteOn = Rect("On", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    favouriteOn["components"].push_back({{"type", "Image"}, {"color", {1, 0.8, 0.1, 1}}});
    json favouriteOff = Rect("Off", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    favouriteOff["components"].push_back({{"type", "Image"}, {"color", {0.4, 0.4, 0.4, 1}}});
    favourite["components"].push_back({{"type", "TabHeader"},
                                       {"listObjActive", json::array({PathRef("Favorite/On")})},
                                       {"objInActive", PathRef("Favorite/Off")}});
    favourite["components"].push_back(
        {{"type", "Button"},
         {"onClick", json::array({{{"target", {{"ref", ""}, {"component", cell}}}, {"method", "toggleLikeSong"}}})}});
    favourite["children"] = json::array({std::move(favouriteOn), std::move(favouriteOff)});

    json group = Rect("UnlockGroup", {1, 0}, {1, 1}, {260, 0}, {-150, 0});
    json play = CellButton("PlayButton", {120, 60}, {-70, 10}, {0.2, 0.7, 0.3, 1}, cell, "Play");
    play["children"] = json::array({UiText("Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "PLAY", 26, "MiddleCenter")});
    json score = UiText("Highscore", {0, 0}, {1, 0}, {0, 30}, {0, 18}, "", 18, "MiddleRight");
    score["components"].push_back({{"type", "HighScore"}, {"textUI", PathRef("UnlockGroup/Highscore", "Text")}});
    group["children"] = json::array({std::move(play), std::move(score)});

    json ads = CellButton("AdButton", {110, 50}, {-80, 20}, {0.9, 0.5, 0.1, 1}, cell, "viewAdsToUnlock");
    ads["children"] = json::array({UiText("Count", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "x0", 22, "MiddleCenter")});
    json coins = CellButton("CoinButton", {110, 50}, {-200, 20}, {0.95, 0.8, 0.2, 1}, cell, "OnClickUnlockByCoin");
    coins["children"] = json::array({UiText("Price", {0, 0}, {1, 1}, {0, 0}, {0, 0}, "0", 22, "MiddleCenter")});
    json lock = Rect("Lock", {1, 0.5}, {1, 0.5}, {36, 36}, {-290, 20});
    lock["components"].push_back({{"type", "Image"}, {"color", {0.6, 0.6, 0.65, 1}}});
    json options = CellButton("Options", {40, 40}, {-30, -30}, {0.5, 0.5, 0.6, 1}, cell,
                              "OnClickCustomSongOptionPopup");
    json download = CellButton("Download", {40, 40}, {-80, -30}, {0.3, 0.5, 0.9, 1}, cell, "DownloadSong");
    download["active"] = false;
    json busy = Rect("Busy", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    busy["active"] = false;
    busy["components"].push_back({{"type", "Image"}, {"color", {1, 1, 1, 0.6}}});
    download["components"].push_back({{"type", "DownloadButtonUI"}, {"iconLoading", PathRef("Download/Busy")}});
    download["children"] = json::array({std::move(busy)});

    root["components"] = json::array({{{"type", "RectTransform"},
                                       {"anchorMin", {0, 1}},
                                       {"anchorMax", {1, 1}},
                                       {"sizeDelta", {0, kSongCellHeight}},
                                       {"pivot", {0.5, 1}}},
                                      {{"type", cell},
                                       {"indexTxt", PathRef("Index", "Text")},
                                       {"songNameTxt", PathRef("Name", "Text")},
                                       {"singerTxt", PathRef("Singer", "Text")},
                                       {"Stars", json::array({PathRef("Stars/Star1"), PathRef("Stars/Star2"),
                                                              PathRef("Stars/Star3")})},
                                       {"favoriteStar", PathRef("Favorite", "TabHeader")},
                                       {"unlockGroup", PathRef("UnlockGroup")},
                                       {"unlockButton", PathRef("AdButton")},
                                       {"numAdsRemainText", PathRef("AdButton/Count", "Text")},
                                       {"iconLock", PathRef("Lock")},
                                       {"mainBackground", PathRef("Background", "Image")},
                                       {"backgroundColor", json::array({locked, unlocked})},
                                       {"unlockByCoinObject", PathRef("CoinButton")},
                                       {"numCoinNeedText", PathRef("CoinButton/Price", "Text")},
                                       {"songOption", PathRef("Options")},
                                       {"downloadButton", PathRef("Download", "DownloadButtonUI")},
                                       {"gameMode", "FreePlay"}}});
    root["children"] = json::array(
        {std::move(background), UiText("Index", {0, 0.5}, {0, 0.5}, {50, 40}, {80, 0}, "1", 28, "MiddleCenter"),
         UiText("Name", {0, 1}, {1, 1}, {-420, 40}, {-50, -32}, "", 28, "MiddleLeft"),
         UiText("Singer", {0, 1}, {1, 1}, {-420, 30}, {-50, -70}, "", 20, "MiddleLeft"), std::move(stars),
         std::move(favourite), std::move(group), std::move(ads), std::move(coins), std::move(lock),
         std::move(options), std::move(download)});
    return root;
}

json WriteSongCells(Writer& writer) {
    writer.Json(kSongCellPrefab, SongCellPrefab("SongUI", {0.16, 0.16, 0.2, 1}, {0.22, 0.3, 0.5, 1}), 2);
    writer.Json(kSongAdsCellPrefab, SongCellPrefab("SongAdsUI", {0.16, 0.18, 0.16, 1}, {0.2, 0.42, 0.3, 1}), 2);
    return {{"cell", kSongCellPrefab}, {"adsCell", kSongAdsCellPrefab}, {"height", kSongCellHeight}};
}

// ---- week art ----

// The art of the story panel, one template per week ("weekselect/<week id>") and the fallback
// "weekselect/Default": a coloured card with the week's character on the left and three track
// labels on the right that the panel fills in.
json WeekArtPrefab(const std::string& name, std::vector<double> colour, std::vector<double> character) {
    json root = Rect(name, {0.5, 0.5}, {0.5, 0.5}, {440, 150}, {0, 0});
    root["components"].push_back({{"type", "Image"}, {"color", colour}});
    json figure = Rect("Character", {0, 0.5}, {0, 0.5}, {90, 120}, {65, 0});
    figure["components"].push_back({{"type", "Image"}, {"color", character}});
    json head = Rect("Head", {0.5, 1}, {0.5, 1}, {54, 54}, {0, -30});
    head["components"].push_back({{"type", "Image"}, {"color", {1, 0.86, 0.7, 1}}});
    figure["children"] = json::array({std::move(head)});
    root["children"] = json::array({std::move(figure)});
    json tracks = json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string track = "Track" + std::to_string(i + 1);
        root["children"].push_back(
            UiText(track, {0, 1}, {1, 1}, {-150, 36}, {70, -30.0 - 44 * i}, "", 22, "MiddleLeft"));
        tracks.push_back(PathRef(track, "Text"));
    }
    root["components"].push_back({{"type", "WeekSelectItem"}, {"listTrack", tracks}, {"character", PathRef("Character")}});
    return root;
}

json WriteWeekArt(Writer& writer) {
    struct Art {
        const char* week;
        std::vector<double> colour, character;
    };
    const Art arts[] = {{"week1", {0.85, 0.45, 0.2, 1}, {0.2, 0.35, 0.8, 1}},
                        {"week2", {0.3, 0.6, 0.45, 1}, {0.7, 0.25, 0.55, 1}},
                        {"week3", {0.45, 0.35, 0.75, 1}, {0.9, 0.75, 0.2, 1}},
                        {"Default", {0.35, 0.38, 0.45, 1}, {0.6, 0.6, 0.65, 1}}};
    json files = json::object();
    for (const Art& art : arts) {
        const std::string path = std::string("weekselect/") + art.week + ".prefab";
        writer.Json(path, WeekArtPrefab(art.week, art.colour, art.character), 2);
        files[art.week] = path;
    }
    return files;
}

// ---- lucky items ----

constexpr const char* kLuckyStarPrefab = "Prefabs/LuckyStar.prefab";
constexpr const char* kLuckyStarBoostPrefab = "Prefabs/LuckyStarBoost.prefab";
constexpr const char* kLuckySprites = "Sprites/LuckyItems/";
constexpr const char* kLuckySound = "Audio/confirmMenu";
// Above the tiles (10) and the touch effect (30).
constexpr int kLuckySortingOrder = 40;

std::string LuckySprite(const char* name) { return std::string(kLuckySprites) + name; }

// A five-pointed star (96 px, about one unit), filled, with a darker rim.
engine::Texture2D StarPicture(engine::Color32 fill, engine::Color32 rim) {
    constexpr int kSize = 96;
    constexpr float kOuter = 46, kInner = 19, kRim = 4;
    constexpr float kPi = 3.14159265358979f;
    // The star's corners, the first pointing up.
    std::array<engine::Vector2, 10> corners{};
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 == 0 ? kOuter : kInner;
        corners[i] = {kSize / 2.0f + r * std::cos(angle), kSize / 2.0f + r * std::sin(angle)};
    }
    // Inside by the crossing count; the distance to the nearest edge gives the rim.
    auto inside = [&](float px, float py) {
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++) {
            const engine::Vector2 a = corners[i], b = corners[j];
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    auto edgeDistance = [&](float px, float py) {
        float best = 1e9f;
        for (int i = 0, j = 9; i < 10; j = i++) {
            const engine::Vector2 a = corners[i], b = corners[j];
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
            best = std::min(best, std::sqrt(ex * ex + ey * ey));
        }
        return best;
    };
    engine::Texture2D t(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (!inside(px, py)) continue;
            t.SetPixel(x, y, edgeDistance(px, py) < kRim ? rim : fill);
        }
    return t;
}

// The hint's pointer: a white arrow pointing up at the item (48 px).
engine::Texture2D PointerPicture() {
    constexpr int kSize = 48;
    engine::Texture2D t(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float cx = x + 0.5f - kSize / 2.0f;
            const float fromTop = kSize - (y + 0.5f);
            const bool head = fromTop < 24 && std::fabs(cx) <= fromTop * 0.9f;
            const bool shaft = fromTop >= 24 && std::fabs(cx) <= 7;
            if (head || shaft) t.SetPixel(x, y, {255, 255, 255, 255});
        }
    return t;
}

// The falling lucky star: one lit star picture; it changes lane every two beats.
json LuckyStarPrefab() {
    return {{"name", "LuckyStar"},
            {"active", false},
            {"components", json::array({{{"type", "LuckyStarItem"},
                                         {"activateSoundEff", {{"resource", kLuckySound}}},
                                         {"speedRate", 2},
                                         {"numBpmChangeLane", 2},
                                         {"speedChangeLane", 3},
                                         {"defaultPosY", 10}}})},
            {"children", json::array({SpriteChild("Icon", LuckySprite("star"), kLuckySortingOrder, {0, 0, 0})})}};
}

// The bought lucky star at the health bar's end: its lit and dimmed icons, the pointer below
// it, and the sprite button whose tap activates it.
json LuckyStarBoostPrefab() {
    json tap = {{"type", "OnTapSprite"},
                {"onTap", json::array({{{"target", {{"ref", ""}, {"component", "LuckyStarBoostItem"}}},
                                        {"method", "OnActivate"}}})}};
    json item = {{"type", "LuckyStarBoostItem"},
                 {"iconOn", {{"ref", "IconOn"}, {"component", "SpriteRenderer"}}},
                 {"iconOff", {{"ref", "IconOff"}, {"component", "SpriteRenderer"}}},
                 {"iconHand", {{"ref", "Hand"}, {"component", "SpriteRenderer"}}},
                 {"onTapSprite", {{"ref", ""}, {"component", "OnTapSprite"}}},
                 {"activateSoundEff", {{"resource", kLuckySound}}}};
    return {{"name", "LuckyStarBoost"},
            {"active", false},
            {"components",
             json::array({{{"type", "BoxCollider2D"}, {"size", {1.0, 1.0}}}, std::move(tap), std::move(item)})},
            {"children", json::array({SpriteChild("IconOn", LuckySprite("star"), kLuckySortingOrder, {0, 0, 0}),
                                      SpriteChild("IconOff", LuckySprite("star_off"), kLuckySortingOrder, {0, 0, 0}),
                                      SpriteChild("Hand", LuckySprite("pointer"), kLuckySortingOrder + 1,
                                                  {0, -0.8f, 0})})}};
}

json WriteLuckyItems(Writer& writer) {
    writer.Png(LuckySprite("star") + ".png", StarPicture({255, 214, 0, 255}, {196, 120, 0, 255}));
    writer.Png(LuckySprite("star_off") + ".png", StarPicture({150, 150, 160, 255}, {90, 90, 100, 255}));
    writer.Png(LuckySprite("pointer") + ".png", PointerPicture());
    writer.Json(kLuckyStarPrefab, LuckyStarPrefab(), 2);
    writer.Json(kLuckyStarBoostPrefab, LuckyStarBoostPrefab(), 2);
    return {{"luckyStar", kLuckyStarPrefab}, {"luckyStarBoost", kLuckyStarBoostPrefab}};
}

// ---- guns of the shooting mode ----

// Two guns under "Prefabs/Guns/" and the gun list in chooser order: each gun is a sight (a
// ring in the gun's colour) that moves along the tap line and a barrel below it.
constexpr const char* kGunSprites = "Sprites/Guns/";
constexpr const char* kGunsConfig = "GunsConfig.json";
constexpr int kGunSortingOrder = 60;

struct GunPlan {
    const char* id;
    engine::Color32 colour;
    int barrelWidth;
};

const GunPlan kGunPlans[] = {{"gun-1", {255, 90, 70, 255}, 28}, {"gun-2", {90, 200, 255, 255}, 40}};

// The sight: a ring with a cross, 96 px.
engine::Texture2D SightPicture(engine::Color32 colour) {
    constexpr int kSize = 96;
    engine::Texture2D t(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float cx = x + 0.5f - kSize / 2.0f, cy = y + 0.5f - kSize / 2.0f;
            const float r = std::sqrt(cx * cx + cy * cy);
            const bool ring = r > 36 && r < 44;
            const bool cross = (std::fabs(cx) < 3 || std::fabs(cy) < 3) && r < 30 && r > 8;
            if (ring || cross) t.SetPixel(x, y, colour);
        }
    return t;
}

// The barrel: a bar with a darker rim.
engine::Texture2D BarrelPicture(engine::Color32 colour, int width) {
    constexpr int kHeight = 140;
    engine::Texture2D t(width, kHeight);
    const engine::Color32 rim{static_cast<std::uint8_t>(colour.r / 2), static_cast<std::uint8_t>(colour.g / 2),
                              static_cast<std::uint8_t>(colour.b / 2), 255};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x)
            t.SetPixel(x, y, x < 4 || x >= width - 4 || y < 4 || y >= kHeight - 4 ? rim : colour);
    return t;
}

json GunPrefab(const GunPlan& plan) {
    const std::string sprites = std::string(kGunSprites) + plan.id;
    return {{"name", plan.id},
            {"components", json::array({{{"type", "GunController"},
                                         {"gunID", plan.id},
                                         {"initialSightX", 0},
                                         {"gunSightTrans", {{"ref", "Sight"}, {"component", "Transform"}}},
                                         {"gunTrans", {{"ref", "Barrel"}, {"component", "Transform"}}}}})},
            {"children", json::array({SpriteChild("Sight", sprites + "-sight", kGunSortingOrder, {0, 0, 0}),
                                      SpriteChild("Barrel", sprites + "-barrel", kGunSortingOrder, {0.5f, -1.15f, 0})})}};
}

json WriteGuns(Writer& writer) {
    json guns = json::array();
    for (const GunPlan& plan : kGunPlans) {
        const std::string sprites = std::string(kGunSprites) + plan.id;
        writer.Png(sprites + "-sight.png", SightPicture(plan.colour));
        writer.Png(sprites + "-barrel.png", BarrelPicture(plan.colour, plan.barrelWidth));
        const std::string prefab = std::string("Prefabs/Guns/") + plan.id + ".prefab";
        writer.Json(prefab, GunPrefab(plan), 2);
        guns.push_back(plan.id);
    }
    writer.Json(kGunsConfig, {{"listGuns", guns}}, 2);
    return {{"config", kGunsConfig}, {"guns", guns}};
}

// ---- gacha and login bonus ----

// One gacha ("demo": five tickets a draw, three prizes in a ring of eight) and a seven-day login
// bonus, with the pictures of the ticket and the prizes. Returns the manifest entry.
constexpr const char* kGachaCollection = "gacha/GachaMasterCollection.json";
constexpr const char* kLoginBonusCollection = "loginbonus/LoginBonusCollection.json";
constexpr const char* kGachaSprites = "Sprites/Gacha/";

std::string GachaSprite(const char* name) { return std::string(kGachaSprites) + name; }

constexpr const char* kGachaPopupPrefab = "gacha/GachaPopup.prefab";

// A UI object: a rectangle of `size` at `at` with more components and children.
json UiNode(const std::string& name, std::vector<double> size, std::vector<double> at, json components = json::array(),
            json children = json::array()) {
    json all = json::array({{{"type", "RectTransform"}, {"sizeDelta", size}, {"anchoredPosition", at}}});
    for (json& c : components) all.push_back(std::move(c));
    return {{"name", name}, {"components", std::move(all)}, {"children", std::move(children)}};
}
json UiStretched(const std::string& name, json components = json::array(), json children = json::array()) {
    json all = json::array(
        {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}});
    for (json& c : components) all.push_back(std::move(c));
    return {{"name", name}, {"components", std::move(all)}, {"children", std::move(children)}};
}
json UiImage(std::vector<double> colour, bool raycast = true) {
    return {{"type", "Image"}, {"color", colour}, {"raycastTarget", raycast}};
}
json UiLabel(const std::string& text, int fontSize = 24, std::vector<double> colour = {1, 1, 1, 1}) {
    return UiStretched("Text", json::array({{{"type", "Text"}, {"text", text}, {"fontSize", fontSize},
                                             {"alignment", "MiddleCenter"}, {"color", colour}}}));
}
json UiButton(const std::string& name, std::vector<double> size, std::vector<double> at, const std::string& text,
              std::vector<double> colour, const std::string& method, json children = json::array()) {
    json onClick = json::array({{{"target", {{"ref", ""}, {"component", "GachaPopup"}}}, {"method", method}}});
    children.insert(children.begin(), UiLabel(text));
    return UiNode(name, size, at, json::array({UiImage(colour), {{"type", "Button"}, {"onClick", std::move(onClick)}}}),
                  std::move(children));
}

// The gacha popup template: a dimmed screen with a box holding the description, a ring of eight
// prize slots round the draw button (the item's picture and the per-draw count on it), the
// player's count and a close button.
json GachaPopupPrefab() {
    const std::vector<double> box{0.16, 0.17, 0.22, 1}, button{0.22, 0.32, 0.58, 1}, dialog{0.22, 0.45, 0.85, 1};
    const std::vector<double> highlight{1, 0.92, 0.3, 0}, dark{0.1, 0.1, 0.15, 1};
    constexpr double kPi = 3.14159265358979;
    json children = json::array();
    children.push_back(UiNode("Description", {460, 80}, {0, 260}, json::array(), json::array({UiLabel("", 18)})));
    json slots = json::array();
    for (int i = 0; i < 8; ++i) {
        const double angle = i * 2 * kPi / 8;
        const std::string name = "RewardSlot" + std::to_string(i);
        json slot = UiNode(name, {90, 90}, {170 * std::sin(angle), 20 + 170 * std::cos(angle)},
                           json::array({UiImage({1, 1, 1, 1}),
                                        {{"type", "GachaRewardItemUI"},
                                         {"icon", {{"ref", "Box/" + name + "/Icon"}, {"component", "Image"}}},
                                         {"numText", {{"ref", "Box/" + name + "/Num/Text"}, {"component", "Text"}}},
                                         {"selected", {{"ref", "Box/" + name + "/Selected"}, {"component", "Image"}}},
                                         {"backgroundImg", {{"ref", "Box/" + name}, {"component", "Image"}}}}}),
                           json::array({UiNode("Selected", {100, 100}, {0, 0}, json::array({UiImage(highlight, false)})),
                                        UiNode("Icon", {70, 70}, {0, 6}, json::array({UiImage({1, 1, 1, 1}, false)})),
                                        UiNode("Num", {90, 24}, {0, -34}, json::array(),
                                               json::array({UiLabel("", 16, dark)}))}));
        children.push_back(std::move(slot));
        slots.push_back({{"ref", "Box/" + name}, {"component", "GachaRewardItemUI"}});
    }
    children.push_back(UiButton(
        "GachaDrawButton", {150, 80}, {0, 20}, "Draw", button, "DrawGacha",
        json::array({UiNode("DrawEffect", {160, 8}, {0, -44}, json::array({UiImage({1, 0.92, 0.3, 1}, false)})),
                     UiNode("ItemIcon", {28, 28}, {-30, -22}, json::array({UiImage({1, 1, 1, 1}, false)})),
                     UiNode("PerRound", {60, 28}, {20, -22}, json::array(), json::array({UiLabel("")}))})));
    children.push_back(UiNode("ItemInfo", {200, 40}, {0, -230}, json::array(),
                              json::array({UiNode("ItemIcon", {36, 36}, {-40, 0}, json::array({UiImage({1, 1, 1, 1}, false)})),
                                           UiNode("Owned", {80, 36}, {20, 0}, json::array(), json::array({UiLabel("")}))})));
    children.push_back(UiButton("GachaCloseButton", {140, 50}, {0, -285}, "Close", dialog, "Close"));
    auto ref = [](const std::string& path, const char* component) { return json{{"ref", path}, {"component", component}}; };
    json popup = {{"type", "GachaPopup"},
                  {"listRewardUI", std::move(slots)},
                  {"descriptionText", ref("Box/Description/Text", "Text")},
                  {"numItemPerRoundText", ref("Box/GachaDrawButton/PerRound/Text", "Text")},
                  {"numPlayerItemText", ref("Box/ItemInfo/Owned/Text", "Text")},
                  {"iconItemInButton", ref("Box/GachaDrawButton/ItemIcon", "Image")},
                  {"iconItemInfo", ref("Box/ItemInfo/ItemIcon", "Image")},
                  {"buttonDrawEffect", ref("Box/GachaDrawButton/DrawEffect", "GameObject")},
                  {"buttonDrawImg", ref("Box/GachaDrawButton", "Image")},
                  {"stepInterval", 0.02},
                  {"minLoops", 5}};
    return UiStretched("GachaPopup",
                       json::array({{{"type", "Canvas"}, {"sortingOrder", 300}}, UiImage({0, 0, 0, 0.7}), std::move(popup)}),
                       json::array({UiNode("Box", {500, 640}, {0, 0}, json::array({UiImage(box)}), std::move(children))}));
}

json WriteGachaAndLoginBonus(Writer& writer) {
    writer.Png(GachaSprite("ticket") + ".png", StarPicture({90, 170, 255, 255}, {30, 80, 180, 255}));
    writer.Png(GachaSprite("coins") + ".png", StarPicture({255, 214, 0, 255}, {196, 120, 0, 255}));
    writer.Png(GachaSprite("bigcoins") + ".png", StarPicture({255, 120, 40, 255}, {170, 60, 10, 255}));
    const auto coins = [](const std::string& id, int num, const char* icon) {
        return json{{"id", id}, {"rewardType", 12}, {"num", num}, {"title", "Coins"},
                    {"description", std::to_string(num) + " coins"}, {"icon", GachaSprite(icon)}};
    };
    const json tickets = {{"id", "ticket"},     {"rewardType", 13},
                          {"num", 5},           {"title", "Tickets"},
                          {"description", "5 gacha tickets"}, {"icon", GachaSprite("ticket")}};
    const auto prize = [](const std::string& name, json reward, const char* icon, float weight) {
        return json{{"name", name}, {"reward", std::move(reward)}, {"icon", GachaSprite(icon)},
                    {"customColor", {1, 1, 1, 1}}, {"weight", weight}};
    };
    const json gacha = {
        {"gachaMasters",
         json::array({{{"id", "demo"},
                       {"itemRequire", {{"id", "ticket"}, {"icon", GachaSprite("ticket")}}},
                       {"numItemPerRound", 5},
                       {"description", "Five tickets a draw.T_TWin songs to earn tickets."},
                       {"descriptions", json::array()},
                       {"startTime", ""},
                       {"endTime", ""},
                       {"listRewards", json::array({prize("50 coins", coins("coins50", 50, "coins"), "coins", 5),
                                                    prize("5 tickets", tickets, "ticket", 3),
                                                    prize("300 coins", coins("coins300", 300, "bigcoins"), "bigcoins", 1)})}}})}};
    writer.Json(kGachaCollection, gacha, 2);
    writer.Json(kGachaPopupPrefab, GachaPopupPrefab(), 2);

    json days = json::array();
    for (int day = 1; day <= 7; ++day) {
        json rewards = json::array({coins("login" + std::to_string(day), 20 * day, day == 7 ? "bigcoins" : "coins")});
        if (day == 7) rewards.push_back(tickets);
        days.push_back({{"day", day},
                        {"dayText", ""},
                        {"rewards", std::move(rewards)},
                        {"iconReward", GachaSprite(day == 7 ? "bigcoins" : "coins")}});
    }
    writer.Json(kLoginBonusCollection,
                {{"listLoginBonusMasters",
                  json::array({{{"id", "week"}, {"startTime", ""}, {"endTime", ""}, {"days", std::move(days)}}})}},
                2);
    return {{"gacha", kGachaCollection}, {"gachaPopup", kGachaPopupPrefab}, {"gachaId", "demo"}, {"loginBonus", kLoginBonusCollection}, {"loginBonusDays", 7}};
}

// ---- skins ----

// The packaged skin collections: per kind a collection asset listing the default item and one
// custom item, each item's record under the kind's "items/" folder and its template under
// "prefabs/"; the note theme list "ListNoteResourceCollection" names the default theme and the
// custom theme "note-neon", whose skin is "notes/note-neon.prefab" (a theme with its own tap
// area and tiles in one bright colour). Returns the manifest entry.
constexpr const char* kNeonNoteSprites = "Sprites/Skins/neon/";
constexpr const char* kGoldJudgementSprites = "Sprites/Skins/gold/";
constexpr const char* kStarSplashSprite = "Sprites/Skins/star_splash";
constexpr engine::Color32 kNeonPlayer{250, 240, 80, 255};
constexpr engine::Color32 kNeonOpponent{150, 140, 40, 255};
constexpr engine::Color32 kGold{255, 215, 64, 255};
constexpr HealthBarLook kSunsetHealthBarLook{{0.98f, 0.62f, 0.16f, 1}, {0.45f, 0.25f, 0.75f, 1}, {1.0f, 0.9f, 0.7f, 1}};

// A gold ring with a bright centre (64 px).
engine::Texture2D StarSplashPicture() {
    constexpr int kSize = 64;
    engine::Texture2D t(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
            if (r < 0.2f) t.SetPixel(x, y, {255, 255, 255, 255});
            else if (r > 0.6f && r < 0.95f) t.SetPixel(x, y, kGold);
        }
    return t;
}

json SkinItemRecord(const std::string& id, const std::string& prefabFolder, bool adUnlockable) {
    return {{"id", id},
            {"prefabFolder", prefabFolder},
            {"assetBundleFilePath", ""},
            {"cloudAssetUrl", ""},
            {"canUnlockByAds", adUnlockable},
            {"cloudAssetItems", json::array()}};
}

// The start count-down: the numbers from three to one, switched off until played.
json CountDownPrefab(const std::string& name, const std::string& folder) {
    json children = json::array();
    for (int n = 3; n >= 1; --n) {
        json digit = SpriteChild("N" + std::to_string(n), DigitSprite(n, folder), kJudgementSortingOrder, {0, 0, 0});
        digit["active"] = false;
        children.push_back(std::move(digit));
    }
    return {{"name", name}, {"children", std::move(children)}};
}

json NeonNoteTheme() {
    json tapArea = TapAreaPrefab("NeonTapArea/", kNeonNoteSprites);
    tapArea["name"] = "NeonTapArea";
    json children = json::array({std::move(tapArea)});
    for (const auto& [name, isLong] : {std::pair{"NeonShort", false}, std::pair{"NeonLong", true}}) {
        json tile = TilePrefab(isLong, std::string(name) + "/", kNeonNoteSprites);
        tile["name"] = name;
        tile["active"] = false;
        children.push_back(std::move(tile));
    }
    return {{"name", "NoteNeon"},
            {"components", json::array({{{"type", "NoteThemeData"},
                                         {"tapArea", "NeonTapArea"},
                                         {"shortNote", "NeonShort"},
                                         {"longNote", "NeonLong"}}})},
            {"children", std::move(children)}};
}

json WriteSkinCollections(Writer& writer) {
    // Pictures of the custom items.
    for (bool opponent : {false, true})
        for (int lane = 0; lane < kLanes; ++lane) {
            const engine::Color32 c = opponent ? kNeonOpponent : kNeonPlayer;
            writer.Png(NoteSprite("tap", lane, opponent, kNeonNoteSprites) + ".png", TilePicture(c));
            writer.Png(NoteSprite("line", lane, opponent, kNeonNoteSprites) + ".png", BarPicture(c, 16, 100));
            writer.Png(NoteSprite("lineend", lane, opponent, kNeonNoteSprites) + ".png", BarPicture(c, 32, 16));
        }
    for (int lane = 0; lane < kLanes; ++lane)
        writer.Png(ButtonSprite(lane, kNeonNoteSprites) + ".png", ButtonPicture(kNeonPlayer));
    writer.Png(std::string(kStarSplashSprite) + ".png", StarSplashPicture());
    for (const GradeLook& g : kGrades) writer.Png(GradeSprite(g, kGoldJudgementSprites) + ".png", GlyphPicture(g.word, 4, kGold));
    for (int d = 0; d < 10; ++d)
        writer.Png(DigitSprite(d, kGoldJudgementSprites) + ".png", GlyphPicture(std::to_string(d), 5, kGold));

    json touchStar = TouchEffectPrefab();
    touchStar["name"] = "TouchEffectStar";
    touchStar["components"][0]["id"] = "star";
    touchStar["children"] = json::array({SpriteChild("Splash", kStarSplashSprite, 30, {0, 0, 0})});
    json comboGold = JudgementTextPrefab("", kGoldJudgementSprites);
    comboGold["name"] = "JudgementTextGold";
    json defaultCombo = JudgementTextPrefab();
    json sunsetBar = HealthBarObject("", kSunsetHealthBarLook);
    sunsetBar["name"] = "HealthBarSunset";

    struct Item {
        std::string id;
        bool adUnlockable;
        json prefab;
    };
    struct Kind {
        std::string folder;
        std::string collection;
        std::vector<Item> items;
    };
    const std::vector<Kind> kinds = {
        {"healthbars",
         "HealthBarResourceCollection",
         {{"default-health-bar", false, HealthBarObject("", kDefaultHealthBarLook)}, {"health-bar-sunset", true, sunsetBar}}},
        {"toucheffects",
         "TouchEffectResourceCollection",
         {{"default-touch-effect", false, TouchEffectPrefab()}, {"touch-effect-star", true, touchStar}}},
        {"combotexts",
         "ComboTextResourceCollection",
         {{"default-combo-text", false, defaultCombo}, {"combo-text-gold", true, comboGold}}},
        {"countdownstartgame",
         "CountDownStartGameResourceCollection",
         {{"default-count-down-start-game", false, CountDownPrefab("CountDown", kJudgementSprites)},
          {"count-down-gold", true, CountDownPrefab("CountDownGold", kGoldJudgementSprites)}}},
    };
    json entry = json::object();
    for (const Kind& kind : kinds) {
        const std::string prefabFolder = kind.folder + "/prefabs";
        json list = json::array();
        json items = json::array();
        for (const Item& item : kind.items) {
            const json record = SkinItemRecord(item.id, prefabFolder, item.adUnlockable);
            list.push_back(record);
            const std::string recordPath = kind.folder + "/items/" + item.id + ".json";
            writer.Json(recordPath, record, 2);
            const std::string prefabPath = prefabFolder + "/" + item.id + ".prefab";
            writer.Json(prefabPath, item.prefab, 2);
            items.push_back({{"id", item.id}, {"record", recordPath}, {"prefab", prefabPath}});
        }
        const std::string collectionPath = kind.folder + "/" + kind.collection + ".json";
        writer.Json(collectionPath, {{"collection", std::move(list)}, {"_cloudAssetUrl", ""}, {"cloudAssetItems", json::array()}}, 2);
        entry[kind.folder] = {{"collection", collectionPath}, {"items", std::move(items)}};
    }

    json themes = json::array();
    for (const char* id : {"default-note", "note-neon"})
        themes.push_back({{"id", id}, {"canUnlockByAds", std::string(id) != "default-note"}, {"cloudAssetUrl", ""},
                          {"cloudAssetItems", json::array()}});
    writer.Json("ListNoteResourceCollection.json",
                {{"listNotesThemeData", std::move(themes)}, {"cloudAssetUrl", ""}, {"cloudAssetItems", json::array()}}, 2);
    writer.Json("notes/note-neon.prefab", NeonNoteTheme(), 2);
    entry["notes"] = {{"collection", "ListNoteResourceCollection.json"},
                      {"items", json::array({{{"id", "default-note"}}, {{"id", "note-neon"}, {"prefab", "notes/note-neon.prefab"}}})}};
    return entry;
}

// The start count-down: three beeps and a higher "go", and the ready, set and go words.
std::vector<float> CountDownBeep(const char* name, double frequency, double seconds) {
    return Samples(*AudioGenerator::Sequence(name, {{0.0, seconds, frequency, 0.35f}}, seconds + 0.05, kSampleRate, 1));
}

json WriteCountDown(Writer& writer) {
    json sounds = json::array();
    for (int i = 1; i <= 4; ++i) {
        const std::string file = "Audio/intro" + std::to_string(i) + ".wav";
        const std::string name = "intro" + std::to_string(i);
        const auto samples = i == 4 ? CountDownBeep(name.c_str(), 1046.5, 0.3) : CountDownBeep(name.c_str(), 523.3, 0.12);
        writer.Wav(file, samples);
        sounds.push_back(EffectEntry(file, samples));
    }
    json sprites = json::array();
    const std::pair<const char*, engine::Color32> words[] = {
        {"READY", {255, 115, 90, 255}}, {"SET", {255, 216, 77, 255}}, {"GO!", {90, 255, 115, 255}}};
    const char* files[] = {"Sprites/CountDown/ready.png", "Sprites/CountDown/set.png", "Sprites/CountDown/go.png"};
    for (int i = 0; i < 3; ++i) {
        writer.Png(files[i], GlyphPicture(words[i].first, 8, words[i].second));
        sprites.push_back(files[i]);
    }
    return {{"sounds", std::move(sounds)}, {"sprites", std::move(sprites)}};
}

// The one-time dialogs the game scene adds to the stage's lose or end animations: the first
// launch's lost song, and the advice to calibrate the latency of a wireless output.
json WriteTutorialDialogs(Writer& writer) {
    json list = json::array();
    const auto write = [&](const std::string& canvas, const std::string& textId, const std::string& lines, int count) {
        writer.Json(std::string(kStagePrefix) + canvas + ".prefab", DialogueObject(canvas, textId, true), 2);
        writer.Text(std::string(kStagePrefix) + textId + ".txt", lines);
        list.push_back({{"prefab", std::string(kStagePrefix) + canvas + ".prefab"},
                        {"dialogue", std::string(kStagePrefix) + textId + ".txt"},
                        {"lines", count}});
    };
    write("TutorialLoseDialogCanvas", "TutorialLoseDialogue",
          ":rival:Out of breath already?\n"
          ":player:I missed too many notes...\n"
          ":rival:Tap each note as it reaches the line, and hold the long ones. Try again!\n",
          3);
    write("TutorialAdjustLatencyAudioCanvas", "TutorialAdjustLatencyDialogue",
          ":rival:Your headphones are wireless: their sound comes a little late.\n"
          ":rival:Open the settings and calibrate the latency, and the notes will meet the music.\n",
          2);
    return list;
}

// ---- the tutorial's lesson (markers and dialogues) ----

// The two markers the tutorial puts at a lane of the perfect line (a hand over the note to
// tap or hold, a warning over the opponent's note or a wrong tap), and its three dialogues, as
// top-level resources the tutorial loads by name.
json WriteTutorialLesson(Writer& writer) {
    json list = json::array();
    const auto marker = [&](const std::string& name, const std::string& word, engine::Color32 colour) {
        const std::string sprite = "Sprites/Tutorial/" + name;
        writer.Png(sprite + ".png", GlyphPicture(word, 6, colour));
        json root = {{"name", name},
                     {"scale", {1, 1, 1}},
                     {"components", json::array({{{"type", "SpriteRenderer"},
                                                  {"sprite", {{"resource", sprite}}},
                                                  {"sortingOrder", 300}}})}};
        writer.Json(name + ".prefab", root, 2);
        list.push_back({{"prefab", name + ".prefab"}, {"sprite", sprite + ".png"}});
    };
    marker("tutorial-hand", "TAP", {255, 216, 77, 255});
    marker("tutorial-warning", "!", {255, 90, 90, 255});
    const auto dialog = [&](const std::string& name, const std::string& textId, const std::string& lines) {
        writer.Json(name + ".prefab", DialogueObject(name, textId, true), 2);
        writer.Text(std::string(kStagePrefix) + textId + ".txt", lines);
        list.push_back({{"prefab", name + ".prefab"}, {"dialogue", std::string(kStagePrefix) + textId + ".txt"}});
    };
    dialog("tutorial-long-note", "TutorialLongNoteDialogue",
           ":rival:A long note! Touch it on the line and keep holding until its tail has passed.\n");
    dialog("tutorial-opponent-note", "TutorialOpponentNoteDialogue",
           ":rival:That note is mine: leave it alone, I sing it myself.\n");
    dialog("tutorial-wrong-tap", "TutorialWrongTapDialogue",
           ":rival:Careful! A tap where no note is, or a note let past, costs you health.\n");
    return list;
}

// ---- the word game over pulse ----

constexpr const char* kWordGameSong = "pulse";
constexpr const char* kWordPools = "Text/WordPools";
constexpr const char* kWordGameScript = "Animators/PulseWordGame";
// When the stage opens the word game, and with how many seconds.
constexpr double kWordGameOpensAt = 4.0;
constexpr int kWordGameBudget = 10;
constexpr int kWordGameSlots = 6;

// The word pools: short words with five seconds, longer ones with eight. Every letter is one the
// pixel font draws.
json WordPools() {
    return json::array({{{"time", 5}, {"percent", 60}, {"listText", {"BEAT", "STAR", "PLAY", "SOFT"}}},
                        {{"time", 8}, {"percent", 40}, {"listText", {"PARTY", "STORY", "GOLDER"}}}});
}

// Puts the word game on the song's stage: an overlay canvas with a row of letter slots (each
// with its cover) and a row of letter buttons, its timer, the letter sprites and the pool file,
// and a clip of the stage's own animation that opens it during the song.
json AddWordGame(json& stage, Writer& writer) {
    const json pools = WordPools();
    writer.Json(std::string(kWordPools) + ".json", pools, 2);
    std::string letters;
    for (const json& pool : pools)
        for (const json& word : pool["listText"])
            for (char c : word.get<std::string>())
                if (letters.find(c) == std::string::npos) letters += c;
    json sprites = json::array();
    json spriteFiles = json::array();
    for (char c : letters) {
        const std::string path = std::string("Sprites/WordGame/") + c + "_0";
        writer.Png(path + ".png", GlyphPicture(std::string(1, c), 8, {255, 255, 255, 255}));
        sprites.push_back({{"resource", path}});
        spriteFiles.push_back(path + ".png");
    }

    const std::string at = "WordGame/Overlay/";
    json slots = json::array(), buttons = json::array(), slotRefs = json::array(), buttonRefs = json::array();
    for (int i = 0; i < kWordGameSlots; ++i) {
        const double x = (i - (kWordGameSlots - 1) / 2.0) * 80.0;
        json slot = Rect("Slot" + std::to_string(i), {0.5, 0.5}, {0.5, 0.5}, {60, 72}, {x, 120});
        slot["components"].push_back({{"type", "Image"}, {"color", {1, 1, 1, 1}}});
        slot["components"].push_back({{"type", "ImageAnimate"}, {"timeChange", 0.2}, {"isLoop", true}, {"autoPlay", false}});
        json cover = Rect("Cover", {0, 0}, {1, 1}, {4, 4}, {0, 0});
        cover["components"].push_back({{"type", "Image"}, {"color", {0.2, 0.25, 0.45, 1}}});
        slot["children"] = json::array({std::move(cover)});
        slots.push_back(std::move(slot));
        slotRefs.push_back({{"ref", at + "Slots/Slot" + std::to_string(i)}, {"component", "ImageAnimate"}});

        json button = Rect("Letter" + std::to_string(i), {0.5, 0.5}, {0.5, 0.5}, {70, 70}, {x, -40});
        button["components"].push_back(
            {{"type", "Text"}, {"text", ""}, {"fontSize", 48}, {"alignment", "MiddleCenter"}, {"color", {1, 0.85, 0.3, 1}}});
        button["components"].push_back({{"type", "TextGameLetter"}, {"game", {{"ref", "WordGame"}, {"component", "TextGameController"}}}});
        buttons.push_back(std::move(button));
        buttonRefs.push_back({{"ref", at + "Buttons/Letter" + std::to_string(i)}, {"component", "Text"}});
    }
    json slotRow = Rect("Slots", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    slotRow["children"] = std::move(slots);
    json buttonRow = Rect("Buttons", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    buttonRow["children"] = std::move(buttons);
    json title = Rect("Title", {0.5, 0.5}, {0.5, 0.5}, {480, 60}, {0, 230});
    title["components"].push_back({{"type", "Text"}, {"text", "Tap the letters in order!"}, {"fontSize", 30}, {"alignment", "MiddleCenter"}});
    json timer = Rect("Timer", {0.5, 0.5}, {0.5, 0.5}, {200, 50}, {0, 180});
    timer["components"].push_back({{"type", "Text"}, {"text", ""}, {"fontSize", 30}, {"alignment", "MiddleCenter"}});
    timer["components"].push_back({{"type", "TimeCountDown"}, {"text", {{"ref", at + "Timer"}, {"component", "Text"}}}});
    json panel = Rect("Panel", {0.5, 0.5}, {0.5, 0.5}, {540, 420}, {0, 90});
    panel["components"].push_back({{"type", "Image"}, {"color", {0.05, 0.05, 0.12, 0.85}}});
    json overlay = Rect("Overlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    overlay["active"] = false;
    overlay["children"] = json::array({std::move(panel), std::move(title), std::move(timer), std::move(slotRow), std::move(buttonRow)});
    json game = {{"name", "WordGame"},
                 {"components", json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                             {{"type", "Canvas"}, {"sortingOrder", 120}},
                                             {{"type", "TextGameController"},
                                              {"dataConfigAsset", {{"resource", kWordPools}}},
                                              {"timeCountDown", {{"ref", at + "Timer"}, {"component", "TimeCountDown"}}},
                                              {"missingAlphaBet", std::move(sprites)},
                                              {"missingTextList", std::move(slotRefs)},
                                              {"textList", std::move(buttonRefs)}}})},
                 {"children", json::array({std::move(overlay)})}};
    stage["children"].push_back(std::move(game));

    json events = json::array({{{"time", kWordGameOpensAt}, {"function", "ShowTextGameController"}, {"kind", "int"}, {"int", kWordGameBudget}}});
    json clip = {{"defaultState", "words"},
                 {"parameters", json::array()},
                 {"states", json::array({{{"name", "words"}, {"length", 30.0}, {"loop", false}, {"events", std::move(events)}}})}};
    writer.Json(std::string(kWordGameScript) + ".json", clip, 2);
    stage["children"].push_back({{"name", "WordGameScript"},
                                 {"components", json::array({{{"type", "Animator"}, {"controller", kWordGameScript}},
                                                             {{"type", "AnimationTool"}}})}});
    return {{"song", kWordGameSong},
            {"pools", std::string(kWordPools) + ".json"},
            {"script", std::string(kWordGameScript) + ".json"},
            {"opensAt", kWordGameOpensAt},
            {"budget", kWordGameBudget},
            {"sprites", std::move(spriteFiles)}};
}

// ------------------------------------------------------------------ the ball-hopping track

// The platform templates of the "TarnwickGame" scene: a plate (plain or swinging) with an icon
// above it and the note icons by direction, and the flat back plate under each. The plate's
// drawing sits on a "View" child that the scene moves up the screen by the platform's distance
// ahead of the ball.
constexpr const char* kHopSprites = "Sprites/Tarnwick/";
constexpr const char* kHopPrefabs[3] = {"Prefabs/TarnwickPlatform.prefab", "Prefabs/TarnwickMovingPlatform.prefab",
                                        "Prefabs/TarnwickPlatformBack.prefab"};

json HopPlatformPrefab(const std::string& name, const std::string& plate, bool moving, bool back) {
    json view = SpriteChild("View", kHopSprites + plate, back ? 0 : 2, {0, 0, 0});
    json platform = {{"type", "Tarnwick.Platform"}, {"meshRenderer", {{"ref", ""}, {"component", "MeshRenderer"}}}};
    if (!back) {
        json icon = SpriteChild("Icon", "", 3, {0, 0.23f, 0});
        icon["components"][0].erase("sprite");
        icon["active"] = false;
        view["children"] = json::array({icon});
        platform["sprite"] = {{"ref", "View/Icon"}, {"component", "SpriteRenderer"}};
        json icons = json::array();
        for (int d = 0; d < 4; ++d) icons.push_back({{"resource", kHopSprites + std::string("icon_") + std::to_string(d)}});
        platform["noteSprites"] = icons;
    }
    json components = json::array({platform,
                                    {{"type", "MeshRenderer"}, {"_Color", {1, 1, 1, 0}}},
                                    {{"type", "Tarnwick.PlatformView"}, {"view", {{"ref", "View"}}}}});
    json prefab = {{"name", name}, {"components", components}, {"children", json::array({view})}};
    if (moving) {
        prefab["tag"] = "Moving";
        prefab["components"].push_back({{"type", "MovingLoop"}, {"range", 3}, {"speed", 2}});
    }
    return prefab;
}

json WriteHopTrack(Writer& writer) {
    const auto solid = [](int w, int h, engine::Color32 c) {
        engine::Texture2D t(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t.SetPixel(x, y, c);
        return t;
    };
    writer.Png(std::string(kHopSprites) + "plate.png", solid(140, 50, {90, 200, 230, 255}));
    writer.Png(std::string(kHopSprites) + "plate_moving.png", solid(140, 50, {230, 170, 60, 255}));
    writer.Png(std::string(kHopSprites) + "back.png", solid(100, 12, {40, 44, 70, 255}));
    const engine::Color32 icons[4] = {{200, 80, 220, 255}, {80, 200, 255, 255}, {90, 230, 90, 255}, {240, 70, 70, 255}};
    for (int d = 0; d < 4; ++d) writer.Png(std::string(kHopSprites) + "icon_" + std::to_string(d) + ".png", solid(36, 36, icons[d]));
    writer.Json(kHopPrefabs[0], HopPlatformPrefab("Platform", "plate", false, false), 2);
    writer.Json(kHopPrefabs[1], HopPlatformPrefab("MovingPlatform", "plate_moving", true, false), 2);
    writer.Json(kHopPrefabs[2], HopPlatformPrefab("PlatformBack", "back", false, true), 2);
    return json::array({kHopPrefabs[0], kHopPrefabs[1], kHopPrefabs[2]});
}

// ---- the food table ----

// The food mode's table: six covered plates (two rows of three) and three foods, each a round
// dish of its colour, in one food list.
constexpr const char* kFoodSprites = "Sprites/Food/";
constexpr const char* kFoodTablePrefab = "Prefabs/FoodTable.prefab";
constexpr const char* kFoodList = "Foods/FoodList.foods";

// A round picture: a disc of `fill` with a rim of `rim`, `size` pixels across.
engine::Texture2D DiscPicture(int size, engine::Color32 fill, engine::Color32 rim, float rimWidth) {
    engine::Texture2D t(size, size);
    const float r = size / 2.0f - 1.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= r) t.SetPixel(x, y, d >= r - rimWidth ? rim : fill);
        }
    return t;
}

json FoodTablePrefab() {
    const double columns[3] = {-1.8, 0.0, 1.8};
    const double rows[2] = {1.6, -0.4};
    json plates = json::array();
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Disk" + std::to_string(i);
        json food = {{"name", "Food"},
                     {"active", false},
                     {"components", json::array({{{"type", "SpriteRenderer"}, {"sortingOrder", 6}}})}};
        json cover = {{"name", "DiskUp"},
                      {"position", {0.0, 0.05, 0.0}},
                      {"components", json::array({{{"type", "SpriteRenderer"},
                                                   {"sortingOrder", 7},
                                                   {"sprite", {{"resource", std::string(kFoodSprites) + "cover"}}}}})}};
        plates.push_back(
            {{"name", name},
             {"position", {columns[i % 3], rows[i / 3], 0.0}},
             {"components",
              json::array({{{"type", "SpriteRenderer"},
                            {"sortingOrder", 5},
                            {"sprite", {{"resource", std::string(kFoodSprites) + "plate"}}}},
                           {{"type", "BoxCollider2D"}, {"size", {1.3, 1.3}}},
                           {{"type", "Disk"},
                            {"diskUp", {{"ref", name + "/DiskUp"}}},
                            {"sprFood", {{"ref", name + "/Food"}, {"component", "SpriteRenderer"}}}}})},
             {"children", json::array({food, cover})}});
    }
    return {{"name", "FoodTable"}, {"components", json::array()}, {"children", std::move(plates)}};
}

json WriteFoodTable(Writer& writer) {
    writer.Png(std::string(kFoodSprites) + "plate.png", DiscPicture(130, {240, 238, 232, 255}, {200, 196, 188, 255}, 6));
    writer.Png(std::string(kFoodSprites) + "cover.png", DiscPicture(118, {196, 202, 212, 255}, {150, 156, 168, 255}, 5));
    struct Dish {
        const char* name;
        engine::Color32 fill, rim;
        std::vector<double> colour;
    };
    const Dish dishes[] = {
        {"berry", {214, 40, 52, 255}, {150, 20, 30, 255}, {0.84, 0.16, 0.2, 1}},
        {"lime", {96, 196, 64, 255}, {50, 130, 30, 255}, {0.38, 0.77, 0.25, 1}},
        {"plum", {104, 70, 196, 255}, {60, 36, 130, 255}, {0.41, 0.27, 0.77, 1}},
    };
    json list = json::array();
    json foods = json::array();
    for (const Dish& d : dishes) {
        const std::string picture = std::string(kFoodSprites) + d.name;
        writer.Png(picture + ".png", DiscPicture(80, d.fill, d.rim, 4));
        const std::string asset = std::string("Foods/") + d.name;
        writer.Json(asset + ".food", {{"foodImage", picture}, {"health", 0}, {"weight", 1.0}, {"color", d.colour}}, 2);
        list.push_back(asset);
        foods.push_back(asset + ".food");
    }
    writer.Json(kFoodList, {{"list", list}}, 2);
    writer.Json(kFoodTablePrefab, FoodTablePrefab(), 2);
    return {{"table", kFoodTablePrefab}, {"plates", 6}, {"foodList", kFoodList}, {"foods", std::move(foods)}};
}

// ------------------------------------------------------------------ a sprite-sheet atlas

// The star touch effect's splash as a sprite sheet: four 64 x 64 frames in a 128 x 128 texture
// (a growing ring, one colour per frame, top-left first) and its XML atlas, one "SubTexture" per
// frame in play order, the trimmed-frame attributes that readers ignore included, and a fifth
// entry at the first frame's place that stands for the same picture.
constexpr const char* kSplashAtlas = "Sprites/Skins/StarSplashAtlas";
constexpr int kAtlasFrame = 64;

json WriteSpriteAtlas(Writer& writer) {
    const engine::Color32 colours[4] = {{255, 215, 64, 255}, {240, 120, 40, 255}, {220, 60, 200, 255}, {60, 200, 230, 255}};
    engine::Texture2D sheet(2 * kAtlasFrame, 2 * kAtlasFrame);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"StarSplashAtlas.png\">\n";
    json frames = json::array();
    for (int i = 0; i < 4; ++i) {
        // Frames left to right, then the row below; x and y count from the top left.
        const int left = (i % 2) * kAtlasFrame, top = (i / 2) * kAtlasFrame;
        const float outer = 0.55f + 0.13f * i, inner = outer - 0.35f;
        for (int y = 0; y < kAtlasFrame; ++y)
            for (int x = 0; x < kAtlasFrame; ++x) {
                const float dx = x + 0.5f - kAtlasFrame / 2.0f, dy = y + 0.5f - kAtlasFrame / 2.0f;
                const float r = std::sqrt(dx * dx + dy * dy) / (kAtlasFrame / 2.0f);
                sheet.SetPixel(left + x, top + y, r <= outer && r >= inner ? colours[i] : engine::Color32{0, 0, 0, 0});
            }
        const std::string name = "splash000" + std::to_string(i);
        xml << "  <SubTexture name=\"" << name << "\" x=\"" << left << "\" y=\"" << top << "\" width=\"" << kAtlasFrame
            << "\" height=\"" << kAtlasFrame << "\" frameX=\"0\" frameY=\"0\" frameWidth=\"" << kAtlasFrame
            << "\" frameHeight=\"" << kAtlasFrame << "\"/>\n";
        frames.push_back({{"name", name}, {"x", left}, {"y", top}, {"width", kAtlasFrame}, {"height", kAtlasFrame},
                          {"colour", {colours[i].r, colours[i].g, colours[i].b}}});
    }
    xml << "  <SubTexture name=\"splash0004\" x=\"0\" y=\"0\" width=\"" << kAtlasFrame << "\" height=\"" << kAtlasFrame
        << "\"/>\n</TextureAtlas>\n";
    writer.Png(std::string(kSplashAtlas) + ".png", sheet);
    writer.Text(std::string(kSplashAtlas) + ".xml", xml.str());
    return {{"texture", std::string(kSplashAtlas) + ".png"},
            {"atlas", std::string(kSplashAtlas) + ".xml"},
            {"frames", std::move(frames)},
            {"distinctFrames", 4}};
}

// ---- the challenge road map: a root, a chain node, then a fork of three ----

json ChallengeAchievementRecord(const std::string& id, const std::string& title, const std::string& song,
                                int difficulty, const std::vector<int>& modes, json filters) {
    return {{"type", "ChallengeAchievement"},
            {"id", id},
            {"title", title},
            {"songFilter", {{"type", "SongFilter"}, {"targetSpecificSong", true}, {"songId", song}}},
            {"difficultMode", difficulty},
            {"gameModes", modes},
            {"filters", std::move(filters)}};
}

json WriteChallengeRoadMap(Writer& writer) {
    // Game modes by number: 0 falling notes, 7 rising notes, 4 ball hop, 5 shooting.
    // Comparisons: 1 less than, 2 more than.
    const json fewMisses = json::array({{{"type", "MissFilter"}, {"totalMiss", 10}, {"compareModes", 1}}});
    const json accurate = json::array({{{"type", "AccuracyFilter"}, {"accuracy", 70.0}, {"compareModes", 2}}});
    const json challenges = json::array({
        {{"type", "GeneralChallenge"},
         {"id", "root"},
         {"nextChallenges", {"chain"}},
         {"challengeAchievements",
          {ChallengeAchievementRecord("acc", "Sharp", "tutorial", 1, {0}, accurate),
           ChallengeAchievementRecord("miss", "Steady", "sunrise", 1, {0}, fewMisses)}}},
        {{"type", "GeneralChallenge"},
         {"id", "chain"},
         {"nextChallenges", {"fork-left", "fork-center", "fork-right"}},
         {"challengeAchievements",
          {ChallengeAchievementRecord("rising", "Upside down", "sunrise", 0, {7}, fewMisses)}}},
        {{"type", "GeneralChallenge"},
         {"id", "fork-left"},
         {"challengeAchievements",
          {ChallengeAchievementRecord("hop", "Hopper", "sunrise", 1, {4}, fewMisses)}}},
        {{"type", "GeneralChallenge"},
         {"id", "fork-center"},
         {"challengeAchievements",
          {ChallengeAchievementRecord("shoot", "Sharpshooter", "tutorial", 1, {5}, accurate)}}},
        {{"type", "EmptyChallenge"},
         {"id", "fork-right"},
         {"challengeAchievements",
          {ChallengeAchievementRecord("any", "Any way", "sunrise", 2, {0, 7, 4, 5}, fewMisses)}}},
    });
    const std::string path = "challenges/ChallengeRoadMap.json";
    writer.Json(path, {{"start", "root"}, {"challenges", challenges}}, 2);
    return {{"roadMap", path}, {"nodes", {"root", "chain", "fork-left", "fork-center", "fork-right"}}};
}

// ---- the character test simulator ----

// The character test: a chart of the test song "chartest" in the character test chart folder
// (every note carries its midi key, whose value mod 4 is its lane), the test list
// "CharacterConfig" of three test characters (the default hero singing with the voiced hero's
// sound font, the default partner with a voice clip per lane, and the blue rival, also on the
// sound font, which the default unlock list "UNLOCKCID" leaves locked until a rewarded ad),
// their test objects "chars_test_sim/<id>" and the song's plain stage. The character test grid
// of mode select shows the same list. Returns the manifest entry.
constexpr const char* kCharacterTestSong = "chartest";
constexpr const char* kCharacterTestVoiceFont = "default-hero";
constexpr const char* kCharacterTestLaneVoices = "default-partner";
constexpr const char* kCharacterTestLocked = "hero-rival-blue";
constexpr const char* kCharacterTestLaneClips = "Audio/chartest/lane";
// The key each lane clip sounds at unpitched.
constexpr int kCharacterTestLaneKeys[kLanes] = {60, 61, 62, 63};

json CharacterTestChart() {
    struct TestNote {
        int ms, lengthMs, midi;
    };
    struct TestSection {
        bool player;
        std::vector<TestNote> notes;
    };
    const std::vector<TestSection> sections = {
        {true, {}},
        {true, {{2000, 0, 60}, {2500, 0, 61}, {3000, 0, 62}, {3500, 0, 63}}},
        {false, {{4000, 0, 64}, {4500, 0, 65}, {5000, 0, 66}, {5500, 0, 67}}},
        {true, {{6000, 0, 64}, {6500, 0, 65}, {7000, 750, 66}}},
        {true, {{8000, 0, 60}, {8000, 0, 63}, {9000, 0, 61}, {9500, 400, 67}}},
        {false, {{10000, 0, 62}, {10500, 0, 65}}},
        {true, {{12000, 0, 60}, {12500, 0, 62}, {13000, 0, 64}, {13500, 0, 66}}},
    };
    json list = json::array();
    for (const TestSection& section : sections) {
        json notes = json::array();
        for (const TestNote& n : section.notes) notes.push_back(json::array({n.ms, n.midi % kLanes, n.lengthMs, "", n.midi}));
        list.push_back({{"sectionBeats", 4}, {"typeOfSection", 0}, {"gfSection", false}, {"altAnim", false},
                        {"mustHitSection", section.player}, {"changeBPM", false}, {"bpm", 120},
                        {"sectionNotes", std::move(notes)}});
    }
    return {{"song", {{"song", "Character Test"}, {"player1", "hero"}, {"player2", "rival"}, {"gfVersion", "partner"},
                      {"notes", std::move(list)}, {"needsVoices", "false"}, {"validScore", "true"},
                      {"stage", "stage"}, {"arrowSkin", ""}, {"splashSkin", ""}, {"bpm", 120.0}, {"speed", 1.0}}}};
}

json WriteCharacterTest(Writer& writer) {
    json files = json::array();
    const json chart = CharacterTestChart();
    for (const Difficulty& d : kDifficulties) {
        const std::string path = std::string("LevelCharacterTest/") + kCharacterTestSong + d.suffix + ".json";
        writer.Json(path, chart);
        files.push_back(path);
    }
    // A plucked tone per lane, 0.4 s, at the lane's key.
    json voices = json::array();
    for (int lane = 0; lane < kLanes; ++lane) {
        const double hz = 440.0 * std::pow(2.0, (kCharacterTestLaneKeys[lane] - 69) / 12.0);
        std::vector<float> samples(static_cast<std::size_t>(kSampleRate * 0.4));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            samples[i] = static_cast<float>(0.3 * std::exp(-6.0 * t) * std::min(1.0, t / 0.005) * std::sin(2 * M_PI * hz * t));
        }
        const std::string clip = kCharacterTestLaneClips + std::to_string(lane);
        writer.Wav(clip + ".wav", samples);
        files.push_back(clip + ".wav");
        voices.push_back(clip);
    }
    const json offsets = json::array({kCharacterTestLaneKeys[0], kCharacterTestLaneKeys[1], kCharacterTestLaneKeys[2],
                                      kCharacterTestLaneKeys[3]});
    json config = {{"characterData",
                    json::array({{{"characterID", kCharacterTestVoiceFont},
                                  {"characterIcon", std::string(kCharacterSprites) + "hero"},
                                  {"voices", json::array()},
                                  {"commonInstOffsets", offsets},
                                  {"instOffsets", json::array()},
                                  {"songIds", json::array({kCharacterTestSong})}},
                                 {{"characterID", kCharacterTestLaneVoices},
                                  {"characterIcon", std::string(kCharacterSprites) + "partner"},
                                  {"voices", std::move(voices)},
                                  {"commonInstOffsets", offsets},
                                  {"instOffsets", json::array()},
                                  {"songIds", json::array({kCharacterTestSong})}},
                                 {{"characterID", kCharacterTestLocked},
                                  {"characterIcon", std::string(kCharacterSprites) + "rival"},
                                  {"voices", json::array()},
                                  {"commonInstOffsets", offsets},
                                  {"instOffsets", json::array()},
                                  {"songIds", json::array({kCharacterTestSong})}}})}};
    writer.Json("CharacterConfig.json", config, 2);
    files.push_back("CharacterConfig.json");
    // The test objects: standing figures facing as the player's, each drawn unlike the stage's own
    // hero it stands in for; all but the lane-voiced one sing with the voiced hero's sound font.
    const std::pair<const char*, const char*> figures[] = {
        {kCharacterTestVoiceFont, "rival"}, {kCharacterTestLaneVoices, "backing"}, {kCharacterTestLocked, "hero"}};
    for (const auto& [id, picture] : figures) {
        json figure = FigureObject({id, picture, {0, 0, 0}, true, false, {}});
        figure["components"][1]["footTranform"]["ref"] = "foot";
        if (std::string(id) != kCharacterTestLaneVoices) {
            json& character = figure["components"][1];
            character["SoundFontClip"] = {{"resource", kVoiceClip}};
            character["SoundFontTextAsset"] = {{"resource", kVoiceRegions}};
            character["soundFontSampleRate"] = kSampleRate;
        }
        const std::string path = std::string("chars_test_sim/") + id + ".prefab";
        writer.Json(path, figure, 2);
        files.push_back(path);
    }
    // The test song's stage: the two figures of a plain stage, no music of its own.
    SongPlan plan;
    plan.id = kCharacterTestSong;
    plan.title = "Character Test";
    const std::string stage = std::string(kStagePrefix) + kCharacterTestSong + ".prefab";
    writer.Json(stage, PlainStagePrefab(plan), 2);
    files.push_back(stage);
    return {{"song", kCharacterTestSong},
            {"config", "CharacterConfig.json"},
            {"characters", json::array({kCharacterTestVoiceFont, kCharacterTestLaneVoices, kCharacterTestLocked})},
            {"files", std::move(files)}};
}

int Generate(const fs::path& out) {
    Writer writer(out);
    json manifest = {{"sampleRate", kSampleRate}, {"songs", json::array()}};
    std::ostringstream summary;

    for (const SongPlan& plan : SongPlans()) {
        const auto sections = BuildSections(plan);
        const auto all = NotePlanner(plan).Plan(sections);
        const int lengthMs = SongLengthMs(plan, sections);

        const SongAudio audio = RenderSong(plan, sections, all);
        json audioFiles = json::array();
        if (plan.hasVocal) {
            writer.Mp3("MusicData/" + plan.id + "_Inst.mp3", audio.inst);
            writer.Mp3("MusicData/" + plan.id + "_Voices.mp3", audio.voices);
            audioFiles = {"MusicData/" + plan.id + "_Inst.mp3", "MusicData/" + plan.id + "_Voices.mp3"};
        } else {
            writer.Mp3("MusicData/" + plan.id + ".mp3", audio.inst);
            audioFiles = {"MusicData/" + plan.id + ".mp3"};
        }

        json tempo = json::array();
        json beats = json::array();
        std::vector<std::string> bpmTexts;
        for (const Section& s : sections) {
            if (s.index == 0 || s.changeBPM) {
                tempo.push_back({{"startMs", s.startMs}, {"bpm", s.bpm}});
                bpmTexts.push_back(std::to_string(s.bpm));
            }
            for (int b = 0; b < 4; ++b) beats.push_back(s.startMs + b * s.beatMs());
        }

        json charts = json::array();
        summary << plan.id << ": " << lengthMs / 1000.0 << " s, bpm";
        for (const auto& b : bpmTexts) summary << " " << b;
        for (const Difficulty& d : kDifficulties) {
            const auto notes = NotesFor(all, d.maxLevel);
            const std::string path = ChartPath(plan, d);
            if (plan.format == ChartFormat::Section)
                writer.Json(path, SectionChart(plan, sections, notes, d));
            else
                writer.Json(path, CompactChart(plan, sections, notes, d));
            const ChartStats st = Stats(notes);
            json times = json::array();
            for (const auto& n : notes) times.push_back(n.ms);
            charts.push_back({{"difficulty", d.name},
                              {"file", path},
                              {"notes", st.notes},
                              {"holds", st.holds},
                              {"tagged", st.tagged},
                              {"chordNotes", st.chordNotes},
                              {"noteTimesMs", std::move(times)}});
            summary << ", " << d.name << " " << st.notes;
        }
        summary << "\n";

        manifest["songs"].push_back({{"id", plan.id},
                                     {"fileId", plan.id},
                                     {"title", plan.title},
                                     {"hasVocal", plan.hasVocal},
                                     {"chartFormat", plan.format == ChartFormat::Section ? "section" : "compact"},
                                     {"lengthMs", lengthMs},
                                     {"frames", static_cast<int64_t>(lengthMs) * kSamplesPerMs},
                                     {"audio", std::move(audioFiles)},
                                     {"tempo", std::move(tempo)},
                                     {"countInBeats", 4},
                                     {"beatsMs", std::move(beats)},
                                     {"charts", std::move(charts)}});
    }

    const int menuLengthMs = 16000;
    writer.Mp3("Audio/menuMusic.mp3", RenderMenuMusic(menuLengthMs));
    manifest["music"] = json::array({{{"file", "Audio/menuMusic.mp3"},
                                      {"lengthMs", menuLengthMs},
                                      {"frames", menuLengthMs * kSamplesPerMs}}});

    const auto confirm = ConfirmSound();
    const auto click = ClickSound();
    const auto gameOver = GameOverSound();
    const auto pixelText = PixelTextSound();
    const auto missNote = MissNoteSound();
    writer.Wav("Audio/confirmMenu.wav", confirm);
    writer.Wav("Audio/clickText.wav", click);
    writer.Wav("Audio/gameOverEnd.wav", gameOver);
    writer.Wav("Audio/pixelText.wav", pixelText);
    writer.Wav("Audio/missnote1.wav", missNote);
    manifest["effects"] = json::array({EffectEntry("Audio/confirmMenu.wav", confirm),
                                       EffectEntry("Audio/clickText.wav", click),
                                       EffectEntry("Audio/gameOverEnd.wav", gameOver),
                                       EffectEntry("Audio/pixelText.wav", pixelText),
                                       EffectEntry("Audio/missnote1.wav", missNote)});
    WriteBattleSounds(writer, manifest);

    const std::string base = std::string("Events/") + kEventSong;
    const auto eventSong = std::find_if(SongPlans().begin(), SongPlans().end(),
                                        [](const SongPlan& p) { return p.id == kEventSong; });
    writer.Json(base + "-events-v1.json", EventTrackV1(BuildSections(*eventSong)), 2);
    writer.Json(base + "-events-v2.json", EventTrackV2(), 2);
    writer.Text(base + "-script.txt", ScriptEvents());
    const int eventSongLengthMs = SongLengthMs(*eventSong, BuildSections(*eventSong));
    writer.Json(std::string(kStagePrefix) + kEventSong + ".prefab",
                StagePrefab(*eventSong, base, BuildSections(*eventSong), eventSongLengthMs), 2);
    manifest["events"] = {{"song", kEventSong},
                          {"v1", base + "-events-v1.json"},
                          {"v2", base + "-events-v2.json"},
                          {"script", base + "-script.txt"},
                          {"stage", std::string(kStagePrefix) + kEventSong + ".prefab"}};

    // The packaged catalogue as a downloadable catalogue bundle (what SONG_DATA_URL serves),
    // with the demo songs' normal charts beside it.
    const fs::path catalogueFile = out / "SongData.json";
    std::ifstream catalogueIn(catalogueFile);
    const json catalogue = json::parse(catalogueIn, nullptr, false);
    if (catalogue.is_discarded()) throw std::runtime_error("cannot read " + catalogueFile.string());
    engine::AssetBundleWriter songData("songdata");
    songData.AddJson(kCatalogueAsset, catalogue);
    for (const SongPlan& plan : SongPlans()) {
        std::ifstream chart(out / ("Level/" + plan.id + ".json"), std::ios::binary);
        std::stringstream text;
        text << chart.rdbuf();
        songData.AddText("Level/" + plan.id + ".json", text.str());
    }
    writer.Bundle(kCatalogueBundle, songData);
    manifest["catalogueBundle"] = {{"file", kCatalogueBundle}, {"catalogue", kCatalogueAsset}};

    manifest["tiles"] = WriteTiles(writer);
    manifest["tapArea"] = WriteTapArea(writer);
    manifest["judgementText"] = WriteJudgementText(writer);
    manifest["luckyItems"] = WriteLuckyItems(writer);
    manifest["songCells"] = WriteSongCells(writer);
    manifest["weekArt"] = WriteWeekArt(writer);
    manifest["gacha"] = WriteGachaAndLoginBonus(writer);
    manifest["guns"] = WriteGuns(writer);
    manifest["characters"] = WriteCharacters(writer);
    manifest["characterCatalogue"] = WriteCharacterCatalogue(writer);
    manifest["skills"] = WriteSkillAssets(writer);
    manifest["voiceCharacter"] = WriteVoiceCharacter(writer);
    manifest["skeletalCharacter"] = WriteSkeletalCharacter(writer);
    manifest["skins"] = WriteSkinCollections(writer);
    json stages = json::array({std::string(kStagePrefix) + kEventSong + ".prefab"});
    for (const SongPlan& plan : SongPlans()) {
        if (plan.id == kEventSong) continue;
        const std::string path = std::string(kStagePrefix) + plan.id + ".prefab";
        json stage = PlainStagePrefab(plan);
        if (plan.id == kModLoaderSong) manifest["modLoaderChain"] = AddModLoaderChain(plan, stage, writer);
        if (plan.id == kEffectsSong) manifest["stageEffects"] = AddStageEffects(stage);
        if (plan.id == kWordGameSong) manifest["wordGame"] = AddWordGame(stage, writer);
        writer.Json(path, stage, 2);
        stages.push_back(path);
    }
    manifest["stages"] = std::move(stages);
    writer.Json(std::string(kStageScriptController) + ".json", StageScriptController(), 2);
    manifest["stageOpenings"] = WriteStageOpenings(SongPlans(), writer);
    manifest["countDown"] = WriteCountDown(writer);
    manifest["tutorialDialogs"] = WriteTutorialDialogs(writer);
    manifest["tutorialLesson"] = WriteTutorialLesson(writer);
    manifest["hopTrack"] = WriteHopTrack(writer);
    manifest["foodTable"] = WriteFoodTable(writer);
    manifest["spriteAtlas"] = WriteSpriteAtlas(writer);
    manifest["challenges"] = WriteChallengeRoadMap(writer);
    manifest["characterTest"] = WriteCharacterTest(writer);

    manifest["files"] = writer.written();
    manifest["totalBytes"] = writer.TotalBytes();
    writer.Json("DemoManifest.json", manifest, 1);

    std::cout << summary.str();
    for (const auto& f : writer.written()) std::cout << "  " << f << " (" << fs::file_size(out / f) << " bytes)\n";
    std::cout << "total " << writer.TotalBytes() << " bytes in " << writer.written().size() << " files\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::cerr << "usage: demo_content [output folder]   (default: assets)\n";
        return argc > 2 ? 2 : 0;
    }
    const fs::path out = argc == 2 ? fs::path(argv[1]) : fs::path("assets");
    try {
        return Generate(out);
    } catch (const std::exception& e) {
        std::cerr << "demo_content: " << e.what() << "\n";
        return 1;
    }
}
