#include "gameplay/stage/MapData.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "frame/GameSettings.h"
#include "frame/IBeatTickReceiver.h"
#include "menus/SelectedCharacter.h"
#include "songs/BPMTick.h"
#include "songs/NoteMappingData.h"
#include "support/EngineFixture.h"

namespace {

class MapDataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        map = engine::GameObject::Create("map")->AddComponent<MapData>();
    }
    Character* MakeCharacter(bool voice) {
        Character* c = engine::GameObject::Create("character")->AddComponent<Character>();
        const std::string id = "singer" + std::to_string(++made);
        c->characterResource =
            std::make_shared<SelectedCharacter>(std::make_shared<CharacterResource>(id), CharacterRole::Hero);
        if (voice) {
            c->SoundFontClip = engine::AudioClip::Create("voice", 1, 1, 48000);
            c->SoundFontTextAsset = std::make_shared<engine::TextAsset>();
        }
        return c;
    }
    int made = 0;
    MapData* map = nullptr;
};

class CountingReceiver : public engine::Component, public IBeatTickReceiver {
public:
    void Tick(int bpm) override {
        ++ticks;
        lastBpm = bpm;
    }
    int ticks = 0;
    int lastBpm = 0;
};

}  // namespace

TEST_F(MapDataTest, VoicePlayersNeedAVoiceChartAndACharacterThatSings) {
    map->myPlayer = MakeCharacter(true);
    map->opPlayer = MakeCharacter(false);
    EXPECT_FALSE(map->HasVoicePlayer());  // no voice chart
    map->voiceData = std::make_shared<engine::TextAsset>();
    EXPECT_TRUE(map->HasVoicePlayer());
    EXPECT_FALSE(map->HasBothVoicePlayer());
    map->opPlayer = MakeCharacter(true);
    EXPECT_TRUE(map->HasBothVoicePlayer());
    map->opPlayer->characterResource->resource->SetVoiceEnabled(false);  // the player switched that voice off
    EXPECT_FALSE(map->HasBothVoicePlayer());
}

TEST_F(MapDataTest, VoiceWindowAndOffsetFallBackToTheDefaults) {
    EXPECT_FLOAT_EQ(map->DataOffsetTime(), 0.0f);
    EXPECT_FLOAT_EQ(map->VoiceBpmBefore(), GameSettings::VOICE_BEFORE_DEFAULT);
    EXPECT_FLOAT_EQ(map->VoiceBpmAfter(), GameSettings::VOICE_AFTER_DEFAULT);
    map->voiceBpmDeltaBefore = 0.4f;
    map->voiceBpmDeltaAfter = -1.0f;
    EXPECT_FLOAT_EQ(map->VoiceBpmBefore(), 0.4f);
    EXPECT_FLOAT_EQ(map->VoiceBpmAfter(), GameSettings::VOICE_AFTER_DEFAULT);
    map->noteMappingData = std::make_shared<NoteMappingData>();
    map->noteMappingData->dataOffsetTime = 35.0f;
    EXPECT_FLOAT_EQ(map->DataOffsetTime(), 35.0f);
}

TEST_F(MapDataTest, TheStageStartsWithoutRulesAddedInAnEarlierPlay) {
    map->noteMappingData = std::make_shared<NoteMappingData>();
    map->noteMappingData->list.push_back(std::make_shared<NoteMappingItem>());
    map->noteMappingData->listRuntime.push_back(std::make_shared<NoteMappingItem>());
    Frames(1);
    EXPECT_TRUE(map->noteMappingData->listRuntime.empty());
    EXPECT_EQ(map->noteMappingData->list.size(), 1u);
}

TEST_F(MapDataTest, TickAllReachesOnlyPresentActiveListenersWithAReceiver) {
    BPMTick* ticker = engine::GameObject::Create("music")->AddComponent<BPMTick>();
    engine::GameObject* active = engine::GameObject::Create("a");
    engine::GameObject* inactive = engine::GameObject::Create("b");
    engine::GameObject* destroyed = engine::GameObject::Create("c");
    engine::GameObject* plain = engine::GameObject::Create("d");
    auto* heard = active->AddComponent<CountingReceiver>();
    auto* unheard = inactive->AddComponent<CountingReceiver>();
    destroyed->AddComponent<CountingReceiver>();
    inactive->SetActive(false);
    ticker->listTick = {active, inactive, destroyed, plain};
    engine::Object::DestroyImmediate(destroyed);
    ticker->TickAll(128);
    EXPECT_EQ(heard->ticks, 1);
    EXPECT_EQ(heard->lastBpm, 128);
    EXPECT_EQ(unheard->ticks, 0);
}
