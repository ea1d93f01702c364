/*
 * Builds a playable song of a chosen length out of an existing one, inside an assets folder.
 * AddLongChart checks the options, then writes four things in turn: the catalogue record, the
 * stage prefab, a silent WAV and the chart. They are tied together by options.id, which is both
 * the song's id and the file name. The JSON helpers throw, and AddLongChart turns that into its
 * returned text; files already written stay.
 */
#include "app/LongChart.h"

#include <cmath>
#include <exception>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace app {

namespace {

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

// Replaces the file's old content. A failed open also leaves the stream in a failed state, so one
// test after writing covers both.
void WriteJson(const fs::path& file, const json& j) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << j.dump();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::string AddLongChart(const fs::path& assets, const LongChartOptions& options) {
    // Written as a negated comparison so that NaN is refused too. The upper limit also keeps the
    // frame count below within int: 21600 s at 8000 Hz is 172,800,000.
    if (!(options.seconds >= 10.0) || !std::isfinite(options.seconds) || options.seconds > 6.0 * 3600.0)
        return "the song's length must be 10 s to 6 hours";
    if (options.notes < 1) return "the chart needs at least one note";
    // The id becomes part of file names, so separators and dots are refused to keep the files in
    // their own folders.
    if (options.id.empty() || options.id.find_first_of("/\\.") != std::string::npos)
        return "the song id must be a plain name";
    try {
        json catalogue = ReadJson(assets / "SongData.json");
        json record;
        for (const json& song : catalogue.at("listSong"))
            if (song.at("id") == options.stageSong) record = song;
        if (record.is_null()) return "the catalogue has no song '" + options.stageSong + "'";
        // The record is a copy, so the stage song's own entry stays as it was.
        record["id"] = record["fileId"] = options.id;
        record["name"] = record["songName"] = record["songNameUnicode"] = options.id;
        catalogue.at("listSong").push_back(record);
        WriteJson(assets / "SongData.json", catalogue);

        json stage = ReadJson(assets / "maps" / (options.stageSong + ".prefab"));
        for (json& component : stage.at("components"))
            if (component.contains("myPlayer")) {
                // The resource name has no extension; the file written below is the same path with
                // ".wav".
                component["musicInst"] = {{"resource", "MusicData/" + options.id}};
                component.erase("musicVoice");
            }
        WriteJson(assets / "maps" / (options.id + ".prefab"), stage);

        // Silence at 8 kHz: the mixer only counts the music's frames.
        const int rate = 8000;
        const auto music = engine::AudioClip::Create(options.id, static_cast<int>(options.seconds * rate), 1, rate);
        if (!music || !engine::AudioClip::WriteWav((assets / "MusicData" / (options.id + ".wav")).string(), *music))
            return "cannot write the music of '" + options.id + "'";

        json chart = ReadJson(assets / "Level" / (options.stageSong + ".json"));
        json& song = chart.at("song");
        const double bpm = song.at("bpm").get<double>();
        // Four beats to a section: at 120 bpm that is 2000 ms.
        const double sectionMs = 4 * 60000.0 / bpm;
        const double firstMs = 2000.0;
        // Leaves 2 s before the first note and at least 3 s after the last one starts. With the
        // defaults, (600000 - 2000 - 3000) / 5000 = 119 ms between notes.
        const double gapMs = (options.seconds * 1000.0 - firstMs - 3000.0) / options.notes;
        json sections = json::array();
        // A note inside a hold of its own lane would be left out by the spawner: such a note
        // moves on to the next lane that is free.
        double holdEnds[4] = {-1.0, -1.0, -1.0, -1.0};
        for (int i = 0; i < options.notes; ++i) {
            const double at = firstMs + i * gapMs;
            const auto section = static_cast<std::size_t>(at / sectionMs);
            // Sections that no note falls in are still added, so that a section's index matches
            // its time. At 120 bpm the first note, at 2000 ms, lands in section 1 and section 0
            // stays empty.
            while (sections.size() <= section)
                sections.push_back({{"altAnim", false}, {"bpm", bpm}, {"changeBPM", false}, {"gfSection", false},
                                    {"mustHitSection", sections.size() % 2 == 0}, {"sectionBeats", 4},
                                    {"sectionNotes", json::array()}, {"typeOfSection", 0}});
            const double length = i % 25 == 0 ? 500.0 : 0.0;
            // Runs through the lanes 0, 3, 2, 1 and shifts by one every seven notes, so the
            // pattern does not simply repeat.
            int lane = (i * 3 + i / 7) % 4;
            // With the defaults, note 0 holds lane 0 until 2500 ms; note 4, at 2476 ms, would also
            // fall in lane 0 and moves to lane 1.
            for (int tries = 0; tries < 4 && at <= holdEnds[lane]; ++tries) lane = (lane + 1) % 4;
            if (length > 0) holdEnds[lane] = at + length;
            sections[section]["sectionNotes"].push_back({at, lane, length, "", 60 + i % 12});
        }
        song["song"] = options.id;
        // `song` refers into `chart`, so these changes are in what is written below.
        song["notes"] = sections;
        song.erase("events");
        WriteJson(assets / "Level" / (options.id + ".json"), chart);
    } catch (const std::exception& e) {
        return std::string("the long song could not be made: ") + e.what();
    }
    return {};
}

}  // namespace app
