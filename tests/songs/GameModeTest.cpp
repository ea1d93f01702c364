/*
 * Pins the numeric values of the game enums and their text forms, so that a reordered or renamed
 * enumerator fails here. The tables list enumerators in numeric order, and the loops take the row
 * index as the expected value, then send each row through ToString and back through the matching
 * parser. Further checks cover input that names no enumerator and the suffix text that
 * LevelController derives from a difficulty.
 */
#include "frame/core/GameMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "songs/LevelController.h"

namespace {

TEST(GameModeTest, ModesHaveTheirValuesAndExactNames) {
    const std::vector<std::pair<GameMode, std::string>> modes{
        {GameMode::FreePlay, "FreePlay"},
        {GameMode::StoryMode, "StoryMode"},
        {GameMode::EventMode, "EventMode"},
        {GameMode::Challenge, "Challenge"},
        {GameMode::TarnwickFreePlay, "TarnwickFreePlay"},
        {GameMode::FreePlayShottingGame, "FreePlayShottingGame"},
        {GameMode::CharacterTest, "CharacterTest"},
        {GameMode::FreePlayNoteUp, "FreePlayNoteUp"},
        {GameMode::StoryModeNoteUp, "StoryModeNoteUp"},
        {GameMode::TwoBrakkan, "TwoBrakkan"},
        {GameMode::Food, "Food"},
        {GameMode::CharacterTestV2, "CharacterTestV2"},
        {GameMode::FreePlayLandscape, "FreePlayLandscape"},
        {GameMode::FreePlayNoteUpLandscape, "FreePlayNoteUpLandscape"},
    };
    // The loop below only sees rows that exist, so this check catches a mode that is counted but
    // has no row.
    ASSERT_EQ(static_cast<int>(modes.size()), GameModeCount);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const auto& [mode, name] = modes[i];
        // The row position is the expected number: Food stands in the eleventh row and must be 10.
        EXPECT_EQ(static_cast<int32_t>(mode), static_cast<int32_t>(i)) << name;
        EXPECT_EQ(ToString(mode), name);
        EXPECT_EQ(GameModeFromString(name), mode) << name;
    }
}

TEST(GameModeTest, UnknownNamesAndValues) {
    // Parsing is case sensitive: modes are written "FreePlay", difficulties "hard".
    EXPECT_EQ(GameModeFromString("freeplay"), std::nullopt);
    EXPECT_EQ(GameModeFromString(""), std::nullopt);
    EXPECT_EQ(DifficultyFromString("Hard"), std::nullopt);
    // The last mode is 13, so 14 has no name and prints as its decimal number.
    EXPECT_EQ(ToString(static_cast<GameMode>(14)), "14");
    EXPECT_EQ(ToString(static_cast<Difficulty>(-1)), "-1");
}

TEST(GameModeTest, DifficultyAndDirectionNames) {
    const std::vector<std::pair<Difficulty, std::string>> difficulties{
        {Difficulty::easy, "easy"}, {Difficulty::normal, "normal"}, {Difficulty::hard, "hard"}, {Difficulty::hell, "hell"}};
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
        const auto& [difficulty, name] = difficulties[i];
        EXPECT_EQ(static_cast<int32_t>(difficulty), static_cast<int32_t>(i)) << name;
        EXPECT_EQ(ToString(difficulty), name);
        EXPECT_EQ(DifficultyFromString(name), difficulty) << name;
    }
    EXPECT_EQ(static_cast<int32_t>(NoteDirection::UP_TO_DOWN), 0);
    EXPECT_EQ(static_cast<int32_t>(NoteDirection::DOWN_TO_UP), 1);
    EXPECT_EQ(ToString(NoteDirection::DOWN_TO_UP), "DOWN_TO_UP");
}

TEST(GameModeTest, DifficultyTextSharesHardWithHell) {
    const std::vector<std::pair<Difficulty, std::string>> texts{
        {Difficulty::easy, "-easy"}, {Difficulty::normal, ""}, {Difficulty::hard, "-hard"}, {Difficulty::hell, "-hard"}};
    // Hard and hell both give "-hard", so the text cannot be turned back into a difficulty.
    for (const auto& [difficulty, text] : texts) {
        EXPECT_EQ(LevelController::GetDifficultyText(difficulty), text) << ToString(difficulty);
    }
    EXPECT_EQ(LevelController::GetDifficultyText(static_cast<Difficulty>(9)), "");
}

} // namespace
