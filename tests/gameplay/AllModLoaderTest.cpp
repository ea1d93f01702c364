// Timed stage switching: the preload pool, the switch strictly after the next entry's time,
// one switch per check, and a stage that failed to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/AllModLoader.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/stage/StageTypes.h"
#include "songs/GameStatic.h"
#include "songs/MusicController.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

// With Start empty, the controller's own start-up does not run when frames advance; SetUp assigns
// by hand the background, music and map that the tests need.
class QuietGame : public GameController {
public:
    void Start() override {}
};

class ClockMusic : public MusicController {
public:
    // Song time stands still until a test writes here. Frames and RunFor advance the engine's
    // clock, not this one, so a test can hold the song at a moment while checks and waits go by.
    float now = 0.0f;
    float GetCurrentTimePlay() override { return now; }
};

class AllModLoaderTest : public testsupport::EngineTest {
protected:
    std::unique_ptr<testsupport::TempDir> assets;
    std::string original;
    QuietGame* game = nullptr;
    ClockMusic* music = nullptr;
    // The stage in play. It carries the loader, and a switch shows in its myPlayer, which then
    // belongs to the new map's prefab.
    MapData* stage = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        RegisterStageTypes();
        // The path is shared by the whole process, so it is kept here for TearDown to put back.
        original = engine::Application::streamingAssetsPath();
        assets = std::make_unique<testsupport::TempDir>();
        fs::create_directories(assets->path() + "/maps");
        for (int i = 0; i < 8; ++i) WriteStage("s" + std::to_string(i));
        engine::Application::SetStreamingAssetsPath(assets->path());
        // The names maps/s0 to maps/s7 repeat in each test while the folder behind them is new, so
        // loaded resources are dropped here and again in TearDown.
        engine::Resources::UnloadAll();
        game = GameObject::Create("game")->AddComponent<QuietGame>();
        game->background = GameObject::Create("background")->transform();
        music = GameObject::Create("music")->AddComponent<ClockMusic>();
        game->musicController = music;
        stage = GameObject::Create("first")->AddComponent<MapData>();
        game->mapData = stage;
        GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game;
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::Application::SetStreamingAssetsPath(original);
        EngineTest::TearDown();
    }

    // Both characters are direct children of a root named id, which is what lets ParentName tell
    // the stages apart. The id goes into the JSON unescaped, so it must hold no quote or
    // backslash.
    void WriteStage(const std::string& id) {
        std::ofstream(assets->path() + "/maps/" + id + ".prefab") << R"({"name": ")" << id << R"(",
            "components": [{"type": "MapData", "myPlayer": {"ref": "hero", "component": "Character"},
                            "opPlayer": {"ref": "dad", "component": "Character"}}],
            "children": [{"name": "hero", "components": [{"type": "Character"}]},
                         {"name": "dad", "components": [{"type": "Character"}]}]})";
    }

    // Entry i gets the time 10 x i, so three ids switch at 0, 10 and 20 s. The list is filled
    // before the test runs a frame.
    AllModLoader* MakeLoader(const std::vector<std::string>& ids) {
        auto* loader = stage->gameObject()->AddComponent<AllModLoader>();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            TimingMap entry;
            entry.time = 10.0f * static_cast<float>(i);
            entry.mapId = ids[i];
            loader->listMapId.push_back(entry);
        }
        stage->allModLoader = loader;
        return loader;
    }

    // The loop gives up after 200 frames. A failed ASSERT leaves only this helper, so the calling
    // test still goes on to its next line.
    void WaitLoaded(AllModLoader* loader) {
        for (int i = 0; i < 200 && !loader->isLoadMapDone; ++i) Frames(1);
        ASSERT_TRUE(loader->isLoadMapDone);
    }

    // A null character or one without a parent gives an empty name, so the comparison fails
    // instead of the test crashing.
    static std::string ParentName(const Character* c) {
        engine::Transform* parent = c ? c->transform()->parent() : nullptr;
        return parent ? parent->gameObject()->name() : std::string();
    }
};

TEST_F(AllModLoaderTest, EightStagesLoadFiveAtStartAndTheSixthAfterTheFirstSwitch) {
    AllModLoader* loader = MakeLoader({"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"});
    WaitLoaded(loader);
    // MakeLoader does not set mapPoolSize, so the five comes from the loader's default: entries 0
    // to 4 hold a map, 5 to 7 none.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<bool>(loader->listMapId[i].map), i < 5) << i;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(loader->listMapId[i].map->activeSelf()) << i;

    engine::LogCapture log;
    loader->SetCurrentMap();
    EXPECT_TRUE(log.Contains("All mod load map s0"));
    EXPECT_EQ(ParentName(stage->myPlayer.get()), "s0");
    EXPECT_EQ(loader->listMapId[0].map->transform()->parent(), game->background.get());

    // Time equal to the next entry's does not switch.
    music->now = 10.0f;
    // The same half second is enough for a full switch below, so an index still at 0 means that
    // none was started, not that one is pending.
    RunFor(0.5);
    EXPECT_EQ(loader->currentMapIndex, 0);
    music->now = 10.01f;
    RunFor(0.5);
    EXPECT_EQ(loader->currentMapIndex, 1);
    EXPECT_TRUE(log.Contains("All mod load map s1"));
    EXPECT_EQ(ParentName(stage->myPlayer.get()), "s1");
    // The map left behind is gone and entry 5 has taken its place in the pool: entries 1 to 5 are
    // five maps again, and entry 6 has to wait for the next switch.
    EXPECT_FALSE(loader->listMapId[0].map);
    EXPECT_TRUE(loader->listMapId[5].map);
    EXPECT_FALSE(loader->listMapId[6].map);
    EXPECT_FALSE(loader->isSwitchingMap);
}

TEST_F(AllModLoaderTest, AJumpPastSeveralTimesSwitchesOneStagePerCheck) {
    AllModLoader* loader = MakeLoader({"s0", "s1", "s2", "s3"});
    WaitLoaded(loader);
    loader->SetCurrentMap();
    // 35 is past the times of all later entries, 10, 20 and 30, yet the index must pass through 1
    // and 2 on its way to 3.
    music->now = 35.0f;
    // One switch waits 0.1 s before it happens.
    Frames(3);
    EXPECT_EQ(loader->currentMapIndex, 0);
    // Just over the 0.1 s wait: enough for the first switch to happen, too short for a second one
    // to follow.
    RunFor(0.12);
    EXPECT_EQ(loader->currentMapIndex, 1);
    RunFor(1.0);
    EXPECT_EQ(loader->currentMapIndex, 3);
    EXPECT_EQ(ParentName(stage->myPlayer.get()), "s3");
}

TEST_F(AllModLoaderTest, AStageThatFailedToLoadLeavesTheCurrentOneInUse) {
    AllModLoader* loader = MakeLoader({"s0", "missing", "s2"});
    engine::LogCapture log;
    // SetUp writes s0 to s7 only, so the entry "missing" has no prefab. Loading must still finish,
    // with the failure kept in that entry's loadFailed.
    WaitLoaded(loader);
    EXPECT_FALSE(loader->listMapId[1].map);
    EXPECT_TRUE(loader->listMapId[1].loadFailed);
    loader->SetCurrentMap();
    // A plain pointer does not notice when the object is destroyed. It is used below only after
    // the ASSERT on the entry's own handle has shown that the map still exists.
    GameObject* first = loader->listMapId[0].map.get();
    music->now = 15.0f;
    RunFor(0.5);
    // Passed over, logged once; the first stage and its characters stay.
    EXPECT_EQ(loader->currentMapIndex, 1);
    EXPECT_EQ(log.CountStartingWith("All mod load map missing"), 1);
    ASSERT_TRUE(loader->listMapId[0].map);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(ParentName(stage->myPlayer.get()), "s0");
    // The entry after it decides the next switch, which replaces the stage still in use.
    music->now = 20.5f;
    RunFor(0.5);
    EXPECT_EQ(loader->currentMapIndex, 2);
    EXPECT_EQ(ParentName(stage->myPlayer.get()), "s2");
    EXPECT_FALSE(loader->listMapId[0].map);
    RunFor(0.5);
    // Another half second of checks adds no second message, so the failed entry is not tried
    // again.
    EXPECT_EQ(log.CountStartingWith("All mod load map missing"), 1);
}

TEST_F(AllModLoaderTest, TheLoaderReadsItsEntriesAndTheOverlayTextCarriesMapAndPercent) {
    EXPECT_EQ(AllModLoader::LoadingText("forest", 0.5f), "Loading map forest - progress 50");
    EXPECT_EQ(AllModLoader::LoadingText("forest", 1.0f), "Loading map forest - progress 100");
    // The bare 7 is not an entry object and is passed over, which leaves two entries and puts s1
    // at index 1 with 12.5. The empty ref finds the loader on the prefab's root itself.
    std::ofstream(assets->path() + "/maps/chain.prefab") << R"({"name": "chain",
        "components": [{"type": "MapData", "allModLoader": {"ref": "", "component": "AllModLoader"}},
                       {"type": "AllModLoader", "mapPoolSize": 2,
                        "listMapId": [{"time": 0, "mapId": "s0"}, 7, {"time": 12.5, "mapId": "s1"}]}]})";
    auto prefab = engine::Resources::Load<engine::Prefab>("maps/chain");
    ASSERT_TRUE(prefab);
    GameObject* made = engine::Instantiate(*prefab);
    MapData* map = made->GetComponent<MapData>();
    ASSERT_TRUE(map && map->allModLoader);
    AllModLoader* loader = map->allModLoader.get();
    EXPECT_EQ(loader->mapPoolSize, 2);
    ASSERT_EQ(loader->listMapId.size(), 2u);
    EXPECT_EQ(loader->listMapId[1].mapId, "s1");
    EXPECT_FLOAT_EQ(loader->listMapId[1].time, 12.5f);
}

}  // namespace

namespace {

TEST_F(AllModLoaderTest, ALoaderThatGoesWhileItsOverlayShowsHidesIt) {
    AllModLoader* loader = MakeLoader({"s0", "s1"});
    // One frame starts the load without finishing it. The two ASSERTs pin that moment; with the
    // load already done, a hidden overlay would say nothing about the destroyed loader.
    Frames(1);
    ASSERT_NE(AlphaLoading::Current(), nullptr);
    ASSERT_FALSE(loader->isLoadMapDone);
    engine::Object::Destroy(stage->gameObject());
    RunFor(0.5);
    EXPECT_EQ(AlphaLoading::Current(), nullptr);
}

}  // namespace
