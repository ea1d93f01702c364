/*
 * Runs LevelController over small catalogues built in memory and checks how it orders and unlocks
 * weeks, stores scores and pays for a finished week. Tests hand a catalogue to Create, set the
 * mode, week or song, drive the controller and read the outcome from its fields and from
 * PlayerPrefs. The static week queries take no controller, yet they answer from that same
 * catalogue, so Create comes first. Progress is kept under text keys that join the game mode with
 * a week id such as w1 or a song id.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "songs/LevelController.h"
#include "songs/LevelControllerFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using namespace leveltest;

namespace {

class LevelControllerWeeksTest : public LevelControllerTestBase {};

// Weeks 0, 1, 2 with the ids w0, w1, w2: two songs in weeks 0 and 1, one in week 2.
std::shared_ptr<SongData> Weeks012() {
    // Each pair is a song id and its week number. The order matters too, because tests use the
    // position as currentSongId: a1 is 0, a2 is 1, b1 is 2, b2 is 3 and c1 is 4.
    return MakeCatalogue({{"a1", 0}, {"a2", 0}, {"b1", 1}, {"b2", 1}, {"c1", 2}});
}

}  // namespace

// ---------------------------------------------------------------- week graph

TEST_F(LevelControllerWeeksTest, WithoutCatalogueRelationshipsTheWeeksFollowEachOther) {
    LevelController* level = Create(Weeks012());
    ASSERT_EQ(level->listWeekRelationships.size(), 3u);
    const auto& first = level->listWeekRelationships[0];
    EXPECT_EQ(first.nextWeeksId, (std::vector<std::string>{"w1"}));
    EXPECT_TRUE(first.previousWeeksId.empty());
    EXPECT_EQ(level->listWeekRelationships[1].previousWeeksId, (std::vector<std::string>{"w0"}));
    EXPECT_TRUE(level->listWeekRelationships[2].nextWeeksId.empty());

    EXPECT_EQ(LevelController::GetNextWeekId(0), "w1");
    // Week 1 leads to 2, while the last week of the graph gives -1. A week outside the graph
    // behaves differently and gets its number plus one.
    EXPECT_EQ(LevelController::GetNextWeek(1), 2);
    EXPECT_EQ(LevelController::GetNextWeek(2), -1);
    EXPECT_EQ(LevelController::GetNextWeekIdCanUnlock(2), "");

    // Finishing the last week unlocks nothing and leaves the current song.
    level->StartGame(GameMode::StoryMode, "c1", false);
    level->currentWeek = 2;
    EXPECT_EQ(level->NextSong()->id, "c1");
    EXPECT_EQ(level->currentSongId, 4);
}

// The two lists are given in the same order, w2 before w1, but treated differently: the shown list
// gets sorted, the unlock list keeps its order. That order decides where the story goes on, since
// the first entry becomes the next week.
TEST_F(LevelControllerWeeksTest, ACatalogueRelationshipUnlocksSeveralWeeks) {
    auto catalogue = Weeks012();
    WeekRelationship r;
    r.weekId = "w0";
    r.nextWeeksId = {"w2", "w1"};
    r.nextWeeksIdCanUnlock = {"w2", "w1"};
    catalogue->weeksRelationships.push_back(r);
    LevelController* level = Create(catalogue);

    // The shown order is by week number, in the catalogue too.
    EXPECT_EQ(catalogue->weeksRelationships[0].nextWeeksId, (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(LevelController::GetNextWeeks(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(LevelController::GetNextWeeksCanUnlock(0), (std::vector<int>{2, 1}));

    // a2 is the last song of week 0, so NextSong has to leave the week. It goes to c1 in w2, the
    // first unlock entry, and still marks both w1 and w2 as unlocked.
    level->StartGame(GameMode::StoryMode, "a2", false);
    auto song = level->NextSong();
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->id, "c1");
    EXPECT_EQ(level->currentWeek, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-w1-StoryMode"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekUnlock-w2-StoryMode"), 1);
}

TEST_F(LevelControllerWeeksTest, AWeekMissingFromTheGraph) {
    LevelController* level = Create(Weeks012());
    EXPECT_EQ(LevelController::GetNextWeeks(7), (std::vector<int>{8}));
    EXPECT_TRUE(LevelController::GetNextWeeksId(7).empty());
    EXPECT_EQ(level->GetWeekIdByWeek(7), "");
    // An unknown id gives 0, which is also the number of a real week, so the result alone cannot
    // tell a caller that the id was missing.
    EXPECT_EQ(level->GetWeekByWeekId("nope"), 0);
    EXPECT_FALSE(level->IsWeekUnlocked(GameMode::StoryMode, 7));
    // Setting the status of a week without an entry in the graph has no effect on the query that
    // follows.
    level->SetWeekUnlockStatus(GameMode::StoryMode, 7, 1);
    EXPECT_FALSE(level->IsWeekUnlocked(GameMode::StoryMode, 7));
}

TEST_F(LevelControllerWeeksTest, WeekListsAndUnlockQueries) {
    LevelController* level = Create(Weeks012());
    const auto infos = level->GetWeekInfos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[2].weekId, "w2");
    EXPECT_EQ(infos[2].weekName, "singer-w2");
    // Three weeks give only two names here, as the last week is left out of this list but not out
    // of GetWeekInfos.
    EXPECT_EQ(level->GetListWeekName(), (std::vector<std::string>{"singer-w0", "singer-w1"}));
    EXPECT_EQ(level->GetMaxWeekLocal(), 2);

    // Week 2 is unlocked while week 1 stays locked: the maximum is the highest unlocked number,
    // not a count of weeks in a row. FreePlay keeps its own state and remains at 0.
    level->UnlockWeek(2, GameMode::StoryMode);
    EXPECT_EQ(level->GetMaxWeekUnlocked(GameMode::StoryMode), 2);
    EXPECT_FALSE(level->IsWeekUnlocked(GameMode::StoryMode, 1));
    EXPECT_EQ(level->GetMaxWeekUnlocked(GameMode::FreePlay), 0);

    level->SetWeekCompleteStatus(GameMode::StoryMode, 1, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WeekComplete-w1-StoryMode"), 1);
    EXPECT_TRUE(level->IsWeekCompleted(GameMode::StoryMode, 1));
}

// ---------------------------------------------------------------- scores

TEST_F(LevelControllerWeeksTest, BotPlayStoresNoScore) {
    LevelController* level = Create(Weeks012());
    level->StartGame(GameMode::StoryMode, "b1", false);
    level->isBotPlay = true;
    level->AddScore(500);
    EXPECT_EQ(level->currentScore, 0);
    EXPECT_EQ(level->weekScore, 0);
    // HasKey is asked instead of reading a value, because a stored 0 would look the same as no
    // score at all.
    EXPECT_FALSE(PlayerPrefs::HasKey("high_score_StoryMode_mode-story"));
    EXPECT_FALSE(PlayerPrefs::HasKey("high_score_StoryMode_week-w1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("high_score_StoryMode_b1"));
}

TEST_F(LevelControllerWeeksTest, SongsOfOneWeekAddUpToTheWeekHighScore) {
    LevelController* level = Create(Weeks012());
    // The week is chosen before StartGame, and the keys checked below show that the run then
    // covers b1 and b2. Their scores are kept apart as 100 and 50, while the week and mode keys
    // hold the sum, 150.
    level->currentWeek = 1;
    level->StartGame(GameMode::StoryMode, "", false);
    level->AddScore(100);
    level->NextSong();
    level->AddScore(50);
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_StoryMode_week-w1"), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_StoryMode_mode-story"), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_StoryMode_b1"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_StoryMode_b2"), 50);
    EXPECT_EQ(level->GetHighScore(10, "b1"), 150);  // story reads the run score

    // An event's keys carry its id; a lower run does not replace a high score.
    level->eventId = "e1";
    level->StartGame(GameMode::FreePlay, "a1", false);
    level->AddScore(30);
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_FreePlay_e1mode-story"), 30);
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_FreePlay_e1week-w0"), 30);
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_FreePlay_e1a1"), 30);
    EXPECT_EQ(level->GetHighScore(10, "a1"), 30);
    // The result is the larger of the passed score and the stored one: 10 against 30 gives 30, 99
    // against 30 gives 99.
    EXPECT_EQ(level->GetHighScore(99, "a1"), 99);
}

TEST_F(LevelControllerWeeksTest, OldWeekHighScoresAreConvertedOnce) {
    // The old keys end in a week number and the new ones in a week id, so week-1 becomes week-w1.
    // They must be stored before Create, which runs the conversion.
    PlayerPrefs::SetInt("high_score_StoryMode_week-1", 700);
    PlayerPrefs::SetInt("high_score_StoryModeNoteUp_week-2", 40);
    LevelController* level = Create(Weeks012());
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_StoryMode_week-w1"), 700);
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_StoryModeNoteUp_week-w2"), 40);
    EXPECT_TRUE(PlayerProgressStore::IsHighScoreMigrated());

    // 900 is above the converted 700, so a mere rule of keeping the higher score would let it
    // through. The value stays 700 because the conversion is already marked as done.
    PlayerPrefs::SetInt("high_score_StoryMode_week-1", 900);
    level->ConvertHighScoreOldToNew();
    EXPECT_EQ(PlayerPrefs::GetInt("high_score_StoryMode_week-w1"), 700);
}

// ---------------------------------------------------------------- week clear

TEST_F(LevelControllerWeeksTest, WeekClearCoinsCountDefaultBonusesAndTheCoinSwitch) {
    auto catalogue = MakeCatalogue({{"x1", 0}, {"x2", 0}, {"x3", 0}});
    // Only x1 has bonuses of its own; x2 and x3 fall back to 8 coins each. Normal gives 20 + 8 + 8
    // = 36 and hard gives 3 + 8 + 8 = 19. A switch value of -1 pays like 1, and only 0 turns the
    // coins off.
    catalogue->listSong[0]->numCoinBonusNormal = 20;
    catalogue->listSong[0]->numCoinBonusHard = 3;
    LevelController* level = Create(catalogue);
    level->SetGameMode(GameMode::StoryMode);
    level->currentWeek = 0;
    const struct {
        int coinSystem;
        Difficulty difficulty;
        int coins;
    } cases[] = {
        {1, Difficulty::normal, 36},
        {1, Difficulty::hard, 19},
        {-1, Difficulty::normal, 36},
        {0, Difficulty::normal, 0},
    };
    for (const auto& c : cases) {
        GameSettings::IS_COIN_SYSTEM_ENABLED = c.coinSystem;
        level->gameDifficultMode = c.difficulty;
        EXPECT_EQ(level->GetCoinBonusWhenClearWeek(), c.coins) << c.coinSystem << " " << ToString(c.difficulty);
    }

    // The last case of the loop left the coin switch at 0, so it has to be turned on again before
    // ClearWeek can pay.
    GameSettings::IS_COIN_SYSTEM_ENABLED = 1;
    level->gameDifficultMode = Difficulty::normal;
    const int before = PlayerProgressStore::GetCoins();
    level->weekScore = 80;
    level->ClearWeek();
    EXPECT_EQ(PlayerProgressStore::GetCoins(), before + 36);
    EXPECT_EQ(level->weekScore, 0);
    EXPECT_EQ(level->lastScoredWeek, -1);
}

TEST_F(LevelControllerWeeksTest, IsClearWeekOnlyAtTheLastSongOfAStoryWeek) {
    LevelController* level = Create(Weeks012());
    level->StartGame(GameMode::StoryMode, "a1", false);
    EXPECT_FALSE(level->IsClearWeek());
    // Position 1 is a2, the last song of week 0. The same song in FreePlay does not count as a
    // cleared week.
    level->currentSongId = 1;
    EXPECT_TRUE(level->IsClearWeek());
    level->SetGameMode(GameMode::FreePlay);
    EXPECT_FALSE(level->IsClearWeek());
}

// ---------------------------------------------------------------- empty lists

TEST_F(LevelControllerWeeksTest, AnEmptyListHasNoWeeks) {
    LevelController* level = Create(MakeCatalogue({}));
    // The capture starts after Create, so the error expected at the end has to come from the
    // queries below.
    LogCapture log;
    EXPECT_EQ(level->GetMaxWeekLocal(), -1);
    EXPECT_TRUE(level->GetWeekInfos().empty());
    EXPECT_TRUE(level->GetListWeekName().empty());
    EXPECT_TRUE(level->listWeekRelationships.empty());
    EXPECT_EQ(LevelController::GetNextWeek(0), 1);  // a week outside the graph
    EXPECT_EQ(level->GetCoinBonusWhenClearWeek(), 0);
    EXPECT_FALSE(level->IsClearWeek());
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}
