// The game's stage component types as prefabs hold them: the fields their loaders read, and a
// damaged listener item that is left out without losing the others.
#include "app/GameTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "gameplay/stage/MapData.h"
#include "songs/DataEventHandler.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

// Builds a stage prefab from JSON, instantiates it and compares the component fields with what the
// JSON held. The types are registered before each test because the prefab names its components by
// type string. The log is captured around the loading, so the test also sees what the loader
// reports about an item it drops.
class GameTypesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterGameTypes();
        app::RegisterGameTypes();  // a second call changes nothing
    }
};

TEST_F(GameTypesTest, StagePrefabLoadsMapAndEventTrackFields) {
    // In nlohmann's brace syntax a list made up only of pairs that start with a string becomes an
    // object, and other lists become arrays. The extra braces around the resource therefore make
    // noteDatas a one-item array, and json::array forces an array whatever the items look like.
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
    // Must exist before the prefab is instantiated, because the damaged item is reported during
    // loading.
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
    // The asset is written as an object with a resource key and eventJsonV2 as a bare path; both
    // forms must resolve. eventLua is absent from the JSON and stays null.
    EXPECT_NE(handler->asset, nullptr);
    EXPECT_NE(handler->eventJsonV2, nullptr);
    EXPECT_EQ(handler->eventLua, nullptr);
    EXPECT_TRUE(handler->isConvertEventV1ToV2);
    EXPECT_TRUE(handler->isShakeRotation);
    ASSERT_EQ(handler->listBPMChanged.size(), 1u);
    EXPECT_EQ(handler->listBPMChanged[0].toBpm, 120);
    EXPECT_EQ(handler->listBPMChanged[0].curBeatAtEndTime, 20);
    // The damaged item is left out and logged; the two others keep their order.
    ASSERT_EQ(handler->listNoteEvents.size(), 2u);
    EXPECT_EQ(handler->listNoteEvents[0]->noteID, -2);
    // Prefabs store enum values as numbers: 2 reads back as this event type and 1 as the trigger
    // type below, so renumbering either enum changes what existing prefabs mean.
    EXPECT_EQ(handler->listNoteEvents[0]->eventType, NoteEventType::DATA_MUSIC_TRIGGER);
    EXPECT_EQ(handler->listNoteEvents[0]->triggerType, NoteEventTriggerType::Add_Camera_Zoom);
    EXPECT_EQ(handler->listNoteEvents[1]->noteTag, "D");
    // Exact comparison works because 1.5 has an exact float value.
    EXPECT_EQ(handler->listNoteEvents[1]->startTimes, std::vector<float>{1.5f});
    EXPECT_TRUE(log.Contains("listener item"));
}

}  // namespace
