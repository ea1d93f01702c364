/*
 * Each accessor returns a reference to a stored string, from one of two sources. Menu and result
 * names come from a local table that Names() fills on the first request. Game and challenge game
 * scenes are read from the game mode records on every call, so they neither depend on the two
 * versions nor take part in the reset. Because several menu names can hold the same text,
 * comparing scene names does not always tell which screen is meant.
 */
#include "frame/scenes/SceneController.h"

// The scene names: the constants of SceneController. The menu and result scenes are computed
// once from the mode-select and result versions of the settings (and again after
// ResetSceneNamesForTests); the game scenes are those of the game mode records.
#include <string>

#include "frame/core/GameModeInfo.h"
#include "frame/core/GameSettings.h"

namespace {

// Holds only the names that are not part of a game mode record. A new field also needs an
// assignment in Compute, or its accessor returns an empty string.
struct SceneNames {
    std::string home, modeSelect, levelSelect, levelSelectLandscape, levelSelectTwoBrakkan;
    std::string levelSelectTarnwick, levelSelectShottingGame;
    std::string challenge, levelSelectCharacterTest;
    std::string gameResult, challengeGameResult, leaderboard, twoBrakkanGameResult;
    std::string foodGameResult, levelSelectCharacterTestV2;
};

// One table for the whole run. It is filled in place, so references to its names never dangle.
SceneNames table;
bool computed = false;

// With a mode-select version of 1, modeSelect becomes "ModeSelect3", and the level-select,
// landscape, two-Brakkan, challenge and character-select names all become "ModeSelect3" too. With
// 0 or a negative version, modeSelect is "ModeSelect2" and each of those keeps a scene of its own,
// such as "LevelSelect2".
void Compute(SceneNames& n) {
    // Widened so that a huge remote version cannot overflow the + 2.
    const long long v = GameSettings::MODE_SELECT_VERSION;
    const long long r = GameSettings::GAME_RESULT_VERSION;
    const bool modeSelectHoldsLists = v > 0;

    n.home = "Home";
    // Has to be assigned before the names below that copy it; otherwise they would take an empty
    // string, or the previous name on a recomputation.
    n.modeSelect = modeSelectHoldsLists ? "ModeSelect" + std::to_string(v + 2) : "ModeSelect2";
    n.levelSelect = modeSelectHoldsLists ? n.modeSelect : "LevelSelect2";
    n.levelSelectLandscape = modeSelectHoldsLists ? n.modeSelect : "LevelSelectLandscape";
    n.levelSelectTwoBrakkan = modeSelectHoldsLists ? n.modeSelect : "LevelSelectTwoBrakkan";
    // This name and the next are fixed: these two lists keep their own scenes whatever the
    // mode-select version is.
    n.levelSelectTarnwick = "LevelSelectTarnwick";
    n.levelSelectShottingGame = "LevelSelectShottingGame";
    n.challenge = modeSelectHoldsLists ? n.modeSelect : "Challenge";
    n.levelSelectCharacterTest = modeSelectHoldsLists ? n.modeSelect : "CharacterSelect";
    // The result version is used as it is (no offset, unlike the mode-select version).
    n.gameResult = r > 0 ? "GameResult" + std::to_string(r) : "GameResult";
    n.challengeGameResult = "ChallengeGameResult";
    n.leaderboard = "Leaderboard";
    n.twoBrakkanGameResult = "TwoBrakkanGameResult";
    n.foodGameResult = "GameResultFood";
    // Unlike levelSelectCharacterTest, the V2 screen is never folded into the mode-select scene.
    n.levelSelectCharacterTestV2 = "LevelSelectCharTestSimulatorV2";
}

// Every accessor of a table name goes through here, so whichever is called first fixes all of them
// together. The flag is set after Compute, so an exception while filling leaves the table to be
// computed again.
const SceneNames& Names() {
    if (!computed) {
        Compute(table);
        computed = true;
    }
    return table;
}

// The scenes of the built-in mode records, which stay in the table for the whole run.
const std::string& GameSceneOf(GameMode mode) { return GameModeInfo::Of(mode).gameScene; }
// Reads the same mode record as GameSceneOf but its other scene field, so one mode supplies both
// its normal and its challenge scene.
const std::string& ChallengeSceneOf(GameMode mode) { return GameModeInfo::Of(mode).challengeScene; }

}  // namespace

const std::string& SceneController::SCENE_HOME() { return Names().home; }
const std::string& SceneController::SCENE_MODE_SELECT() { return Names().modeSelect; }
const std::string& SceneController::SCENE_LEVEL_SELECT() { return Names().levelSelect; }
const std::string& SceneController::SCENE_LEVEL_SELECT_LANDSCAPE() { return Names().levelSelectLandscape; }
const std::string& SceneController::SCENE_LEVEL_SELECT_TWO_BRAKKAN() { return Names().levelSelectTwoBrakkan; }
const std::string& SceneController::SCENE_GAME() { return GameSceneOf(GameMode::FreePlay); }
const std::string& SceneController::SCENE_GAME_LANDSCAPE() { return GameSceneOf(GameMode::FreePlayLandscape); }
const std::string& SceneController::SCENE_GAME_NOTE_UP() { return GameSceneOf(GameMode::FreePlayNoteUp); }
const std::string& SceneController::SCENE_GAME_NOTE_UP_LANDSCAPE() { return GameSceneOf(GameMode::FreePlayNoteUpLandscape); }
const std::string& SceneController::SCENE_GAME_TWO_BRAKKAN() { return GameSceneOf(GameMode::TwoBrakkan); }
// The playable challenge scene, taken from the FreePlay record; SCENE_CHALLENGE is the menu name
// from the table.
const std::string& SceneController::SCENE_GAME_CHALLENGE() { return ChallengeSceneOf(GameMode::FreePlay); }
const std::string& SceneController::SCENE_GAME_TARNWICK() { return GameSceneOf(GameMode::TarnwickFreePlay); }
const std::string& SceneController::SCENE_LEVEL_SELECT_TARNWICK() { return Names().levelSelectTarnwick; }
const std::string& SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME() { return Names().levelSelectShottingGame; }
const std::string& SceneController::SCENE_GAME_SHOTTING_GAME() { return GameSceneOf(GameMode::FreePlayShottingGame); }
const std::string& SceneController::SCENE_CHALLENGE() { return Names().challenge; }
const std::string& SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST() { return Names().levelSelectCharacterTest; }
const std::string& SceneController::SCENE_GAME_CHARACTER_TEST() { return GameSceneOf(GameMode::CharacterTest); }
const std::string& SceneController::SCENE_GAME_RESULT() { return Names().gameResult; }
const std::string& SceneController::SCENE_CHALLENGE_GAME_RESULT() { return Names().challengeGameResult; }
const std::string& SceneController::SCENE_LEADERBOARD() { return Names().leaderboard; }
const std::string& SceneController::SCENE_TWO_BRAKKAN_GAME_RESULT() { return Names().twoBrakkanGameResult; }
const std::string& SceneController::SCENE_GAME_CHALLENGE_NOTE_UP() { return ChallengeSceneOf(GameMode::FreePlayNoteUp); }
const std::string& SceneController::SCENE_GAME_CHALLENGE_TARNWICK() { return ChallengeSceneOf(GameMode::TarnwickFreePlay); }
// Uses the same mode record as SCENE_GAME_SHOTTING_GAME, despite the different spelling.
const std::string& SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME() { return ChallengeSceneOf(GameMode::FreePlayShottingGame); }
const std::string& SceneController::SCENE_FOOD_GAME_RESULT() { return Names().foodGameResult; }
const std::string& SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2() { return Names().levelSelectCharacterTestV2; }
const std::string& SceneController::SCENE_GAME_CHARACTER_TEST_V2() { return GameSceneOf(GameMode::CharacterTestV2); }

// Only clears the flag. The strings keep their old text until the next accessor that reads the
// table, so a reference held from before changes at that moment, not here; asking for a game scene
// does not trigger it.
void SceneController::ResetSceneNamesForTests() { computed = false; }
