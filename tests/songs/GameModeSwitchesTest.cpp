// What the level state answers in each game mode: the game and challenge scenes, the mode
// switches the game controllers and tools read, the per-mode key texts, the week start and
// the week songs. One row a mode, and a value outside the enumeration, which answers like
// the modes without anything of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "frame/core/GameMode.h"
#include "frame/stores/PlayerProgressStore.h"
#include "songs/LevelController.h"
#include "songs/LevelControllerFixture.h"

using namespace leveltest;

namespace {

struct ModeRow {
    GameMode mode;
    // The game scene with FreePlay as the challenge kind, and the challenge scene when this
    // mode is the challenge kind.
    const char* scene;
    const char* challengeScene;
    bool story, pc, customMusic;
    // Health changes from tools ignored: in the mode, and in a challenge of this kind.
    bool ignoreHealth, ignoreHealthInChallenge;
    // The ghost-tapping item: in the mode, and in a challenge of this kind.
    bool ghostTap, ghostTapInChallenge;
    bool luckyStar, latencyDialog, recommendations;
    // GetSongIdKey("k"), LegacySongKey(mode, "s"), LegacyScoreKey(mode, "s").
    const char* songIdKey;
    const char* legacySongKey;
    const char* legacyScoreKey;
};

const GameMode kOutside = static_cast<GameMode>(GameModeCount);

// clang-format off
const ModeRow kRows[] = {
    // mode                          scene                      challenge scene                        story  pc     custom ignH   ignH/ch ghost  ghost/ch lucky  latency recomm songIdKey      legacy song      legacy score
    {GameMode::FreePlay,             "Game",                    "GameChallenge",                        false, false, true,  false, false, true,  true,  true,  true,  true,  "k",           "s",             "s"},
    {GameMode::StoryMode,            "Game",                    "GameChallenge",                        true,  false, false, false, false, true,  true,  true,  true,  false, "k",           "s",             "s"},
    {GameMode::EventMode,            "GameEventMode",           "GameChallengeEventMode",               false, false, true,  false, false, true,  true,  true,  true,  false, "k",           "s",             "s"},
    {GameMode::Challenge,            "GameChallenge",           "GameChallengeChallenge",               false, false, false, false, false, true,  true,  true,  true,  false, "k",           "s",             "s"},
    {GameMode::TarnwickFreePlay,     "TarnwickGame",            "GameChallengeTarnwick",                false, false, true,  true,  true,  false, false, false, true,  false, "-2brakkank",  "-2brakkans",    "-2brakkans"},
    {GameMode::FreePlayShottingGame, "ShottingGame",            "GameChallengeShooting",                false, false, true,  true,  true,  false, false, true,  true,  true,  "shotting-k",  "shotting-s",    "shotting-s"},
    {GameMode::CharacterTest,        "GameCharTestSimulator",   "GameChallengeCharacterTest",           false, false, true,  true,  true,  true,  true,  true,  true,  false, "k",           "ctest--s",      "ctest-s"},
    {GameMode::FreePlayNoteUp,       "GameDownToUp",            "GameChallengeDownToUp",                false, false, true,  false, false, true,  true,  true,  true,  true,  "k",           "s",             "s"},
    {GameMode::StoryModeNoteUp,      "GameDownToUp",            "GameChallengeStoryModeNoteUp",         true,  false, false, false, false, true,  true,  true,  true,  false, "k",           "s",             "note-ups"},
    {GameMode::TwoBrakkan,           "GameTwoBrakkan",          "GameChallengeTwoBrakkan",              false, false, true,  true,  true,  true,  true,  true,  true,  false, "k",           "s-2brakkan",    "-2brakkans"},
    {GameMode::Food,                 "GameFood",                "GameChallengeFood",                    false, false, true,  true,  true,  true,  true,  true,  false, false, "k",           "s",             "s"},
    {GameMode::CharacterTestV2,      "GameCharTestSimulatorV2", "GameChallengeCharacterTestV2",         false, false, true,  true,  false, true,  true,  true,  true,  false, "k",           "s",             "s"},
    {GameMode::FreePlayLandscape,    "GameLandscape",           "GameChallengeFreePlayLandscape",       false, true,  true,  false, false, true,  true,  true,  false, true,  "k",           "s",             "s"},
    {GameMode::FreePlayNoteUpLandscape, "GameDownToUpLandscape", "GameChallengeFreePlayNoteUpLandscape", false, true,  true,  false, false, true,  true,  true,  false, false, "k",           "s",             "s"},
    {kOutside,                       "Game14",                  "GameChallenge14",                      false, false, true,  false, false, true,  true,  true,  true,  false, "k",           "s",             "s"},
};
// clang-format on

class GameModeSwitchesTest : public LevelControllerTestBase {
protected:
    void SetUp() override {
        LevelControllerTestBase::SetUp();
        LevelController::ins = &level;
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        LevelControllerTestBase::TearDown();
    }
    LevelController level;
};

TEST_F(GameModeSwitchesTest, EveryModeAnswersItsRow) {
    static_assert(std::size(kRows) == GameModeCount + 1, "a row for every mode and one outside");
    for (const ModeRow& row : kRows) {
        SCOPED_TRACE(ToString(row.mode));
        level.gameMode = row.mode;
        level.gameModeChallenge = GameMode::FreePlay;
        EXPECT_EQ(LevelController::GetSceneGameName(), row.scene);
        EXPECT_EQ(level.IsStoryMode(), row.story);
        EXPECT_EQ(level.IsPCMode(), row.pc);
        EXPECT_EQ(level.CanCustomMusicSong(), row.customMusic);
        EXPECT_EQ(level.IsIgnoreHealthChangeFromTool(), row.ignoreHealth);
        EXPECT_EQ(level.HasGhostTappingItem(), row.ghostTap);
        EXPECT_EQ(level.HasLuckyStarBoostItem(), row.luckyStar);
        EXPECT_EQ(level.CanShowRecommendAdjustLatencyAudioDialog(), row.latencyDialog);
        EXPECT_EQ(level.CanShowListSongRecommend(), row.recommendations);
        EXPECT_EQ(level.GetSongIdKey("k"), row.songIdKey);
        EXPECT_EQ(PlayerProgressStore::LegacySongKey(row.mode, "s"), row.legacySongKey);
        EXPECT_EQ(PlayerProgressStore::LegacyScoreKey(row.mode, "s"), row.legacyScoreKey);

        // As the kind of the challenge being played.
        level.gameMode = GameMode::Challenge;
        level.gameModeChallenge = row.mode;
        EXPECT_EQ(LevelController::GetSceneGameName(), row.challengeScene);
        EXPECT_EQ(LevelController::GetSceneGameChallengeName(), row.challengeScene);
        EXPECT_EQ(level.IsIgnoreHealthChangeFromTool(), row.ignoreHealthInChallenge);
        EXPECT_EQ(level.HasGhostTappingItem(), row.ghostTapInChallenge);
        // The switches that do not follow the challenge kind.
        EXPECT_FALSE(level.CanCustomMusicSong());
        EXPECT_TRUE(level.HasLuckyStarBoostItem());
        EXPECT_TRUE(level.CanShowRecommendAdjustLatencyAudioDialog());
        EXPECT_EQ(level.GetSongIdKey("k"), "k");
    }
}

TEST_F(GameModeSwitchesTest, WithoutALevelStateTheScenesAreFreePlays) {
    LevelController::ins = nullptr;
    EXPECT_EQ(LevelController::GetSceneGameName(), "Game");
    EXPECT_EQ(LevelController::GetSceneGameChallengeName(), "GameChallenge");
}

// Starting a play without a song id: the story and event modes take the first song of the
// current week (and turn the character swap off); an event song must be of the current week;
// free play follows the week of the song it starts.
TEST_F(GameModeSwitchesTest, TheStartOfAPlayInEveryMode) {
    const std::vector<SongSpec> songs{{"a1", 0}, {"a2", 0}, {"b1", 1}, {"b2", 1}};
    level.songData = MakeCatalogue(songs);
    level.eventSongData = MakeCatalogue(songs);
    level.songDataCharacterTest = MakeCatalogue(songs);
    level.PrepareListSong();
    for (const ModeRow& row : kRows) {
        SCOPED_TRACE(ToString(row.mode));
        const bool weekStart = row.mode == GameMode::StoryMode || row.mode == GameMode::StoryModeNoteUp ||
                               row.mode == GameMode::EventMode;
        level.gameMode = GameMode::FreePlay;
        level.SetGameMode(row.mode);
        level.currentWeek = 1;
        level.isSwapCharacter = true;
        {
            engine::LogCapture log;
            level.PrepareStartGame(row.mode, "", false);
            ASSERT_NE(level.GetCurrentSong(), nullptr);
            EXPECT_EQ(level.GetCurrentSong()->id, weekStart ? "b1" : "a1");
            EXPECT_EQ(log.Count(engine::LogLevel::Error), weekStart ? 0 : 1);
            EXPECT_EQ(level.isSwapCharacter, !weekStart);
            EXPECT_EQ(level.currentWeek, row.mode == GameMode::FreePlay ? 0 : 1);
        }
        level.currentWeek = 1;
        {
            engine::LogCapture log;
            level.PrepareStartGame(row.mode, "a2", false);
            const bool sameWeekOnly = row.mode == GameMode::EventMode;
            EXPECT_EQ(level.GetCurrentSong()->id, sameWeekOnly ? "a1" : "a2");
            EXPECT_EQ(log.Count(engine::LogLevel::Error), sameWeekOnly ? 1 : 0);
        }
    }
}

// The week songs of a mode: the vocal-only character test leaves out the songs without vocals.
TEST_F(GameModeSwitchesTest, WeekSongsOfEveryMode) {
    level.listSong = MakeCatalogue({{"v", 2}, {"instrumental", 2}, {"other", 3}})->listSong;
    level.listSong[1]->hasVocal = false;
    for (const ModeRow& row : kRows) {
        SCOPED_TRACE(ToString(row.mode));
        const std::vector<std::string> expected = row.mode == GameMode::CharacterTestV2
                                                      ? std::vector<std::string>{"v"}
                                                      : std::vector<std::string>{"v", "instrumental"};
        EXPECT_EQ(Ids(level.GetWeekSong(2, row.mode)), expected);
    }
}

// The unlocked event week: the note-up story keeps its own.
TEST_F(GameModeSwitchesTest, TheUnlockedEventWeekOfEveryMode) {
    level.gameMode = GameMode::StoryModeNoteUp;
    LevelController::SetCurrentWeekUnlock(5);
    level.gameMode = GameMode::FreePlay;
    LevelController::SetCurrentWeekUnlock(2);
    for (const ModeRow& row : kRows) {
        level.gameMode = row.mode;
        EXPECT_EQ(LevelController::GetCurrentWeekUnlock(), row.mode == GameMode::StoryModeNoteUp ? 5 : 2)
            << ToString(row.mode);
    }
}

}  // namespace
