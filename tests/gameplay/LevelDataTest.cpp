/*
 * Exercises LevelData from finding a chart to serving its notes during play, using small charts
 * built in code and written to temporary folders. Most tests follow one path: place a chart in a
 * stage, the data folder or the packaged assets, call Init (directly or through the Load helper),
 * then check the notes, tempo segments or log output it leaves behind. A chart's origin is
 * recognised by the note id planted in it. Engine settings, the packaged assets path and the live
 * level and game controllers are shared state, so the fixture resets the settings and path around
 * each test, and tests set any play state or option before loading.
 */
#include "songs/LevelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "frame/core/SharedRandom.h"
#include "songs/ChartTestUtil.h"
#include "engine/core/GameObject.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "gameplay/stage/MapConfig.h"
#include "support/EngineFixture.h"

namespace {

using namespace charttest;
namespace fs = std::filesystem;

// Gives each test its own packaged assets folder next to the data folder supplied by the engine
// fixture, so a test decides exactly which chart sources exist. Tests that write nothing start
// with no packaged chart, including no tutorial fallback.
class LevelDataTest : public testsupport::EngineTest {
protected:
    // The base fixture goes first, because the settings reset and the path change work on the
    // engine it prepares. Resetting the settings keeps an option changed by one test, such as note
    // combining, from reaching the next.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        engine::Application::SetStreamingAssetsPath(assets.path());
    }
    void TearDown() override {
        // The packaged folder goes back to the real one: later tests read the shipped content.
        engine::Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
    }
    // Creates missing parent folders first, since an output stream does not create them and names
    // such as "Level/song" need one. The temporary stream is closed at the end of the statement,
    // so the whole text is on disk before a following Init reads it.
    void WriteFile(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A packaged chart under the assets folder.
    void Package(const std::string& name, const std::string& text) { WriteFile(assets / (name + ".json"), text); }
    // A downloaded chart in the persistent data folder.
    void Download(const std::string& name, const std::string& text) { WriteFile(dataDir() + "/" + name + ".json", text); }
    // Returns a shared pointer because a stage's chart list holds pointers, and an entry in it may
    // also be null.
    std::shared_ptr<engine::TextAsset> Asset(const std::string& text) {
        return std::make_shared<engine::TextAsset>(engine::TextAsset{"asset", text});
    }
    // A one-note compact chart whose note id tells where it came from.
    static std::string Marked(int id) { return CompactChart({CompactNote(id, true, 1.0)}); }
    // Returns -1 when no note was loaded, which cannot be mistaken for a chart because the marks
    // used are 0 or higher. It must be read before CaculateMidi, which can rewrite note ids in the
    // loaded data.
    static int LoadedMark(const LevelData& data) { return data.boxesOriginal.empty() ? -1 : data.boxesOriginal[0].note_id; }

    // GoogleTest builds a new fixture object for each test, so packaged charts are not carried
    // from one test to another. As a member it outlives TearDown, which points the engine away
    // from the folder first.
    testsupport::TempDir assets;
};

// --- finding the chart ---

TEST_F(LevelDataTest, StageChartsByClampedDifficulty) {
    MapData* map = engine::GameObject::Create("stage")->AddComponent<MapData>();
    // With three charts, hell lands on the last one, mark 2. With a single chart, every difficulty
    // is clamped to index 0 and gets mark 7.
    map->noteDatas = {Asset(Marked(0)), Asset(Marked(1)), Asset(Marked(2))};
    LevelData* data = NewLevelData();
    data->Init("song", "song", map, PlayState(Difficulty::hell));
    EXPECT_EQ(LoadedMark(*data), 2);
    map->noteDatas = {Asset(Marked(7))};
    for (Difficulty d : {Difficulty::easy, Difficulty::normal, Difficulty::hard, Difficulty::hell}) {
        data->Init("song", "song", map, PlayState(d));
        EXPECT_EQ(LoadedMark(*data), 7);
    }
}

TEST_F(LevelDataTest, InitWithoutAStateReadsTheLiveLevelState) {
    LevelController* level = engine::GameObject::Create("level")->AddComponent<LevelController>();
    // Adding the component is enough to register it as the shared instance, and the Init call
    // below without a context depends on that instance.
    ASSERT_EQ(LevelController::ins, level);
    level->gameDifficultMode = Difficulty::hard;
    level->gameMode = GameMode::CharacterTest;
    level->isSwapCharacter = true;
    // The chart exists only in the character test folder, so finding mark 3 also shows that the
    // game mode was taken from the live controller.
    Package("LevelCharacterTest/song", Marked(3));
    LevelData* data = NewLevelData();
    data->Init("song", "song", nullptr);
    EXPECT_EQ(LoadedMark(*data), 3);
    EXPECT_TRUE(data->context.hasLevelState);
    EXPECT_EQ(data->context.gameDifficultMode, Difficulty::hard);
    EXPECT_TRUE(data->context.isSwapCharacter);
}

TEST_F(LevelDataTest, SourceOrderStageThenDownloadThenPackage) {
    Package("Level/song-hard", Marked(1));
    // The same object is loaded again as sources are added and none is removed. Each new mark
    // therefore shows that the newer source takes priority over those still present: package 1,
    // download 2, stage 3.
    LevelData* data = NewLevelData();
    data->Init("song", "song-hard", nullptr, PlayState());
    EXPECT_EQ(LoadedMark(*data), 1);

    Download("song-hard", Marked(2));
    data->Init("song", "song-hard", nullptr, PlayState());
    EXPECT_EQ(LoadedMark(*data), 2);

    MapData* map = engine::GameObject::Create("stage")->AddComponent<MapData>();
    map->noteDatas = {Asset(Marked(3))};
    data->Init("song", "song-hard", map, PlayState());
    EXPECT_EQ(LoadedMark(*data), 3);

    // A stage without a chart for the difficulty (a none entry) falls through to the download.
    map->noteDatas = {nullptr};
    data->Init("song", "song-hard", map, PlayState());
    EXPECT_EQ(LoadedMark(*data), 2);
}

TEST_F(LevelDataTest, CharacterTestChartsHaveTheirOwnFolder) {
    // Both folders hold a chart of the same name, so mark 2 shows the mode picks the folder, not
    // merely that a lookup succeeded.
    Package("Level/song", Marked(1));
    Package("LevelCharacterTest/song", Marked(2));
    LevelDataContext context = PlayState();
    context.gameMode = GameMode::CharacterTest;
    LevelData* data = NewLevelData();
    data->Init("song", "song", nullptr, context);
    EXPECT_EQ(LoadedMark(*data), 2);
}

TEST_F(LevelDataTest, MissingChartFallsBackToTheTutorialThenToNothing) {
    Package("Level/tutorial", Marked(4));
    engine::LogCapture log;
    LevelData* data = NewLevelData();
    data->Init("song", "nothing-here", nullptr, PlayState());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Khong tim thay Level nothing-here"));
    EXPECT_EQ(LoadedMark(*data), 4);

    fs::remove(assets / "Level/tutorial.json");
    // Drops resources that are already loaded, so the tutorial read by the first Init cannot stand
    // in for the file just deleted.
    engine::Resources::UnloadAll();
    data->Init("song", "nothing-here", nullptr, PlayState());
    EXPECT_TRUE(data->boxesOriginal.empty());
    EXPECT_TRUE(data->boxes.empty());
}

// With no chart and no fallback chart during a play, the play's controller leaves for the home
// screen through its own scene change (which, as this build of the test has no home scene, it
// calls off with its own log line), not through a bare scene load.
TEST_F(LevelDataTest, NoChartAtAllDuringAPlaySendsTheControllerHome) {
    // The GameStatic exists from the start but has no game controller until later in the test.
    // That link, not the mere presence of a GameController object, is what marks a play as
    // running.
    auto* statics = engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    auto* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    LevelData* data = NewLevelData();
    const std::string calledOff = "SceneController: the scene \"" + SceneController::SCENE_HOME() + "\" cannot be loaded";
    {
        // This capture lives in its own block so that it ends before the second one starts, and
        // each Init is judged by its own log lines.
        engine::LogCapture log;
        data->Init("song", "nothing-here", nullptr, PlayState());
        EXPECT_FALSE(log.Contains(calledOff)) << "outside a play nothing is left";
    }
    statics->gameController = game;
    engine::LogCapture log;
    data->Init("song", "nothing-here", nullptr, PlayState());
    EXPECT_TRUE(data->boxes.empty());
    // A failed load leaves a message in loadError as well as an empty note list, so the failure
    // can be told from a chart that simply has no notes.
    EXPECT_FALSE(data->loadError.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, calledOff));
}

TEST_F(LevelDataTest, UnsafeChartNameIsNotLookedUpInTheDataFolder) {
    // The downloaded file really exists at the nested path, and a download normally wins over a
    // package. Getting mark 6 instead of 5 therefore shows that a name containing a folder
    // separator skips the data folder while the packaged lookup still accepts it.
    Download("sub/song", Marked(5));
    Package("Level/sub/song", Marked(6));
    LevelData* data = NewLevelData();
    data->Init("song", "sub/song", nullptr, PlayState());
    EXPECT_EQ(LoadedMark(*data), 6);
}

TEST_F(LevelDataTest, SecondInitStartsFromAnEmptyChart) {
    const std::string text = SectionChart(json::array({Section(true, {{1000, 0, 0}, {2000, 1, 0, "", 60}}, true, 150),
                                                       Section(false, {{3000, 2, 0, "", 40}}, true, 100)}));
    LevelData* data = NewLevelData();
    data->Init(engine::TextAsset{"a", text}, PlayState());
    // Moves the read position and computes the averages before the reload, so the second Init has
    // used state to clear.
    data->GetNextNote(10.0f);
    data->CaculateMidi();
    const std::size_t segments = data->listBPMChanged.size();
    const int hero = data->averageHeroMidi, op = data->averageOpMidi;

    data->Init(engine::TextAsset{"a", text}, PlayState());
    EXPECT_EQ(data->listBPMChanged.size(), segments);
    // An index of -1 means no note has been handed out yet, so the next GetNextNote starts again
    // from the first note and returns all three.
    EXPECT_EQ(data->lastNoteIndex, -1);
    EXPECT_EQ(data->GetNextNote(10.0f).size(), 3u);
    data->CaculateMidi();
    EXPECT_EQ(data->averageHeroMidi, hero);
    EXPECT_EQ(data->averageOpMidi, op);
}

// --- tempo segments ---

TEST_F(LevelDataTest, TempoSegmentsWithTwoChanges) {
    // Two changes give three segments: one before the first change, one between them and an open
    // one after the last. The plain note at 15 carries no bpm and adds none.
    LevelData* data = Load(CompactChart({json{{"h1", 0}, {"b1", 10.0}, {"bpm", 150}},
                                         json{{"h1", 1}, {"b1", 20.0}, {"bpm", 100}}, CompactNote(2, true, 15.0)},
                                        100));
    const auto& s = data->listBPMChanged;
    ASSERT_EQ(s.size(), 3u);
    struct Expect {
        float start, end;
        int from, to, stepStart, beatStart, stepEnd, beatEnd;
    };
    // Steps are quarter beats, and fractions are dropped. Ten seconds at 100 bpm give 16.67 beats
    // and 66.67 steps, stored as 16 and 66. The next ten at 150 bpm add 25 beats and 100 steps,
    // giving 41 and 166. The last segment has no next change, so 999999 closes it.
    const Expect expected[] = {{0, 10, 100, 150, 0, 0, 66, 16},
                               {10, 20, 150, 100, 66, 16, 166, 41},
                               {20, 999999, 100, 100, 166, 41, 999999, 999999}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Expect& e = expected[i];
        EXPECT_FLOAT_EQ(s[i].startTime, e.start) << i;
        EXPECT_FLOAT_EQ(s[i].endTime, e.end) << i;
        EXPECT_EQ(s[i].fromBpm, e.from) << i;
        EXPECT_EQ(s[i].toBpm, e.to) << i;
        EXPECT_EQ(s[i].curStepAtStartTime, e.stepStart) << i;
        EXPECT_EQ(s[i].curBeatAtStartTime, e.beatStart) << i;
        EXPECT_EQ(s[i].curStepAtEndTime, e.stepEnd) << i;
        EXPECT_EQ(s[i].curBeatAtEndTime, e.beatEnd) << i;
    }
}

TEST_F(LevelDataTest, SingleTempoChangeClosesWithItsEndCounts) {
    LevelData* data = Load(CompactChart({json{{"h1", 0}, {"b1", 10.0}, {"bpm", 90}}}, 120));
    const auto& s = data->listBPMChanged;
    ASSERT_EQ(s.size(), 2u);
    // Ten seconds at 120 bpm are 20 beats, or 80 steps, and the following segment must start from
    // the same counts.
    EXPECT_EQ(s[0].curStepAtEndTime, 80);
    EXPECT_EQ(s[0].curBeatAtEndTime, 20);
    EXPECT_EQ(s[1].fromBpm, 90);
    EXPECT_EQ(s[1].curStepAtStartTime, 80);
    EXPECT_EQ(s[1].curBeatAtStartTime, 20);
    // A chart without tempo changes gets no segments at all, not one covering the whole song, so
    // code that walks the list must cope with it being empty.
    EXPECT_EQ(Load(CompactChart({CompactNote(0, true, 1.0)}))->listBPMChanged.size(), 0u);
}

TEST_F(LevelDataTest, BPMInfoText) {
    BPMInfo info(0.5f, 10, 100, 150);
    info.curStepAtEndTime = 66;
    EXPECT_EQ(info.ToString(),
              "BPMInfo: startTime = 0.5, endTime = 10, fromBpm = 100, toBpm = 150, curStepAtStartTime = 0, "
              "curBeatAtStartTime = 0, curStepAtEndTime = 66, curBeatAtEndTime = 0");
}

// --- same-row thinning ---

struct ThinCase {
    std::string name;
    std::vector<std::pair<float, bool>> notes;  // start time, player's
    Difficulty difficulty;
    bool combine;
    // Swapping the characters exchanges which side counts as the player's, so the flag in notes is
    // read the other way round.
    bool swap;
    int skipped;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const ThinCase& c, std::ostream* os) { *os << c.name; }

class ThinningTest : public LevelDataTest, public ::testing::WithParamInterface<ThinCase> {};

TEST_P(ThinningTest, SkipsAllButTwoNotesOfACrowdedRow) {
    const ThinCase& c = GetParam();
    // The option and the seed must be set before Load, because notes are marked as skipped while
    // the chart loads. Only the number of skipped notes is checked, not which ones.
    SettingController::IsCombineNote(c.combine);
    SharedRandom::SetSeed(7);
    json rows = json::array();
    int id = 0;
    // Every note gets its own inner array, so notes are grouped by equal start time and not by how
    // the chart nests them. Ids cycle through 0 to 3.
    for (const auto& [time, player] : c.notes) rows.push_back(json::array({CompactNote(id++ % 4, player, time)}));
    const std::string text = json{{"bpm", 120}, {"g1", json::array({{{"o1", rows}}})}}.dump();
    LevelData* data = Load(text, PlayState(c.difficulty, c.swap));
    int skipped = 0;
    for (const BoxBaseData& b : data->boxes) skipped += b.isSkip ? 1 : 0;
    EXPECT_EQ(skipped, c.skipped);
    // Skipping is marked only in boxes; boxesOriginal keeps the full chart unmarked.
    for (const BoxBaseData& b : data->boxesOriginal) EXPECT_FALSE(b.isSkip);
}

using N = std::vector<std::pair<float, bool>>;
// Where thinning applies, a group with at least one player note keeps two notes: three lose 3 - 2
// = 1 and four lose 2. A group with no player note stays whole, as do notes 0.01 apart, hard and
// hell charts, and charts loaded with combining off.
INSTANTIATE_TEST_SUITE_P(
    Rows, ThinningTest,
    ::testing::Values(ThinCase{"TwoPlayerNotesStay", N{{1, true}, {1, true}}, Difficulty::normal, true, false, 0},
                      ThinCase{"ThreeWithOnePlayerLoseOne", N{{1, false}, {1, true}, {1, false}}, Difficulty::normal,
                               true, false, 1},
                      ThinCase{"ThreePlayerLoseOne", N{{1, true}, {1, true}, {1, true}}, Difficulty::easy, true, false, 1},
                      ThinCase{"FourLoseTwo", N{{1, true}, {1, true}, {1, false}, {1, true}}, Difficulty::normal, true,
                               false, 2},
                      ThinCase{"ThreeOpponentStay", N{{1, false}, {1, false}, {1, false}}, Difficulty::normal, true,
                               false, 0},
                      ThinCase{"NearButNotEqualStay", N{{1, true}, {1.01f, true}, {1.02f, true}}, Difficulty::normal,
                               true, false, 0},
                      ThinCase{"SwappedPlayerNotesAreTheOpponentsSoStay", N{{1, true}, {1, true}, {1, true}},
                               Difficulty::normal, true, true, 0},
                      ThinCase{"SwappedOpponentNotesAreThePlayers", N{{1, false}, {1, false}, {1, false}},
                               Difficulty::normal, true, true, 1},
                      ThinCase{"HardThinsNothing", N{{1, true}, {1, true}, {1, true}}, Difficulty::hard, true, false, 0},
                      ThinCase{"HellThinsNothing", N{{1, true}, {1, true}, {1, true}}, Difficulty::hell, true, false, 0},
                      ThinCase{"CombineOffThinsNothing", N{{1, true}, {1, true}, {1, true}}, Difficulty::normal, false,
                               false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(LevelDataTest, NoLevelStateThinsNothing) {
    // Combining is on and the three player notes share a start time, so the setting cannot be what
    // keeps them; the chart is loaded without a play state.
    SettingController::IsCombineNote(true);
    LevelData* data = Load(CompactChart({CompactNote(0, true, 1), CompactNote(1, true, 1), CompactNote(2, true, 1)}));
    for (const BoxBaseData& b : data->boxes) EXPECT_FALSE(b.isSkip);
}

// --- during play ---

TEST_F(LevelDataTest, GetNextNoteHandsEachDueNoteOutOnce) {
    LevelData* data = Load(CompactChart({CompactNote(0, true, 1), CompactNote(1, true, 2), CompactNote(2, false, 3)}));
    auto due = data->GetNextNote(2.0f);
    // The limit is inclusive: at 2.0 the notes at 1 and 2 are due and the one at 3 is not. The
    // results point into boxes itself, so changes made through them reach the stored notes.
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0], &data->boxes[0]);
    EXPECT_EQ(due[1], &data->boxes[1]);
    EXPECT_TRUE(data->GetNextNote(2.0f).empty());
    // Generated notes are passed over.
    data->boxes[2].isGenerate = true;
    EXPECT_TRUE(data->GetNextNote(5.0f).empty());
    data->boxes[2].isGenerate = false;
    // Being passed over does not use a note up: once its flag is cleared, the same note is still
    // handed out, and only then is the list exhausted.
    EXPECT_EQ(data->GetNextNote(5.0f).size(), 1u);
    EXPECT_TRUE(data->GetNextNote(100.0f).empty());
}

TEST_F(LevelDataTest, SortingOffsetsForOverlappingNotesOfALane) {
    struct Case {
        float later;
        int earlierOffset;
    };
    // The note at 2.0 is raised by one when the next note in its lane is 0.2 later, but not when
    // it is 0.5 later. The opponent's note at 2.1 has the same lane id and lies between them, yet
    // it neither counts as the overlapping note nor gets an offset.
    for (const Case c : {Case{2.2f, 1}, Case{2.5f, 0}}) {
        LevelData* data = Load(CompactChart({CompactNote(1, true, 1.9f), CompactNote(1, true, 2.0f),
                                             CompactNote(1, true, c.later), CompactNote(1, false, 2.1f)}));
        data->CalculateOffsetSortingOrderForEachNote(6.25f);
        // Order: 1.9 (first, not visited), 2.0, 2.1 (opponent), later.
        EXPECT_EQ(data->boxesOriginal[1].offsetSortingOrder, c.earlierOffset) << c.later;
        EXPECT_EQ(data->boxes[1].offsetSortingOrder, c.earlierOffset) << c.later;
        EXPECT_EQ(data->boxesOriginal[3].offsetSortingOrder, 0) << c.later;
        EXPECT_EQ(data->boxesOriginal[2].offsetSortingOrder, 0) << c.later;
        EXPECT_EQ(data->boxesOriginal[0].offsetSortingOrder, 0) << c.later;
    }
}

TEST_F(LevelDataTest, MidiAveragesAndLanes) {
    LevelData* data = Load(CompactChart({json{{"h1", 0}, {"f1", true}, {"b1", 1}, {"midi", 60}},
                                         json{{"h1", 0}, {"f1", true}, {"b1", 2}, {"midi", 65}},
                                         json{{"h1", 0}, {"f1", false}, {"b1", 3}, {"midi", -5}}}));
    data->CaculateMidi();
    // (60 + 65) / 2 is 62.5, and the fraction is dropped. The opponent's single note is averaged
    // separately, so its negative value does not pull the hero's average down.
    EXPECT_EQ(data->averageHeroMidi, 62);
    EXPECT_EQ(data->averageOpMidi, -5);
    EXPECT_EQ(data->heroNoteCount, 2);
    // All three notes were written with id 0, so these lanes come from the midi values. They match
    // the C++ remainder by 4: 60 gives 0, 65 gives 1 and -5 gives -1, so a negative midi value
    // yields a negative lane.
    EXPECT_EQ(data->boxes[0].note_id, 0);
    EXPECT_EQ(data->boxes[1].note_id, 1);
    EXPECT_EQ(data->boxes[2].note_id, -1);
}

TEST_F(LevelDataTest, TimePerBeat) {
    LevelData* data = Load(CompactChart({}, 120));
    EXPECT_FLOAT_EQ(data->TimePerBeat(), 0.5f);
    // At 120 bpm a beat lasts 60 / 120 = 0.5 seconds. A zero tempo gives floating-point infinity
    // rather than a substitute value, so callers have to expect it.
    data->bpm = 0;
    EXPECT_TRUE(std::isinf(data->TimePerBeat()));
}

TEST_F(LevelDataTest, MapConfigCopiesOnlyFieldsThatAreSet) {
    MapData* map = engine::GameObject::Create("stage")->AddComponent<MapData>();
    map->enemyDamage = 0.1f;
    map->minHPRemainWhenEnemyDamage = 5;
    MapConfig config;
    // A config with nothing set must leave the stage as it was. After enemyDamage is set, the
    // second call changes it from 0.1 to 0.3 while the unset minimum stays at 5.
    config.ApplyToMapData(*map);
    EXPECT_FLOAT_EQ(map->enemyDamage, 0.1f);
    EXPECT_EQ(map->minHPRemainWhenEnemyDamage, 5);
    config.enemyDamage = 0.3f;
    config.minSpeed = 2.0f;
    config.ApplyToMapData(*map);
    EXPECT_FLOAT_EQ(map->enemyDamage, 0.3f);
    EXPECT_EQ(map->minHPRemainWhenEnemyDamage, 5);
}

}  // namespace
