/*
 * Checks the scene names that SceneController derives from two version numbers in GameSettings.
 * The names are worked out once and then kept, so a changed version counts only after
 * ResetSceneNamesForTests. For that reason the fixture always pairs a change of settings with a
 * reset, settings first. A mode-select version above 0 gives "ModeSelect" plus the version plus 2,
 * and the list screens take that same name. A result version above 0 is appended as it is.
 */
#include "frame/scenes/SceneController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/GameSettings.h"

namespace {

class SceneNamesTest : public ::testing::Test {
protected:
    void SetUp() override { SceneController::ResetSceneNamesForTests(); }
    // Settings and names outlive a single test, so both are put back here. The defaults must
    // return before the reset, or names could be worked out again from the versions this test
    // used.
    void TearDown() override {
        GameSettings::ResetToDefaults();
        SceneController::ResetSceneNamesForTests();
    }

    // Takes effect for all names at once. Assigning the settings without the reset would leave the
    // names already in use unchanged.
    static void UseVersions(int modeSelect, int gameResult) {
        GameSettings::MODE_SELECT_VERSION = modeSelect;
        GameSettings::GAME_RESULT_VERSION = gameResult;
        SceneController::ResetSceneNamesForTests();
    }

    // The five screens that move into the mode-select scene when its version is above 0.
    static std::vector<std::string> ListScreens() {
        // The order has to match the list of separate names in
        // ModeSelectVersionZeroOrLessGivesSeparateScenes, which is compared element by element.
        return {SceneController::SCENE_LEVEL_SELECT(), SceneController::SCENE_LEVEL_SELECT_LANDSCAPE(),
                SceneController::SCENE_LEVEL_SELECT_TWO_BRAKKAN(), SceneController::SCENE_CHALLENGE(),
                SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST()};
    }
};

// Runs on the default settings without UseVersions, so changing a default version breaks this test
// on purpose or by accident alike.
TEST_F(SceneNamesTest, ShippedVersionsPutTheListsInsideModeSelect4) {
    EXPECT_EQ(SceneController::SCENE_MODE_SELECT(), "ModeSelect4");
    for (const std::string& name : ListScreens()) EXPECT_EQ(name, "ModeSelect4");
    EXPECT_EQ(SceneController::SCENE_GAME_RESULT(), "GameResult");
}

TEST_F(SceneNamesTest, ModeSelectVersionOneGivesModeSelect3) {
    UseVersions(1, 0);
    // Version 1 + 2 gives the 3 in the name.
    EXPECT_EQ(SceneController::SCENE_MODE_SELECT(), "ModeSelect3");
    EXPECT_EQ(SceneController::SCENE_CHALLENGE(), "ModeSelect3");
}

TEST_F(SceneNamesTest, ModeSelectVersionZeroOrLessGivesSeparateScenes) {
    const std::vector<std::string> separate{"LevelSelect2", "LevelSelectLandscape", "LevelSelectTwoBrakkan",
                                            "Challenge", "CharacterSelect"};
    // A negative version is treated like 0 and not added to the offset: -5 gives "ModeSelect2",
    // not a name ending in -3.
    for (int version : {0, -5}) {
        UseVersions(version, 0);
        EXPECT_EQ(SceneController::SCENE_MODE_SELECT(), "ModeSelect2") << version;
        EXPECT_EQ(ListScreens(), separate) << version;
    }
}

TEST_F(SceneNamesTest, ResultVersionIsUsedWithoutOffset) {
    // Different values keep the two rules apart: 3 is appended directly and gives "GameResult3",
    // while 2 goes through the offset and gives "ModeSelect4".
    UseVersions(2, 3);
    EXPECT_EQ(SceneController::SCENE_GAME_RESULT(), "GameResult3");
    EXPECT_EQ(SceneController::SCENE_MODE_SELECT(), "ModeSelect4");
    for (const std::string& name : ListScreens()) EXPECT_EQ(name, "ModeSelect4");

    for (int version : {0, -1}) {
        UseVersions(2, version);
        EXPECT_EQ(SceneController::SCENE_GAME_RESULT(), "GameResult") << version;
    }
}

TEST_F(SceneNamesTest, FixedNamesDoNotDependOnTheVersions) {
    // Both versions differ from the defaults, so a name that wrongly followed one would change,
    // for instance by ending in 7.
    UseVersions(0, 7);
    // Names are compared letter for letter, including the two spellings "Shotting" and "Shooting",
    // which belong to different scenes.
    const std::vector<std::pair<std::string, std::string>> names{
        {SceneController::SCENE_HOME(), "Home"},
        {SceneController::SCENE_GAME(), "Game"},
        {SceneController::SCENE_GAME_LANDSCAPE(), "GameLandscape"},
        {SceneController::SCENE_GAME_NOTE_UP(), "GameDownToUp"},
        {SceneController::SCENE_GAME_NOTE_UP_LANDSCAPE(), "GameDownToUpLandscape"},
        {SceneController::SCENE_GAME_TWO_BRAKKAN(), "GameTwoBrakkan"},
        {SceneController::SCENE_GAME_CHALLENGE(), "GameChallenge"},
        {SceneController::SCENE_GAME_TARNWICK(), "TarnwickGame"},
        {SceneController::SCENE_LEVEL_SELECT_TARNWICK(), "LevelSelectTarnwick"},
        {SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME(), "LevelSelectShottingGame"},
        {SceneController::SCENE_GAME_SHOTTING_GAME(), "ShottingGame"},
        {SceneController::SCENE_GAME_CHARACTER_TEST(), "GameCharTestSimulator"},
        {SceneController::SCENE_CHALLENGE_GAME_RESULT(), "ChallengeGameResult"},
        {SceneController::SCENE_LEADERBOARD(), "Leaderboard"},
        {SceneController::SCENE_TWO_BRAKKAN_GAME_RESULT(), "TwoBrakkanGameResult"},
        {SceneController::SCENE_GAME_CHALLENGE_NOTE_UP(), "GameChallengeDownToUp"},
        {SceneController::SCENE_GAME_CHALLENGE_TARNWICK(), "GameChallengeTarnwick"},
        {SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME(), "GameChallengeShooting"},
        {SceneController::SCENE_FOOD_GAME_RESULT(), "GameResultFood"},
        {SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2(), "LevelSelectCharTestSimulatorV2"},
        {SceneController::SCENE_GAME_CHARACTER_TEST_V2(), "GameCharTestSimulatorV2"},
    };
    for (const auto& [actual, expected] : names) EXPECT_EQ(actual, expected);
}

TEST_F(SceneNamesTest, LaterVersionChangesRenameNothing) {
    // Held as a reference, not a copy, so that the last check can see the text change in place
    // after the reset.
    const std::string& modeSelect = SceneController::SCENE_MODE_SELECT();
    EXPECT_EQ(modeSelect, "ModeSelect4");
    EXPECT_EQ(SceneController::SCENE_GAME_RESULT(), "GameResult");

    GameSettings::MODE_SELECT_VERSION = 0;
    GameSettings::GAME_RESULT_VERSION = 3;
    EXPECT_EQ(SceneController::SCENE_MODE_SELECT(), "ModeSelect4");
    // This name had not been read in the test before the versions changed, yet it still follows
    // the old one. The names are therefore fixed together, not one by one on first use.
    EXPECT_EQ(SceneController::SCENE_LEVEL_SELECT(), "ModeSelect4");
    EXPECT_EQ(SceneController::SCENE_GAME_RESULT(), "GameResult");

    // A test reset recomputes; a reference taken before reads the new name.
    SceneController::ResetSceneNamesForTests();
    EXPECT_EQ(SceneController::SCENE_GAME_RESULT(), "GameResult3");
    EXPECT_EQ(modeSelect, "ModeSelect2");
}

} // namespace
