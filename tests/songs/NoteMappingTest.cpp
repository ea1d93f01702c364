/*
 * Checks mapping rules as they act on a loaded chart, the lookup of note templates, and the
 * matching of a voice chart to the song's chart. Loading keeps the notes as read in boxesOriginal
 * and puts the mapped ones in boxes, so the tests compare the two and run ProcessData again to see
 * what a second pass does. Rules go into the stage's NoteMappingData before the load, because Init
 * already applies them. The voice tests build on the same fixture and load two charts, which then
 * set flags on each other's notes.
 */
#include "songs/NoteMappingData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/core/GameSettings.h"
#include "songs/ChartTestUtil.h"
#include "songs/LevelData.h"
#include "songs/TestStage.h"
#include "support/EngineFixture.h"

namespace {

using namespace charttest;

// The first three arguments say which notes the rule matches, the last three what such a note
// becomes. For matching, id -2 takes any id, and noteType 0 takes either side, 1 the opponent's
// and 2 the player's.
std::shared_ptr<NoteMappingItem> Item(int id, const std::string& tag, int noteType, int mappingId,
                                      const std::string& mappingTag, int mappingNoteType) {
    auto item = std::make_shared<NoteMappingItem>();
    item->id = id;
    item->tag = tag;
    item->noteType = noteType;
    item->mappingId = mappingId;
    item->mappingTag = mappingTag;
    item->mappingNoteType = mappingNoteType;
    return item;
}

// The tag goes in under "q1", where the loader looks for it; the other fields are those of a plain
// compact note.
json TaggedNote(int id, bool mustHit, double time, const std::string& tag) {
    json n = CompactNote(id, mustHit, time);
    n["q1"] = tag;
    return n;
}

class NoteMappingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // GameSettings is static, so values changed by an earlier test would otherwise still be in
        // force here.
        GameSettings::ResetToDefaults();
        map = engine::GameObject::Create("stage")->AddComponent<songtest::TestStage>();
        map->noteMappingData = std::make_shared<NoteMappingData>();
        // A plain pointer into the object that the stage owns, valid as long as
        // map->noteMappingData is not replaced.
        mapping = map->noteMappingData.get();
    }
    // Loads a compact chart as the stage's only chart.
    LevelData* LoadOnStage(const std::string& text, const LevelDataContext& context = LevelDataContext{}) {
        map->noteDatas = {std::make_shared<engine::TextAsset>(engine::TextAsset{"chart", text})};
        LevelData* data = NewLevelData();
        data->Init("song", "song", map, context);
        return data;
    }
    songtest::TestStage* map = nullptr;
    NoteMappingData* mapping = nullptr;
};

TEST_F(NoteMappingTest, AnyIdRuleDropsEveryUntaggedOpponentNote) {
    // Reads as: any id, no tag, opponent's side; keep the id, drop the note. Notes 0 and 5 match,
    // the third fails on its tag "t" and the fourth on its side.
    mapping->list.push_back(Item(NoteMappingData::ID_FOR_ALL_NOTE, "", 1, NoteMappingData::ID_FOR_ALL_NOTE, "", -1));
    LevelData* data = LoadOnStage(CompactChart({CompactNote(0, false, 1), CompactNote(5, false, 2),
                                                TaggedNote(1, false, 3, "t"), CompactNote(2, true, 4)}));
    // Dropping a note marks it and does not remove it, so all four stay and the indexes still
    // match those of boxesOriginal.
    ASSERT_EQ(data->boxes.size(), 4u);
    EXPECT_TRUE(data->boxes[0].isSkip);
    EXPECT_TRUE(data->boxes[1].isSkip);
    EXPECT_EQ(data->boxes[1].note_id, 5);
    EXPECT_TRUE(data->boxes[0].isMapped);
    EXPECT_EQ(data->boxes[0].mappingItem, mapping->list[0]);
    EXPECT_FALSE(data->boxes[2].isSkip);
    EXPECT_FALSE(data->boxes[3].isSkip);
    // The loaded notes are left as read.
    EXPECT_FALSE(data->boxesOriginal[0].isSkip);
}

TEST_F(NoteMappingTest, MatchingRuleByIdTagAndSide) {
    struct Case {
        int itemId;
        std::string itemTag;
        int noteType;
        int noteId;
        std::string noteTag;
        bool playerSide;
        bool matches;
    };
    // An empty rule tag matches untagged notes and is no wildcard: {-2, ""} refuses a note tagged
    // "x". Tags are compared with case, so "x" does not match "X".
    const std::vector<Case> cases = {
        {3, "", 2, 3, "", true, true},     {3, "", 2, 3, "", false, false}, {3, "", 1, 3, "", false, true},
        {3, "", 0, 3, "", false, true},    {3, "", 0, 4, "", true, false},  {-2, "x", 0, 9, "x", true, true},
        {-2, "x", 0, 9, "X", true, false}, {-2, "", 0, 9, "x", true, false}, {-2, "x", 0, 9, "", true, false},
    };
    for (const Case& c : cases) {
        NoteMappingData data;
        data.list.push_back(Item(c.itemId, c.itemTag, c.noteType, 0, "", 0));
        EXPECT_EQ(data.FindNoteMappingItem(c.noteId, c.noteTag, c.playerSide) != nullptr, c.matches)
            << c.itemId << " '" << c.itemTag << "' " << c.noteType << " / " << c.noteId << " '" << c.noteTag << "' "
            << c.playerSide;
    }
}

TEST_F(NoteMappingTest, RuntimeRuleWinsAndCanBeAppliedAgain) {
    mapping->list.push_back(Item(1, "", 0, 2, "stored", 0));
    LevelData* data = LoadOnStage(CompactChart({CompactNote(1, true, 1), CompactNote(1, true, 2)}));
    EXPECT_EQ(data->boxes[0].note_tag, "stored");

    // Both rules match id 1. The runtime one is looked at first, so the second note becomes id 3
    // on the opponent's side and not id 2 tagged "stored".
    mapping->listRuntime.push_back(Item(1, "", 0, 3, "runtime", 1));
    // isGenerate marks the note as spawned, which makes ProcessData pass over it.
    data->boxes[0].isGenerate = true;
    data->ProcessData();
    // Already spawned notes keep what they had.
    EXPECT_EQ(data->boxes[0].note_tag, "stored");
    EXPECT_EQ(data->boxes[1].note_tag, "runtime");
    EXPECT_EQ(data->boxes[1].note_id, 3);
    EXPECT_FALSE(data->boxes[1].mustHitSection);
}

TEST_F(NoteMappingTest, MappingLooksAtTheLoadedNoteNotItsOwnResult) {
    // The two rules would chain 1 to 2 to 3 if a pass started from the mapped notes. Init and the
    // call below make two passes, and each starts from the loaded id 1, so the result stays 2.
    mapping->list.push_back(Item(1, "", 0, 2, "", 0));
    mapping->list.push_back(Item(2, "", 0, 3, "", 0));
    LevelData* data = LoadOnStage(CompactChart({CompactNote(1, true, 1)}));
    data->ProcessData();
    EXPECT_EQ(data->boxes[0].note_id, 2);
}

TEST_F(NoteMappingTest, SideConversionOfTheSecondLaneSet) {
    const std::string chart = CompactChart({CompactNote(3, true, 1), CompactNote(4, true, 2), CompactNote(7, false, 3),
                                            CompactNote(8, false, 4)});
    mapping->isConvertHeroToOpId4_7 = true;
    LevelData* data = LoadOnStage(chart);
    // Unlike the rules in list, the conversion shows in boxesOriginal itself. Player note 4 goes
    // to the opponent, while note 3 lies just below the range and stays.
    EXPECT_TRUE(data->boxesOriginal[0].mustHitSection);
    EXPECT_FALSE(data->boxesOriginal[1].mustHitSection);
    EXPECT_FALSE(data->boxes[1].mustHitSection);
    EXPECT_FALSE(data->boxesOriginal[2].mustHitSection);

    mapping->isConvertHeroToOpId4_7 = false;
    mapping->isConvertOpToHeroId4_7 = true;
    // Loaded afresh, because the first load has already changed the sides of its own notes. Now 7
    // moves to the player and 8, just past the range, does not.
    data = LoadOnStage(chart);
    EXPECT_TRUE(data->boxesOriginal[1].mustHitSection);
    EXPECT_TRUE(data->boxesOriginal[2].mustHitSection);
    EXPECT_FALSE(data->boxesOriginal[3].mustHitSection);
}

TEST_F(NoteMappingTest, TemplatesAndMappedIds) {
    auto* shortTile = engine::GameObject::Create("short");
    auto* longTile = engine::GameObject::Create("long");
    NoteMappingTemplate entry;
    entry.id = NoteMappingData::ID_FOR_ALL_NOTE;
    entry.tag = "bomb";
    entry.noteType = 2;
    entry.template_ = shortTile;
    entry.templateLong = longTile;
    mapping->listNoteTemplate.push_back(entry);
    EXPECT_EQ(mapping->GetNoteObject(1, "bomb", true, false), shortTile);
    EXPECT_EQ(mapping->GetNoteObject(1, "bomb", true, true), longTile);
    // There is no fallback tile: on the side that the entry does not cover, the result is null.
    EXPECT_EQ(mapping->GetNoteObject(1, "bomb", false, true), nullptr);
    EXPECT_EQ(mapping->FindNoteTemplate(1, "", true), nullptr);
    // push_back stored a copy, so the flag has to be set on the list's element; changing entry
    // would have no effect.
    mapping->listNoteTemplate[0].isShortNoteOnly = true;
    EXPECT_EQ(mapping->GetNoteObject(1, "bomb", true, true), shortTile);

    mapping->list.push_back(Item(4, "", 0, 6, "", 0));
    mapping->listRuntime.push_back(Item(4, "", 0, 5, "", 0));
    // The runtime rule's 5 wins over the stored 6, and an id without a rule comes back unchanged.
    EXPECT_EQ(mapping->GetMappedNoteId(4), 5);
    EXPECT_EQ(mapping->GetMappedNoteId(9), 9);
}

// --- voice charts ---

class VoiceDataTest : public NoteMappingTest {
protected:
    // The song's chart at 120 bpm with the given notes, and a voice chart of the given times.
    void Prepare(std::initializer_list<json> chartNotes, const std::vector<double>& voiceTimes, bool swap = false) {
        // The song's chart is loaded first because PrepareVoiceData takes it as its argument and
        // flags its notes too. Both charts are at 120 bpm, so a beat lasts 0.5 s in each.
        chart = Load(CompactChart(chartNotes, 120), PlayState(Difficulty::normal, swap));
        json rows = json::array();
        // Pitches count up from 60 in the order of voiceTimes, which lets a test work out the
        // expected averages by hand.
        int midi = 60;
        for (double t : voiceTimes) rows.push_back(json::array({{{"h1", 0}, {"b1", t}, {"midi", midi++}}}));
        voice = Load(json{{"bpm", 120}, {"g1", json::array({{{"o1", rows}}})}}.dump(),
                     PlayState(Difficulty::normal, swap));
        voice->PrepareVoiceData(*chart, map);
    }
    LevelData* chart = nullptr;
    LevelData* voice = nullptr;
};

TEST_F(VoiceDataTest, WindowAroundAChartNoteBothBoundsExclusive) {
    // b = 0.5 s: the window runs from 0.1 s before to 0.25 s after the chart note.
    Prepare({CompactNote(0, false, 10.0), CompactNote(1, true, 20.0)}, {1.0, 9.95, 19.85, 19.95, 20.2, 20.3});
    // The windows are 9.9 to 10.25 for the opponent's note and 19.9 to 20.25 for the player's. So
    // 9.95, 19.95 and 20.2 fall inside one, while 1.0, 19.85 and 20.3 miss both.
    const auto& v = voice->boxes;
    EXPECT_TRUE(v[1].isMapped);
    EXPECT_TRUE(v[1].isOpVoice);
    EXPECT_FALSE(v[1].isHeroVoice);
    // 0.15 s before the player's note: not flagged by it, takes the previous voice note's flags.
    EXPECT_FALSE(v[2].isMapped);
    EXPECT_TRUE(v[2].isOpVoice);
    EXPECT_TRUE(v[3].isMapped);
    EXPECT_TRUE(v[3].isHeroVoice);
    EXPECT_FALSE(v[3].isOpVoice);
    EXPECT_TRUE(v[4].isMapped);
    EXPECT_FALSE(v[5].isMapped);
    EXPECT_TRUE(v[5].isHeroVoice);
    // The first voice note is near no chart note: the player's character sings it.
    EXPECT_TRUE(v[0].isHeroVoice);
    EXPECT_FALSE(v[0].isOpVoice);
    // The chart notes learn who sings at them.
    EXPECT_TRUE(chart->boxes[0].isOpVoice);
    EXPECT_TRUE(chart->boxes[1].isHeroVoice);
    // Hero: 60, 63, 64, 65 -> 63; opponent: 61, 62 -> 61.
    EXPECT_EQ(voice->heroNoteCount, 4);
    // (60 + 63 + 64 + 65) / 4 is exactly 63, but (61 + 62) / 2 is 61.5, so the 61 expected below
    // shows that the fraction is dropped.
    EXPECT_EQ(voice->averageHeroMidi, 63);
    EXPECT_EQ(voice->opNoteCount, 2);
    EXPECT_EQ(voice->averageOpMidi, 61);
}

TEST_F(VoiceDataTest, SwappedCharactersSingTheOtherSide) {
    Prepare({CompactNote(1, true, 5.0)}, {5.0}, true);
    // The chart note is the player's, yet with the characters swapped it is the opponent's voice
    // that gets the flag.
    EXPECT_TRUE(voice->boxes[0].isOpVoice);
    EXPECT_FALSE(voice->boxes[0].isHeroVoice);
}

TEST_F(VoiceDataTest, NearNotesOfBothSidesGiveBothFlagsAndCountTwice) {
    // The windows overlap: 4.9 to 5.25 for the first note and 5.0 to 5.35 for the second, and 5.05
    // lies in both. The two counts therefore add up to more than the number of voice notes.
    Prepare({CompactNote(1, true, 5.0), CompactNote(2, false, 5.1)}, {5.05});
    EXPECT_TRUE(voice->boxes[0].isHeroVoice);
    EXPECT_TRUE(voice->boxes[0].isOpVoice);
    EXPECT_EQ(voice->heroNoteCount, 1);
    EXPECT_EQ(voice->opNoteCount, 1);
}

TEST_F(VoiceDataTest, StageWindowsReplaceTheDefaults) {
    // Has to be set before Prepare, which reads it. The window now opens at 9.5 and takes in 9.6;
    // with the default 0.1 s it would open at 9.9, and the voice note would fall to the player's
    // character.
    map->voiceBpmDeltaBefore = 1.0f;  // 0.5 s at 120 bpm
    Prepare({CompactNote(0, false, 10.0)}, {9.6});
    EXPECT_TRUE(voice->boxes[0].isMapped);
    EXPECT_TRUE(voice->boxes[0].isOpVoice);
}

}  // namespace
