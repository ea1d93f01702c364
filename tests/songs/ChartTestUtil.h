#pragma once
// Helpers for the chart tests: building chart texts and loading them into a LevelData.
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "songs/LevelData.h"

namespace charttest {

using nlohmann::json;

// A section object: {"mustHitSection", "gfSection", "changeBPM", "bpm", "sectionNotes"}.
inline json Section(bool mustHit, json notes, bool changeBPM = false, int bpm = 0, bool gf = false) {
    return json{{"mustHitSection", mustHit}, {"gfSection", gf}, {"changeBPM", changeBPM},
                {"bpm", bpm},                {"sectionBeats", 4}, {"sectionNotes", std::move(notes)}};
}

// A section-format chart of the given sections.
inline std::string SectionChart(json sections, double bpm = 120, double speed = 1.0) {
    return json{{"song", {{"song", "Test"}, {"bpm", bpm}, {"speed", speed}, {"notes", std::move(sections)}}}}.dump();
}

// A compact-format note with the short codes.
inline json CompactNote(int id, bool mustHit, double time, double length = 0) {
    return json{{"h1", id}, {"f1", mustHit}, {"b1", time}, {"n1", length}};
}

// A compact chart with one segment holding one row per note.
inline std::string CompactChart(std::initializer_list<json> notes, int bpm = 120) {
    json rows = json::array();
    for (const json& n : notes) rows.push_back(json::array({n}));
    return json{{"e1", static_cast<int>(notes.size())}, {"bpm", bpm}, {"g1", json::array({{{"o1", rows}}})}}.dump();
}

inline LevelDataContext PlayState(Difficulty difficulty = Difficulty::normal, bool swap = false) {
    LevelDataContext context;
    context.hasLevelState = true;
    context.gameDifficultMode = difficulty;
    context.isSwapCharacter = swap;
    return context;
}

inline LevelData* NewLevelData() { return engine::GameObject::Create("music")->AddComponent<LevelData>(); }

inline LevelData* Load(const std::string& text, const LevelDataContext& context = LevelDataContext{}) {
    LevelData* data = NewLevelData();
    data->Init(engine::TextAsset{"chart", text}, context);
    return data;
}

}  // namespace charttest
