/*
 * Checks how a mapping rule rewrites a chart note, and how the note structure sets its defaults,
 * copies itself and passes through JSON. The Apply tests build a rule and a note by hand and
 * inspect the note afterwards, since the rule edits the caller's note in place and leaves a
 * pointer to a rule on it. The template test uses the engine fixture because it creates game
 * objects.
 */
#include "songs/NoteMappingItem.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "songs/BoxBaseData.h"
#include "songs/NoteMappingTemplate.h"
#include "support/EngineFixture.h"

namespace {

class NoteMappingTemplateTest : public testsupport::EngineTest {};

BoxBaseData Note(int id, bool player, const std::string& tag = "") {
    BoxBaseData note;
    note.note_id = id;
    note.mustHitSection = player;
    note.note_tag = tag;
    return note;
}

}  // namespace

TEST(NoteMappingItemTest, ApplyChangesIdTagAndSideByTheRule) {
    // A dropped note is still rewritten in full: {-2, -1, false} keeps id 5 and the opponent's
    // side and gets isSkip, yet its tag is replaced and isMapped is set as for the others.
    const struct {
        int mappingId;
        int mappingNoteType;
        bool startsPlayer;
        int id;
        bool player;
        bool skipped;
    } cases[] = {
        {-2, 0, true, 5, true, false},   // -2 keeps the id; other side values keep the side
        {3, 2, false, 3, true, false},   // 2 makes it the player's
        {7, 1, true, 7, false, false},   // 1 makes it the opponent's
        {-2, -1, false, 5, false, true}, // -1 drops it
        {1, 4, false, 1, false, false},
    };
    for (const auto& c : cases) {
        auto item = std::make_shared<NoteMappingItem>();
        item->mappingId = c.mappingId;
        item->mappingTag = "Hurt";
        item->mappingNoteType = c.mappingNoteType;
        BoxBaseData note = Note(5, c.startsPlayer, "Old");
        BoxBaseData& result = item->Apply(note);
        // Equal addresses show that Apply hands back the note it was given and not a changed copy.
        EXPECT_EQ(&result, &note);
        EXPECT_EQ(note.note_id, c.id) << c.mappingId << "/" << c.mappingNoteType;
        EXPECT_EQ(note.mustHitSection, c.player) << c.mappingId << "/" << c.mappingNoteType;
        EXPECT_EQ(note.isSkip, c.skipped) << c.mappingId << "/" << c.mappingNoteType;
        EXPECT_EQ(note.note_tag, "Hurt");
        EXPECT_TRUE(note.isMapped);
        EXPECT_EQ(note.mappingItem, item);  // the shared rule itself
    }
}

TEST(NoteMappingItemTest, AnEmptyMappingTagClearsTheNoteTag) {
    NoteMappingItem item;  // not shared: the note gets a copy
    // -2 keeps the id, but the tag has no such keep value here: an empty mapping tag overwrites
    // "Tagged".
    item.mappingId = -2;
    BoxBaseData note = Note(2, true, "Tagged");
    item.Apply(note);
    EXPECT_EQ(note.note_tag, "");
    ASSERT_TRUE(note.mappingItem);
    EXPECT_EQ(note.mappingItem->mappingId, -2);
}

TEST_F(NoteMappingTemplateTest, TemplateTakesTheLongTileOnlyForLongNotesThatHaveOne) {
    engine::GameObject* shortTile = engine::GameObject::Create("short");
    engine::GameObject* longTile = engine::GameObject::Create("long");
    NoteMappingTemplate entry;
    entry.template_ = shortTile;
    entry.templateLong = longTile;
    EXPECT_EQ(entry.GetTemplate(false), shortTile);
    EXPECT_EQ(entry.GetTemplate(true), longTile);
    // The flag outranks the long tile, which is still set at this point.
    entry.isShortNoteOnly = true;
    EXPECT_EQ(entry.GetTemplate(true), shortTile);
}

TEST(BoxBaseDataTest, DefaultsAndTheLongNoteTest) {
    BoxBaseData note;
    EXPECT_EQ(note.bpm, -1);
    EXPECT_FALSE(note.IsLongNote());
    EXPECT_FALSE(note.mappingItem);
    // A length above zero is enough to make the note long; no separate flag is set.
    note.length = 0.25f;
    EXPECT_TRUE(note.IsLongNote());
}

TEST(BoxBaseDataTest, CopyTakesEveryFieldTheDebugTextIncluded) {
    BoxBaseData source;
    source.note_id = 6;
    source.mustHitSection = true;
    source.gfSection = true;
    source.note_tag = "Alt";
    source.length = 1.5f;
    source.start_time = 12.25f;
    source.bpm = 140;
    source.midi = 64;
    source.isGenerate = source.isPlayed = source.isSkip = source.isMapped = true;
    source.isHeroVoice = source.isOpVoice = true;
    source.mappingItem = std::make_shared<NoteMappingItem>();
    source.voiceDebugInfo = "hero 64";
    source.offsetSortingOrder = 3;

    const BoxBaseData copy(source);
    // The JSON comparison covers the serialised fields in one go. The rule is compared by pointer
    // below, because a deep copy of it would give equal JSON too.
    EXPECT_EQ(nlohmann::json(copy), nlohmann::json(source));
    EXPECT_EQ(copy.voiceDebugInfo, "hero 64");
    EXPECT_EQ(copy.mappingItem, source.mappingItem);
}

TEST(BoxBaseDataTest, JsonRoundTripKeepsTheFieldNames) {
    // Neither the null note_tag nor the absent bpm stops the load: the first reads as empty text,
    // the second keeps -1.
    const auto j = nlohmann::json::parse(
        R"({"note_id": 9, "mustHitSection": true, "note_tag": null, "length": 0.5, "start_time": 2.0,
            "mappingItem": {"id": -2, "mappingId": 1, "mappingNoteType": -1}})");
    const BoxBaseData note = j.get<BoxBaseData>();
    EXPECT_EQ(note.note_id, 9);
    EXPECT_EQ(note.bpm, -1);
    EXPECT_EQ(note.note_tag, "");
    ASSERT_TRUE(note.mappingItem);
    EXPECT_EQ(note.mappingItem->mappingNoteType, -1);
    // 2.0 has an exact binary form, so comparing without a tolerance is sound.
    EXPECT_EQ(nlohmann::json(note).at("start_time"), 2.0);
}
