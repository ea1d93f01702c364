// The packaged demo stages: every song's stage stands its player and opponent (in a format
// the character loading accepts, with the animator vocabulary), and one stage has a dancing
// partner and a tagged backing singer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameRegistration.h"
#include "frame/FrameTypes.h"
#include "gameplay/RegisterGameplay.h"
#include "songs/SongTypes.h"
#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/ui/UIFormat.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/AllModLoader.h"
#include "gameplay/stage/AnimationTool.h"
#include "gameplay/stage/MapData.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "frame/ui/TextAnimation.h"
#include "songs/DataEventHandler.h"
#include "support/EngineFixture.h"

namespace {

// Nothing here opens a scene or runs a frame: each test loads a stage prefab by name, instantiates
// it and inspects the objects at once, so a failure points at the packaged data rather than at the
// course of a play.
class DemoStageTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the engine's own setup and before any test instantiates a stage, because the
        // tests then look up game components such as MapData and BoxBase on the instances.
        app::RegisterAllTypes();
    }
    // Reads the file anew on each call. If it is missing or malformed, parse throws, which fails
    // the test instead of yielding an empty song list that the loop would pass over.
    static nlohmann::json Manifest() {
        std::ifstream in(engine::Application::streamingAssetsPath() + "/DemoManifest.json");
        return nlohmann::json::parse(in);
    }
};

}  // namespace

TEST_F(DemoStageTest, EverySongHasAStageWithTwoSingingCharacters) {
    const nlohmann::json manifest = Manifest();
    // Compares the counts only; that each song has a stage of its own is settled in the loop, by
    // loading one under the song's id.
    ASSERT_EQ(manifest.at("stages").size(), manifest.at("songs").size());
    int partnerStages = 0;
    for (const auto& song : manifest.at("songs")) {
        const std::string id = song.at("id");
        SCOPED_TRACE(id);
        // The song's id doubles as the prefab's name, so "sunrise" loads "maps/sunrise"; renaming
        // one without the other fails here.
        auto prefab = engine::Resources::Load<engine::Prefab>("maps/" + id);
        ASSERT_TRUE(prefab);
        engine::GameObject* stage = engine::Instantiate(*prefab);
        ASSERT_NE(stage, nullptr);
        MapData* map = stage->GetComponent<MapData>();
        ASSERT_NE(map, nullptr);
        EXPECT_FLOAT_EQ(map->enemyDamage, 0.0f);
        for (Character* c : {map->myPlayer.get(), map->opPlayer.get()}) {
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(MapData::IsValidCharacterFormat(c));
            ASSERT_TRUE(c->spriteRenderer);
            EXPECT_TRUE(c->spriteRenderer->sprite);
            // A sample of the animator's parameters, not the full set.
            for (const char* name : {"Sing0", "Sing3", "SingLongStart1", "SingLongEnd2", "MissNote0", "Idle", "IdleSpeed"})
                EXPECT_TRUE(UIFormat::HasAnimatorParameter(name, c->animator.get())) << name;
            EXPECT_TRUE(c->footTranform);
        }
        EXPECT_TRUE(map->myPlayer->isHeroPrefab);
        // Its own note templates, switched off, their parts found inside the stage.
        for (engine::GameObject* tile : {map->shortNote.get(), map->longNote.get()}) {
            ASSERT_NE(tile, nullptr);
            EXPECT_FALSE(tile->activeSelf());
            const BoxBase* box = tile->GetComponent<BoxBase>();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->icon);
            // Compares with this instance's own tile, so an icon reference that led to the prefab
            // or to another copy would fail even though it is not null.
            EXPECT_EQ(box->icon->transform()->parent(), tile->transform());
        }
        EXPECT_TRUE(map->longNote->GetComponent<BoxBase>()->lineEnd);
        // A partner is optional: a stage without one skips this block and leaves the count alone.
        if (Character* partner = map->partnerPlayer.get()) {
            ++partnerStages;
            EXPECT_TRUE(partner->danceIdle);
            // Asking by tag must give exactly one character, and not the main player, so falling
            // back to the main player for an unknown tag would not pass.
            const std::vector<Character*> duet = map->GetMyPlayer("duet");
            ASSERT_EQ(duet.size(), 1u);
            EXPECT_NE(duet[0], map->myPlayer.get());
        }
        // Removes the stage before the next song's is built, so the instances don't pile up over
        // the loop.
        engine::Object::DestroyImmediate(stage);
    }
    // An exact count over the whole manifest: giving a second song's stage a partner means
    // changing this number too.
    EXPECT_EQ(partnerStages, 1);
}

TEST_F(DemoStageTest, TheEventSongsStageKeepsItsEventTrackAndMusic) {
    auto prefab = engine::Resources::Load<engine::Prefab>("maps/sunrise");
    ASSERT_TRUE(prefab);
    engine::GameObject* stage = engine::Instantiate(*prefab);
    ASSERT_NE(stage, nullptr);
    const MapData* map = stage->GetComponent<MapData>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->musicInst);
    EXPECT_TRUE(map->myPlayer);
    EXPECT_TRUE(map->opPlayer->danceIdle);  // the opponent dances where there is no partner
    EXPECT_NE(stage->GetComponent<DataEventHandler>(), nullptr);
}

TEST_F(DemoStageTest, TheEventSongShowsLyricsAndDriftSwitchesThroughThreeStages) {
    auto sunrise = engine::Resources::Load<engine::Prefab>("maps/sunrise");
    ASSERT_TRUE(sunrise);
    engine::GameObject* stage = engine::Instantiate(*sunrise);
    auto* lyric = stage->transform()->Find("InGameShowText");
    ASSERT_NE(lyric, nullptr);
    auto* text = lyric->GetComponent<TextAnimation>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->textUI);
    auto* script = stage->transform()->Find("StageScript");
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->GetComponent<AnimationTool>(), nullptr);
    auto* animator = script->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Its clip's events name AnimationTool operations, with their argument kinds.
    const auto controller = engine::AnimatorController::Load("Animators/StageScript");
    const engine::AnimatorState* state = controller->FindState("script");
    ASSERT_NE(state, nullptr);
    int intEvents = 0;
    // Both the name and the argument kind must match: the same operation stored with another kind
    // of argument is not counted, and the total drops to 0.
    for (const auto& e : state->events)
        if (e.kind == engine::AnimationEventArgKind::Int && e.functionName == "ChangeMainPlayerHealth") ++intEvents;
    EXPECT_EQ(intEvents, 1);
    EXPECT_GE(state->events.size(), 3u);

    auto drift = engine::Resources::Load<engine::Prefab>("maps/drift");
    ASSERT_TRUE(drift);
    MapData* map = engine::Instantiate(*drift)->GetComponent<MapData>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->allModLoader);
    const auto& entries = map->allModLoader->listMapId;
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].mapId);
        // The first entry has no predecessor, and i - 1 would wrap around at 0. From the second
        // on, times must rise strictly, so two equal times fail as well.
        if (i > 0) {
            EXPECT_GT(entries[i].time, entries[i - 1].time);
        }
        // An entry's mapId is resolved like a song id, as a prefab under "maps/", and each stage
        // in the chain must bring both of its main characters.
        auto chain = engine::Resources::Load<engine::Prefab>("maps/" + entries[i].mapId);
        ASSERT_TRUE(chain);
        MapData* chained = engine::Instantiate(*chain)->GetComponent<MapData>();
        ASSERT_NE(chained, nullptr);
        EXPECT_TRUE(chained->myPlayer && chained->opPlayer);
    }
}
