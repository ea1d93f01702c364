// The game mode records: one for every mode value from the start, records of a mode family
// added and taken back by the process reset, and the clear messages of a mode registered twice
// or without a record.
#include "frame/core/GameModeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "frame/scenes/SceneController.h"
#include "support/EngineFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

class GameModeInfoTest : public testsupport::EngineTest {};

// A value past the last mode, standing for a mode a family adds.
const GameMode kNewMode = static_cast<GameMode>(GameModeCount);

TEST_F(GameModeInfoTest, EveryModeHasItsRecordFromTheStart) {
    LogCapture log;
    for (int value = 0; value < GameModeCount; ++value) {
        const auto mode = static_cast<GameMode>(value);
        SCOPED_TRACE(ToString(mode));
        const GameModeInfo* info = GameModeInfo::Find(mode);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->mode, mode);
        EXPECT_EQ(&GameModeInfo::Of(mode), info);
        EXPECT_EQ(GameModeFromString(ToString(mode)), mode) << "the name reads back to the value";
        // Only the mode that plays a challenge has no scene of its own.
        EXPECT_EQ(info->gameScene.empty(), info->playsChallenge);
        EXPECT_FALSE(info->challengeScene.empty());
    }
    EXPECT_TRUE(GameModeInfo::CheckAtStart().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The game scene names of the scene controller are the records' scenes, the same objects.
TEST_F(GameModeInfoTest, TheGameSceneNamesAreTheRecordsScenes) {
    EXPECT_EQ(&SceneController::SCENE_GAME(), &GameModeInfo::Of(GameMode::FreePlay).gameScene);
    EXPECT_EQ(&SceneController::SCENE_GAME_CHALLENGE(), &GameModeInfo::Of(GameMode::FreePlay).challengeScene);
    EXPECT_EQ(SceneController::SCENE_GAME_TARNWICK(), GameModeInfo::Of(GameMode::TarnwickFreePlay).gameScene);
    EXPECT_EQ(SceneController::SCENE_GAME_CHALLENGE_NOTE_UP(),
              GameModeInfo::Of(GameMode::FreePlayNoteUp).challengeScene);
    // They stay the same through a reset, so references taken before it stay valid.
    const std::string* game = &SceneController::SCENE_GAME();
    engine::ProcessReset::RunAll();
    EXPECT_EQ(&SceneController::SCENE_GAME(), game);
    EXPECT_EQ(*game, "Game");
}

TEST_F(GameModeInfoTest, AModeRegisteredTwiceIsNamedAndKeepsItsFirstRecord) {
    GameModeInfo second = GameModeInfo::Default(GameMode::Food);
    second.gameScene = "AnotherFoodScene";
    LogCapture log;
    EXPECT_FALSE(GameModeInfo::Register(second));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "game mode Food (10) is registered twice"));
    EXPECT_EQ(GameModeInfo::Of(GameMode::Food).gameScene, "GameFood");
}

// A family's record is there until the process reset, which leaves the built-in ones; the
// app's registration then adds it again.
TEST_F(GameModeInfoTest, AFamilysRecordLastsUntilTheResetAndCanBeRegisteredAgain) {
    GameModeInfo record = GameModeInfo::Default(kNewMode);
    record.gameScene = "GameNewFamily";
    record.notesBottomToTop = true;
    ASSERT_TRUE(GameModeInfo::Register(record));
    EXPECT_EQ(GameModeInfo::Of(kNewMode).gameScene, "GameNewFamily");
    EXPECT_TRUE(GameModeInfo::Of(kNewMode).notesBottomToTop);
    {
        LogCapture log;
        EXPECT_FALSE(GameModeInfo::Register(record));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "game mode 14 (14) is registered twice"));
    }

    engine::ProcessReset::RunAll();
    EXPECT_EQ(GameModeInfo::Find(kNewMode), nullptr);
    EXPECT_NE(GameModeInfo::Find(GameMode::TarnwickFreePlay), nullptr) << "the built-in records stay";
    LogCapture log;
    EXPECT_TRUE(GameModeInfo::Register(record));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(GameModeInfo::Of(kNewMode).gameScene, "GameNewFamily");
}

// A mode without a record plays with the defaults; its first lookup says so, and so does the
// check at start, once for every value without one.
TEST_F(GameModeInfoTest, AModeWithoutARecordIsNamedAtStartAndAtItsFirstLookup) {
    LogCapture log;
    const std::vector<std::string> lines = GameModeInfo::CheckAtStart(GameModeCount + 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("game mode 14 (14) has no record"), std::string::npos) << lines[0];
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    log.Clear();
    const GameModeInfo& stand = GameModeInfo::Of(kNewMode);
    EXPECT_EQ(stand.mode, kNewMode);
    EXPECT_EQ(stand.gameScene, "Game14");
    EXPECT_EQ(stand.challengeScene, "GameChallenge14");
    EXPECT_FALSE(stand.playsChallenge);
    EXPECT_TRUE(stand.customMusic);
    GameModeInfo::Of(kNewMode);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "named once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "game mode 14 (14) has no record"));
}

TEST_F(GameModeInfoTest, ANegativeModeValueIsRefused) {
    LogCapture log;
    EXPECT_FALSE(GameModeInfo::Register(GameModeInfo::Default(static_cast<GameMode>(-1))));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "negative game mode value -1"));
    EXPECT_EQ(GameModeInfo::Find(static_cast<GameMode>(-1)), nullptr);
}

// The key texts of a record: prefix, the character when the mode keys by it, suffix.
TEST_F(GameModeInfoTest, SongAndScoreKeys) {
    GameModeInfo info = GameModeInfo::Default(kNewMode);
    EXPECT_EQ(info.SongKey("s", "hero"), "s");
    EXPECT_EQ(info.ScoreKey("s"), "s");
    info.songKeyPrefix = "p-";
    info.songKeySuffix = "-x";
    EXPECT_EQ(info.SongKey("s", "hero"), "p-s-x");
    info.songKeyHasCharacter = true;
    EXPECT_EQ(info.SongKey("s", "hero"), "p-hero-s-x");
    EXPECT_EQ(info.SongKey("s"), "p--s-x");
    info.scoreKeyPrefix = "q";
    EXPECT_EQ(info.ScoreKey("s"), "qs");
}

}  // namespace
