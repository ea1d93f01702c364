// The food mode: dealing songs to the plates, the plate taps, what a food is worth and which one
// a stage gets, serving and eating, the plates that must keep the run going, the revival, and
// the run's result panel with its stored best.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "engine/scene/Prefab.h"
#include "modes/food/FoodGameResultController.h"
#include "modes/food/FoodList.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/RegisterGameplay.h"
#include "modes/food/Disk.h"
#include "modes/food/FoodGameController.h"
#include "modes/food/FoodMusicController.h"
#include "modes/food/RegisterFood.h"
#include "modes/food/RiloGameResultFood.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::shared_ptr<Song> MakeSong(const std::string& id, bool inBuild = true) {
    auto song = std::make_shared<Song>();
    song->id = id;
    song->songName = "Song " + id;
    song->isIncludeInBuild = inBuild;
    song->unlock = true;
    return song;
}

std::shared_ptr<Food> MakeFood(const std::string& name, Color color) {
    auto food = std::make_shared<Food>();
    food->name = name;
    food->color = color;
    return food;
}

class FoodModeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A stage for every song: a hero and an opponent in red.
        original_ = engine::Application::streamingAssetsPath();
        assets_ = std::make_unique<testsupport::TempDir>();
        std::filesystem::create_directories(assets_->path() + "/maps");
        for (const char* id : {"a", "b", "c", "d"})
            std::ofstream(assets_->path() + "/maps/" + id + ".prefab") << R"({"name": ")" << id << R"(",
            "components": [{"type": "MapData", "myPlayer": {"ref": "hero", "component": "Character"},
                            "opPlayer": {"ref": "dad", "component": "Character"}}],
            "children": [{"name": "hero", "components": [{"type": "Character"}]},
                         {"name": "dad", "components": [{"type": "Character", "isCustomHealthBarColor": true,
                                                         "healthBarColor": [1, 0, 0, 1]}]}]})";
        engine::Application::SetStreamingAssetsPath(assets_->path());
        engine::Resources::UnloadAll();
        // The stage templates hold the stage's types.
        RegisterGameplayTypes();
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->songData = std::make_shared<SongData>();
        for (const char* id : {"a", "b", "c", "d"}) level->songData->listSong.push_back(MakeSong(id));
        level->listSong = level->songData->listSong;
        level->gameMode = GameMode::Food;
        level->gameDifficultMode = Difficulty::hell;
        LevelController::ins = level;
        foods = {MakeFood("red", {0.9f, 0.1f, 0, 1}), MakeFood("green", {0, 1, 0, 1})};
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        engine::Resources::UnloadAll();
        engine::Application::SetStreamingAssetsPath(original_);
        EngineTest::TearDown();
        assets_.reset();
    }

    // The table scene, started: the plates are dealt and, without an opening clip, unlocked.
    FoodGameController* StartTable() {
        FoodGameController* game = BuildFoodGameScene();
        game->listFoodDefault = foods;
        Frames(2);
        return game;
    }

    // A stage with an opponent of the given health-bar colour, set up for the current plate.
    MapData* Stage(Color opponentColour, bool customColour = true) {
        auto* map = GameObject::Create("Stage")->AddComponent<MapData>();
        auto* op = GameObject::Create("Op")->AddComponent<Character>();
        op->isCustomHealthBarColor = customColour;
        op->healthBarColor = opponentColour;
        map->opPlayer = op;
        return map;
    }

    LevelController* level = nullptr;
    std::vector<std::shared_ptr<Food>> foods;
    std::string original_;
    std::unique_ptr<testsupport::TempDir> assets_;
};

TEST_F(FoodModeTest, DealingSixPlatesCyclesTheDifficultyAndDealsEachSongOnceACycle) {
    FoodGameController* game = StartTable();
    ASSERT_EQ(game->disks.size(), 6u);
    EXPECT_EQ(game->dealCount, 6);
    // The last deal (the sixth) set hard: the first song opened is played at hard.
    EXPECT_EQ(level->gameDifficultMode, Difficulty::hard);
    EXPECT_TRUE(game->isAnimationDone);
    EXPECT_EQ(DataTransaction::Instance()->totalDisk, 0);

    // The difficulty each deal leaves, in turn.
    std::vector<Difficulty> seen;
    std::set<std::string> firstCycle;
    game->dealCount = 0;
    game->songPool.clear();
    for (int i = 0; i < 6; ++i) {
        Disk* disk = game->disks[static_cast<std::size_t>(i)].get();
        game->DealSong(disk);
        seen.push_back(level->gameDifficultMode);
        ASSERT_NE(disk->song, nullptr);
        // A copy: the catalogue's song is not the plate's.
        for (const auto& catalogue : level->songData->listSong) EXPECT_NE(disk->song.get(), catalogue.get());
        if (i < 4) firstCycle.insert(disk->song->id);
    }
    const std::vector<Difficulty> expected{Difficulty::easy, Difficulty::normal, Difficulty::hard,
                                           Difficulty::easy, Difficulty::normal, Difficulty::hard};
    EXPECT_EQ(seen, expected);
    // Four songs: the first four deals take each once before the pool refills.
    EXPECT_EQ(firstCycle, (std::set<std::string>{"a", "b", "c", "d"}));
}

TEST_F(FoodModeTest, AFoodIsWorthTheDifficultyTheWholeSpeedRateAndTheOffset) {
    struct Case {
        int difficulty;
        float rate;
        int health;
    };
    const std::vector<Case> cases{{0, 1.0f, 4}, {2, 2.3f, 7}, {1, 1.99f, 5}, {0, 0.5f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(FoodGameController::ComputeFoodHealth(c.difficulty, c.rate), c.health)
            << c.difficulty << " at " << c.rate;
}

TEST_F(FoodModeTest, TheStageGetsTheFirstNearestFoodByTheOpponentsColour) {
    FoodGameController* game = StartTable();
    const std::vector<std::shared_ptr<Food>> tie{MakeFood("first", {0.9f, 0.1f, 0, 1}),
                                                 MakeFood("second", {0.9f, 0, 0.1f, 1})};
    EXPECT_EQ(game->GetFood(tie, Stage({1, 0, 0, 1})), tie[0]);
    const std::vector<std::shared_ptr<Food>> reversed{tie[1], tie[0]};
    EXPECT_EQ(game->GetFood(reversed, Stage({1, 0, 0, 1})), tie[1]);
    // Alpha is not compared.
    EXPECT_EQ(game->GetFood(foods, Stage({0.1f, 0.9f, 0, 0})), foods[1]);
    // No opponent: nothing; an opponent without a colour of its own: one of the list.
    auto* bare = GameObject::Create("Bare")->AddComponent<MapData>();
    EXPECT_EQ(game->GetFood(foods, bare), nullptr);
    const std::shared_ptr<Food> any = game->GetFood(foods, Stage({0, 0, 0, 1}, false));
    EXPECT_TRUE(any == foods[0] || any == foods[1]);
}

TEST_F(FoodModeTest, TheStageSetUpServesItsFoodOnTheCurrentPlateAndTakesTheStageDamageAway) {
    FoodGameController* game = StartTable();
    Disk* plate = game->disks[0].get();
    game->currentDisk = plate;
    level->gameDifficultMode = Difficulty::easy;
    MapData* map = Stage({0, 1, 0, 1});
    map->enemyDamage = 4;
    map->hpReduceWhenPressWrong = 6;
    map->listEndAnimation.emplace_back(GameObject::Create("End"));
    map->listStartAnimation.emplace_back(GameObject::Create("Start"));
    map->listLoseAnimation.emplace_back(GameObject::Create("Lose"));
    auto* clip = GameObject::Create("EndGameClip");
    game->videoPlayerEndGame = clip;
    game->OnMapReady(map);
    EXPECT_EQ(plate->food, foods[1]);
    EXPECT_EQ(map->food, foods[1]);
    const int worth = FoodGameController::ComputeFoodHealth(0, game->GetSpeedRate());
    EXPECT_EQ(plate->foodHealth, worth);
    EXPECT_EQ(foods[1]->health, worth);
    EXPECT_FLOAT_EQ(map->enemyDamage, 0.0f);
    EXPECT_EQ(map->hpReduceWhenPressWrong, 1);
    EXPECT_TRUE(map->listEndAnimation.empty());
    EXPECT_TRUE(map->listStartAnimation.empty());
    ASSERT_EQ(map->listLoseAnimation.size(), 1u);
    EXPECT_EQ(map->listLoseAnimation[0].get(), clip);

    // A stage that names its own food keeps it.
    auto own = MakeFood("own", {0, 0, 1, 1});
    MapData* named = Stage({0, 1, 0, 1});
    named->food = own;
    game->OnMapReady(named);
    EXPECT_EQ(plate->food, own);
}

TEST_F(FoodModeTest, PlateTapsOpenACoveredPlateOnlyWhenNoneIsCurrentAndEatOnlyBetweenSongs) {
    FoodGameController* game = StartTable();
    Disk* first = game->disks[0].get();
    Disk* second = game->disks[1].get();

    // Locked while an animation runs.
    game->isAnimationDone = false;
    first->OnClick();
    EXPECT_EQ(game->currentDisk.get(), nullptr);
    EXPECT_FALSE(first->isOpen());

    game->isAnimationDone = true;
    ASSERT_TRUE(first->onClick);
    ASSERT_TRUE(first->canOpen());
    ASSERT_FALSE(game->currentDisk);
    first->OnClick();
    EXPECT_EQ(game->currentDisk.get(), first);
    EXPECT_TRUE(first->isOpen());
    // Another plate while one is current: nothing.
    second->OnClick();
    EXPECT_EQ(game->currentDisk.get(), first);
    EXPECT_FALSE(second->isOpen());

    // A plate showing food while a song plays: neither eaten nor opened.
    second->food = foods[0];
    second->diskUp->SetActive(false);
    second->ShowFood();
    game->gameState = GameState::PLAYING;
    second->OnClick();
    EXPECT_EQ(DataTransaction::Instance()->totalDisk, 0);
    EXPECT_TRUE(second->hasFood());
    EXPECT_EQ(game->currentDisk.get(), first);
}

TEST_F(FoodModeTest, WinningServesTheFoodDealsTheNextSongAndEatingHealsByThatPlatesOwnValue) {
    FoodGameController* game = StartTable();
    // The player at the table, whom the food flies to.
    game->defaultPlayer = GameObject::Create("Player")->AddComponent<Character>();
    HealthBar* bar = game->healthBar.get();
    ASSERT_NE(bar, nullptr);
    bar->SetMaxHealth(100);
    bar->SetPlayerHealth(40);

    // Two plates set up in turn: the first is worth 4, the second 6; the shared food record
    // ends up with the second's value.
    Disk* first = game->disks[0].get();
    Disk* second = game->disks[1].get();
    auto shared = MakeFood("shared", {1, 0, 0, 1});
    game->listFoodDefault = {shared};
    game->currentDisk = first;
    level->gameDifficultMode = Difficulty::easy;
    game->OnMapReady(Stage({1, 0, 0, 1}));
    first->diskUp->SetActive(false);
    const int dealt = game->dealCount;
    game->WinGame();
    EXPECT_TRUE(first->hasFood());
    EXPECT_EQ(game->currentDisk.get(), nullptr);
    EXPECT_EQ(game->gameState, GameState::PREPARING);
    EXPECT_FALSE(game->isGameStarted);
    EXPECT_EQ(game->dealCount, dealt + 1);
    EXPECT_EQ(game->foodsServed, 1);

    game->currentDisk = second;
    level->gameDifficultMode = Difficulty::hard;
    game->OnMapReady(Stage({1, 0, 0, 1}));
    const int firstWorth = first->foodHealth;
    ASSERT_NE(firstWorth, second->foodHealth);
    EXPECT_EQ(shared->health, second->foodHealth);
    game->currentDisk = nullptr;
    game->gameState = GameState::PREPARING;

    first->OnClick();
    EXPECT_EQ(DataTransaction::Instance()->totalDisk, 1);
    EXPECT_FALSE(game->isAnimationDone);
    RunFor(1.0);
    EXPECT_TRUE(game->isAnimationDone);
    EXPECT_FLOAT_EQ(bar->currentHealth, 40.0f + static_cast<float>(firstWorth));
    EXPECT_FLOAT_EQ(game->healthBeforeEat, 40.0f);
    EXPECT_FLOAT_EQ(game->healthAfterEat, 40.0f + static_cast<float>(firstWorth));
    // Covered again, ready for its new song.
    EXPECT_TRUE(first->canOpen());
    EXPECT_FALSE(first->hasFood());

    // Eating never goes over the full health.
    bar->SetPlayerHealth(99);
    first->food = shared;
    first->foodHealth = 7;
    first->diskUp->SetActive(false);
    first->ShowFood();
    first->OnClick();
    RunFor(1.0);
    EXPECT_FLOAT_EQ(bar->currentHealth, 100.0f);
    EXPECT_EQ(DataTransaction::Instance()->totalDisk, 2);
}

TEST_F(FoodModeTest, APlateWhoseStageCannotBeDownloadedClosesAndIsDealtANewSong) {
    // Only songs that need a download: none can be had in the tests.
    level->songData->listSong = {MakeSong("far", false)};
    FoodGameController* game = BuildFoodGameScene();
    game->listFoodDefault = foods;
    game->songPool.clear();
    Frames(2);
    // Offline songs are those in the build or downloaded: none here, so the run refused.
    EXPECT_TRUE(game->runRefused);

    // The same with the plate dealt such a song by hand on a running table.
    level->songData->listSong = {MakeSong("near"), MakeSong("far", false)};
    FoodGameController* table = StartTable();
    Disk* plate = table->disks[2].get();
    plate->song = MakeSong("far", false);
    const int dealt = table->dealCount;
    plate->OnClick();
    RunFor(1.0);
    // The download failed: the plate is covered again with a new song and no plate is current,
    // so the taps go on working.
    EXPECT_EQ(table->currentDisk.get(), nullptr);
    EXPECT_TRUE(plate->canOpen());
    EXPECT_EQ(table->dealCount, dealt + 1);
    ASSERT_NE(plate->song, nullptr);
    EXPECT_NE(plate->song->id, "far");
    Disk* other = table->disks[3].get();
    other->song = MakeSong("a");
    other->OnClick();
    EXPECT_EQ(table->currentDisk.get(), other);
    EXPECT_TRUE(other->isOpen());
}

TEST_F(FoodModeTest, ARunWithoutFoodsLeavesForModeSelect) {
    LogCapture log;
    FoodGameController* game = BuildFoodGameScene();
    game->listFoodDefault.clear();
    Frames(2);
    EXPECT_TRUE(game->runRefused);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the food list is empty"));
}

TEST_F(FoodModeTest, RevivalSetsAbsoluteHealthAndTheResultIsAlwaysAWinWithoutCoins) {
    FoodGameController* game = StartTable();
    HealthBar* bar = game->healthBar.get();
    ASSERT_NE(bar, nullptr);
    bar->SetMaxHealth(100);
    for (const auto& [half, health] : std::vector<std::pair<bool, float>>{{true, 15.0f}, {false, 30.0f}}) {
        bar->SetPlayerHealth(0);
        const int before = level->numRevival;
        game->Revival(half);
        EXPECT_FLOAT_EQ(bar->currentHealth, health);
        EXPECT_EQ(level->numRevival, before + 1);
    }
    // Between songs a resume keeps the table waiting.
    game->gameState = GameState::PAUSE;
    game->ResumeGame();
    EXPECT_EQ(game->gameState, GameState::PREPARING);

    DataTransaction& data = *DataTransaction::Instance();
    data.coinBonus = 9;
    game->GoToResultScreen(PlayOutcome::LOSE);
    EXPECT_EQ(data.gameResult, PlayOutcome::WIN);
    EXPECT_EQ(data.coinBonus, 0);
}

TEST_F(FoodModeTest, TheExcerptStartsAtAPlayerNoteAndEndsAtTheNextNoteWithinTheMusic) {
    auto* music = GameObject::Create("Music")->AddComponent<FoodMusicController>();
    auto* chart = music->gameObject()->AddComponent<LevelData>();
    auto note = [](float at, bool player) {
        BoxBaseData n;
        n.start_time = at;
        n.mustHitSection = player;
        return n;
    };
    chart->boxes = {note(5, false), note(12, false), note(13, true), note(42, false), note(44, true), note(80, true)};
    music->levelData = chart;
    struct Case {
        float length, drawn, start, end;
    };
    // 30 s excerpts: the start moves to the next player note, the end to the next note of either side.
    const std::vector<Case> cases{
        {100, 10, 13, 44},   // 13 + 30 = 43 -> the note at 44
        {100, 1, 13, 44},    // the opponent's notes at 5 and 12 are passed over
        {50, 14, 44, 50},    // 44 + 30 = 74 -> 80, kept within the music's 50 s
        {100, 81, 81, 100},  // no player note after 81, none after 111
    };
    for (const Case& c : cases) {
        const FoodMusicController::Excerpt e = music->PickExcerpt(c.length, c.drawn);
        EXPECT_FLOAT_EQ(e.start, c.start) << c.drawn;
        EXPECT_FLOAT_EQ(e.end, c.end) << c.drawn;
    }
}

TEST_F(FoodModeTest, TheResultLinesCountThePlatesAgainstTheBestAndStoreOnlyABetterCount) {
    struct Case {
        int eaten, bestBefore, score, bestScore;
        std::string disks, scoreLine;
        int bestAfter;
    };
    const std::vector<Case> cases{
        {3, 5, 120, 900, "\nDisk:3 - <color=#FBEF73>Best : 5</color>",
         "\nScore:120 - <color=#FBEF73>High score: 900</color>", 5},
        {7, 5, 1500, 900, "\nDisk:7 - <color=#FBEF73>Best : 7</color>",
         "\nScore:1,500 - <color=#FBEF73>High score: 1,500</color>", 7},
    };
    for (const Case& c : cases) {
        PlayerProgressStore::UpdateHighScore(GameMode::Food, "disk", c.bestBefore);
        PlayerProgressStore::UpdateHighScore(GameMode::Food, "mode-story", c.bestScore);
        const auto lines = RiloGameResultFood::MakeFoodLines(c.eaten, c.score);
        EXPECT_EQ(lines.disks, c.disks);
        EXPECT_EQ(lines.score, c.scoreLine);
        EXPECT_EQ(PlayerProgressStore::GetHighScore(GameMode::Food, "disk"), c.bestAfter);
        // The best run score is only read.
        EXPECT_EQ(PlayerProgressStore::GetHighScore(GameMode::Food, "mode-story"), c.bestScore);
    }
}

TEST_F(FoodModeTest, FoodsAndFoodListsReadFromTheirFilesAndAStageNamesItsFood) {
    FoodList::RegisterResourceType();
    std::filesystem::create_directories(assets_->path() + "/Foods");
    std::ofstream(assets_->path() + "/Foods/pie.food") << R"({"health": 9, "weight": 2.5, "color": [0.2, 0.4, 0.6, 1]})";
    std::ofstream(assets_->path() + "/Foods/broken.food") << "not json";
    std::ofstream(assets_->path() + "/Foods/All.foods") << R"({"list": ["Foods/pie", "Foods/broken", 7, "Foods/none"]})";
    std::ofstream(assets_->path() + "/maps/pie.prefab") << R"({"name": "pie",
        "components": [{"type": "MapData", "food": {"resource": "Foods/pie"}}]})";
    LogCapture log;
    const auto pie = engine::Resources::TryLoad<Food>("Foods/pie");
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->name, "pie");
    EXPECT_EQ(pie->health, 9);
    EXPECT_FLOAT_EQ(pie->weight, 2.5f);
    EXPECT_FLOAT_EQ(pie->color.g, 0.4f);
    EXPECT_FLOAT_EQ(pie->color.b, 0.6f);
    EXPECT_EQ(engine::Resources::TryLoad<Food>("Foods/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a JSON object"));
    // Only the foods that read make the list.
    const auto all = engine::Resources::TryLoad<FoodList>("Foods/All");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->list.size(), 1u);
    EXPECT_EQ(all->list[0], pie);
    // The stage's food field, and its copy when the stage is made.
    const auto prefab = engine::Resources::TryLoad<engine::Prefab>("maps/pie");
    ASSERT_NE(prefab, nullptr);
    GameObject* stage = engine::Instantiate(*prefab);
    ASSERT_NE(stage, nullptr);
    auto* map = stage->GetComponent<MapData>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->food, pie);
}

TEST_F(FoodModeTest, TheResultSceneShowsItsPanelAndFeedsNoActivity) {
    auto* object = GameObject::Create("Result");
    object->SetActive(false);
    auto* scene = object->AddComponent<FoodGameResultController>();
    auto* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    scene->resultPanel = panel;
    DataTransaction& data = *DataTransaction::Instance();
    data.gameResult = PlayOutcome::WIN;
    data.matchRecorder = std::make_shared<PlayResult>();
    const std::size_t before = GameActivityCenter::Instance()->activities().size();
    scene->ShowGameResult();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(GameActivityCenter::Instance()->activities().size(), before);
}

}  // namespace
