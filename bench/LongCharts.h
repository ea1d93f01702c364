#pragma once
// Generated long songs for the play benchmarks, added to a copy of the packaged folder: a
// catalogue record like the longest demo song's, its stage with a music track of its own
// (silence at 8 kHz: headless, the mixer only counts the music's frames) and a chart of evenly
// spread notes at the demo song's tempo, sections taking turns between the player and the
// opponent, every 25th note a half-second hold.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace benchcharts {

constexpr const char* kLongestSong = "finale";

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

inline void WriteJson(const std::filesystem::path& file, const nlohmann::json& j) { std::ofstream(file) << j.dump(); }

// Adds the song `id` of `seconds` of music and `notes` notes to the packaged folder at `assets`.
inline void AddLongChart(const std::filesystem::path& assets, const std::string& id, double seconds, int notes) {
    using nlohmann::json;
    json catalogue = ReadJson(assets / "SongData.json");
    json record;
    for (const json& song : catalogue.at("listSong"))
        if (song.at("id") == kLongestSong) record = song;
    record["id"] = record["fileId"] = id;
    record["name"] = record["songName"] = record["songNameUnicode"] = id;
    catalogue.at("listSong").push_back(record);
    WriteJson(assets / "SongData.json", catalogue);

    json stage = ReadJson(assets / "maps" / (std::string(kLongestSong) + ".prefab"));
    for (json& component : stage.at("components"))
        if (component.contains("myPlayer")) component["musicInst"] = {{"resource", "MusicData/" + id}};
    WriteJson(assets / "maps" / (id + ".prefab"), stage);

    const int rate = 8000;
    const auto music = engine::AudioClip::Create(id, static_cast<int>(seconds * rate), 1, rate);
    if (!engine::AudioClip::WriteWav((assets / "MusicData" / (id + ".wav")).string(), *music)) std::abort();

    json chart = ReadJson(assets / "Level" / (std::string(kLongestSong) + ".json"));
    json& song = chart.at("song");
    const double bpm = song.at("bpm").get<double>();
    const double sectionMs = 4 * 60000.0 / bpm;
    const double firstMs = 2000.0;
    const double gapMs = (seconds * 1000.0 - firstMs - 3000.0) / notes;
    json sections = json::array();
    for (int i = 0; i < notes; ++i) {
        const double at = firstMs + i * gapMs;
        const auto section = static_cast<std::size_t>(at / sectionMs);
        while (sections.size() <= section)
            sections.push_back({{"altAnim", false}, {"bpm", bpm}, {"changeBPM", false}, {"gfSection", false},
                                {"mustHitSection", sections.size() % 2 == 0}, {"sectionBeats", 4},
                                {"sectionNotes", json::array()}, {"typeOfSection", 0}});
        const double length = i % 25 == 0 ? 500.0 : 0.0;
        sections[section]["sectionNotes"].push_back({at, (i * 3 + i / 7) % 4, length, "", 60 + i % 12});
    }
    song["song"] = id;
    song["notes"] = sections;
    WriteJson(assets / "Level" / (id + ".json"), chart);
}

}  // namespace benchcharts
