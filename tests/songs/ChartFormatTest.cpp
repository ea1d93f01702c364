/*
 * Feeds chart text to the level reader and checks the notes that come out. There are two JSON
 * layouts: sections, whose notes are arrays with times in milliseconds, and a compact one, whose
 * notes are objects with short keys and times in seconds. Either way the notes land sorted in
 * boxesOriginal, and boxes, the working list, must match it after a load. A section chart that
 * loads also leaves a level record; a compact one does not. Bad input has to log an error and keep
 * both lists equal, and the last tests run whole folders of files through the readers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "songs/ChartJson.h"
#include "songs/LevelData.h"
#include "support/EngineFixture.h"
#include "songs/ChartTestUtil.h"

namespace {

using namespace charttest;

class ChartFormatTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
    }
};

// --- section format ---

TEST_F(ChartFormatTest, SectionNoteTakesSectionSideAndGfOnlyBelowId4) {
    // A section note is an array of time, id and length, so 1500 becomes 1.5 s. The last argument
    // marks the section as gf, yet only the note with id 3 takes the mark; the one with id 5 does
    // not.
    LevelData* data = Load(SectionChart(json::array({Section(true, {{1500, 5, 0}, {1600, 3, 0}}, false, 0, true)})));
    ASSERT_EQ(data->boxesOriginal.size(), 2u);
    const BoxBaseData& n = data->boxesOriginal[0];
    EXPECT_FLOAT_EQ(n.start_time, 1.5f);
    EXPECT_EQ(n.note_id, 5);
    EXPECT_FLOAT_EQ(n.length, 0.0f);
    EXPECT_TRUE(n.mustHitSection);
    EXPECT_FALSE(n.gfSection);
    EXPECT_EQ(n.note_tag, "");
    // Without a midi entry of its own the note uses its id.
    EXPECT_EQ(n.midi, 5);
    // -1 stands for a note that brings no tempo change.
    EXPECT_EQ(n.bpm, -1);
    EXPECT_TRUE(data->boxesOriginal[1].gfSection);
}

TEST_F(ChartFormatTest, SectionNoteTagAndMidiByPosition) {
    struct Case {
        json note;
        std::string tag;
        int midi;
    };
    // The fourth entry is the tag and the fifth the midi value, which falls back to the id, 2. A
    // tag is taken as JSON text with every double quote removed. That is why the escaped quotes
    // around hi leave their backslashes behind, and an object becomes {k:v}.
    const std::vector<Case> cases = {
        {{1000, 2, 500, "Hey", 62}, "Hey", 62},
        {{1000, 2, 500, 3}, "3", 2},
        {{1000, 2, 500, "say \"hi\""}, "say \\hi\\", 2},
        {{1000, 2, 500, {{"k", "v"}}}, "{k:v}", 2},
    };
    for (const Case& c : cases) {
        LevelData* data = Load(SectionChart(json::array({Section(false, json::array({c.note}))})));
        ASSERT_EQ(data->boxesOriginal.size(), 1u) << c.note.dump();
        EXPECT_FLOAT_EQ(data->boxesOriginal[0].length, 0.5f);
        EXPECT_EQ(data->boxesOriginal[0].note_tag, c.tag) << c.note.dump();
        EXPECT_EQ(data->boxesOriginal[0].midi, c.midi) << c.note.dump();
    }
}

TEST_F(ChartFormatTest, TempoOfAnEmptySectionReachesOnlyTheNextNote) {
    // The empty section has no note to carry its tempo of 150, so the next section's first note
    // takes it and the one after gets -1. A section with notes puts its tempo on its own first
    // note, as with 90.
    LevelData* data = Load(SectionChart(json::array({
        Section(true, json::array(), true, 150),
        Section(false, {{1000, 1, 0}, {2000, 2, 0}}),
        Section(false, {{3000, 1, 0}}, true, 90),
    })));
    ASSERT_EQ(data->boxesOriginal.size(), 3u);
    EXPECT_EQ(data->boxesOriginal[0].bpm, 150);
    EXPECT_EQ(data->boxesOriginal[1].bpm, -1);
    EXPECT_EQ(data->boxesOriginal[2].bpm, 90);
}

TEST_F(ChartFormatTest, SectionChartWideFieldsAndRecord) {
    const std::string text =
        json{{"song",
              {{"song", "Two Words"}, {"bpm", 120.7}, {"speed", 1.2}, {"gf", "gf-car"}, {"needsVoices", true},
               {"notes", json::array({Section(true, {{3000, 0, 0}, {1000, 1, 0}})})}}}}
            .dump();
    LevelData* data = Load(text);
    // The fraction is cut off, not rounded: 120.7 would otherwise give 121.
    EXPECT_EQ(data->bpm, 120);
    EXPECT_NEAR(data->offsetSpeed, 1.25f, 1e-5);
    // The text holds no note count, so this is the number of notes read.
    EXPECT_EQ(data->numNote, 2);
    EXPECT_EQ(data->minLength, 0);
    ASSERT_TRUE(data->level);
    // The record holds the song name in lower case with a hyphen for the space.
    EXPECT_EQ(data->level->song.song, "two-words");
    EXPECT_EQ(data->level->song.gfVersion, "gf-car");
    // The record keeps this flag as text, not as a bool.
    EXPECT_EQ(data->level->song.needsVoices, "true");
    ASSERT_EQ(data->level->song.notes.size(), 1u);
    EXPECT_TRUE(data->level->song.notes[0].mustHitSection);
    // Sorted by time, and the working list follows the loaded one.
    EXPECT_FLOAT_EQ(data->boxesOriginal[0].start_time, 1.0f);
    ASSERT_EQ(data->boxes.size(), 2u);
    EXPECT_FLOAT_EQ(data->boxes[1].start_time, 3.0f);
}

TEST_F(ChartFormatTest, TheSectionMarkAnywhereSelectsTheSectionReader) {
    // A compact chart whose tag happens to hold the mark is read as a section chart: no "song",
    // no notes, but a record.
    LevelData* data = Load(json{{"e1", 1}, {"g1", json::array({{{"o1", {{{{"h1", 1}, {"q1", "sectionNotes"}}}}}}})}}.dump());
    EXPECT_TRUE(data->boxesOriginal.empty());
    EXPECT_TRUE(data->level);
}

// --- compact format ---

TEST_F(ChartFormatTest, CompactExampleChart) {
    LevelData* data = Load(R"({"e1":3,"bpm":100,"g1":[{"o1":[[{"h1":1,"f1":true,"b1":2.5,"n1":0}]]}]})");
    ASSERT_EQ(data->boxesOriginal.size(), 1u);
    const BoxBaseData& n = data->boxesOriginal[0];
    EXPECT_EQ(n.note_id, 1);
    EXPECT_TRUE(n.mustHitSection);
    // Already in seconds, so unlike a section time it is not divided by 1000.
    EXPECT_FLOAT_EQ(n.start_time, 2.5f);
    EXPECT_EQ(n.bpm, -1);
    // An absent midi is 0 here, while the section reader would use the id.
    EXPECT_EQ(n.midi, 0);
    EXPECT_FALSE(n.gfSection);
    // Taken from "e1" as written, although the chart holds one note: the compact reader does not
    // count for itself.
    EXPECT_EQ(data->numNote, 3);
    EXPECT_EQ(data->bpm, 100);
    EXPECT_FALSE(data->level);
}

TEST_F(ChartFormatTest, CompactTagsAreJsonTextAndValuesAreNeverRenamed) {
    struct Case {
        std::string tagJson;
        std::string tag;
    };
    // Values such as "b1" look like key codes but must come through untouched, since only keys are
    // renamed. A number turns into its text and null into an empty tag.
    const std::vector<Case> cases = {{R"("x")", "x"}, {"7", "7"}, {R"("b1")", "b1"}, {R"("g1 and o1")", "g1 and o1"},
                                     {"null", ""}};
    for (const Case& c : cases) {
        LevelData* data =
            Load(R"({"g1":[{"o1":[[{"h1":2,"b1":1,"singer":"a1","q1":)" + c.tagJson + "}]]}]}");
        ASSERT_EQ(data->boxesOriginal.size(), 1u) << c.tagJson;
        EXPECT_EQ(data->boxesOriginal[0].note_tag, c.tag) << c.tagJson;
    }
}

TEST_F(ChartFormatTest, CompactLongKeysOptionalFieldsAndSubNotes) {
    // Long key names work as well as the codes, and one chart may mix them. The second segment has
    // no notes at all, which is not an error.
    const std::string text = R"({"min_length":2,"num_note":9,"bpm":128,"speed_offset":0.75,"singer":"x","max_length":4,
        "track_1":[{"start_time":0,"end_time":10,"offset_time":0,"speed":1,"segment_name":"a",
          "notes":[[{"note_id":6,"mustHitSection":false,"start_time":3.5,"length":0.25,"bpm":140,"midi":64,
                     "notes":[{"h1":1,"b1":9,"vol":1,"n1":0,"i1":1}],"l1":[{"offset_time":1,"k1":2,"p1":1}]},
                    {"h1":0,"b1":1.5}]]},
          {"start_time":10}]})";
    LevelData* data = Load(text);
    EXPECT_EQ(data->minLength, 2);
    EXPECT_EQ(data->numNote, 9);
    EXPECT_EQ(data->bpm, 128);
    EXPECT_FLOAT_EQ(data->offsetSpeed, 0.75f);
    ASSERT_EQ(data->boxesOriginal.size(), 2u);
    // Written second but earlier in time, so sorting puts it first and the long-keyed note moves
    // to index 1.
    EXPECT_FLOAT_EQ(data->boxesOriginal[0].start_time, 1.5f);
    const BoxBaseData& n = data->boxesOriginal[1];
    EXPECT_EQ(n.note_id, 6);
    EXPECT_FLOAT_EQ(n.length, 0.25f);
    EXPECT_EQ(n.bpm, 140);
    EXPECT_EQ(n.midi, 64);
}

TEST_F(ChartFormatTest, CompactSubNotesAreKeptWithTheirNoteAndOffsetTimeOnlyFromExtraNotes) {
    // The first note carries two lists: "o1" gives its sub-notes and "l1" its extra notes. Both
    // hold an offset_time, 9 and 40, to show which of them is read.
    LevelData* data = Load(R"({"g1":[{"o1":[[
        {"h1":1,"b1":2,"o1":[{"h1":5,"b1":2.25,"vol":0.5,"n1":0.125,"i1":1.5,"offset_time":9},{"h1":6}],
                       "l1":[{"note_id":7,"start_time":3,"vol":1,"length":2,"offset_time":40,"sub_size_y":0.75}]},
        {"h1":2,"b1":4}]]}]})");
    ASSERT_EQ(data->boxesOriginal.size(), 2u);
    const BoxBaseData& n = data->boxesOriginal[0];
    ASSERT_TRUE(n.timingRecords);
    ASSERT_EQ(n.timingRecords->notes.size(), 2u);
    ASSERT_EQ(n.timingRecords->extraNotes.size(), 1u);
    struct Case {
        // A reference into the note's records, which stay alive because data holds the note for
        // the whole test.
        const NoteTimingRecord& record;
        int noteId;
        float start, volume, length;
        int offset;
        float subSizeY;
    };
    // The 9 from the sub-note is dropped and reads 0, while the extra note keeps its 40. The
    // sub-note with only an id has zero everywhere else.
    const Case cases[] = {{n.timingRecords->notes[0], 5, 2.25f, 0.5f, 0.125f, 0, 1.5f},
                          {n.timingRecords->notes[1], 6, 0.0f, 0.0f, 0.0f, 0, 0.0f},
                          {n.timingRecords->extraNotes[0], 7, 3.0f, 1.0f, 2.0f, 40, 0.75f}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.noteId, c.noteId);
        EXPECT_FLOAT_EQ(c.record.startTime, c.start);
        EXPECT_FLOAT_EQ(c.record.volume, c.volume);
        EXPECT_FLOAT_EQ(c.record.length, c.length);
        EXPECT_EQ(c.record.offsetTime, c.offset);
        EXPECT_FLOAT_EQ(c.record.subSizeY, c.subSizeY);
    }
    // A note without sub-notes carries none; copies share the records.
    EXPECT_FALSE(data->boxesOriginal[1].timingRecords);
    BoxBaseData copy = n;
    // Compares the pointers: copying a note does not copy its records, so a change made through
    // one copy would show in the other.
    EXPECT_EQ(copy.timingRecords, n.timingRecords);
    // The two constructors.
    const NoteTimingRecord a(3, 0.5f, 1.25f, 2.0f);
    EXPECT_EQ(a.noteId, 3);
    // The shorter constructor leaves the offset at 0.
    EXPECT_EQ(a.offsetTime, 0);
    const NoteTimingRecord b(3, 0.5f, 1.25f, 2.0f, 12, 0.5f);
    EXPECT_EQ(b.offsetTime, 12);
    EXPECT_FLOAT_EQ(b.subSizeY, 0.5f);
}

TEST_F(ChartFormatTest, ASubNoteListThatIsNotAListStopsTheReadAtThatNote) {
    LevelData* data = Load(R"({"g1":[{"o1":[[{"h1":1,"b1":1},{"h1":1,"b1":2,"o1":5},{"h1":1,"b1":3}]]}]})");
    // Only the first note remains. The one with the bad list is not added, and the good one after
    // it is never reached.
    EXPECT_EQ(data->boxesOriginal.size(), 1u);
}

TEST_F(ChartFormatTest, CompactKeyCodesAreRenamedInTableOrder) {
    EXPECT_EQ(ChartJson::RenameCompactKey("b1"), "start_time");
    EXPECT_EQ(ChartJson::RenameCompactKey("g1"), "track_1");
    // Has the shape of a code but is not in the table, so it stays as it is.
    EXPECT_EQ(ChartJson::RenameCompactKey("j1"), "j1");
    EXPECT_EQ(ChartJson::RenameCompactKey("track_1"), "track_1");
    // Inside a longer key too, and a later code formed by an earlier replacement is replaced.
    EXPECT_EQ(ChartJson::RenameCompactKey("xa1"), "xsinger");
    // First b1 becomes start_time, which gives "start_time1". Its end now reads e1, a later code,
    // which becomes num_note. Changing the order of the table would change this result.
    EXPECT_EQ(ChartJson::RenameCompactKey("b11"), "start_timnum_note");
}

TEST_F(ChartFormatTest, CompactChartWithoutNotesIsEmpty) {
    // Empty at each level in turn: no track, no segment, a segment without rows, and a row without
    // notes.
    for (const std::string text : {R"({"bpm":90})", R"({"g1":[]})", R"({"g1":[{}]})", R"({"g1":[{"o1":[[]]}]})"}) {
        LevelData* data = Load(text);
        EXPECT_TRUE(data->boxesOriginal.empty()) << text;
        EXPECT_TRUE(data->boxes.empty()) << text;
    }
}

// --- bad input ---

struct BadInput {
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits or underscores.
    std::string name;
    std::string text;
    // Notes read before the bad entry that stay in the chart.
    std::size_t notesKept;
};

// GoogleTest finds this by its argument type and prints the short name. Otherwise a failure would
// dump the whole value, and some texts are very long.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the fixture above, so the settings are reset before each bad input too.
class ChartBadInputTest : public ChartFormatTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(ChartBadInputTest, LogsAnErrorAndKeepsAConsistentChart) {
    const BadInput& c = GetParam();
    engine::LogCapture log;
    LevelData* data = Load(c.text, PlayState());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << c.text;
    // Notes read before the bad entry stay, and both lists must agree on them. A half-read chart
    // gets no level record.
    EXPECT_EQ(data->boxesOriginal.size(), c.notesKept);
    EXPECT_EQ(data->boxes.size(), c.notesKept);
    EXPECT_FALSE(data->level);
}

// Nested empty arrays: a depth of 3 gives [[[]]].
std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Two valid notes placed ahead of a bad entry, which is why many cases below keep 2.
const std::string kGoodSection = R"({"mustHitSection":true,"sectionNotes":[[1000,1,0],[2000,2,0]]})";

// Each text holds the word sectionNotes, so it goes to the section reader. Text that does not
// parse, or a bad field of the song itself, leaves no notes, even if good ones follow. A fault in
// a later section keeps what came before: NoteNotArray has two notes from the good section and one
// from its own, so 3. The numeric cases do not fit their target: 1e12 is too large for a 32-bit
// int and 1e300 for a float.
INSTANTIATE_TEST_SUITE_P(
    Section, ChartBadInputTest,
    ::testing::Values(
        BadInput{"NotJson", R"({"song":{"notes":[{"sectionNotes":[[1000,1,0]]}])", 0},
        BadInput{"TrailingText", R"({"song":{"notes":[]}} x "sectionNotes")", 0},
        BadInput{"RootArray", R"(["sectionNotes"])", 0},
        BadInput{"SongNotObject", R"({"song":"sectionNotes"})", 0},
        BadInput{"NotesNotArray", R"({"song":{"notes":{"sectionNotes":1}}})", 0},
        BadInput{"BpmText", R"({"song":{"bpm":"fast","notes":[{"sectionNotes":[[1000,1,0]]}]}})", 0},
        BadInput{"BpmHuge", R"({"song":{"bpm":1e300,"notes":[{"sectionNotes":[[1000,1,0]]}]}})", 0},
        BadInput{"SongNameObject", R"({"song":{"song":{},"notes":[{"sectionNotes":[[1000,1,0]]}]}})", 0},
        BadInput{"DeepNesting", R"({"song":{"notes":[{"sectionNotes":[[1000,1,0,)" + Deep(5000) + "]]}]}}", 0},
        BadInput{"SectionNotObject", R"({"song":{"notes":[)" + kGoodSection + R"(,7]}})", 2},
        BadInput{"SectionNotesNotArray", R"({"song":{"notes":[)" + kGoodSection + R"(,{"sectionNotes":3}]}})", 2},
        BadInput{"NoteNotArray", R"({"song":{"notes":[)" + kGoodSection + R"(,{"sectionNotes":[[3000,1,0],5]}]}})", 3},
        BadInput{"TimeText", R"({"song":{"notes":[)" + kGoodSection + R"(,{"sectionNotes":[["soon",1,0]]}]}})", 2},
        BadInput{"IdOutOfRange", R"({"song":{"notes":[{"sectionNotes":[[1000,1e12,0]]}]}})", 0},
        BadInput{"TimeOverflowsFloat", R"({"song":{"notes":[{"sectionNotes":[[1e300,1,0]]}]}})", 0},
        BadInput{"MidiText", R"({"song":{"notes":[{"sectionNotes":[[1000,1,0,"t","do"]]}]}})", 0},
        BadInput{"MustHitNumber", R"({"song":{"notes":[)" + kGoodSection + R"(,{"mustHitSection":1}]}})", 2}),
    [](const auto& info) { return info.param.name; });

// None of these holds the section mark, so the compact reader gets them. Where 1 is expected, a
// good note with just an id stands ahead of the bad entry. Types are strict: a number is no side
// flag and a bool is no time. Nesting 100000 deep must end in a logged error, not in an exhausted
// stack.
INSTANTIATE_TEST_SUITE_P(
    Compact, ChartBadInputTest,
    ::testing::Values(BadInput{"Empty", "", 0}, BadInput{"NotJson", R"({"g1":[{"o1":[[{"h1":1}]]}])", 0},
                      BadInput{"RootArray", R"([{"h1":1}])", 0}, BadInput{"RootNull", "null", 0},
                      BadInput{"TrackNotArray", R"({"g1":{"o1":[]}})", 0},
                      BadInput{"BpmText", R"({"bpm":"fast","g1":[{"o1":[[{"h1":1}]]}]})", 0},
                      BadInput{"DeepNesting", R"({"g1":)" + Deep(100000) + "}", 0},
                      BadInput{"SegmentNotObject", R"({"g1":[{"o1":[[{"h1":1}]]},[]]})", 1},
                      BadInput{"RowsNotArray", R"({"g1":[{"o1":[[{"h1":1}]]},{"o1":1}]})", 1},
                      BadInput{"RowNotArray", R"({"g1":[{"o1":[[{"h1":1}],{"h1":2}]}]})", 1},
                      BadInput{"NoteNotObject", R"({"g1":[{"o1":[[{"h1":1},3]]}]})", 1},
                      BadInput{"IdText", R"({"g1":[{"o1":[[{"h1":1},{"h1":"two"}]]}]})", 1},
                      BadInput{"SideNumber", R"({"g1":[{"o1":[[{"h1":1},{"h1":2,"f1":1}]]}]})", 1},
                      BadInput{"TimeBool", R"({"g1":[{"o1":[[{"h1":1},{"h1":2,"b1":true}]]}]})", 1},
                      BadInput{"NoteBpmText", R"({"g1":[{"o1":[[{"h1":1},{"h1":2,"bpm":"x"}]]}]})", 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(ChartFormatTest, ShippedChartsLoadCleanly) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(FOURLANE_SOURCE_ASSETS_DIR) / "Level";
    int count = 0;
    // Visits only the folder itself, not folders inside it.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A new capture for each file, so an error counts against the chart that caused it.
        engine::LogCapture log;
        LevelData* data = Load(text.str());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << entry.path();
        EXPECT_FALSE(data->boxes.empty()) << entry.path();
        EXPECT_GT(data->bpm, 0) << entry.path();
        ++count;
    }
    // Without this an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GT(count, 0);
}

// Inputs the fuzzers found troublesome, kept as fixtures: every reader takes them without
// crashing and leaves matching lists.
TEST_F(ChartFormatTest, FixturesLoadWithoutCrashing) {
    namespace fs = std::filesystem;
    // The macro points at the assets folder, so the path goes up one level to reach the tests.
    const fs::path folder = fs::path(FOURLANE_SOURCE_ASSETS_DIR) / ".." / "tests" / "songs" / "fixtures";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Each fixture goes through both readers directly, whatever its layout, and then through
        // Init, which picks the reader itself.
        for (int reader = 0; reader < 3; ++reader) {
            // A new object each time, so nothing left by one reader can hide a fault in the next.
            LevelData* data = NewLevelData();
            // LoadV1 and LoadV2 take only the text, so the context that Init receives as an
            // argument is set by hand.
            data->context = PlayState();
            if (reader == 0) data->LoadV1(text.str());
            if (reader == 1) data->LoadV2(text.str());
            if (reader == 2) data->Init(engine::TextAsset{"fixture", text.str()}, PlayState());
            EXPECT_EQ(data->boxes.size(), data->boxesOriginal.size()) << entry.path();
            // These calls work on whatever was loaded, often an empty list. Their results are not
            // checked; they only have to return.
            data->CalculateOffsetSortingOrderForEachNote(6.25f);
            // A time far beyond that of a normal note, to drive the search past the end of the
            // list.
            data->GetNextNote(1e30f);
            data->CaculateMidi();
        }
        ++count;
    }
    EXPECT_GT(count, 0);
}

}  // namespace
