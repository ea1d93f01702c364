// The ball-hopping note feed: long notes cut into pieces, both chart formats read into hop
// tiles, the player's and the opponent's feed, seeks, swaps and the bonus-note count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

using namespace engine;
using Tarnwick::HopTileNode;
using Tarnwick::TarnwickLevelData;
using Tarnwick::TarnwickMusicController;

namespace {

// A row of test data. Tiles turns rows into tile nodes, BuildList cuts, sorts and links them, and
// resetData rewinds the music controller's feed onto the resulting list. The side has no default
// here, so a test must state it for each row, while a length left out means a short note.
struct Note {
    float time;
    int id;
    bool player;
    float length = 0.0f;
};

// Sets just the fields a chart would supply. The index, the links to neighbours and the long-note
// flags are left at their defaults, so what the tests read from them later is BuildList's work.
std::vector<std::shared_ptr<HopTileNode>> Tiles(const std::vector<Note>& notes) {
    std::vector<std::shared_ptr<HopTileNode>> tiles;
    for (const Note& n : notes) {
        auto t = std::make_shared<HopTileNode>();
        t->time = n.time;
        t->noteId = n.id;
        t->isPlayerSide = n.player;
        t->length = n.length;
        tiles.push_back(t);
    }
    return tiles;
}

// A section chart: one section per side flag, entries [ms, id, length ms(, tag)].
std::string SectionChart(const std::vector<std::string>& playerEntries, const std::vector<std::string>& opEntries) {
    // The comma goes before each entry but the first, so an empty vector gives an empty array and
    // the chart text stays valid JSON.
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
        return s;
    };
    return R"({"song":{"song":"My Song","bpm":120,"speed":1,"notes":[)"
           R"({"mustHitSection":true,"sectionNotes":[)" +
           join(playerEntries) + R"(]},{"mustHitSection":false,"sectionNotes":[)" + join(opEntries) + "]}]}}";
}

class HopFeedTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This pointer is static and outlives a single test, so it is cleared to give each test
        // the same start.
        LevelController::ins = nullptr;
        auto* object = GameObject::Create("Music");
        // Switched off before the components are added, so the tests call the controller's methods
        // themselves and frames do not drive it.
        object->SetActive(false);
        music = object->AddComponent<TarnwickMusicController>();
        data = object->AddComponent<TarnwickLevelData>();
        music->levelData = data;
    }
    // The list is built before the reset, because the reset works out the feed's starting position
    // from the tiles in the list.
    void Feed(const std::vector<Note>& notes) {
        data->BuildList(Tiles(notes));
        music->resetData();
    }
    TarnwickMusicController* music = nullptr;
    TarnwickLevelData* data = nullptr;
};

TEST_F(HopFeedTest, LongNotesAreCutIntoPiecesOfAFifthOfASecond) {
    struct Case {
        float length;
        int pieces;
    };
    // A note gives as many pieces as there are whole 0.2 s steps in its length, and at least one:
    // 0.39 s stays a single piece, 0.59 s gives two and 2.1 s gives ten.
    const Case cases[] = {{0.1f, 1}, {0.39f, 1}, {0.4f, 2}, {0.59f, 2}, {1.0f, 5}, {2.1f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        data->BuildList(Tiles({{10.0f, 2, true, c.length}}));
        // BuildList replaces the former list, so the size counts the current case's pieces alone.
        ASSERT_EQ(data->Size(), c.pieces);
        for (int k = 0; k < c.pieces; ++k) {
            const HopTileNode* piece = data->At(k);
            EXPECT_EQ(piece->index, k);
            EXPECT_NEAR(piece->time, 10.0f + 0.2f * k, 1e-4);
            EXPECT_FLOAT_EQ(piece->length, c.length) << "every piece keeps the whole length";
            EXPECT_EQ(piece->noteId, 2);
            if (c.pieces > 1) {
                EXPECT_EQ(piece->isLongContinuation, k > 0);
                EXPECT_EQ(piece->isLongEnd, k == c.pieces - 1);
            } else {
                // A note that yields one piece carries neither flag, even with a length above
                // zero, so it reads as a short note.
                EXPECT_FALSE(piece->isLongContinuation);
                EXPECT_FALSE(piece->isLongEnd);
            }
        }
    }
}

TEST_F(HopFeedTest, LinksKeepSplitOrderWhileTheListIsSortedByTime) {
    // The long note's pieces reach past the later short note: the list is time sorted, the
    // links still follow the order of the split.
    data->BuildList(Tiles({{1.0f, 0, true, 0.6f}, {1.1f, 3, false}}));
    ASSERT_EQ(data->Size(), 4);
    std::vector<float> times;
    for (int i = 0; i < data->Size(); ++i) times.push_back(data->At(i)->time);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    const HopTileNode* shortNote = data->At(1);
    ASSERT_EQ(shortNote->noteId, 3);
    // The index is given in split order, before sorting. The long note's pieces at 1.0, 1.2 and
    // 1.4 s take 0 to 2, so the short note at 1.1 s has index 3 while standing at list position 1.
    EXPECT_EQ(shortNote->index, 3);
    ASSERT_NE(shortNote->previous, nullptr);
    EXPECT_TRUE(shortNote->previous->isLongEnd);
    // Two pieces still follow it in the list, but it was the last one split, so no link leads on
    // from it.
    EXPECT_EQ(shortNote->next, nullptr);
    EXPECT_EQ(data->At(0)->previous, nullptr);
}

TEST_F(HopFeedTest, PlayerFeedTakesTilesOfItsSideInOrderAndStopsAtTheLast) {
    Feed({{1, 0, true}, {2, 1, false}, {3, 2, true}, {4, 3, true}});
    std::vector<float> handed;
    const HopTileNode* peek = music->GetNextNoteTemp(true);
    ASSERT_NE(peek, nullptr);
    EXPECT_FALSE(peek->isTaken) << "a peek takes nothing";
    while (HopTileNode* t = music->GetNextNote(true)) {
        EXPECT_TRUE(t->isTaken);
        handed.push_back(t->time);
    }
    EXPECT_EQ(handed, (std::vector<float>{1, 3, 4}));
    // This is the list position of the last tile handed out, not a count. It equals the three
    // tiles handed out here because the opponent's tile at position 1 was passed over.
    EXPECT_EQ(music->currentNoteIndex, 3);
    // The other side's tile the feed went past stays untaken, but the player's feed is done.
    EXPECT_FALSE(data->At(1)->isTaken);
    EXPECT_EQ(music->GetNextNote(false), nullptr);
    EXPECT_EQ(music->GetNextNoteTemp(true), nullptr);
}

TEST_F(HopFeedTest, OpponentFeedHandsOutOnlyDueTilesOnce) {
    Feed({{1, 0, false}, {1.5f, 1, true}, {2, 2, false}, {3, 3, false}});
    EXPECT_EQ(music->GetOpNoteByTime(1.0f, true), nullptr) << "a tile at the time itself is not due yet";
    HopTileNode* first = music->GetOpNoteByTime(2.5f, true);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->time, 1.0f);
    HopTileNode* second = music->GetOpNoteByTime(2.5f, true);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->time, 2.0f);
    // The tile at 3 s is still ahead of the clock at 2.5 s. It is handed out below, once the clock
    // reads 10.
    EXPECT_EQ(music->GetOpNoteByTime(2.5f, true), nullptr);
    EXPECT_FALSE(data->At(1)->isTaken) << "the player's tile is not the opponent's";
    EXPECT_NE(music->GetOpNoteByTime(10.0f, true), nullptr);
}

TEST_F(HopFeedTest, SkipTakesThePastOfBothSidesAndResetGivesItBack) {
    Feed({{1, 0, false}, {2, 1, true}, {3, 2, false}, {4, 3, true}, {5, 0, false}});
    music->SkipNoteToTime(3.5f);
    // The tile at 3 s, list position 2, is the last one before 3.5 s. The index stops there
    // although that tile is the opponent's, so the player's feed goes on from position 3.
    EXPECT_EQ(music->currentNoteIndex, 2);
    // The opponent's past tiles are never sung, however late the clock.
    const HopTileNode* sung = music->GetOpNoteByTime(100.0f, true);
    ASSERT_NE(sung, nullptr);
    EXPECT_FLOAT_EQ(sung->time, 5.0f);
    const HopTileNode* next = music->GetNextNote(true);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->time, 4.0f);

    music->resetData();
    for (int i = 0; i < data->Size(); ++i) EXPECT_FALSE(data->At(i)->isTaken);
    // The two indices rest differently: the player's stands one before the first tile, the
    // opponent's on the first tile.
    EXPECT_EQ(music->currentNoteIndex, -1);
    EXPECT_EQ(music->currentOpNoteIndex, 0);
    EXPECT_TRUE(music->canStartGame);
}

TEST_F(HopFeedTest, ResetStartsTheFeedAfterTheSongsStartTime) {
    Feed({{1, 0, true}, {2, 1, true}, {3, 2, true}});
    // Feed has already reset once without a song, so the start time takes effect with the second
    // reset below.
    music->currentSong = std::make_shared<Song>();
    music->currentSong->startTime = 2.5f;
    music->resetData();
    // The tiles at 1 s and 2 s lie before 2.5 s, so the feed stands on position 1 and the next
    // tile is the one at 3 s.
    EXPECT_EQ(music->currentNoteIndex, 1);
    const HopTileNode* first = music->GetNextNote(true);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->time, 3.0f);
}

TEST_F(HopFeedTest, SwapTwiceRestoresEverySide) {
    // The 0.8 s note is cut into pieces, which shows that a swap flips each piece and not just the
    // first.
    Feed({{1, 0, true}, {2, 1, false}, {3, 2, false, 0.8f}});
    std::vector<bool> before;
    for (int i = 0; i < data->Size(); ++i) before.push_back(data->At(i)->isPlayerSide);
    data->SwapData();
    for (int i = 0; i < data->Size(); ++i) EXPECT_NE(data->At(i)->isPlayerSide, before[i]);
    data->SwapData();
    for (int i = 0; i < data->Size(); ++i) EXPECT_EQ(data->At(i)->isPlayerSide, before[i]);
}

TEST_F(HopFeedTest, SectionChartGivesTilesSidesTagsAndSkipsEventRows) {
    const std::string text = SectionChart({"[1000,0,0]", "[500,-1,0]", "[2000,2,400,\"alt\"]"}, {"[1500,5,0]"});
    data->LoadV2(text);
    ASSERT_EQ(data->loadError, "");
    // 0.5 s event row left out; the 0.4 s note gives two pieces.
    ASSERT_EQ(data->Size(), 4);
    EXPECT_FLOAT_EQ(data->At(0)->time, 1.0f);
    EXPECT_TRUE(data->At(0)->isPlayerSide);
    EXPECT_FLOAT_EQ(data->At(1)->time, 1.5f);
    EXPECT_FALSE(data->At(1)->isPlayerSide);
    EXPECT_EQ(data->At(1)->noteId, 5);
    EXPECT_EQ(data->At(2)->noteTag, "alt");
    EXPECT_FLOAT_EQ(data->At(2)->length, 0.4f);
    EXPECT_EQ(data->At(3)->noteTag, "alt");
    // Notes of both sides are counted before cutting: two from the player and one from the
    // opponent, though the list holds four tiles.
    EXPECT_EQ(data->numNote, 3);
    EXPECT_EQ(data->bpm, 120);
    ASSERT_TRUE(data->level);
    // The title is turned into lower case with a hyphen for the space.
    EXPECT_EQ(data->level->song.song, "my-song");
}

TEST_F(HopFeedTest, CompactChartKeepsTagValuesThatLookLikeShortKeys) {
    // "h1" is note_id, "f1" mustHitSection, "b1" start_time, "n1" length; the tag's value "b1"
    // is a value and stays.
    const std::string text =
        R"({"e1":2,"c1":0,"bpm":100,"g1":[{"o1":[[{"h1":1,"f1":true,"b1":1.5,"n1":0,"note_tag":"b1"},)"
        R"({"h1":-1,"f1":true,"b1":1.7,"n1":0}],[{"h1":6,"f1":false,"b1":2.0,"n1":1.0}]]}]})";
    data->LoadV1(text);
    ASSERT_EQ(data->loadError, "");
    // One tile for the short note and five for the 1 s note; the row with id -1 gives none.
    ASSERT_EQ(data->Size(), 6);
    EXPECT_EQ(data->At(0)->noteTag, "b1");
    EXPECT_FLOAT_EQ(data->At(0)->time, 1.5f);
    EXPECT_TRUE(data->At(0)->isPlayerSide);
    EXPECT_EQ(data->At(1)->noteTag, "");
    // Id 6 gives direction 2, as 6 mod 4 does.
    EXPECT_EQ(data->At(1)->Direction(), 2);
    EXPECT_TRUE(data->At(5)->isLongEnd);
    EXPECT_EQ(data->numNote, 2);
}

TEST_F(HopFeedTest, AChartThatDoesNotParseLeavesNoTilesAndSaysWhy) {
    // The list is filled first, so the empty list below shows that a failed load also drops the
    // tiles of an earlier chart.
    data->BuildList(Tiles({{1, 0, true}}));
    data->LoadV2(R"({"song":{"notes":[{"sectionNotes":[[1000,0,0]]}],)");
    EXPECT_NE(data->loadError, "");
    EXPECT_EQ(data->Size(), 0);
}

TEST_F(HopFeedTest, LoadChartCountsTheBonusNotesOfTheStagesChart) {
    // Ten notes: 10 x 150 / 400 in whole numbers is 3.
    std::vector<std::string> entries;
    // Times run from 1000 to 3700 ms and the length is zero, so no note is cut and the tile count
    // equals the note count.
    for (int i = 0; i < 10; ++i) entries.push_back("[" + std::to_string(1000 + 300 * i) + "," + std::to_string(i % 4) + ",0]");
    auto asset = std::make_shared<TextAsset>();
    asset->name = "chart";
    asset->text = SectionChart(entries, {});
    auto* gameObject = GameObject::Create("Game");
    gameObject->SetActive(false);
    auto* game = gameObject->AddComponent<GameController>();
    auto* map = GameObject::Create("Map")->AddComponent<MapData>();
    // The same chart sits in all four slots, so the result does not depend on which slot the load
    // picks.
    map->noteDatas = {asset, asset, asset, asset};
    game->mapData = map;
    music->gameController = game;
    // Another level data on the object is left aside for the mode's own.
    auto* music2 = GameObject::Create("Music2")->AddComponent<TarnwickMusicController>();
    music2->gameController = game;
    music2->gameObject()->AddComponent<LevelData>();
    Song song;
    song.id = "s";
    music2->LoadChart(song);
    // The cast gives null for a plain LevelData, so it fails if the controller settled for the one
    // added above.
    auto* loaded = dynamic_cast<TarnwickLevelData*>(music2->levelData.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->numNote, 10);
    EXPECT_EQ(loaded->Size(), 10);
    EXPECT_EQ(music2->maxNoteBonus, 3);
}

}  // namespace
