// The game controller's play loop on a hand-built play field: the spawn rules (drops, thinning,
// the long-note cut, the opponent's visibility, the last tile), the layout of tiles and the
// speed operations, the tutorial pause, the pause with the stage's animators, the skip of the
// animation sequence, and the jumps in song time with the timed triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/animation/Tween.h"
#include "frame/core/BoostState.h"
#include "frame/core/DoTrigger.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/InGameAnimationControl.h"
#include "songs/EventHandler.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/NoteEventItem.h"
#include "songs/NoteMappingData.h"
#include "support/EngineFixture.h"
#include "support/PlayField.h"

using engine::GameObject;

namespace {

using namespace testsupport::playfield;

// The defaults make {1.0f} a tap of the player with id 0, starting at 1 s. Charts below name
// further values by position: start, id, player's side, length in seconds, tag, skip.
struct ChartNote {
    ChartNote(float s, int i = 0, bool p = true, float l = 0.0f, std::string t = {}, bool k = false)
        : start(s), id(i), player(p), length(l), tag(std::move(t)), skip(k) {}
    float start;
    int id;
    bool player;
    float length;
    std::string tag;
    bool skip;
};

// Fields not set here keep their defaults; the tempo test builds its note with this and then sets
// bpm itself.
BoxBaseData MakeNote(const ChartNote& n) {
    BoxBaseData note;
    note.start_time = n.start;
    note.note_id = n.id;
    note.mustHitSection = n.player;
    note.length = n.length;
    note.note_tag = n.tag;
    note.isSkip = n.skip;
    return note;
}

class CountingTrigger : public DoTrigger {
public:
    int fired = 0;
    void Trigger() override { ++fired; }
};

// Stands in for a running animation sequence. It waits far longer than the tests that start it
// run, so it ends there by being stopped.
engine::Routine WaitLong() { co_yield engine::WaitForSeconds{100.0f}; }

// A test loads a chart with SetChart, then spawns it with SpawnAll, and reads the result through
// Tiles or TileStarts. Settings that spawning depends on, such as the minimum gap or the stage,
// have to be in place before SpawnAll.
class PlayLoopTest : public testsupport::PlayFieldTest<> {
protected:
    void SetChart(const std::vector<ChartNote>& notes) {
        chart->boxes.clear();
        for (const ChartNote& n : notes) chart->boxes.push_back(MakeNote(n));
        // The note count and the spawn cursor belong to the chart. With an old count the end of
        // the chart would be misjudged, and with an old cursor the first notes would be passed
        // over.
        chart->numNote = static_cast<int>(chart->boxes.size());
        music->currentNoteIndex = 0;
    }

    // Every chart note due: the spawn clock far past the chart.
    void SpawnAll() {
        // Leaves the cursor alone, so a second call goes on from where the cursor stands. The seek
        // test relies on this.
        game->spawnClock = 1000.0f;
        game->SpawnDueNotes();
    }

    // The tiles in use, by start time.
    std::vector<BoxBase*> Tiles() {
        // Looks through all pools, because tagged and long notes do not share the pool of plain
        // taps. A pool's reference may point to a destroyed object, hence the check before use.
        // The sort is stable, so tiles with equal start times keep their pool order.
        std::vector<BoxBase*> tiles;
        for (SceneObjectPool& pool : game->AllBoxPools())
            for (const auto& ref : pool.activeObjects())
                if (GameObject* object = ref.get())
                    if (auto* box = object->GetComponent<BoxBase>()) tiles.push_back(box);
        std::stable_sort(tiles.begin(), tiles.end(),
                         [](const BoxBase* a, const BoxBase* b) { return a->noteStartTime < b->noteStartTime; });
        return tiles;
    }

    std::vector<float> TileStarts(bool playerOnly = true) {
        std::vector<float> starts;
        for (BoxBase* box : Tiles())
            if (!playerOnly || !box->isOpponent) starts.push_back(box->noteStartTime);
        return starts;
    }

    // The local y a falling tile of that start time has after a layout.
    float LaidOutY(float start) { return (game->GetSpawnTimeOffset() + start) * game->boxSpeed + kAnchorY; }
};

// ------------------------------------------------------------------ spawn rules

struct ThinCase {
    const char* name;
    std::vector<ChartNote> notes;
    // In seconds, between plain notes of the player whatever their lanes; the rules within one
    // lane apply even when it is 0.
    float minBetweenNotes;
    std::vector<float> spawned;  // player tiles' start times
    // Counts notes that were thinned away as well as those with a tile, but not skipped ones or
    // those with a negative id. Notes at 1.0, 1.01 and 1.5 in one lane give two tiles and a count
    // of 3.
    int generated;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure message instead
// of the raw bytes of the struct.
void PrintTo(const ThinCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SpawnRuleTest : public PlayLoopTest, public ::testing::WithParamInterface<ThinCase> {};

// With a minimum gap of 0.2, notes at 1.0, 1.15 and 1.4 in three lanes lose the middle one: 0.15 s
// is too soon, while 1.4 is clear of both. A hold from 1.0 to 2.0 swallows a tap at 1.5 in its own
// lane but not in another.
TEST_P(SpawnRuleTest, DropsAndThinsAsTheRulesSay) {
    const ThinCase& c = GetParam();
    game->minTimeBetweenTwoNote = c.minBetweenNotes;
    SetChart(c.notes);
    SpawnAll();
    EXPECT_EQ(TileStarts(), c.spawned);
    EXPECT_EQ(game->generatedNoteCount, c.generated);
    EXPECT_EQ(game->notesHandedOut, static_cast<int>(c.notes.size())) << "every chart entry is consumed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnRuleTest,
    ::testing::Values(
        ThinCase{"LaneGapOfAHundredthGivesNoBoxButCounts", {{1.0f}, {1.01f}, {1.5f}}, 0.0f, {1.0f, 1.5f}, 3},
        ThinCase{"LaneGapAboveAHundredthSpawns", {{1.0f}, {1.02f}}, 0.0f, {1.0f, 1.02f}, 2},
        ThinCase{"TapInsideTheLanesHoldGivesNoBox", {{1.0f, 0, true, 1.0f}, {1.5f}}, 0.0f, {1.0f}, 2},
        ThinCase{"TapInAnotherLaneDuringAHoldSpawns", {{1.0f, 0, true, 1.0f}, {1.5f, 1}}, 0.0f, {1.0f, 1.5f}, 2},
        ThinCase{"PlainNoteTooSoonAfterThePlayersLastDrops", {{1.0f, 0}, {1.15f, 1}, {1.4f, 2}}, 0.2f,
                 {1.0f, 1.4f}, 3},
        ThinCase{"OpponentNotesAreNotThinnedByPlayerGaps", {{1.0f, 0}, {1.005f, 0, false}}, 0.2f, {1.0f}, 2},
        ThinCase{"SkippedNoteDropsUncounted", {{1.0f}, {2.0f, 1, true, 0.0f, "", true}}, 0.0f, {1.0f}, 1},
        ThinCase{"NegativeIdDropsUncounted", {{1.0f}, {2.0f, -1}}, 0.0f, {1.0f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The id is rewritten in the chart entry itself, not in a copy, so the chart is changed after the
// spawn.
TEST_F(PlayLoopTest, ANegativeIdIsSetToZeroWhenDropped) {
    SetChart({{2.0f, -3}});
    SpawnAll();
    EXPECT_EQ(chart->boxes[0].note_id, 0);
    EXPECT_TRUE(Tiles().empty());
}

TEST_F(PlayLoopTest, AGenerateNoteEventHandledByTheStageDropsTheNoteUncounted) {
    auto* events = GameObject::Create("events")->AddComponent<Rilo::EventHandler>();
    auto item = std::make_shared<Rilo::NoteEventItem>();
    item->eventType = NoteEventType::GENERATE_NOTE;
    item->noteID = 2;
    item->mustHitSection = true;
    // This flag makes the handler answer true for the note, and that answer drops it. With false
    // the callbacks would run and the tile would still be made.
    item->ignoreGenerateNote = true;
    events->noteEvents.push_back(item);
    SetChart({{1.0f, 2}, {1.5f, 3}, {2.0f, 2, false}});
    SpawnAll();
    EXPECT_EQ(TileStarts(false), (std::vector<float>{1.5f, 2.0f})) << "only the player's note of id 2 is taken";
    EXPECT_EQ(game->generatedNoteCount, 2);
}

// A long note that starts inside a hold is not dropped as a tap would be. It shortens the earlier
// hold instead: the first runs from 1.0 to 1.5, so its size is 0.5 s times the base speed, while
// the second keeps its full second. The two tiles are also linked in both directions.
TEST_F(PlayLoopTest, ALongNoteInsideThePreviousHoldCutsItToTheGap) {
    SetChart({{1.0f, 0, true, 1.0f}, {1.5f, 0, true, 1.0f}});
    SpawnAll();
    const std::vector<BoxBase*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_FLOAT_EQ(tiles[0]->sizeY, 0.5f * kBase);
    EXPECT_FLOAT_EQ(tiles[1]->sizeY, 1.0f * kBase);
    EXPECT_EQ(tiles[0]->nextBox.get(), tiles[1]);
    EXPECT_EQ(tiles[1]->previousBox.get(), tiles[0]);
}

struct OpCase {
    const char* name;
    // Seconds from the end of the player's hold to the opponent note, not from the start of the
    // hold.
    float gap;
    bool displaySetting;
    bool shown;
    bool stageShows = true;
};

void PrintTo(const OpCase& c, std::ostream* os) { *os << c.name; }

class OpponentVisibilityTest : public PlayLoopTest, public ::testing::WithParamInterface<OpCase> {};

TEST_P(OpponentVisibilityTest, HiddenSoonAfterThePlayersLastNoteEnds) {
    const OpCase& c = GetParam();
    SettingController::isDisplayOpNote(c.displaySetting);
    game->mapData = GameObject::Create("stage")->AddComponent<MapData>();
    game->mapData->isShowOpNote = c.stageShows;
    // The player's hold ends at 1.5.
    SetChart({{1.0f, 0, true, 0.5f}, {1.5f + c.gap, 1, false}});
    SpawnAll();
    const std::vector<BoxBase*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u) << "a hidden opponent note still gets its tile";
    EXPECT_TRUE(tiles[1]->isOpponent);
    EXPECT_EQ(tiles[1]->isShowNote, c.shown);
    EXPECT_FALSE(tiles[1]->ignoreTouch);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpponentVisibilityTest,
                         ::testing::Values(OpCase{"At049Hidden", 0.49f, true, false},
                                           OpCase{"At051Shown", 0.51f, true, true},
                                           OpCase{"SettingOffHidden", 2.0f, false, false},
                                           OpCase{"StageHidesThem", 2.0f, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayLoopTest, TheLastTileIsMarkedOnlyWhenTheLastEntryGetsOne) {
    SetChart({{1.0f, 0}, {2.0f, 1}, {3.0f, 2}});
    SpawnAll();
    std::vector<BoxBase*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_FALSE(tiles[0]->isLastBox);
    EXPECT_TRUE(tiles[2]->isLastBox);

    // Takes the first chart's tiles out of use; otherwise Tiles would mix them with those of the
    // second chart.
    game->ResetPools(false);
    // The chart's last entry is thinned away (0.005 s after the one before in its lane).
    SetChart({{1.0f, 0}, {2.0f, 1}, {2.005f, 1}});
    SpawnAll();
    tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(game->generatedNoteCount, 3);
    // The mark does not pass to the tile at 2.0, so a chart can end without any tile carrying it.
    for (BoxBase* tile : tiles) EXPECT_FALSE(tile->isLastBox) << tile->noteStartTime;
}

TEST_F(PlayLoopTest, AnEmptyChartSpawnsNothing) {
    SetChart({});
    SpawnAll();
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(game->generatedNoteCount, 0);
}

// Negative, NaN and infinite lengths all give a tap tile of the default size and one warning.
// Without this, a size derived from the length would carry the bad value into the layout.
TEST_F(PlayLoopTest, ABrokenLengthCountsAsZeroAndIsLogged) {
    for (float length : {-2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        game->ResetPools(true);
        SetChart({{1.0f, 0, true, length}});
        // Created anew in each round, so the expected count of one belongs to a single length.
        engine::LogCapture log;
        SpawnAll();
        const std::vector<BoxBase*> tiles = Tiles();
        ASSERT_EQ(tiles.size(), 1u) << length;
        EXPECT_FLOAT_EQ(tiles[0]->sizeY, GameSettings::DEFAULT_BOX_SIZE) << length;
        EXPECT_FALSE(tiles[0]->IsLongNote()) << length;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << length;
    }
}

// A tag without a mapping is still a pool key. Its taps go to the pool "bomb" and its holds to
// "bomb-long", while the untagged note uses the shared square pool, giving one tile in use in
// each.
TEST_F(PlayLoopTest, AnUnmappedTagGetsItsOwnPoolOfTheDefaultTemplates) {
    SetChart({{1.0f, 0, true, 0.0f, "bomb"}, {2.0f, 1, true, 1.0f, "bomb"}, {3.0f, 2}});
    SpawnAll();
    ASSERT_EQ(game->specialBoxPoolHash.count("bomb"), 1u);
    ASSERT_EQ(game->specialBoxPoolHash.count("bomb-long"), 1u);
    EXPECT_EQ(game->specialBoxPoolHash.at("bomb").activeObjects().size(), 1u);
    EXPECT_EQ(game->specialBoxPoolHash.at("bomb-long").activeObjects().size(), 1u);
    EXPECT_EQ(game->boxSquarePool->activeObjects().size(), 1u);
    for (BoxBase* tile : Tiles()) EXPECT_EQ(tile->gameController.get(), game) << "bound to the controller";
}

TEST_F(PlayLoopTest, AMappedTagTakesTheStagesTileAndAShortOnlyEntryKeepsItShort) {
    GameObject* stage = GameObject::Create("stage");
    game->mapData = stage->AddComponent<MapData>();
    auto mapping = std::make_shared<NoteMappingData>();
    GameObject* star = GameObject::Create("star tile");
    star->AddComponent<BoxBase>();
    star->SetActive(false);
    NoteMappingTemplate entry;
    // The entry serves the tag whatever the note's id is; the star note here has id 0.
    entry.id = NoteMappingData::ID_FOR_ALL_NOTE;
    entry.tag = "star";
    entry.template_ = star;
    // Overrides the note's own length: the 1 s note gets a tile of size 0.5, not one second times
    // the base speed.
    entry.isShortNoteOnly = true;
    mapping->listNoteTemplate.push_back(entry);
    game->mapData->noteMappingData = mapping;

    // A long note of the mapped tag, and one of a tag the stage does not map.
    SetChart({{1.0f, 0, true, 1.0f, "star"}, {2.0f, 1, true, 0.0f, "ghost"}});
    SpawnAll();
    const std::vector<BoxBase*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->gameObject()->name(), "star tile(Clone)");
    EXPECT_FLOAT_EQ(tiles[0]->sizeY, 0.5f);
    EXPECT_EQ(tiles[0]->transform()->parent(), game->boxsContainer->transform());
    EXPECT_EQ(tiles[1]->gameObject()->name(), "tile(Clone)") << "unmapped with mapping data: a plain tile";
    EXPECT_EQ(game->specialBoxPoolHash.at("ghost").activeObjects().size(), 1u) << "pooled by its tag";
}

// ------------------------------------------------------------------ layout and speeds

TEST_F(PlayLoopTest, TilesSpawnOnTheirLaneAnchorsAtTheirTime) {
    SetChart({{1.0f, 0}, {1.25f, 3}, {1.5f, 6}});
    game->leadInTime = 0.5f;
    game->spawnClock = 0.5f + 2.0f;
    game->SpawnDueNotes();
    const std::vector<BoxBase*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    // Anchors for ids 0, 3 and 6. The lanes are 1.6 apart, and id 6 ends up in lane 2, as 6 modulo
    // 4 gives.
    const float laneX[3] = {-2.4f, 2.4f, 0.8f};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_FLOAT_EQ(tiles[i]->transform()->localPosition().x, laneX[i]) << i;
        EXPECT_FLOAT_EQ(tiles[i]->transform()->localPosition().y, LaidOutY(tiles[i]->noteStartTime)) << i;
    }
    EXPECT_EQ(tiles[2]->lane, 2);
}

TEST_F(PlayLoopTest, ScrollSpeedChangesLayTheTilesOutAgain) {
    SetChart({{1.0f, 0}, {2.0f, 1, true, 1.0f}});
    SpawnAll();
    game->leadInTime = 0.8f;
    game->ChangeSpeed(12.5f);
    EXPECT_FLOAT_EQ(game->timeMoving, 0.8f);
    EXPECT_FLOAT_EQ(game->boxsContainer->transform()->localPosition().y, -0.8f * 12.5f);
    for (BoxBase* tile : Tiles())
        EXPECT_FLOAT_EQ(tile->transform()->localPosition().y, LaidOutY(tile->noteStartTime)) << tile->noteStartTime;

    engine::LogCapture log;
    // The message is written through a static switch, which is turned off again right after the
    // call so that it does not stay on for later tests.
    GameLog::SetEnabled(true);
    // The first argument is a factor of the start speed, so 1 leads back from 12.5 to 6.25. A
    // duration of 0 applies it at once, without a frame in between.
    game->ChangeScrollSpeed(1.0f, 0.0f);
    GameLog::SetEnabled(false);
    EXPECT_TRUE(log.Contains("Change scroll speed from 12.5 to 6.25in 0"));
    EXPECT_FLOAT_EQ(game->boxSpeed, game->GetStartSpeed());
    EXPECT_FLOAT_EQ(game->timeMoving, 1.6f);
    for (BoxBase* tile : Tiles())
        EXPECT_FLOAT_EQ(tile->transform()->localPosition().y, LaidOutY(tile->noteStartTime)) << tile->noteStartTime;
}

TEST_F(PlayLoopTest, AScrollSpeedTweenIsLinearAndAddScrollSpeedStartsFromTheCurrentSpeed) {
    game->ChangeScrollSpeed(2.0f, 1.0f);
    RunFor(0.5);
    // Halfway from 6.25 to 12.5 is 9.375. The speed moves by a sixtieth of the base per frame, so
    // the tolerance allows two frames either way.
    EXPECT_NEAR(game->boxSpeed, kBase * 1.5f, kBase * 2.0f / 60.0f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(game->boxSpeed, 2.0f * kBase);
    EXPECT_FLOAT_EQ(game->timeMoving, 0.8f);
    // This one takes an amount in speed units, not a factor: 12.5 less 6.25 is the base speed
    // again.
    game->AddScrollSpeed(-kBase, 0.0f);
    EXPECT_FLOAT_EQ(game->boxSpeed, kBase);
}

struct StartSpeedCase {
    const char* name;
    bool speedDown;
    bool speedUp;
    float offset;
    float expected;
    bool warned;
    // The stage's minimum, in base speeds (-1: no stage).
    float stageMin = -1.0f;
};

void PrintTo(const StartSpeedCase& c, std::ostream* os) { *os << c.name; }

class StartSpeedTest : public PlayLoopTest, public ::testing::WithParamInterface<StartSpeedCase> {};

TEST_P(StartSpeedTest, BaseSpeedPlusTheChartsOffsetTimesTheBoosts) {
    const StartSpeedCase& c = GetParam();
    BoostState::SetActive(BoostType::SpeedDown, c.speedDown);
    BoostState::SetActive(BoostType::SpeedUp, c.speedUp);
    chart->offsetSpeed = c.offset;
    // An exact comparison is fine here, since the marker is the untouched default and not a
    // computed value.
    if (c.stageMin != -1.0f) {
        game->mapData = GameObject::Create("stage")->AddComponent<MapData>();
        MapConfig config;
        config.minSpeed = c.stageMin;
        game->mapData->mapDataConfigV2.difficultyConfigs = {config};
    }
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(game->GetStartSpeed(), c.expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1 : 0);
    // Called after the warnings were counted, because it works out the speed again and might log a
    // second one.
    game->resetSpeed();
    EXPECT_FLOAT_EQ(game->boxSpeed, c.expected);
    EXPECT_FLOAT_EQ(game->timeMoving, 10.0f / c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartSpeedTest,
    ::testing::Values(StartSpeedCase{"Plain", false, false, 0.0f, kBase, false},
                      StartSpeedCase{"ChartOffset", false, false, 1.25f, 7.5f, false},
                      StartSpeedCase{"SpeedDown", true, false, 0.0f, kBase * 0.8f, false},
                      StartSpeedCase{"BothBoosts", true, true, 0.0f, kBase * 1.6f, false},
                      StartSpeedCase{"NotAboveZeroKeepsTheBase", false, false, -kBase, kBase, true},
                      StartSpeedCase{"StageMinimumRaisesIt", true, false, 0.0f, kBase * 1.5f, false, 1.5f},
                      StartSpeedCase{"StageMinimumBelowLeavesIt", false, false, 1.25f, 7.5f, false, 0.5f},
                      StartSpeedCase{"StageWithoutAMinimum", false, true, 0.0f, kBase * 2.0f, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayLoopTest, GameSpeedSetsTimeScaleAndPlaybackOnlyForANewPositiveFactor) {
    struct Case {
        float factor;
        bool changed;
    };
    // The order matters, as the controller keeps its speed from row to row: 1 is refused because
    // it is already the speed, 1.5 is accepted, and the second 1.5 is refused as no change.
    const Case cases[] = {{0.0f, false}, {-1.0f, false}, {1.0f, false}, {1.5f, true}, {1.5f, false}};
    for (const Case& c : cases) {
        const float before = game->gameSpeed;
        EXPECT_EQ(game->changeGameSpeed(c.factor), c.changed) << c.factor;
        const float now = c.changed ? c.factor : before;
        EXPECT_FLOAT_EQ(game->gameSpeed, now) << c.factor;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), now) << c.factor;
        EXPECT_FLOAT_EQ(player->instSource->pitch(), now) << c.factor;
    }
    // The time scale is static and was left at 1.5 by the last accepted row.
    engine::Time::setTimeScale(1.0f);
}

struct LineCase {
    const char* name;
    float y;
    float size;
    bool touchLine;
    bool passed;
    bool perfect;
    bool exited;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LinePredicateTest : public PlayLoopTest, public ::testing::WithParamInterface<LineCase> {};

// A tap tile has 0.8 above its anchor, so it has passed below -3.6 - 1.5 - 0.8 = -5.9: -6.0 has,
// -5.8 has not. A hold of length 4 has 4 - 0.8 = 3.2 above it, which moves the limit to -8.3,
// between -8.4 and -8.2. At y -8.2 a tap tile has left the bottom at -6.5, while a tile of size 3
// still reaches over it.
TEST_P(LinePredicateTest, TellWhereATileIsAgainstTheLines) {
    const LineCase& c = GetParam();
    game->bottomLinePosition = {0, -6.5f, 0};
    game->topLinePosition = {0, 5.5f, 0};
    SetChart({{1.0f}});
    SpawnAll();
    BoxBase* tile = Tiles().at(0);
    tile->sizeY = c.size;
    tile->transform()->setPosition({0, c.y, 0});
    EXPECT_EQ(game->IsBoxTouchLine(tile), c.touchLine);
    EXPECT_EQ(game->IsBoxPassTouchArea(tile), c.passed);
    EXPECT_EQ(game->isTriggerPerfect(tile), c.perfect);
    // The query also has an effect: it sets the tile's own flag and runs the step for reaching the
    // line, so calling it is not free of consequences.
    EXPECT_EQ(tile->isTriggerPerfect, c.perfect) << "the line's step ran";
    EXPECT_EQ(game->isTriggerExitBottom1(tile), c.exited);
}

// The perfect line at -3.6, the judge window 1 at the base speed, the widened window 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePredicateTest,
    ::testing::Values(LineCase{"Above", 0.0f, 1.6f, false, false, false, false},
                      LineCase{"EnteringTheWindow", -2.2f, 1.6f, true, false, false, false},
                      LineCase{"OnTheLine", -3.6f, 1.6f, true, false, true, false},
                      LineCase{"LeavingTheWindow", -5.0f, 1.6f, true, false, true, false},
                      LineCase{"WhollyPast", -6.8f, 1.6f, false, true, true, false},
                      LineCase{"BelowTheBottom", -8.2f, 1.6f, false, true, true, true},
                      LineCase{"LongTileStillAcrossTheBottom", -8.2f, 3.0f, false, true, true, false},
                      // Passed once the part above the anchor (half a tap tile, a hold's length
                      // less half a tile) is below the line by the widened window.
                      LineCase{"TapTileJustPastByItsTopHalf", -6.0f, 1.6f, false, true, true, false},
                      LineCase{"TapTileNotYetPast", -5.8f, 1.6f, false, false, true, false},
                      LineCase{"HoldPastByItsLengthLessHalfATile", -8.4f, 4.0f, false, true, true, false},
                      LineCase{"HoldNotYetPast", -8.2f, 4.0f, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The note's tempo reaches the music player when its tile reaches the line, not when it spawns.
// Asking twice with the tile still below the line must not repeat the step, so the listener counts
// 1.
TEST_F(PlayLoopTest, ReachingTheLineChangesTheTempoOnce) {
    BoxBaseData note = MakeNote({1.0f});
    note.bpm = 140;
    chart->boxes = {note};
    chart->numNote = 1;
    SpawnAll();
    BoxBase* tile = Tiles().at(0);
    int reached = 0;
    tile->onPerfectLine.AddListener([&] { ++reached; });
    tile->transform()->setPosition({0, kTapY - 0.1f, 0});
    game->isTriggerPerfect(tile);
    game->isTriggerPerfect(tile);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(music->bpm, 140);
}

// ------------------------------------------------------------------ pauses

TEST_F(PlayLoopTest, TutorialPauseAndFreezeChangeNothingOutsideTheirStates) {
    enum Op { PauseTutorial, ResumeTutorial, Freeze };
    struct Case {
        GameState from;
        Op op;
        GameState to;
    };
    // The tutorial pause starts from PLAYING alone, and its resume acts on PAUSE_TUTORIAL alone,
    // so it cannot end an ordinary pause. Freezing is refused while preparing but accepted during
    // a pause.
    const Case cases[] = {
        {GameState::PREPARING, PauseTutorial, GameState::PREPARING},
        {GameState::PAUSE, PauseTutorial, GameState::PAUSE},
        {GameState::PLAYING, PauseTutorial, GameState::PAUSE_TUTORIAL},
        {GameState::PLAYING, ResumeTutorial, GameState::PLAYING},
        {GameState::PAUSE, ResumeTutorial, GameState::PAUSE},
        {GameState::PAUSE_TUTORIAL, ResumeTutorial, GameState::PLAYING},
        {GameState::PREPARING, Freeze, GameState::PREPARING},
        {GameState::PAUSE, Freeze, static_cast<GameState>(6)},
    };
    for (const Case& c : cases) {
        // Written directly to reach each state without the side effects of the calls that normally
        // lead there.
        game->gameState = c.from;
        if (c.op == PauseTutorial) game->PauseTutorial();
        else if (c.op == ResumeTutorial) game->ResumeTutorial();
        else game->FreezeGame();
        EXPECT_EQ(static_cast<int>(game->gameState), static_cast<int>(c.to)) << static_cast<int>(c.from);
    }
}

// Three things stand between startGame and the music: the countdown, the two flags for animation
// and load, and then the lead-in. The animation flag is set from the start, so that the load is
// the one left to wait for.
TEST_F(PlayLoopTest, TheCountdownWaitsForTheLoadBeforePlayBegins) {
    game->isAnimationDone = true;
    game->isGameLoaded = false;
    game->startGame(2);
    RunFor(1.0);
    EXPECT_EQ(game->gameState, GameState::PREPARING) << "the 0.4 s countdown is over, the load is not";
    game->isGameLoaded = true;
    Frames(2);
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    // Travel time at the base speed is 10 / 6.25 = 1.6 s. Up to two frames may already have used
    // some of it, hence the tolerance.
    EXPECT_NEAR(game->leadInTimeLeft, 1.6f, 2.0f / 60.0f) << "the lead-in is timeMoving";
    EXPECT_FALSE(player->instSource->isPlaying()) << "the music waits the lead-in";
    RunFor(1.7);
    EXPECT_TRUE(player->instSource->isPlaying());
}

// Replaces the touch handling with a count, which shows how often the controller's update calls it
// without any real input.
class TouchCounter : public GameController {
public:
    int touches = 0;
    void HandleTouch() override { ++touches; }
};

TEST_F(PlayLoopTest, TheTutorialPauseStopsTheTilesButNotTheTouches) {
    auto* counting = GameObject::Create("counting")->AddComponent<TouchCounter>();
    counting->gameState = GameState::PLAYING;
    counting->PauseTutorial();
    const float music = counting->currentTimeMusic;
    Frames(3);
    // One call per frame continues during the tutorial pause, while the song time stays where it
    // was.
    EXPECT_EQ(counting->touches, 3);
    EXPECT_FLOAT_EQ(counting->currentTimeMusic, music);
}

TEST_F(PlayLoopTest, TwoPauseCyclesRestoreTheSpeedsStoredAtTheFirst) {
    GameObject* stage = GameObject::Create("stage");
    game->mapData = stage->AddComponent<MapData>();
    GameObject* dancer = GameObject::Create("dancer");
    // The animator has to sit below the stage's object, as the pause acts on the animators of the
    // stage.
    dancer->transform()->SetParent(stage->transform(), false);
    auto* animator = dancer->AddComponent<engine::Animator>();
    animator->speed = 1.5f;
    game->gameState = GameState::PLAYING;

    game->PauseGame();
    EXPECT_EQ(game->gameState, GameState::PAUSE);
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    game->ResumeMapMedia();
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    animator->speed = 3.0f;
    game->PauseGame();
    EXPECT_FLOAT_EQ(animator->speed, 0.0f);
    game->ResumeMapMedia();
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
}

// Resume goes back to the state held before the pause. Only a pause taken during play leads
// through a countdown; going through it here would restart a song that has ended.
TEST_F(PlayLoopTest, APauseAfterTheSongEndedResumesToThatStateWithoutReplaying) {
    Frames(1);
    game->isGameStarted = true;
    game->gameState = GameState::PLAYING;
    game->EndSong();
    ASSERT_EQ(game->gameState, GameState::PRE_GAME_OVER);
    game->PauseGame();
    EXPECT_EQ(game->gameState, GameState::PAUSE);
    game->ResumeGame();
    EXPECT_EQ(game->gameState, GameState::PRE_GAME_OVER);
    // Well beyond the countdown, so a restart would have shown by now.
    RunFor(3.0);
    EXPECT_EQ(game->gameState, GameState::PRE_GAME_OVER) << "no countdown restarts the play";
    EXPECT_FALSE(player->instSource->isPlaying()) << "the music stays as it was";
}

// The state set here is the one FreezeGame leads to. Since it is not PLAYING, the resume has to
// restart the music itself, at once, and restore the state.
TEST_F(PlayLoopTest, APauseOfPlayingMusicOutsideThePlayResumesTheMusic) {
    Frames(1);
    game->gameState = static_cast<GameState>(6);
    player->Play();
    game->PauseGame();
    EXPECT_FALSE(player->instSource->isPlaying());
    game->ResumeGame();
    EXPECT_EQ(static_cast<int>(game->gameState), 6);
    EXPECT_TRUE(player->instSource->isPlaying());
}

TEST_F(PlayLoopTest, FreezeLeavesTheStagesFirstAnimatorAndSpeedsUpTheOthers) {
    GameObject* stage = GameObject::Create("stage");
    game->mapData = stage->AddComponent<MapData>();
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 3; ++i) {
        GameObject* dancer = GameObject::Create("dancer");
        dancer->transform()->SetParent(stage->transform(), false);
        animators.push_back(dancer->AddComponent<engine::Animator>());
    }
    game->gameState = GameState::PLAYING;
    game->FreezeGame();
    EXPECT_EQ(static_cast<int>(game->gameState), 6);
    EXPECT_FLOAT_EQ(animators[0]->speed, 1.0f);
    EXPECT_FLOAT_EQ(animators[1]->speed, 560.0f);
    EXPECT_FLOAT_EQ(animators[2]->speed, 560.0f);
    // The same call that ends a pause also undoes the freeze: the stored speed of 1 comes back in
    // place of 560.
    game->ResumeMapMedia();
    EXPECT_FLOAT_EQ(animators[1]->speed, 1.0f) << "the speed before the freeze is kept";
}

// The lock lasts 150 divided by the tempo, so 1 s at 150, which the checks at 0.5 and 1.1 s
// bracket. It is in place before a frame has passed, because the routine's first step runs inside
// StartCoroutine.
TEST_F(PlayLoopTest, TheCameraZoomLocksTheFocusOncePerController) {
    music->bpm = 150;
    game->StartCoroutine(game->CameraZoomRoutine());
    EXPECT_TRUE(game->isFocusLocked);
    RunFor(0.5);
    EXPECT_TRUE(game->isFocusLocked) << "150 / tempo = 1 s";
    RunFor(0.6);
    EXPECT_FALSE(game->isFocusLocked);
    game->StartCoroutine(game->CameraZoomRoutine());
    EXPECT_FALSE(game->isFocusLocked) << "only once";
}

TEST_F(PlayLoopTest, AnObjectFocusMovesTheBackgroundWithTheObjectThenBack) {
    GameObject* bg = GameObject::Create("background");
    bg->transform()->setLocalScale({2, 2, 1});
    game->background = bg->transform();
    GameObject* target = GameObject::Create("target");
    game->focusedObject = target;
    game->isFocusingObject = game->hasFocusOrigin = true;
    game->focusObjectDuration = 0.5f;
    game->backgroundOriginPosition = {1, 0, 0};
    game->focusedObjectOriginPosition = {0, 0, 0};
    game->gameState = GameState::PLAYING;
    target->transform()->setLocalPosition({0.5f, 0.25f, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(bg->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(bg->transform()->position().y, -0.5f);
    // Past the focus duration of 0.5 s. The focus is dropped and the duration goes to -1 first,
    // and the background needs some more time to get back to its origin.
    RunFor(0.6);
    EXPECT_FALSE(game->isFocusingObject);
    EXPECT_FLOAT_EQ(game->focusObjectDuration, -1.0f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(bg->transform()->position().x, 1.0f) << "back at the origin";
    EXPECT_FLOAT_EQ(bg->transform()->position().y, 0.0f);
}

// ------------------------------------------------------------------ the stage's animation sequence

TEST_F(PlayLoopTest, SkipAnimationPassesOverSkippableEntriesAndGoesOnFromTheFirstFixedOne) {
    std::vector<GameObject*> entries;
    // The third entry is fixed. The skip hides the two before it and resumes there; the fourth
    // plays although it could be skipped, because it comes after the fixed one.
    for (bool skippable : {true, true, false, true}) {
        GameObject* entry = GameObject::Create("animation");
        entry->AddComponent<InGameAnimationControl>()->canIgnore = skippable;
        entries.push_back(entry);
        game->playingAnimations.emplace_back(entry);
    }
    int done = 0;
    game->onAnimationsDone = [&] { ++done; };
    // The skip acts on a running sequence. Without a routine here it would do nothing, as the last
    // test of this group shows.
    game->animationRoutine = game->StartCoroutine(WaitLong());

    game->SkipAnimation();
    Frames(2);
    EXPECT_FALSE(entries[0]->activeSelf());
    EXPECT_FALSE(entries[1]->activeSelf());
    EXPECT_TRUE(entries[2]->activeSelf());
    EXPECT_TRUE(entries[3]->activeSelf()) << "the sequence goes on from the fixed entry and plays what follows";
    for (GameObject* entry : entries) EXPECT_TRUE(entry->GetComponent<InGameAnimationControl>()->isPlayed);
    EXPECT_EQ(done, 1);
    // The completion callback has to run once for the whole sequence; the extra frames give a
    // second call the chance to appear.
    Frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(PlayLoopTest, TheOlderSkipEndsTheSequenceAtOnceAndHidesTheStartAnimations) {
    GameObject* intro = GameObject::Create("intro");
    game->startAnimations.emplace_back(intro);
    int done = 0;
    game->onAnimationsDone = [&] { ++done; };
    // A handle of the test's own is kept so that it can still ask whether the routine runs after
    // the controller has dealt with its copy.
    engine::RoutineHandle sequence = game->StartCoroutine(WaitLong());
    game->animationRoutine = sequence;
    game->SkipAnimationOld();
    // Checked without a frame in between: the older skip completes inside the call, whereas the
    // newer one is given frames to finish.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_FALSE(sequence.IsRunning());
}

TEST_F(PlayLoopTest, SkipAnimationOutsideASequenceDoesNothing) {
    int done = 0;
    game->onAnimationsDone = [&] { ++done; };
    game->SkipAnimation();
    Frames(2);
    EXPECT_EQ(done, 0);
}

// ------------------------------------------------------------------ jumps in song time

// Timed triggers at the given times, each with a counting trigger.
std::vector<std::pair<TimeMusicTrigger*, CountingTrigger*>> MakeTriggers(std::vector<float> times) {
    // Each pair gives a test both sides of a trigger: the component with its armed state, and the
    // count of how often it really fired.
    std::vector<std::pair<TimeMusicTrigger*, CountingTrigger*>> triggers;
    for (float time : times) {
        GameObject* object = GameObject::Create("timed");
        auto* timed = object->AddComponent<TimeMusicTrigger>();
        auto* counter = object->AddComponent<CountingTrigger>();
        timed->timeTrigger = time;
        timed->listTrigger.emplace_back(counter);
        triggers.emplace_back(timed, counter);
    }
    return triggers;
}

TEST_F(PlayLoopTest, SkipTimeClearsEveryTileMovesTheContainerAndReplaysTheTriggersEvenWithTimeStopped) {
    SetChart({{1.0f}, {2.0f, 1, true, 1.0f}, {3.0f, 2, true, 0.0f, "bomb"}});
    SpawnAll();
    ASSERT_EQ(Tiles().size(), 3u);
    auto triggers = MakeTriggers({1.0f, 2.5f, 10.0f});
    music->SetTimePlayMusic(3.0f);
    ASSERT_FLOAT_EQ(music->GetCurrentTimePlay(), 3.0f);
    game->leadInTime = 4.0f;
    // Puts the container where a lead-in time of 4 belongs before its position is read; the later
    // difference would otherwise include this move.
    game->RelayoutBoxes();
    const float containerBefore = game->boxsContainer->transform()->localPosition().y;
    // With scaled time at 0, a jump that waited on game time would never finish. The expectations
    // below hold right after the call.
    engine::Time::setTimeScale(0.0f);
    Frames(1);

    game->SkipTime(0.0f);
    engine::Time::setTimeScale(1.0f);
    EXPECT_TRUE(Tiles().empty());
    // Even a skip of 0 s adds one travel time, so that the next notes can fall in from the top: 4
    // + 1.6 = 5.6 s. The container goes down by the matching 6.25 * 1.6 = 10 units.
    EXPECT_FLOAT_EQ(game->leadInTime, 4.0f + game->timeMoving);
    EXPECT_FLOAT_EQ(game->boxsContainer->transform()->localPosition().y, containerBefore - kBase * game->timeMoving);
    // The song stands at 3.0, so the triggers at 1.0 and 2.5 are replayed and the one at 10.0 is
    // left for later.
    EXPECT_EQ(triggers[0].second->fired, 1);
    EXPECT_EQ(triggers[1].second->fired, 1);
    EXPECT_EQ(triggers[2].second->fired, 0);
}

TEST_F(PlayLoopTest, SkipTimePastTheEndStopsAtTheEnd) {
    music->SetTimePlayMusic(10.0f);
    engine::LogCapture log;
    game->SkipTime(100.0f);
    EXPECT_FLOAT_EQ(music->GetCurrentTimePlay(), player->GetLength());
    // The lead-in grows by the distance really covered, from 10 s to the end, and not by the 100 s
    // asked for; otherwise the tiles would run ahead of the music.
    EXPECT_FLOAT_EQ(game->leadInTime, game->timeMoving + player->GetLength() - 10.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(PlayLoopTest, SeekBackRespawnsFromTheCursorAndReArmsLaterTriggersWithoutFiringThem) {
    SetChart({{1.0f}, {6.0f, 1}, {8.0f, 2}, {25.0f, 3}});
    auto triggers = MakeTriggers({3.0f, 10.0f});
    music->SetTimePlayMusic(20.0f);
    // Fires both triggers as if the song had played to 20 s, so that the seek finds them used.
    for (auto& [timed, counter] : triggers) timed->CheckAndTrigger(20.0f);
    ASSERT_EQ(triggers[1].second->fired, 1);
    SpawnAll();
    ASSERT_EQ(Tiles().size(), 4u);

    // Going back to 5 s splits the triggers: the one at 3.0 lies before the new time and fires
    // again, making 2, while the one at 10.0 is armed for its next turn without firing.
    game->SeekToTime(5.0f);
    EXPECT_FLOAT_EQ(music->GetCurrentTimePlay(), 5.0f);
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(game->generatedNoteCount, 0);
    EXPECT_TRUE(triggers[0].first->isTriggered);
    EXPECT_EQ(triggers[0].second->fired, 2) << "an earlier trigger is replayed";
    EXPECT_FALSE(triggers[1].first->isTriggered) << "re-armed";
    EXPECT_EQ(triggers[1].second->fired, 1) << "not fired by the seek";

    // The cursor now stands at the first note from 5 s on, so the note at 1.0 does not come back.
    SpawnAll();
    EXPECT_EQ(TileStarts(), (std::vector<float>{6.0f, 8.0f, 25.0f}));
}

}  // namespace

// ------------------------------------------------------------------ the song clock places the tiles

// Each frame the container is placed from the song time, not moved by the frame's length: a
// frame of 0 s, a stalled frame of seconds, a thousand short frames deep into a long song and a
// jump of the music all leave every tile where the song clock puts it (at the perfect line at
// its note's start plus the note time offset).
TEST_F(PlayLoopTest, TilesStayWhereTheSongClockPutsThemWhateverTheFramesLast) {
    // Two groups of notes, one for the opening and one after the jump to 1000.5 s, so that tiles
    // are present in both parts.
    SetChart({{2.0f, 0}, {2.5f, 1}, {3.0f, 2}, {3.5f, 3}, {1003.0f, 0}, {1003.4f, 1}, {1003.8f, 2}, {1004.5f, 3}});
    // Twenty minutes of music, at a rate low enough to stay small.
    player->instSource->setClip(engine::AudioClip::Create("long music", 2000 * 1200, 1, 2000));
    game->isAnimationDone = true;
    game->isGameLoaded = true;
    game->startGame(2);
    // The countdown of 0.4 s and the lead-in of 1.6 s leave about 2.5 s of song, which is in the
    // middle of the first group.
    RunFor(4.5);
    ASSERT_EQ(game->gameState, GameState::PLAYING);
    ASSERT_TRUE(player->instSource->isPlaying());
    const double offset = GameSettings::DELTA_TIME_DEFAULT + GameSettings::DELTA_TIME_PLAY_MUSIC;
    auto check = [&](const std::string& when) {
        // Read as a double: near 1000 s a float moves in steps of about 0.00006 s, and the speed
        // multiplies that error before it is compared with a tolerance of 0.002.
        const double song = music->GetCurrentTimePlayAsDouble();
        const float line = game->GetPerfectAreaPosition(false).y;
        int seen = 0;
        for (BoxBase* tile : Tiles()) {
            if (!tile->gameObject()->activeSelf()) continue;
            ++seen;
            // Distance above the line is speed times the time left. At 6.25, a tile due in 1 s
            // must stand 6.25 units above it.
            const double expected = line + game->boxSpeed * (tile->noteStartTime + offset - song);
            EXPECT_NEAR(tile->transform()->position().y, expected, 2e-3) << when << ", tile at " << tile->noteStartTime;
        }
        EXPECT_NEAR(game->leadInTime, song + game->timeMoving, 1e-3) << when;
        // The number of tiles compared lets a caller demand at least one, since the loop would
        // also pass with none.
        return seen;
    };
    Frames(1, 1.0 / 60.0);
    EXPECT_GT(check("a frame of 1/60 s"), 0);
    Frames(3, 0.0);
    check("frames of 0 s");
    Frames(1, 0.4);
    check("a stalled frame of 0.4 s");

    // Deep into the song: the music jumps, the tiles of its later notes come and follow it over
    // many short frames.
    music->SetTimePlayMusic(1000.5f);
    Frames(1);
    check("the frame after the music jumped");
    // The steps add up to 1.5 s and bring the song to about 1002 s, within the 1.6 s travel time
    // of the note at 1003. Positions built by adding up each step would gather rounding errors
    // here.
    Frames(1500, 1.0 / 1000.0);
    EXPECT_GT(check("after 1,500 frames of 1 ms at 1,000 s"), 0);
    // This one frame is longer than the whole travel time, and the tiles must still match the
    // clock right after it.
    Frames(1, 2.0);
    check("a stalled frame of 2 s");
}
