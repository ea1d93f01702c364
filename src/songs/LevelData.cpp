/*
 * Turns a song's chart text into the note lists and tempo segments of a play, and then hands out
 * and annotates those notes. Init clears the old chart, stores the level state and finds the text;
 * LoadText picks one of two JSON readers, and both end in FinishLoad. FinishLoad sorts
 * boxesOriginal, copies it to boxes, derives the tempo segments and then maps and thins the copy.
 * The two lists match index for index, which the mapping and the drawing order rely on. Chart
 * format errors are caught inside the readers, so a damaged chart ends as an empty or shortened
 * list instead of an exception.
 */
#include "songs/LevelData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameModeInfo.h"
#include "frame/core/GameSettings.h"
#include "frame/core/ImageDownloader.h"
#include "frame/core/PathSafety.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/SettingController.h"
#include "frame/core/SharedRandom.h"
#include "songs/ChartJson.h"
#include "songs/GameStatic.h"
#include "songs/NoteMappingData.h"

using nlohmann::json;

namespace {

// Real-number results become whole numbers by truncation toward zero; values beyond the range
// of int stop at its ends instead of overflowing.
int TruncToInt(float v) {
    // NaN fails both range tests below, and casting it to int is undefined, so it is answered
    // first.
    if (std::isnan(v)) return 0;
    // The limit is 2^31, which a float holds exactly; the largest int, 2147483647, has no exact
    // float value to compare with.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Adds in 64 bits, where two int counters cannot overflow, and then stops at the ends of int.
// Tempo counters, midi sums and drawing order all go through here.
int ClampedSum(std::int64_t a, std::int64_t b) {
    return static_cast<int>(std::clamp<std::int64_t>(a + b, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Segment counters: steps (15 / tempo s) and beats (60 / tempo s) in a segment.
int StepsIn(const BPMInfo& s) { return TruncToInt((s.endTime - s.startTime) * static_cast<float>(s.fromBpm) / 15.0f); }
// Both counters use the tempo in force inside the segment (fromBpm), not the one it changes to. A
// segment of 8 s at 120 gives 8 * 120 / 15 = 64 steps and 8 * 120 / 60 = 16 beats; a part of a
// step or beat is cut off.
int BeatsIn(const BPMInfo& s) { return TruncToInt((s.endTime - s.startTime) * static_cast<float>(s.fromBpm) / 60.0f); }

// A segment whose end counters are still 0 ends where the next one starts.
void FillEndCounters(BPMInfo& segment) {
    // Zero stands for "not filled in yet", so a counter that already has a value is kept.
    if (segment.curStepAtEndTime == 0) segment.curStepAtEndTime = ClampedSum(segment.curStepAtStartTime, StepsIn(segment));
    if (segment.curBeatAtEndTime == 0) segment.curBeatAtEndTime = ClampedSum(segment.curBeatAtStartTime, BeatsIn(segment));
}

// Spaces become hyphens and the letters A to Z become lower case: "My Song" gives "my-song". Other
// bytes, such as those of accented UTF-8 letters, pass unchanged.
std::string SongNameKey(std::string name) {
    for (char& c : name) {
        if (c == ' ') c = '-';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// The output text is replaced only when the whole file was read, so a failure leaves the caller's
// string as it was. An empty file counts as read and gives an empty text.
bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

// This reader and the three after it write only when the key is found, so a missing key keeps the
// default the field already has.
void ReadText(const json& object, const char* key, std::string& out) {
    if (const json* v = ChartJson::Find(object, key)) out = ChartJson::ToText(*v, key);
}
void ReadFloat(const json& object, const char* key, float& out) {
    if (const json* v = ChartJson::Find(object, key)) out = ChartJson::ToFloat(*v, key);
}
void ReadInt(const json& object, const char* key, int& out) {
    if (const json* v = ChartJson::Find(object, key)) out = ChartJson::ToInt(*v, key);
}
void ReadBool(const json& object, const char* key, bool& out) {
    if (const json* v = ChartJson::Find(object, key)) out = ChartJson::ToBool(*v, key);
}

void ReadLevelFields(const json& song, Level& level) {
    ReadText(song, "player1", level.player1);
    ReadText(song, "gfVersion", level.gfVersion);
    ReadText(song, "gf", level.gf);
    ReadText(song, "player2", level.player2);
    ReadText(song, "player3", level.player3);
    ReadText(song, "player4", level.player4);
    ReadText(song, "splashSkin", level.splashSkin);
    ReadText(song, "song", level.song);
    ReadText(song, "needsVoices", level.needsVoices);
    ReadText(song, "arrowSkin", level.arrowSkin);
    ReadText(song, "stage", level.stage);
    ReadText(song, "validScore", level.validScore);
    ReadFloat(song, "bpm", level.bpm);
    ReadFloat(song, "speed", level.speed);
    // Charts that name this character only under "gf" fill gfVersion from it; an explicit
    // "gfVersion" wins even when both keys are there.
    if (!ChartJson::Find(song, "gfVersion") && ChartJson::Find(song, "gf")) level.gfVersion = level.gf;
    // The name is normalised only when the chart gave one, so the field's default is never
    // rewritten.
    if (ChartJson::Find(song, "song")) level.song = SongNameKey(level.song);
}

Note ReadSection(const json& section) {
    ChartJson::RequireObject(section, "a section");
    Note note;
    ReadInt(section, "sectionBeats", note.sectionBeats);
    ReadInt(section, "typeOfSection", note.typeOfSection);
    ReadBool(section, "gfSection", note.gfSection);
    ReadBool(section, "altAnim", note.altAnim);
    ReadBool(section, "mustHitSection", note.mustHitSection);
    ReadBool(section, "changeBPM", note.changeBPM);
    ReadInt(section, "bpm", note.bpm);
    return note;
}

// One note array of a section: [time ms, id, length ms, tag, midi]; positions past the end of
// a short array read as 0.
BoxBaseData ReadSectionNote(const json& entry, const Note& section) {
    const auto& items = ChartJson::RequireArray(entry, "a section note").get_ref<const json::array_t&>();
    BoxBaseData note;
    // Treats a position past the end and a JSON null alike, so both leave the note's field at its
    // default.
    const auto at = [&](std::size_t i) -> const json* {
        return i < items.size() && !items[i].is_null() ? &items[i] : nullptr;
    };
    if (const json* v = at(0)) note.start_time = ChartJson::MillisecondsToSeconds(*v, "a note time");
    if (const json* v = at(1)) note.note_id = ChartJson::ToInt(*v, "a note id");
    if (const json* v = at(2)) note.length = ChartJson::MillisecondsToSeconds(*v, "a note length");
    if (items.size() >= 4) note.note_tag = ChartJson::TagText(items[3]);
    // Midi comes from the fifth entry, or is 0 when that entry is null; a shorter array uses the
    // note id instead. For example, [1000, 2, 500] gives start 1 s, id 2, length 0.5 s and midi 2.
    if (items.size() >= 5) {
        note.midi = 0;
        if (const json* v = at(4)) note.midi = ChartJson::ToInt(*v, "a note midi");
    } else {
        note.midi = note.note_id;
    }
    note.mustHitSection = section.mustHitSection;
    // The section's gf flag reaches only ids below 4; ids from 4 up in the same section stay
    // unflagged.
    note.gfSection = section.gfSection && note.note_id < 4;
    return note;
}

// One sub-note entry; "offset_time" is read only in "extra_notes".
NoteTimingRecord ReadTimingRecord(const json& entry, bool extra) {
    ChartJson::RequireObject(entry, "a sub-note");
    NoteTimingRecord record;
    for (const auto& [key, value] : entry.get_ref<const json::object_t&>()) {
        // A null value is treated like a missing key, so the field keeps its default instead of
        // going through a conversion.
        if (value.is_null()) continue;
        if (key == std::string_view("note_id")) record.noteId = ChartJson::ToInt(value, "note_id");
        else if (key == std::string_view("start_time")) record.startTime = ChartJson::ToFloat(value, "start_time");
        else if (key == std::string_view("vol")) record.volume = ChartJson::ToFloat(value, "vol");
        else if (key == std::string_view("length")) record.length = ChartJson::ToFloat(value, "length");
        else if (key == std::string_view("sub_size_y")) record.subSizeY = ChartJson::ToFloat(value, "sub_size_y");
        else if (extra && key == std::string_view("offset_time"))
            record.offsetTime = ChartJson::ToInt(value, "offset_time");
    }
    return record;
}

BoxBaseData ReadCompactNote(const json& entry) {
    ChartJson::RequireObject(entry, "a note");
    BoxBaseData note;
    std::shared_ptr<NoteTimingRecords> records;
    // -1 means "no tempo change here": BuildNoteList passes over notes whose bpm is not positive.
    // Midi starts at 0 in this format and does not fall back to the note id as in a section note.
    note.bpm = -1;
    note.midi = 0;
    // One pass over the members; a note has a handful of them.
    for (const auto& [key, value] : entry.get_ref<const json::object_t&>()) {
        if (value.is_null()) continue;
        if (key == std::string_view("note_id")) note.note_id = ChartJson::ToInt(value, "note_id");
        else if (key == std::string_view("mustHitSection")) note.mustHitSection = ChartJson::ToBool(value, "mustHitSection");
        else if (key == std::string_view("note_tag")) note.note_tag = ChartJson::TagText(value);
        else if (key == std::string_view("length")) note.length = ChartJson::ToFloat(value, "length");
        else if (key == std::string_view("start_time")) note.start_time = ChartJson::ToFloat(value, "start_time");
        else if (key == std::string_view("bpm")) note.bpm = ChartJson::ToInt(value, "bpm");
        else if (key == std::string_view("midi")) note.midi = ChartJson::ToInt(value, "midi");
        else if (key == std::string_view("notes") || key == std::string_view("extra_notes")) {
            const bool extra = key == std::string_view("extra_notes");
            ChartJson::RequireArray(value, extra ? "extra_notes" : "notes");
            // The record object is created by the first of the two keys met and shared by both
            // lists, so a note without sub-notes carries none.
            if (!records) records = std::make_shared<NoteTimingRecords>();
            std::vector<NoteTimingRecord>& list = extra ? records->extraNotes : records->notes;
            list.reserve(value.size());
            for (const json& sub : value) list.push_back(ReadTimingRecord(sub, extra));
        }
    }
    if (records) note.timingRecords = std::move(records);
    return note;
}

}  // namespace

// --- finding the chart ---

void LevelData::ResetChart() {
    // Besides emptying the lists this zeroes the midi sums and counts, which later calls add to,
    // and puts lastNoteIndex at -1 so that GetNextNote starts with note 0. The level state, stage,
    // source and loadError are left alone, so the readers can call it again after Init has set
    // them.
    boxes.clear();
    boxesOriginal.clear();
    listBPMChanged.clear();
    lastNoteIndex = -1;
    offsetSpeed = 0.0f;
    minLength = 0;
    numNote = 0;
    bpm = 0;
    averageHeroMidi = averageOpMidi = 0;
    heroNoteCount = opNoteCount = 0;
    level.reset();
}

// Takes a snapshot of the live level state; the overload below does the work with whatever state
// it is handed.
void LevelData::Init(const std::string& songId, const std::string& fileName, SongStage* map) {
    Init(songId, fileName, map, LevelDataContext::FromLevelController());
}

void LevelData::Init(const std::string& /*songId*/, const std::string& fileName, SongStage* map,
                     const LevelDataContext& levelState) {
    ResetChart();
    // State and stage must be set before the lookup and the readers run: FindChartText reads the
    // difficulty and mode, and FinishLoad reads the stage's note mapping and the swap flag.
    context = levelState;
    mapData = map;
    chartSource = fileName;
    loadError.clear();
    GameLog::Log("Load file name " + fileName);
    std::string text;
    try {
        // A failed lookup returns with the chart already emptied, so no notes of the previous song
        // remain, and loadError is given a text in every such case.
        if (!FindChartText(fileName, map, text, chartSource, loadError)) {
            if (loadError.empty()) loadError = "no chart was found";
            return;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        loadError = e.what();
        return;
    }
    LoadText(text);
}

void LevelData::Init(const engine::TextAsset& asset) { Init(asset, LevelDataContext::FromLevelController()); }

void LevelData::Init(const engine::TextAsset& asset, const LevelDataContext& levelState) {
    ResetChart();
    context = levelState;
    chartSource = asset.name;
    loadError.clear();
    GameLog::Log("Load file name " + asset.name);
    LoadText(asset.text);
}

// Tries the stage's own chart, then a downloaded file, then the packaged chart and last the
// fallback chart; the first hit wins. On success `source` tells where the text came from, and on
// failure `error` tells why.
bool LevelData::FindChartText(const std::string& fileName, SongStage* map, std::string& text, std::string& source,
                              std::string& error) const {
    // The stage's own chart for the difficulty; a missing difficulty takes the last one.
    if (map && !map->noteDatas.empty()) {
        const int count = static_cast<int>(map->noteDatas.size());
        // Clamping to the charts present also keeps the index valid: with two charts, a difficulty
        // value of 3 becomes index 1. An empty slot at that index falls through to the downloaded
        // chart.
        const int d = std::clamp(static_cast<int>(context.gameDifficultMode), 0, count - 1);
        if (const auto& asset = map->noteDatas[static_cast<std::size_t>(d)]) {
            source = "the stage's chart " + asset->name;
            text = asset->text;
            return true;
        }
    }
    // A downloaded chart. The name comes from the catalogue, so it must name a plain file.
    if (!PathSafety::IsSafeId(fileName)) {
        // Only the file lookup is skipped for such a name; the packaged chart is still tried with
        // it below.
        engine::Debug::LogWarning("LevelData: not looking up a downloaded chart for unsafe name \"" + fileName + "\"");
    } else {
        const std::string path = "/" + fileName + ".json";
        if (ImageDownloader::isFileExist(path)) {
            const std::string full = ImageDownloader::FullPath(path);
            source = full;
            if (!ReadWholeFile(full, text)) {
                engine::Debug::LogError("LevelData: cannot read " + full);
                error = "the file cannot be read";
                // A downloaded file that exists but cannot be read ends the search here, without
                // falling back to the packaged chart.
                return false;
            }
            return true;
        }
    }
    // The packaged chart, else the tutorial's.
    const std::string folder =
        GameModeInfo::Of(context.gameMode).characterTestCharts ? CHARACTER_TEST_CHART_FOLDER : CHART_FOLDER;
    source = folder + fileName;
    auto asset = engine::Resources::TryLoad<engine::TextAsset>(source);
    if (!asset) {
        engine::Debug::LogError(MISSING_CHART_TEXT + fileName);
        // `source` follows the switch to the fallback, so the file lookup below and the caller's
        // chartSource name the chart really loaded.
        source = FALLBACK_CHART;
        asset = engine::Resources::TryLoad<engine::TextAsset>(source);
    }
    if (const std::string file = engine::Resources::FileOf<engine::TextAsset>(source); !file.empty()) source = file;
    if (!asset) {
        error = "there is no chart " + folder + fileName + " nor " + FALLBACK_CHART;
        GameStatic* statics = GameStatic::ins;
        // With neither chart there is nothing to play, so a running game goes back to the home
        // scene. Without a live game controller only the error is reported.
        if (statics && statics->gameController) statics->gameController->LoadScene(SceneController::SCENE_HOME());
        return false;
    }
    text = asset->text;
    return true;
}

void LevelData::LoadText(const std::string& text) {
    // The format is decided by searching the raw text before any parsing; one occurrence of the
    // mark anywhere selects the section reader.
    if (text.find(SECTION_FORMAT_MARK) != std::string::npos)
        LoadV2(text);
    else
        LoadV1(text);
}

// --- the two readers ---

std::shared_ptr<LevelSong> LevelData::LoadV2(const std::string& text) {
    // Reads the section format and returns the level record, or null when the chart cannot be
    // parsed or holds a bad entry. The record is built aside and stored in `level` only after
    // every section was read.
    GameLog::Log("Loading data v2...");
    ResetChart();
    loadError.clear();
    auto record = std::make_shared<LevelSong>();
    Level& song = record->song;
    const json* sections = nullptr;
    // Declared outside the try block because `sections` points into this tree and is still used
    // after the block ends.
    json root;
    try {
        root = ChartJson::Parse(text, false);
        ChartJson::RequireObject(root, "the chart");
        if (const json* songNode = ChartJson::Find(root, "song")) {
            ReadLevelFields(ChartJson::RequireObject(*songNode, "\"song\""), song);
            sections = ChartJson::Find(*songNode, "notes");
            if (sections) ChartJson::RequireArray(*sections, "\"notes\"");
        }
    } catch (const ChartJson::Error& e) {
        engine::Debug::LogError(std::string("LevelData: section chart not read: ") + e.what());
        loadError = e.what();
        // Runs on the empty lists too, so a failed chart passes through the same final steps as a
        // good one.
        FinishLoad();
        return nullptr;
    }

    minLength = 0;
    // The whole-number tempo is what the tempo segments and the row window use: 150.5 becomes 150.
    bpm = TruncToInt(song.bpm);
    // The offset is measured from the default box speed: a chart speed of 1 gives 0, and 2.5 gives
    // one and a half times the default on top.
    offsetSpeed = (song.speed - 1.0f) * GameSettings::DEFAULT_BOX_SPEED;

    // A tempo change passes to the next note read, even one of a later section.
    bool complete = true;
    if (sections) {
        const auto& list = sections->get_ref<const json::array_t&>();
        song.notes.reserve(list.size());
        // This first pass only counts, to reserve the space once. It passes over malformed
        // sections quietly; the reading pass below is the one that reports them.
        std::size_t count = 0;
        for (const json& section : list)
            if (const json* entries = ChartJson::Find(section, "sectionNotes"); entries && entries->is_array())
                count += entries->size();
        boxesOriginal.reserve(count);
        // Holds a tempo until a note can carry it. If a section changes to 180 but has no notes,
        // the first note of the next section gets 180; if that section sets its own tempo first,
        // the later value replaces it.
        int pendingBpm = -1;
        try {
            for (const json& sectionNode : list) {
                const Note section = ReadSection(sectionNode);
                song.notes.push_back(section);
                if (section.changeBPM) pendingBpm = section.bpm;
                const json* entries = ChartJson::Find(sectionNode, "sectionNotes");
                if (!entries) continue;
                for (const json& entry : ChartJson::RequireArray(*entries, "\"sectionNotes\"")) {
                    BoxBaseData note = ReadSectionNote(entry, section);
                    // Only one note carries the change and the notes after it get -1; otherwise
                    // BuildNoteList would open a new segment at each of them.
                    note.bpm = pendingBpm;
                    pendingBpm = -1;
                    boxesOriginal.push_back(std::move(note));
                }
            }
        } catch (const ChartJson::Error& e) {
            engine::Debug::LogError(std::string("LevelData: section chart read up to a bad entry: ") + e.what());
            // Notes read before the bad entry stay playable, but `level` remains empty and the
            // caller gets null.
            complete = false;
        }
    }
    // Counted from the notes actually read, whereas the compact reader takes the number from the
    // chart's own "num_note".
    numNote = static_cast<int>(boxesOriginal.size());
    if (complete) level = record;
    FinishLoad();
    return level;
}

void LevelData::LoadV1(const std::string& text) {
    ResetChart();
    loadError.clear();
    const json* segments = nullptr;
    json root;
    try {
        root = ChartJson::Parse(text, true);
        ChartJson::RequireObject(root, "the chart");
        ReadInt(root, "min_length", minLength);
        ReadInt(root, "num_note", numNote);
        ReadInt(root, "bpm", bpm);
        ReadFloat(root, "speed_offset", offsetSpeed);
        segments = ChartJson::Find(root, "track_1");
        if (segments) ChartJson::RequireArray(*segments, "\"track_1\"");
    } catch (const ChartJson::Error& e) {
        engine::Debug::LogError(std::string("LevelData: compact chart not read: ") + e.what());
        loadError = e.what();
        // Some header values may have been read before the error, so they are cleared again.
        // loadError survives because ResetChart does not touch it.
        ResetChart();
        FinishLoad();
        return;
    }
    if (segments) {
        // Room for every note up front: a growing list would copy the notes again and again.
        std::size_t count = 0;
        // Counts with the same nesting as the reading loop: segments hold rows, and rows hold
        // notes. Parts of the wrong type add nothing to the count.
        for (const json& segment : *segments)
            if (const json* rows = ChartJson::Find(segment, "notes"); rows && rows->is_array())
                for (const json& row : *rows) count += row.is_array() ? row.size() : 0;
        boxesOriginal.reserve(count);
        try {
            for (const json& segment : *segments) {
                const json* rows = ChartJson::Find(ChartJson::RequireObject(segment, "a segment"), "notes");
                if (!rows) continue;
                // Rows are flattened into one list in file order, so times can jump back from one
                // row to the next; FinishLoad restores time order.
                for (const json& row : ChartJson::RequireArray(*rows, "a segment's \"notes\""))
                    for (const json& entry : ChartJson::RequireArray(row, "a row of notes"))
                        boxesOriginal.push_back(ReadCompactNote(entry));
            }
        } catch (const ChartJson::Error& e) {
            engine::Debug::LogError(std::string("LevelData: compact chart read up to a bad entry: ") + e.what());
        }
    }
    FinishLoad();
}

// Sorting has to come first: the tempo segments are built by walking the notes in time order, and
// GetNextNote stops at the first note that is still ahead. The stable sort keeps notes of equal
// time in the order the chart wrote them.
void LevelData::FinishLoad() {
    const auto earlier = [](const BoxBaseData& a, const BoxBaseData& b) { return a.start_time < b.start_time; };
    // Charts are usually written in time order already.
    if (!std::is_sorted(boxesOriginal.begin(), boxesOriginal.end(), earlier))
        std::stable_sort(boxesOriginal.begin(), boxesOriginal.end(), earlier);
    BuildNoteList();
    ProcessData();
}

// --- the working list ---

void LevelData::ConvertNoteSide(BoxBaseData& note) const {
    const SongStage* map = mapData.get();
    const NoteMappingData* mapping = map ? map->noteMappingData.get() : nullptr;
    if (!mapping) return;
    const bool secondSet = note.note_id >= 4 && note.note_id <= 7;
    if (!secondSet) return;
    // The else matters when both conversions are on: each note then changes side exactly once. Two
    // separate tests would turn a hero note into an opponent note and straight back.
    if (mapping->isConvertHeroToOpId4_7 && note.mustHitSection)
        note.mustHitSection = false;
    else if (mapping->isConvertOpToHeroId4_7 && !note.mustHitSection)
        note.mustHitSection = true;
}

// Changes sides on the loaded notes themselves before copying, so both lists agree on the side,
// and then turns the notes that carry a tempo into a chain of segments. A chart with tempo 120 and
// changes to 60 at 8 s and to 90 at 16 s gives 0 to 8 s at 120, 8 to 16 s at 60, and a closing
// segment at 90.
void LevelData::BuildNoteList() {
    const SongStage* map = mapData.get();
    if (map && map->noteMappingData)
        for (BoxBaseData& note : boxesOriginal) ConvertNoteSide(note);

    boxes.assign(boxesOriginal.begin(), boxesOriginal.end());

    for (const BoxBaseData& note : boxesOriginal) {
        if (note.bpm <= 0) continue;
        if (listBPMChanged.empty()) {
            // The first segment runs from time 0 to the first change at the chart's own tempo. Its
            // end counters are filled later, by the next segment or by FillEndCounters.
            listBPMChanged.emplace_back(0.0f, note.start_time, bpm, note.bpm);
            continue;
        }
        // A reference into the vector: it must not be used after the push_back at the end of the
        // loop, which may move the elements.
        BPMInfo& previous = listBPMChanged.back();
        BPMInfo segment(previous.endTime, note.start_time, previous.toBpm, note.bpm);
        // Each segment goes on counting where the previous one stopped. In the example above, 8 s
        // at 120 make 64 steps and 16 beats, so the second segment starts at 64 and 16; its own 8
        // s at 60 add 32 and 8, so it ends at 96 and 24.
        segment.curStepAtStartTime = ClampedSum(previous.curStepAtStartTime, StepsIn(previous));
        segment.curBeatAtStartTime = ClampedSum(previous.curBeatAtStartTime, BeatsIn(previous));
        segment.curStepAtEndTime = ClampedSum(segment.curStepAtStartTime, StepsIn(segment));
        segment.curBeatAtEndTime = ClampedSum(segment.curBeatAtStartTime, BeatsIn(segment));
        if (previous.curBeatAtEndTime == 0) previous.curBeatAtEndTime = segment.curBeatAtStartTime;
        if (previous.curStepAtEndTime == 0) previous.curStepAtEndTime = segment.curStepAtStartTime;
        listBPMChanged.push_back(segment);
    }

    // Without any tempo change the list stays empty. Otherwise a closing segment in the last tempo
    // follows, so that times after the last change still fall into a segment.
    if (!listBPMChanged.empty()) {
        BPMInfo& last = listBPMChanged.back();
        FillEndCounters(last);
        BPMInfo closing(last.endTime, static_cast<float>(CLOSING_SEGMENT_END), last.toBpm, last.toBpm);
        closing.curStepAtStartTime = last.curStepAtEndTime;
        closing.curBeatAtStartTime = last.curBeatAtEndTime;
        closing.curStepAtEndTime = CLOSING_SEGMENT_END;
        closing.curBeatAtEndTime = CLOSING_SEGMENT_END;
        listBPMChanged.push_back(closing);
    }
}

// Works on the copy in `boxes` and leaves boxesOriginal as loaded. Mapping comes before thinning,
// so thinning sees the notes as they will be played.
void LevelData::ProcessData() {
    const SongStage* map = mapData.get();
    if (map && map->noteMappingData) {
        const NoteMappingData& mapping = *map->noteMappingData;
        const std::size_t count = std::min(boxes.size(), boxesOriginal.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (boxes[i].isGenerate) continue;
            const BoxBaseData& loaded = boxesOriginal[i];
            // The item is looked up by the loaded note's id, tag and side but applied to the
            // working note at the same index, so an applied change cannot influence a later
            // lookup.
            if (auto item = mapping.FindNoteMappingItem(loaded.note_id, loaded.note_tag, loaded.mustHitSection))
                item->Apply(boxes[i]);
        }
    }
    const bool easyOrNormal =
        context.gameDifficultMode == Difficulty::easy || context.gameDifficultMode == Difficulty::normal;
    // Thinning needs a live level state, one of the two lower difficulties and the combine
    // setting; in other cases no note is dropped here.
    if (context.hasLevelState && easyOrNormal && SettingController::IsCombineNote()) ThinSameRowNotes();
}

// Where more than two notes share a row, keeps two chosen at random and marks the others isSkip.
// Nothing is erased, so the indexes still match boxesOriginal.
void LevelData::ThinSameRowNotes() {
    // The row window is a whole number of seconds: 0 for every tempo of 4 or more.
    const int window = bpm == 0 ? 0 : (60 / bpm) / 16;
    // FinishLoad sorted the loaded list, but mapping items have been applied to `boxes` since, so
    // the order is tested here and not assumed.
    const bool sorted = std::is_sorted(boxes.begin(), boxes.end(), [](const BoxBaseData& a, const BoxBaseData& b) {
        return a.start_time < b.start_time;
    });
    std::vector<std::size_t> row;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoxBaseData& n = boxes[i];
        // Only notes of the side being played start a thinning: mustHitSection notes normally, the
        // others when the characters are swapped. The row gathered below takes notes of both
        // sides.
        if (n.isGenerate || !(n.mustHitSection != context.isSwapCharacter)) continue;
        const float from = n.start_time - static_cast<float>(window);
        const float to = n.start_time + static_cast<float>(window);
        // Sorted notes put the row in one run around the note; otherwise every note is looked at.
        std::size_t first = 0, last = boxes.size();
        if (sorted) {
            first = static_cast<std::size_t>(
                std::lower_bound(boxes.begin(), boxes.end(), from,
                                 [](const BoxBaseData& b, float t) { return b.start_time < t; }) -
                boxes.begin());
            last = static_cast<std::size_t>(
                std::upper_bound(boxes.begin(), boxes.end(), to,
                                 [](float t, const BoxBaseData& b) { return t < b.start_time; }) -
                boxes.begin());
        }
        row.clear();
        for (std::size_t j = first; j < last; ++j) {
            const BoxBaseData& b = boxes[j];
            if (!b.isGenerate && !b.isSkip && b.start_time >= from && b.start_time <= to) row.push_back(j);
        }
        // Also keeps a row from being thinned twice. With four notes at one time the first visit
        // marks two; later visits leave marked notes out, find a row of two and stop here.
        if (row.size() <= 2) continue;
        const int count = static_cast<int>(row.size());
        // The two picks are positions in `row`, not in `boxes`. At least three entries are present
        // at this point, so a second, different pick exists and the redraw loop can end.
        const int a = SharedRandom::Next(count);
        int b = SharedRandom::Next(count);
        while (b == a) b = SharedRandom::Next(count);
        GameLog::Log("There are " + std::to_string(count) + " boxes at same row, keep box " + std::to_string(a) + " " +
                     std::to_string(b));
        for (int k = 0; k < count; ++k)
            if (k != a && k != b) boxes[row[static_cast<std::size_t>(k)]].isSkip = true;
    }
}

// --- during play ---

std::vector<BoxBaseData*> LevelData::GetNextNote(float time) {
    // Returns the notes that have come due since the last call, with lastNoteIndex as the cursor.
    // With notes at 1, 1 and 2 s, a call at 1.5 returns the first two and a call at 2 the third.
    // The pointers lead into `boxes` and are void once a chart is loaded again; notes marked
    // isSkip are returned too.
    std::vector<BoxBaseData*> due;
    if (lastNoteIndex >= static_cast<int>(boxes.size())) return due;
    for (std::size_t i = static_cast<std::size_t>(lastNoteIndex + 1); i < boxes.size(); ++i) {
        BoxBaseData& note = boxes[i];
        if (note.start_time > time) break;
        // Passed over without moving the cursor; the cursor steps past it only when a later note
        // comes due.
        if (note.isGenerate) continue;
        due.push_back(&note);
        lastNoteIndex = static_cast<int>(i);
    }
    return due;
}

// Gives crowded notes of a lane a stacking number, walking from late to early. Of three close
// notes in the middle of a chart the latest gets 0, the one before it 1 and the earliest 2; a wide
// enough gap starts again at 0.
void LevelData::CalculateOffsetSortingOrderForEachNote(float speed) {
    struct Lane {
        const BoxBaseData* last = nullptr;
        int counter = 0;
    };
    Lane lanes[2][4];
    for (std::size_t i = boxesOriginal.size(); i-- > 1;) {
        BoxBaseData& note = boxesOriginal[i];
        BoxBaseData* working = i < boxes.size() ? &boxes[i] : nullptr;
        // Dropped notes are not drawn; a negative id has no lane.
        if (note.isSkip || (working && working->isSkip) || note.note_id < 0) continue;
        // Each side has four lanes, and the remainder puts ids 4 to 7 into the same lanes as 0 to
        // 3.
        Lane& lane = lanes[note.mustHitSection ? 1 : 0][note.note_id % 4];
        // Time multiplied by speed is the distance travelled, so notes count as crowded when less
        // than one box size apart; a higher speed spreads them and lowers the numbers.
        if (lane.last && lane.last->start_time * speed - note.start_time * speed < GameSettings::DEFAULT_BOX_SIZE)
            lane.counter = ClampedSum(lane.counter, 1);
        else
            lane.counter = 0;
        lane.last = &note;
        note.offsetSortingOrder = lane.counter;
        if (working) working->offsetSortingOrder = lane.counter;
    }
}

// The average members first serve as running sums, so the method relies on the zeros that
// ResetChart leaves behind.
void LevelData::CaculateMidi() {
    for (BoxBaseData& note : boxes) {
        if (note.mustHitSection) {
            averageHeroMidi = ClampedSum(averageHeroMidi, note.midi);
            heroNoteCount = ClampedSum(heroNoteCount, 1);
        } else {
            averageOpMidi = ClampedSum(averageOpMidi, note.midi);
            opNoteCount = ClampedSum(opNoteCount, 1);
        }
        // Replaces the chart's lane by one taken from the pitch: midi 62 gives lane 2.
        note.note_id = note.midi % 4;
    }
    // The test avoids a division by zero, and a side without notes keeps an average of 0. The
    // division drops the fraction: midis 60 and 63 average 61.
    if (heroNoteCount >= 1) averageHeroMidi /= heroNoteCount;
    if (opNoteCount >= 1) averageOpMidi /= opNoteCount;
}

// Called on the voice chart, with the played chart as argument: each voice note is marked with who
// sings it, judged by the chart notes near it in time. Both charts change, since matched chart
// notes get singer flags too. The swap flag is the one in this object's own context.
void LevelData::PrepareVoiceData(LevelData& chart, SongStage* map) {
    const float beat = chart.TimePerBeat();
    const float before = beat * (map ? map->VoiceBpmBefore() : GameSettings::VOICE_BEFORE_DEFAULT);
    const float after = beat * (map ? map->VoiceBpmAfter() : GameSettings::VOICE_AFTER_DEFAULT);
    const bool swapped = context.isSwapCharacter;

    for (BoxBaseData& c : chart.boxes) {
        const bool heroSings = c.mustHitSection ? !swapped : swapped;
        for (BoxBaseData& v : boxes) {
            // Both ends are excluded. With a beat of 0.5 s, one beat before and two after, a chart
            // note at 10 s claims the voice notes later than 9.5 s and earlier than 11 s.
            if (!(c.start_time - before < v.start_time && v.start_time < c.start_time + after)) continue;
            // Flags are added and never taken back, so a voice note near chart notes of both sides
            // counts for both singers.
            v.isHeroVoice = v.isHeroVoice || heroSings;
            v.isOpVoice = v.isOpVoice || !heroSings;
            c.isHeroVoice = heroSings;
            c.isOpVoice = !heroSings;
            v.isMapped = true;
        }
    }

    const BoxBaseData* previous = nullptr;
    for (BoxBaseData& v : boxes) {
        // A voice note that no chart note claimed takes the singers of the voice note before it,
        // so a run of unclaimed notes passes them along; at the very start it goes to the hero.
        // isMapped is not set here, which keeps such notes distinguishable.
        if (!v.isHeroVoice && !v.isOpVoice) {
            v.isHeroVoice = previous ? previous->isHeroVoice : true;
            v.isOpVoice = previous ? previous->isOpVoice : false;
        }
        if (v.isHeroVoice) {
            averageHeroMidi = ClampedSum(averageHeroMidi, v.midi);
            heroNoteCount = ClampedSum(heroNoteCount, 1);
        }
        // A separate test and not an else: a note sung by both enters both averages.
        if (v.isOpVoice) {
            averageOpMidi = ClampedSum(averageOpMidi, v.midi);
            opNoteCount = ClampedSum(opNoteCount, 1);
        }
        previous = &v;
    }
    if (heroNoteCount >= 1) averageHeroMidi /= heroNoteCount;
    if (opNoteCount >= 1) averageOpMidi /= opNoteCount;
}
