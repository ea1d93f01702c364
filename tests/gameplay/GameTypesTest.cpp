// The game's stage component types as prefabs hold them: the fields their loaders read, and a
// damaged listener item that is left out without losing the others.
#include "frame/FrameTypes.h"
#include "gameplay/RegisterGameplay.h"
#include "songs/SongTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "gameplay/stage/MapData.h"
#include "songs/DataEventHandler.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

// Both tests build a stage as JSON, turn it into a prefab, instantiate it and read the fields
// back. The JSON names components by type, so the frame, song and gameplay types have to be
// registered before a test body runs.
class GameTypesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A second call changes nothing.
        for (int call = 0; call < 2; ++call) {
            RegisterFrameTypes();
            RegisterSongTypes();
            RegisterGameplayTypes();
        }
    }
};

// Checks the map's own fields, then the event track's fields, where one of three listener items is
// broken on purpose. The ASSERT lines guard each pointer and size that later lines dereference or
// index.
TEST_F(GameTypesTest, StagePrefabLoadsMapAndEventTrackFields) {
    // json::array is spelled out where a list has to stay a list, because nlohmann/json turns a
    // brace list made up only of two-element lists that start with a string into an object. The
    // middle entry of listNoteEvents carries text where noteID needs a number, which is the damage
    // under test.
    const json stage = {
        {"name", "stage"},
        {"components",
         json::array({{{"type", "MapData"}, {"noteDatas", {{{"resource", "Level/sunrise"}}}}, {"enemyDamage", 0.25}},
                      {{"type", "DataEventHandler"},
                       {"asset", {{"resource", "Events/sunrise-events-v1"}}},
                       {"eventJsonV2", "Events/sunrise-events-v2"},
                       {"isConvertEventV1ToV2", true},
                       {"isShakeRotation", true},
                       {"listBPMChanged", {{{"startTime", 0}, {"endTime", 10}, {"fromBpm", 120}, {"toBpm", 120},
                                            {"curStepAtEndTime", 80}, {"curBeatAtEndTime", 20}}}},
                       {"listNoteEvents",
                        json::array({{{"noteID", -2}, {"noteTag", "A-B-C"}, {"eventType", 2}, {"triggerType", 1}},
                                     {{"noteID", "not a number"}},
                                     {{"noteTag", "D"}, {"startTimes", {1.5}}}})}}})}};
    // The capture has to exist before the prefab is parsed and instantiated, or the message about
    // the damaged item would be gone by the time the last line looks for it.
    engine::LogCapture log;
    engine::GameObject* map = engine::Instantiate(*engine::Prefab::FromJson(stage, "maps/test"));
    ASSERT_NE(map, nullptr);

    const MapData* data = map->GetComponent<MapData>();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->noteDatas.size(), 1u);
    EXPECT_NE(data->noteDatas[0], nullptr);
    EXPECT_FLOAT_EQ(data->enemyDamage, 0.25f);

    const DataEventHandler* handler = map->GetComponent<DataEventHandler>();
    ASSERT_NE(handler, nullptr);
    // The two references are written in different forms, asset as an object with a "resource" key
    // and eventJsonV2 as a bare path string, and both must give a loaded reference.
    EXPECT_NE(handler->asset, nullptr);
    EXPECT_NE(handler->eventJsonV2, nullptr);
    // The stage does not name eventLua, so the reference stays null.
    EXPECT_EQ(handler->eventLua, nullptr);
    EXPECT_TRUE(handler->isConvertEventV1ToV2);
    EXPECT_TRUE(handler->isShakeRotation);
    ASSERT_EQ(handler->listBPMChanged.size(), 1u);
    // The sample values agree with each other: 10 seconds at 120 beats a minute make 20 beats, and
    // 80 steps are four to a beat. The test checks that they are stored, not that they are
    // computed.
    EXPECT_EQ(handler->listBPMChanged[0].toBpm, 120);
    EXPECT_EQ(handler->listBPMChanged[0].curBeatAtEndTime, 20);
    // The damaged item is left out and logged; the two others keep their order.
    ASSERT_EQ(handler->listNoteEvents.size(), 2u);
    // Index 0 is the first JSON item and index 1 is the third, since the broken one between them
    // takes no slot.
    EXPECT_EQ(handler->listNoteEvents[0]->noteID, -2);
    // Prefabs store these enums as plain numbers, here 2 for the event type and 1 for the trigger
    // type. Renumbering the enumerators would change the meaning of stored stages and break these
    // two checks.
    EXPECT_EQ(handler->listNoteEvents[0]->eventType, NoteEventType::DATA_MUSIC_TRIGGER);
    EXPECT_EQ(handler->listNoteEvents[0]->triggerType, NoteEventTriggerType::Add_Camera_Zoom);
    EXPECT_EQ(handler->listNoteEvents[1]->noteTag, "D");
    // Comparing floats exactly is sound here because 1.5 has an exact binary form.
    EXPECT_EQ(handler->listNoteEvents[1]->startTimes, std::vector<float>{1.5f});
    EXPECT_TRUE(log.Contains("listener item"));
}

// Checks references between objects of one prefab, entries that are dropped from lists, and
// defaults that survive when a nested object names only some of its fields.
TEST_F(GameTypesTest, StagePrefabLoadsItsCharactersAndTuning) {
    // The character mixes good and odd input: the number 3 among the text tags, a colour object
    // without "g", and a second colour written as a list of four numbers.
    const json figure = {{"type", "Character"},
                         {"tag", "lead"},
                         {"tags", {"band", 3, "duet"}},
                         {"danceEveryNumBeats", 4},
                         {"isHeroPrefab", true},
                         {"characterSelectionScale", 1.5},
                         {"color", {{"r", 0.5}, {"a", 0.75}, {"time", 0.2}}},
                         {"colorChangeWhenMiss", {1, 0, 0, 1}},
                         {"idleClip", {{"name", "idle"}, {"length", 0.8}}},
                         {"singLongClip", json::array({{{"name", "hold0"}, {"length", 0.4}}})},
                         {"singDuration", 2},
                         {"idleSuffix", "-alt"},
                         {"footTranform", {{"ref", "hero/foot"}, {"component", "Transform"}}}};
    // A "ref" is a path from the prefab's root, so the character's foot is "hero/foot" even though
    // the reference is written on the hero itself. "missing" matches no object in this tree.
    const json stage = {
        {"name", "stage"},
        {"components", json::array({{{"type", "MapData"},
                                     {"myPlayer", {{"ref", "hero"}, {"component", "Character"}}},
                                     {"opPlayers", json::array({{{"ref", "hero"}, {"component", "Character"}},
                                                                {{"ref", "missing"}, {"component", "Character"}}})},
                                     {"hpReduceWhenPressWrong", -1},
                                     {"isShowOpNote", false},
                                     {"isUsePartnerSection", true},
                                     {"mapDataConfig", {{"maxHealthHard", 40}, {"heroDamageReceivedRatioEasy", 0.5}}},
                                     {"mapDataConfigV2",
                                      {{"difficultyConfigs", json::array({{{"enemyDamage", 1.5}}, {{"minSpeed", 2}}})}}}}})},
        {"children", json::array({{{"name", "hero"},
                                   {"components", json::array({figure})},
                                   {"children", json::array({{{"name", "foot"}}})}}})}};
    engine::GameObject* root = engine::Instantiate(*engine::Prefab::FromJson(stage, "maps/test"));
    ASSERT_NE(root, nullptr);
    const MapData* map = root->GetComponent<MapData>();
    ASSERT_NE(map, nullptr);
    const Character* hero = map->myPlayer.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->gameObject()->name(), "hero");
    ASSERT_EQ(map->opPlayers.size(), 1u);  // the missing one is left out
    EXPECT_EQ(hero->tag, "lead");
    // The number is skipped without ending the list, so "duet" after it is still read and the
    // order holds.
    EXPECT_EQ(hero->tags, (std::vector<std::string>{"band", "duet"}));
    EXPECT_EQ(hero->danceEveryNumBeats, 4);
    EXPECT_TRUE(hero->isHeroPrefab);
    EXPECT_FLOAT_EQ(hero->characterSelectionScale, 1.5f);
    ASSERT_TRUE(hero->color);
    EXPECT_FLOAT_EQ(hero->color->r, 0.5f);
    // Green is not named in the JSON and keeps its default of 1, while the named channels beside
    // it are replaced.
    EXPECT_FLOAT_EQ(hero->color->g, 1.0f);
    EXPECT_FLOAT_EQ(hero->color->a, 0.75f);
    EXPECT_FLOAT_EQ(hero->color->time, 0.2f);
    EXPECT_EQ(hero->colorChangeWhenMiss, (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(hero->idleClip);
    EXPECT_FLOAT_EQ(hero->idleClip->length, 0.8f);
    ASSERT_EQ(hero->singLongClip.size(), 1u);
    EXPECT_EQ(hero->singLongClip[0]->name, "hold0");
    EXPECT_FLOAT_EQ(hero->singDuration, 2.0f);
    EXPECT_EQ(hero->idleSuffix, "-alt");
    ASSERT_TRUE(hero->footTranform);
    // The foot lists no components in the JSON, yet a reference to its Transform resolves.
    EXPECT_EQ(hero->footTranform->gameObject()->name(), "foot");
    EXPECT_EQ(map->hpReduceWhenPressWrong, -1);
    EXPECT_FALSE(map->isShowOpNote);
    EXPECT_TRUE(map->isUsePartnerSection);
    EXPECT_TRUE(map->isAllowChangeCharacter);  // not named: the default stays
    EXPECT_FLOAT_EQ(map->mapDataConfig.maxHealthHard, 40.0f);
    EXPECT_FLOAT_EQ(map->mapDataConfig.heroDamageReceivedRatioEasy, 0.5f);
    // Only the easy ratio was written; the normal one in the same config keeps 1.
    EXPECT_FLOAT_EQ(map->mapDataConfig.heroDamageReceivedRatioNormal, 1.0f);
    ASSERT_EQ(map->mapDataConfigV2.difficultyConfigs.size(), 2u);
    EXPECT_FLOAT_EQ(map->mapDataConfigV2.difficultyConfigs[0].enemyDamage, 1.5f);
    // Defaults apply to each entry separately: the first names only enemyDamage and keeps a
    // minSpeed of -1, the second sets minSpeed to 2.
    EXPECT_FLOAT_EQ(map->mapDataConfigV2.difficultyConfigs[0].minSpeed, -1.0f);
    EXPECT_FLOAT_EQ(map->mapDataConfigV2.difficultyConfigs[1].minSpeed, 2.0f);
}

}  // namespace
