// The test stage holder in the demo game scene: a held stage replaces the song's own for every
// play while the holder lives (it survives scene loads), its video player is kept for a stage
// with a music video and removed otherwise.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/devtools/TestMap.h"
#include "gameplay/stage/MapData.h"
#include "songs/LevelController.h"

using engine::SceneManager;

namespace {

// Each test calls MakeHolder first and Play second, because the stage has to be held before the
// game scene loads. Play refreshes game, which StageName and the tests then read, so game is null
// until the first Play.
class TestStageLoadTest : public scenetest::GameScenesTest {
protected:
    // One controller serves every Play of a test, so it is used again after scene loads.
    LevelController* level = nullptr;
    GameController* game = nullptr;

    void SetUp() override {
        GameScenesTest::SetUp();
        level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    }
    // Fetches the controller anew after each load, since the previous scene's one is not the one
    // now playing. False means there is no controller or loading did not finish.
    bool Play(const std::string& songId) {
        level->gameDifficultMode = Difficulty::normal;
        level->PrepareStartGame(GameMode::FreePlay, songId, false);
        SceneManager::LoadScene(SceneController::SCENE_GAME());
        Frames(2);
        game = GameController::THIS.get();
        return game && FinishLoading(*game);
    }
    // Gives an empty name without a game or map, so a prefix check fails with a message instead of
    // following a null pointer.
    std::string StageName() const {
        const MapData* map = game ? game->mapData.get() : nullptr;
        return map ? map->gameObject()->name() : std::string();
    }
    // A holder of the packaged stage `stageId` with a video player object under it; the stage
    // gets `videoUrl`. The stage sits under the holder, or at the top and kept across scene loads.
    TestMap* MakeHolder(const std::string& stageId, const std::string& videoUrl, bool underHolder = false) {
        const auto prefab = engine::Resources::Load<engine::Prefab>("maps/" + stageId);
        EXPECT_TRUE(prefab) << stageId;
        // gtest's ASSERT macros only compile in functions returning void, so failures here are
        // recorded with EXPECT and handed on as nullptr for the caller to assert on.
        if (!prefab) return nullptr;
        engine::GameObject* stage = engine::Instantiate(*prefab);
        stage->SetActive(false);
        MapData* map = stage->GetComponent<MapData>();
        // The stage was switched off just above, so the search is told to include inactive
        // objects.
        if (!map) map = stage->GetComponentInChildren<MapData>(true);
        EXPECT_NE(map, nullptr);
        if (!map) return nullptr;
        map->siteVideoUrl = videoUrl;
        engine::GameObject* holder = engine::GameObject::Create("TestMap");
        engine::GameObject* video = engine::GameObject::Create("TestVideo");
        video->transform()->SetParent(holder->transform(), false);
        // The height 2 marks the player as not yet brought in; the video test compares against it.
        video->transform()->setLocalPosition({0.0f, 2.0f, 0.0f});
        // The parent decides how the stage is played: one under the holder is moved into the game
        // itself, one at the top is copied and must outlive the scene load on its own.
        if (underHolder)
            stage->transform()->SetParent(holder->transform(), false);
        else
            engine::Object::DontDestroyOnLoad(stage);
        auto* test = holder->AddComponent<TestMap>();
        test->mapData = map;
        test->siteVideoPlayer = video;
        return test;
    }
};

}  // namespace

TEST_F(TestStageLoadTest, AHeldStageReplacesTheSongsOwnAndItsVideoPlayerGoesWithoutAVideo) {
    TestMap* test = MakeHolder("drift", "");
    ASSERT_NE(test, nullptr);
    // No frame has run yet, so adding the component alone must register the instance.
    EXPECT_EQ(TestMap::Instance.get(), test);
    ASSERT_TRUE(Play("pulse"));
    EXPECT_EQ(StageName().rfind("drift", 0), 0u) << StageName();
    ASSERT_NE(TestMap::Instance.get(), nullptr) << "the holder survives the scene load";
    EXPECT_EQ(TestMap::Instance.get(), test);
    EXPECT_NE(game->mapData.get(), test->mapData.get()) << "a stage at the top of the scene is copied";
    EXPECT_EQ(game->mapData->transform()->parent(), game->background.get());
    // The removal is checked only after a further frame.
    Frames(1);
    EXPECT_FALSE(test->siteVideoPlayer) << "no music video: the player is removed";

    // The next play uses it again.
    ASSERT_TRUE(Play("pulse"));
    // This second play starts with the video player already gone.
    EXPECT_EQ(StageName().rfind("drift", 0), 0u) << StageName();
}

TEST_F(TestStageLoadTest, AHeldStageUnderAParentIsPlayedItself) {
    TestMap* test = MakeHolder("drift", "", true);
    ASSERT_NE(test, nullptr);
    // Kept before the play so that identity, not just the name, can be compared afterwards.
    MapData* held = test->mapData.get();
    ASSERT_TRUE(Play("pulse"));
    EXPECT_EQ(game->mapData.get(), held);
    EXPECT_EQ(held->transform()->parent(), game->background.get());
}

TEST_F(TestStageLoadTest, AStageWithAMusicVideoBringsTheVideoPlayerInAfterFiveSeconds) {
    TestMap* test = MakeHolder("drift", "https://video.example.invalid/watch?v=demo");
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(Play("pulse"));
    ASSERT_TRUE(test->siteVideoPlayer);
    engine::Transform* video = test->siteVideoPlayer->transform();
    RunFor(4.5);
    EXPECT_FLOAT_EQ(video->localPosition().y, 2.0f) << "still waiting";
    // 4.5 + 2.0 gives 6.5 seconds, past the five-second wait with room for the frames Play ran.
    RunFor(2.0);
    EXPECT_FLOAT_EQ(video->localPosition().y, -3.5f);
}
