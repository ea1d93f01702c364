/*
 * Keeps every scene name in one static table and hands out const references into it. Each accessor
 * goes through Names(), which has Compute fill the whole table on the first call and afterwards
 * just returns it. Compute reads the two version settings at that moment, so they need their final
 * values before the first scene name is asked for. Clearing the computed flag makes the next
 * accessor call fill the same table again.
 */
#include "frame/SceneController.h"

// The scene names: the constants of SceneController, computed once from the mode-select and
// result versions of the settings (and again after ResetSceneNamesForTests).
#include <string>

#include "frame/GameSettings.h"

namespace {

// Owns the strings by value. A new scene name takes three matching edits: a field here, an
// assignment in Compute and an accessor below. A field left out of Compute would read as an empty
// string.
struct SceneNames {
    std::string home, modeSelect, levelSelect, levelSelectLandscape, levelSelectTwoBrakkan;
    std::string game, gameLandscape, gameNoteUp, gameNoteUpLandscape, gameTwoBrakkan, gameChallenge;
    std::string gameTarnwick, levelSelectTarnwick, levelSelectShottingGame, gameShottingGame;
    std::string challenge, levelSelectCharacterTest, gameCharacterTest;
    std::string gameResult, challengeGameResult, leaderboard, twoBrakkanGameResult;
    std::string gameChallengeNoteUp, gameChallengeTarnwick, gameChallengeShootingGame;
    std::string foodGameResult, levelSelectCharacterTestV2, gameCharacterTestV2;
};

// One table for the whole run. It is filled in place, so references to its names never dangle.
SceneNames table;
// False means that the next Names() call has to fill the table before returning it.
bool computed = false;

// Assigns every field, so a second run leaves nothing of the first behind. With V = 1 and R = 3
// the mode-select name becomes "ModeSelect3" and the result name "GameResult3"; with both at 0
// they are "ModeSelect2" and "GameResult".
void Compute(SceneNames& n) {
    // Widened so that a huge remote version cannot overflow the + 2.
    const long long v = GameSettings::MODE_SELECT_VERSION;
    const long long r = GameSettings::GAME_RESULT_VERSION;
    // Zero and negative versions alike select the separate list scenes.
    const bool modeSelectHoldsLists = v > 0;

    n.home = "Home";
    n.modeSelect = modeSelectHoldsLists ? "ModeSelect" + std::to_string(v + 2) : "ModeSelect2";
    // Has to come after modeSelect is set, because this and the other conditional entries copy it.
    // At V = 1 levelSelect, its landscape and two-Brakkan variants, challenge and
    // levelSelectCharacterTest all read "ModeSelect3", so code that compares names must expect
    // several of them to match one scene.
    n.levelSelect = modeSelectHoldsLists ? n.modeSelect : "LevelSelect2";
    n.levelSelectLandscape = modeSelectHoldsLists ? n.modeSelect : "LevelSelectLandscape";
    n.levelSelectTwoBrakkan = modeSelectHoldsLists ? n.modeSelect : "LevelSelectTwoBrakkan";
    n.game = "Game";
    n.gameLandscape = "GameLandscape";
    // Field and text differ here (NoteUp against DownToUp), so a scene's text cannot be worked out
    // from its accessor's name.
    n.gameNoteUp = "GameDownToUp";
    n.gameNoteUpLandscape = "GameDownToUpLandscape";
    n.gameTwoBrakkan = "GameTwoBrakkan";
    n.gameChallenge = "GameChallenge";
    n.gameTarnwick = "TarnwickGame";
    // Does not follow the mode-select version: this list, the one on the next line and the V2
    // character list keep their own scenes at any V.
    n.levelSelectTarnwick = "LevelSelectTarnwick";
    n.levelSelectShottingGame = "LevelSelectShottingGame";
    n.gameShottingGame = "ShottingGame";
    n.challenge = modeSelectHoldsLists ? n.modeSelect : "Challenge";
    n.levelSelectCharacterTest = modeSelectHoldsLists ? n.modeSelect : "CharacterSelect";
    n.gameCharacterTest = "GameCharTestSimulator";
    // The result version is used as it is (no offset, unlike the mode-select version).
    n.gameResult = r > 0 ? "GameResult" + std::to_string(r) : "GameResult";
    n.challengeGameResult = "ChallengeGameResult";
    n.leaderboard = "Leaderboard";
    n.twoBrakkanGameResult = "TwoBrakkanGameResult";
    n.gameChallengeNoteUp = "GameChallengeDownToUp";
    n.gameChallengeTarnwick = "GameChallengeTarnwick";
    n.gameChallengeShootingGame = "GameChallengeShooting";
    n.foodGameResult = "GameResultFood";
    n.levelSelectCharacterTestV2 = "LevelSelectCharTestSimulatorV2";
    n.gameCharacterTestV2 = "GameCharTestSimulatorV2";
}

// The flag is set after the filling, so if Compute throws, say on a failed string allocation, the
// next call starts the filling over.
const SceneNames& Names() {
    if (!computed) {
        Compute(table);
        computed = true;
    }
    return table;
}

}  // namespace

const std::string& SceneController::SCENE_HOME() { return Names().home; }
const std::string& SceneController::SCENE_MODE_SELECT() { return Names().modeSelect; }
const std::string& SceneController::SCENE_LEVEL_SELECT() { return Names().levelSelect; }
const std::string& SceneController::SCENE_LEVEL_SELECT_LANDSCAPE() { return Names().levelSelectLandscape; }
const std::string& SceneController::SCENE_LEVEL_SELECT_TWO_BRAKKAN() { return Names().levelSelectTwoBrakkan; }
const std::string& SceneController::SCENE_GAME() { return Names().game; }
const std::string& SceneController::SCENE_GAME_LANDSCAPE() { return Names().gameLandscape; }
const std::string& SceneController::SCENE_GAME_NOTE_UP() { return Names().gameNoteUp; }
const std::string& SceneController::SCENE_GAME_NOTE_UP_LANDSCAPE() { return Names().gameNoteUpLandscape; }
const std::string& SceneController::SCENE_GAME_TWO_BRAKKAN() { return Names().gameTwoBrakkan; }
const std::string& SceneController::SCENE_GAME_CHALLENGE() { return Names().gameChallenge; }
const std::string& SceneController::SCENE_GAME_TARNWICK() { return Names().gameTarnwick; }
const std::string& SceneController::SCENE_LEVEL_SELECT_TARNWICK() { return Names().levelSelectTarnwick; }
const std::string& SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME() { return Names().levelSelectShottingGame; }
const std::string& SceneController::SCENE_GAME_SHOTTING_GAME() { return Names().gameShottingGame; }
const std::string& SceneController::SCENE_CHALLENGE() { return Names().challenge; }
const std::string& SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST() { return Names().levelSelectCharacterTest; }
const std::string& SceneController::SCENE_GAME_CHARACTER_TEST() { return Names().gameCharacterTest; }
const std::string& SceneController::SCENE_GAME_RESULT() { return Names().gameResult; }
const std::string& SceneController::SCENE_CHALLENGE_GAME_RESULT() { return Names().challengeGameResult; }
const std::string& SceneController::SCENE_LEADERBOARD() { return Names().leaderboard; }
const std::string& SceneController::SCENE_TWO_BRAKKAN_GAME_RESULT() { return Names().twoBrakkanGameResult; }
const std::string& SceneController::SCENE_GAME_CHALLENGE_NOTE_UP() { return Names().gameChallengeNoteUp; }
const std::string& SceneController::SCENE_GAME_CHALLENGE_TARNWICK() { return Names().gameChallengeTarnwick; }
const std::string& SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME() { return Names().gameChallengeShootingGame; }
const std::string& SceneController::SCENE_FOOD_GAME_RESULT() { return Names().foodGameResult; }
const std::string& SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2() { return Names().levelSelectCharacterTestV2; }
const std::string& SceneController::SCENE_GAME_CHARACTER_TEST_V2() { return Names().gameCharacterTestV2; }

// Leaves the text in the table alone: a reference held from before goes on reading the old name
// until some accessor is called.
void SceneController::ResetSceneNamesForTests() { computed = false; }
