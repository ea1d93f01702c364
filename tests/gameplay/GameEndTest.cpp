// The end of a song and the ways out of the game scene: the ad before the result, the
// hand-over record with its coins and gacha drops, the one-time dialogs, and the next level,
// replay and home exits behind their ads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoredDate.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/controller/GameController.h"
#include "engine/core/Log.h"
#include "gameplay/assists/IncreaseCoinSkill.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "gameplay/activity/GachaMasterCollection.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/AdsStandIn.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::SceneManager;
namespace fs = std::filesystem;

namespace {

// Counts the wins it is asked for.
class CountingGame : public GameController {
public:
    // Tells "the win was reached" apart from "the result scene was loaded". The ad tests need
    // both, since the scene load follows some frames later.
    int wins = 0;
    void WinGame() override {
        // Counted before the base call, so the win registers whatever the real hand-over then
        // does. The base call has to stay, because the tests also check the record and the scene
        // load that come from it.
        ++wins;
        GameController::WinGame();
    }
};

// Sets the coin bonus for normal difficulty, the one SetUp selects. A bonus of -1 means the song
// has none of its own: the coin cases expect the default of 5 for it.
std::shared_ptr<Song> MakeSong(const std::string& id, int week, int normalBonus) {
    auto song = std::make_shared<Song>();
    song->id = id;
    song->week = week;
    song->numCoinBonusNormal = normalBonus;
    song->isIncludeInBuild = true;
    return song;
}

// Fixture for the whole file. It sets up a free-play level with three songs, an ad manager with no
// ad ready and a controller without a stage. The parameterised suites derive from it and change
// what their case needs before they end the song.
class GameEndTest : public testsupport::EngineTest {
protected:
    // The settings go back to their defaults and the asset folder is swapped before any component
    // exists, so the level, the ads and the game are created against the test's own folder.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // The asset path is global to the process, so the old value is kept here for TearDown to
        // put back.
        original_ = engine::Application::streamingAssetsPath();
        assets_ = std::make_unique<testsupport::TempDir>();
        fs::create_directories(assets_->path() + "/maps");
        fs::create_directories(assets_->path() + "/gacha");
        // Two bare prefabs with a name and no components. The dialog tests recognise a dialog by
        // this name in the stage's end list, so the names must match what they search for.
        for (const char* dialog : {"TutorialWinDialogCanvas", "TutorialAdjustLatencyAudioCanvas"})
            std::ofstream(assets_->path() + "/maps/" + dialog + ".prefab")
                << R"({"name": ")" << dialog << R"(", "components": []})";
        engine::Application::SetStreamingAssetsPath(assets_->path());
        // The counter is static and would otherwise carry the loads of the previous test into this
        // one.
        loads.clear();
        // Counting stand-ins, taken back at the end so that no later test meets them.
        for (const std::string& scene : Scenes())
            SceneManager::RegisterScene(scene, [scene](const engine::Scene&) { ++loads[scene]; });

        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        // currentSongId is an index into this list. Index 0 pays 30 and index 1 has no bonus of
        // its own; index 2 is the one song in week 2, which the next-level test needs as a song
        // past the last week shown.
        level->listSong = {MakeSong("first", 1, 30), MakeSong("second", 1, -1), MakeSong("third", 2, 7)};
        level->gameMode = GameMode::FreePlay;
        level->gameDifficultMode = Difficulty::normal;
        level->currentSongId = 1;
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        game = GameObject::Create("game")->AddComponent<CountingGame>();
        // One frame passes before the test body, so the tests act on components that have already
        // been through a frame.
        Frames(1);
    }
    void TearDown() override {
        engine::Application::SetStreamingAssetsPath(original_);
        for (const std::string& scene : Scenes()) SceneManager::UnregisterScene(scene);
        EngineTest::TearDown();
        assets_.reset();
    }

    // Replaces the whole collection. The stream is a temporary, so the file is written and closed
    // when the statement ends, and a StoreGameResult right after it reads complete text.
    void WriteGachaCollection(const std::string& json) {
        std::ofstream(assets_->path() + "/gacha/GachaMasterCollection.json") << json;
    }
    // Links the new stage to the game under test. SetUp leaves the game without one, so tests that
    // skip this call also cover the end of a song with no stage set.
    MapData* AddStage() {
        auto* map = GameObject::Create("stage")->AddComponent<MapData>();
        game->mapData = map;
        return map;
    }
    DataTransaction& Data() { return *DataTransaction::Instance(); }

    static std::vector<std::string> Scenes() {
        return {SceneController::SCENE_HOME(), SceneController::SCENE_MODE_SELECT(), SceneController::SCENE_GAME(),
                SceneController::SCENE_GAME_NOTE_UP(), SceneController::SCENE_GAME_RESULT()};
    }

    // Static because the registered lambdas capture the scene name and not the fixture. Reading
    // with [] gives 0 for a scene that was not loaded, so a test can compare with 0 directly.
    static inline std::map<std::string, int> loads;
    LevelController* level = nullptr;
    AdsManager* ads = nullptr;
    CountingGame* game = nullptr;
    std::string original_;
    std::unique_ptr<testsupport::TempDir> assets_;
};

// ---------------------------------------------------------------- the ad before the result

struct AdCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores. The
    // same goes for the name in the other case tables.
    const char* name;
    GameMode mode;
    // Kept apart from interstitialShown because a ready ad need not be shown: in story mode one is
    // ready and the result still comes at once.
    bool adReady;
    bool interstitialShown;
};

class GameEndAdTest : public GameEndTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(GameEndAdTest, TheResultSceneLoadsOnceAfterTheAdOrAtOnce) {
    const AdCase& c = GetParam();
    level->gameMode = c.mode;
    // The ad has to be ready before EndSong, which decides on the spot: the check on
    // isShowingFullVideoAds runs with no frame in between.
    if (c.adReady) testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    game->EndSong();
    EXPECT_EQ(game->gameState, GameState::PRE_GAME_OVER);
    EXPECT_EQ(ads->isShowingFullVideoAds, c.interstitialShown);
    if (c.interstitialShown) {
        // Gives a result that does not wait for the ad the time to show itself; right after
        // EndSong a count of 0 would prove little.
        Frames(2);
        EXPECT_EQ(game->wins, 0) << "the result waits for the ad";
        EXPECT_EQ(loads[SceneController::SCENE_GAME_RESULT()], 0);
        testsupport::CloseShownAd();
        Frames(2);  // the close is handled a frame later, the caller's close on the next
    }
    // In the cases without an ad no frame has run since EndSong, so this also proves that the win
    // is reached inside that call.
    EXPECT_EQ(game->wins, 1);
    Frames(2);
    // Compared with exactly 1, so a second load, for example one from EndSong and one from the
    // ad's close, fails too.
    EXPECT_EQ(loads[SceneController::SCENE_GAME_RESULT()], 1);
    EXPECT_TRUE(Data().IsWin());
}

INSTANTIATE_TEST_SUITE_P(Cases, GameEndAdTest,
                         ::testing::Values(AdCase{"StoryModeShowsNoAdEvenWhenOneIsReady", GameMode::StoryMode, true,
                                                  false},
                                           AdCase{"FreePlayWithoutAnAdGoesOnAtOnce", GameMode::FreePlay, false, false},
                                           AdCase{"FreePlayGoesOnWhenTheAdCloses", GameMode::FreePlay, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the hand-over

TEST_F(GameEndTest, TheHandOverCarriesTheCountsTheRecordAndTheOutcome) {
    // Story mode shows no ad before the result, so the whole hand-over is done when EndSong
    // returns and the checks need no frames.
    level->gameMode = GameMode::StoryMode;
    level->isTryWeek = true;
    game->perfectCount = 3;
    game->goodCount = 1;
    game->missCount = 1;
    game->boxPassCount = 5;
    // The counts are written by hand, so the number of judged notes has to be kept in step: 3
    // PERFECT, 1 GOOD and 1 miss make 5, the divisor of the accuracy.
    game->judgedNoteCount = 5;
    game->score = 42;
    // Held before the song ends, so that the check on matchRecorder can tell this very record from
    // a new one with equal values.
    const std::shared_ptr<PlayResult> record = game->playResult;
    game->EndSong();

    DataTransaction& data = Data();
    EXPECT_EQ(data.perfectCount, 3);
    EXPECT_EQ(data.goodCount, 1);
    EXPECT_EQ(data.missCount, 1);
    // (3 + 0.75) of 5 judged; the PERFECT share 60 % gives 200 - 150 - 30.
    EXPECT_FLOAT_EQ(data.gameAccuracy, 75.0f);
    EXPECT_EQ(data.topPercent, 20);
    EXPECT_EQ(data.gameResult, PlayOutcome::WIN);
    ASSERT_EQ(data.matchRecorder, record);
    EXPECT_TRUE(record->isWin);
    EXPECT_EQ(record->score, 42);
    EXPECT_EQ(record->perfectCount, 3);
    EXPECT_EQ(record->missCount, 1);
    EXPECT_FLOAT_EQ(record->accuracy, 75.0f);
    EXPECT_EQ(record->rating, 20);
    EXPECT_EQ(record->GetGameMode(), GameMode::StoryMode);
    EXPECT_TRUE(record->isTryWeek);
    EXPECT_NE(record->date, GameDateTime{}) << "the date is filled";
}

TEST_F(GameEndTest, ALostPlayIsHandedOverAsLost) {
    // Goes straight to the result without EndSong, so no ad takes part. The outcome is handed over
    // at once, while the scene load is looked for two frames later.
    game->GoToResultScreen(PlayOutcome::LOSE);
    EXPECT_FALSE(Data().IsWin());
    EXPECT_FALSE(game->playResult->isWin);
    EXPECT_EQ(Data().coinBonus, 0);
    Frames(2);
    EXPECT_EQ(loads[SceneController::SCENE_GAME_RESULT()], 1);
}

struct CoinCase {
    const char* name;
    int songIndex;
    PlayOutcome outcome;
    int coinSystem;
    bool bot;
    // Checked twice: as the bonus shown on the result and as the amount added to the purse.
    int expectedBonus;
};

class GameEndCoinTest : public GameEndTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(GameEndCoinTest, TheCoinBonusIsPaidOnce) {
    const CoinCase& c = GetParam();
    GameSettings::IS_COIN_SYSTEM_ENABLED = c.coinSystem;
    level->currentSongId = c.songIndex;
    level->isBotPlay = c.bot;
    // An earlier play's figures are not shown as won now.
    Data().coinBonus = 99;
    // Together with the bonus of 99 and the old item below, this fills the shared record with
    // leftovers. All three must be gone even in the cases that pay nothing.
    Data().xCoinTimes = 3;
    Data().listGachaItemRewards.push_back(std::make_shared<GachaItemData>(GachaItem{"old"}, 4));
    // A purse that is not empty shows that the bonus is added and not written over it: a win with
    // the first song gives 100 + 30 = 130, a loss leaves 100.
    PlayerProgressStore::SetCoins(100);

    // Called directly, so the bookkeeping is tested without an ad or a scene change.
    game->StoreGameResult(c.outcome);
    EXPECT_EQ(Data().coinBonus, c.expectedBonus);
    EXPECT_EQ(Data().xCoinTimes, 1);
    EXPECT_TRUE(Data().listGachaItemRewards.empty());
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 100 + c.expectedBonus);
}

// Index 0 has a bonus of 30 and index 1 has -1, which falls back to the default of 5. Each of the
// last three cases changes one condition of the paying first case: the outcome, the coin switch or
// the bot.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameEndCoinTest,
    ::testing::Values(CoinCase{"AWinPaysTheSongsBonus", 0, PlayOutcome::WIN, 1, false, 30},
                      CoinCase{"ASongWithoutBonusPaysTheDefault", 1, PlayOutcome::WIN, 1, false, 5},
                      CoinCase{"ALossPaysNothing", 0, PlayOutcome::LOSE, 1, false, 0},
                      CoinCase{"CoinsOffPayNothing", 0, PlayOutcome::WIN, 0, false, 0},
                      CoinCase{"BotPlayPaysNothing", 0, PlayOutcome::WIN, 1, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct MultiplierCase {
    const char* name;
    int skillSwitch;
    PlayOutcome outcome;
    int expectedBonus;
    // Stands apart from the bonus because a loss keeps the multiplier: 0 coins, yet 3 times.
    int expectedTimes;
};

class GameEndMultiplierTest : public GameEndTest, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(GameEndMultiplierTest, ThePlayersCoinSkillMultipliesTheBonus) {
    const MultiplierCase& c = GetParam();
    GameSettings::SKILL_ENABLE = c.skillSwitch;
    // The song with a bonus of 30, the base of all expected sums in this suite.
    level->currentSongId = 0;
    MapData* map = AddStage();
    auto* player = GameObject::Create("player")->AddComponent<Character>();
    auto resource = std::make_shared<CharacterResource>("hero");
    // Two coin skills with different factors show which one counts: 30 x 3 = 90 means the first
    // alone, while 150 would mean the second and 450 both.
    resource->skills = {std::make_shared<IncreaseCoinSkill>(3), std::make_shared<IncreaseCoinSkill>(5)};
    player->characterResource = std::make_shared<SelectedCharacter>(resource, CharacterRole::Hero);
    // The skill is found by way of the stage: its player, that player's selected character, then
    // the character's skills. Without this link the skill could not take effect.
    map->myPlayer = player;
    PlayerProgressStore::SetCoins(0);
    game->StoreGameResult(c.outcome);
    EXPECT_EQ(Data().coinBonus, c.expectedBonus);
    EXPECT_EQ(Data().xCoinTimes, c.expectedTimes);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), c.expectedBonus);
}

// With the skills switched off the times fall back to 1 and the bonus stays 30. On a loss the
// factor of 3 is still reported, but 0 x 3 pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameEndMultiplierTest,
    ::testing::Values(MultiplierCase{"TheFirstCoinSkillCounts", 1, PlayOutcome::WIN, 90, 3},
                      MultiplierCase{"SkillsOffCountOnce", 0, PlayOutcome::WIN, 30, 1},
                      MultiplierCase{"ALossStaysNothingTimesTheMultiplier", 1, PlayOutcome::LOSE, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameEndTest, TheFinishedAndTheLostPlayAreReportedWithTheRecord) {
    // Logging is on for the one call whose text is checked and goes off again right after, because
    // the switch is static and would stay on for later tests.
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    game->score = 12;
    game->ReportFinishedGame();
    GameLog::SetEnabled(false);
    // The expected text is built after the call, from the record that the call has filled.
    EXPECT_TRUE(log.Contains("PushFinishedGameActivity: " + game->playResult->ToString()));
    game->PushGameOverResult();
    const auto& queued = GameActivityCenter::Instance()->activities();
    // Must be an ASSERT, since the lines below index into the queue. The order follows the two
    // calls: the finished song first, then the lost play.
    ASSERT_EQ(queued.size(), 2u);
    const auto* finished = dynamic_cast<const FinishedSongActivity*>(queued[0].get());
    const auto* lost = dynamic_cast<const LostGameActivity*>(queued[1].get());
    ASSERT_NE(finished, nullptr);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(finished->Record(), game->playResult);
    // Both activities point to the same record object, so the checks on it below see its state
    // after the second call.
    EXPECT_EQ(lost->Record(), game->playResult);
    EXPECT_EQ(game->playResult->score, 12) << "the record is filled first";
    EXPECT_FALSE(game->playResult->isWin);
}

// Two PERFECT and one GOOD: the record's accuracy and its logged text read 91.66.
TEST_F(GameEndTest, TheReportedRecordGivesTheAccuracyWithItsTwoDecimals) {
    // (2 + 0.75) of 3 judged is 91.666... %. The expected 91.66 shows that the third decimal is
    // cut off, where rounding would give 91.67.
    game->perfectCount = 2;
    game->goodCount = 1;
    game->missCount = 0;
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    game->ReportFinishedGame();
    GameLog::SetEnabled(false);
    EXPECT_FLOAT_EQ(game->playResult->accuracy, 91.66f);
    EXPECT_TRUE(log.Contains("PushFinishedGameActivity: accuracy: 91.66, miss 0, rating "));
}

TEST_F(GameEndTest, AWonPlayDropsItemsOfEveryActiveGacha) {
    GameSettings::GACHA_SYSTEM_ENABLE = 1;
    // The first and third gacha have no dates and are always open; the second ended in 2000. The
    // rewards are expected in the order of this list.
    WriteGachaCollection(R"({"gachaMasters": [
        {"id": "g1", "itemRequire": {"id": "ticket"}},
        {"id": "g2", "endTime": "2000-01-01", "itemRequire": {"id": "closed"}},
        {"id": "g3", "itemRequire": {"id": "star"}}]})");
    // A stock of 2 shows that a drop is added to what the player already has; the star starts from
    // none and covers the other case.
    PlayerProgressStore::SetGachaItemCount("ticket", 2);
    // The counts come from the engine's random generator, so a fixed seed makes the run
    // repeatable.
    engine::Random::InitState(7);

    // The current song is index 1 from SetUp. That matters, because the first song of the list
    // drops nothing.
    game->StoreGameResult(PlayOutcome::WIN);
    const auto& rewards = Data().listGachaItemRewards;
    ASSERT_EQ(rewards.size(), 2u) << "the inactive gacha drops nothing";
    EXPECT_EQ(rewards[0]->item.id, "ticket");
    EXPECT_EQ(rewards[1]->item.id, "star");
    for (const auto& reward : rewards) {
        EXPECT_GE(reward->count, 1);
        // GACHA_DROP_RANGE is an exclusive upper bound: a drop is at least 1 and at most one less
        // than the range.
        EXPECT_LE(reward->count, GameSettings::GACHA_DROP_RANGE - 1);
    }
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket"), 2 + rewards[0]->count);
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("star"), rewards[1]->count);
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("closed"), 0);

    // The same seed drops the same counts.
    const int first = rewards[0]->count, second = rewards[1]->count;
    engine::Random::InitState(7);
    game->StoreGameResult(PlayOutcome::WIN);
    ASSERT_EQ(Data().listGachaItemRewards.size(), 2u);
    EXPECT_EQ(Data().listGachaItemRewards[0]->count, first);
    EXPECT_EQ(Data().listGachaItemRewards[1]->count, second);

    // A bot play after a paying one shows nothing won.
    level->isBotPlay = true;
    // The bonus and the two items of the paying play before are still in the shared record here,
    // so this checks that a bot play clears them.
    game->StoreGameResult(PlayOutcome::WIN);
    EXPECT_EQ(Data().coinBonus, 0);
    EXPECT_TRUE(Data().listGachaItemRewards.empty());
}

// The date window: the start is inclusive, the end exclusive, an empty bound open, and a bound
// that does not read closes the window with an error.
TEST_F(GameEndTest, AGachaIsActiveInsideItsDateWindowOnly) {
    // A fixed moment, passed to IsActiveAt, makes the result independent of the real clock.
    const GameDateTime now = StoredDate::Make(2024, 3, 5, 10, 0, 0);
    struct Case {
        const char* start;
        const char* end;
        bool active;
        bool error;
    };
    // Bounds one second apart pin down each edge: a start at 10:00:00 is open at 10:00:00, an end
    // at 10:00:00 is already closed. Month 13 must be refused and not carried over into the next
    // year.
    const Case cases[] = {
        {"", "", true, false},
        {"2024-03-05T10:00:00", "", true, false},   // starts now
        {"2024-03-05T10:00:01", "", false, false},  // starts a second later
        {"", "2024-03-05T10:00:00", false, false},  // ended now
        {"", "2024-03-05T10:00:01", true, false},
        {"2024-03-05", "2024-03-06", true, false},  // bare dates are midnight
        {"2024-03-06", "", false, false},
        {"", "2024-03-05", false, false},
        {"next week", "", false, true},
        {"", "2024-13-01", false, true},
        {"", "05/03/2024", false, true},
    };
    for (const Case& c : cases) {
        GachaMaster master;
        master.id = "g";
        master.startTime = c.start;
        master.endTime = c.end;
        // A fresh capture for each case, so the error of one bad date is not counted for the next.
        engine::LogCapture log;
        EXPECT_EQ(master.IsActiveAt(now), c.active) << c.start << " .. " << c.end;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not a date"), c.error) << c.start << " .. " << c.end;
    }
}

TEST_F(GameEndTest, AGachaWhoseWindowHasEndedDropsNothing) {
    GameSettings::GACHA_SYSTEM_ENABLE = 1;
    const GameDateTime now = StoredDate::Make(2024, 3, 5, 10, 0, 0);
    // StoreGameResult takes no time of its own, so the moment is set through the store clock, and
    // the windows below are laid around it.
    StoreClock::SetLocalNowSource([now] { return now; });
    // One gacha for each way to be closed: it ended at this very second, it starts tomorrow, or
    // its start does not read. The open window is a single second long and begins now.
    WriteGachaCollection(R"({"gachaMasters": [
        {"id": "ended", "endTime": "2024-03-05T10:00:00", "itemRequire": {"id": "old"}},
        {"id": "later", "startTime": "2024-03-06", "itemRequire": {"id": "new"}},
        {"id": "bad", "startTime": "soon", "itemRequire": {"id": "odd"}},
        {"id": "open", "startTime": "2024-03-05T10:00:00", "endTime": "2024-03-05T10:00:01",
         "itemRequire": {"id": "ticket"}}]})");

    game->StoreGameResult(PlayOutcome::WIN);
    const auto& rewards = Data().listGachaItemRewards;
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->item.id, "ticket");
    // Checks the stored stock too, so that a drop missing from the list but still added to the
    // player's items would be noticed.
    for (const char* item : {"old", "new", "odd"}) EXPECT_EQ(PlayerProgressStore::GetGachaItemCount(item), 0) << item;
}

struct NoDropCase {
    const char* name;
    const char* collection;  // none: no file
    int songIndex;
    PlayOutcome outcome;
};

class GameEndNoDropTest : public GameEndTest, public ::testing::WithParamInterface<NoDropCase> {};

TEST_P(GameEndNoDropTest, NoItemsDropButTheCoinsArePaid) {
    const NoDropCase& c = GetParam();
    GameSettings::GACHA_SYSTEM_ENABLE = 1;
    // With a null collection no file is written, which is the case of a game without any gacha
    // data.
    if (c.collection) WriteGachaCollection(c.collection);
    level->currentSongId = c.songIndex;
    PlayerProgressStore::SetCoins(0);
    game->StoreGameResult(c.outcome);
    EXPECT_TRUE(Data().listGachaItemRewards.empty());
    // The purse started at 0, so it must equal the bonus shown: 30 for the first song, the default
    // of 5 for the second, 0 for the loss.
    EXPECT_EQ(PlayerProgressStore::GetCoins(), Data().coinBonus);
    if (c.outcome == PlayOutcome::WIN) {
        // Without this a win that paid nothing would pass the comparison above as 0 == 0.
        EXPECT_GT(Data().coinBonus, 0);
    }
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("ticket"), 0);
}

// A gacha without dates, open at any time. In the two cases that use it, the reason for no drop is
// therefore the song or the outcome, not the window.
constexpr const char* kOneGacha = R"({"gachaMasters": [{"id": "g1", "itemRequire": {"id": "ticket"}}]})";

INSTANTIATE_TEST_SUITE_P(Cases, GameEndNoDropTest,
                         ::testing::Values(NoDropCase{"NoCollection", nullptr, 1, PlayOutcome::WIN},
                                           NoDropCase{"BrokenCollection", "[1, 2", 1, PlayOutcome::WIN},
                                           NoDropCase{"FirstSongOfTheList", kOneGacha, 0, PlayOutcome::WIN},
                                           NoDropCase{"LostPlay", kOneGacha, 1, PlayOutcome::LOSE}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- one-time dialogs

TEST_F(GameEndTest, TheFirstLaunchSongEndsWithTheWinDialogAndGoesHome) {
    MapData* map = AddStage();
    // The list already holds an ending, so the test can check that the dialog is added at the back
    // and does not replace it.
    auto* endAnimation = GameObject::Create("end");
    map->listEndAnimation.emplace_back(endAnimation);
    PlayerProgressStore::isPlayingTutorial = true;
    GameSettings::ADJUST_LATENCY_ENABLE = 1;
    // The conditions of the latency dialog are met as well, so its absence below comes from the
    // rule of one dialog per song and not from a missing headset.
    engine::AudioOutput::SetDevices({{engine::AudioOutput::TYPE_BLUETOOTH_A2DP, "headset", true}});

    game->EndSong();
    ASSERT_EQ(map->listEndAnimation.size(), 2u);
    GameObject* dialog = map->listEndAnimation.back().get();
    // The name and the parent are read through this pointer next, so a missing dialog has to stop
    // the test here.
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->name().find("TutorialWinDialogCanvas"), std::string::npos) << dialog->name();
    EXPECT_EQ(dialog->transform()->parent(), map->transform());
    EXPECT_FALSE(PlayerProgressStore::isPlayingTutorial);
    EXPECT_TRUE(game->isTutorialDialogShown);
    EXPECT_FALSE(PlayerProgressStore::IsLatencyDialogShown()) << "one dialog per song";
    EXPECT_FALSE(game->isAnimationDone);

    // Time for the way home. Neither the result scene nor the hand-over record may appear on this
    // path.
    RunFor(1.0);
    EXPECT_EQ(loads[SceneController::SCENE_HOME()], 1);
    EXPECT_EQ(loads[SceneController::SCENE_GAME_RESULT()], 0);
    EXPECT_EQ(Data().matchRecorder, nullptr) << "nothing is handed over";
}

TEST_F(GameEndTest, TheLatencyDialogIsAddedOnceWithABluetoothOutput) {
    GameSettings::ADJUST_LATENCY_ENABLE = 1;
    // The other Bluetooth type than in the test above: both kinds of output count as a headset for
    // this dialog.
    engine::AudioOutput::SetDevices({{engine::AudioOutput::TYPE_BLUETOOTH_SCO, "headset", true}});
    MapData* map = AddStage();
    game->EndSong();
    ASSERT_EQ(map->listEndAnimation.size(), 1u);
    EXPECT_NE(map->listEndAnimation[0]->name().find("TutorialAdjustLatencyAudioCanvas"), std::string::npos);
    // The mark is stored under this key and not on the controller, which is why the second
    // controller below finds it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("is-show-dialog-adjust-latency-audio", 0), 1);
    EXPECT_FALSE(game->isTutorialDialogShown);

    // The next song's end adds none.
    auto* next = GameObject::Create("next game")->AddComponent<GameController>();
    MapData* nextMap = GameObject::Create("next stage")->AddComponent<MapData>();
    next->mapData = nextMap;
    // A new controller with an empty stage of its own and the same headset: the stored mark is all
    // that can hold the dialog back.
    next->EndSong();
    EXPECT_TRUE(nextMap->listEndAnimation.empty());
}

TEST_F(GameEndTest, NoLatencyDialogWithoutABluetoothOutput) {
    GameSettings::ADJUST_LATENCY_ENABLE = 1;
    engine::AudioOutput::SetDevices({{engine::AudioOutput::TYPE_BUILTIN_SPEAKER, "speaker", true}});
    MapData* map = AddStage();
    game->EndSong();
    EXPECT_TRUE(map->listEndAnimation.empty());
    EXPECT_FALSE(PlayerProgressStore::IsLatencyDialogShown());
    EXPECT_EQ(game->wins, 1) << "an empty end list goes on at once";
}

// ---------------------------------------------------------------- next level, replay, home

TEST_F(GameEndTest, NextLevelWithoutANextSongGoesHomeBehindAnAd) {
    // The next song lies past the last week shown.
    GameSettings::MAX_WEEK_SHOWN = 1;
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    // The current song is index 1, so the next is the one in week 2. With 1 as the last week shown
    // there is nothing to play on.
    game->NextLevel();
    EXPECT_EQ(game->gameState, GameState::PRE_GAME_OVER);
    RunFor(0.5);
    EXPECT_TRUE(ads->isShowingFullVideoAds);
    EXPECT_EQ(loads[SceneController::SCENE_LEVEL_SELECT()], 0) << "the ad comes first";
    testsupport::CloseShownAd();
    Frames(4);
    EXPECT_EQ(loads[SceneController::SCENE_LEVEL_SELECT()], 1);
}

TEST_F(GameEndTest, ALockedRisingNoteSongIsPlayedInFreePlay) {
    level->gameMode = GameMode::FreePlayNoteUp;
    level->currentSongId = 0;
    GameSettings::IS_LOCK_NOTE_UP = 1;
    // Guards the premise: were the next song unlocked, the checks below would say nothing about
    // the fallback.
    ASSERT_FALSE(level->listSong[1]->IsNoteUpUnlocked(GameMode::FreePlay));
    game->NextLevel();
    RunFor(1.0);
    // The mode itself is changed on the level, not just the scene, so the play that follows also
    // runs as normal free play.
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
    EXPECT_EQ(loads[SceneController::SCENE_GAME()], 1);
    EXPECT_EQ(loads[SceneController::SCENE_GAME_NOTE_UP()], 0);
}

TEST_F(GameEndTest, InStoryModeTheNextSongLoadsThroughTheHeldLoad) {
    level->gameMode = GameMode::StoryMode;
    // The first two songs both belong to week 1, so the week goes on with the next song.
    level->currentSongId = 0;
    level->currentWeek = 1;
    game->NextLevel();
    RunFor(1.0);
    EXPECT_EQ(loads[SceneController::SCENE_GAME()], 1);
}

struct ExitCase {
    const char* name;
    bool adReady;
};

class GameEndExitTest : public GameEndTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(GameEndExitTest, TheBackgroundSceneActivatesOnlyAfterTheAd) {
    const ExitCase& c = GetParam();
    if (c.adReady) testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    game->StartLoadNextLevel();
    ASSERT_NE(game->nextSceneLoad, nullptr);
    // Kept to compare with the second request and to watch the activation, since the load must be
    // this same one until the scene opens.
    const auto load = game->nextSceneLoad;
    game->StartLoadNextLevel();
    EXPECT_EQ(game->nextSceneLoad, load) << "one load at a time";
    // Takes over the load that already waits in the background. The single count at the end shows
    // that no second one is started.
    game->ReplayLevel();
    EXPECT_EQ(game->gameState, GameState::PRE_GAME_OVER);
    RunFor(0.5);
    if (c.adReady) {
        // The scene must stay held while the ad is on screen; otherwise the game would start
        // behind it.
        EXPECT_FALSE(load->allowSceneActivation());
        EXPECT_EQ(loads[SceneController::SCENE_GAME()], 0);
        testsupport::CloseShownAd();
        Frames(2);
    }
    // Without an ad the wait above is enough to release the load; with one it takes the close and
    // two more frames.
    EXPECT_TRUE(load->allowSceneActivation());
    Frames(3);
    EXPECT_EQ(loads[SceneController::SCENE_GAME()], 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameEndExitTest,
                         ::testing::Values(ExitCase{"NoAd", false}, ExitCase{"AdClosed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
