#pragma once
// SceneController: the base of the screen controllers, and the holder of the game's scene names.
//
// The scene names are computed once, at their first use, from GameSettings::MODE_SELECT_VERSION
// (V) and GameSettings::GAME_RESULT_VERSION (R) as they stand then; later changes of the two
// versions rename nothing. With V above 0 the level-select, challenge and character-select
// screens live inside the mode-select scene "ModeSelect{V + 2}"; with R above 0 the result scene
// is "GameResult{R}".
#include <string>

class SceneController {
public:
    static const std::string& SCENE_HOME();
    static const std::string& SCENE_MODE_SELECT();
    static const std::string& SCENE_LEVEL_SELECT();
    static const std::string& SCENE_LEVEL_SELECT_LANDSCAPE();
    static const std::string& SCENE_LEVEL_SELECT_TWO_BRAKKAN();
    static const std::string& SCENE_GAME();
    static const std::string& SCENE_GAME_LANDSCAPE();
    static const std::string& SCENE_GAME_NOTE_UP();
    static const std::string& SCENE_GAME_NOTE_UP_LANDSCAPE();
    static const std::string& SCENE_GAME_TWO_BRAKKAN();
    static const std::string& SCENE_GAME_CHALLENGE();
    static const std::string& SCENE_GAME_TARNWICK();
    static const std::string& SCENE_LEVEL_SELECT_TARNWICK();
    static const std::string& SCENE_LEVEL_SELECT_SHOTTING_GAME();
    static const std::string& SCENE_GAME_SHOTTING_GAME();
    static const std::string& SCENE_CHALLENGE();
    static const std::string& SCENE_LEVEL_SELECT_CHARACTER_TEST();
    static const std::string& SCENE_GAME_CHARACTER_TEST();
    static const std::string& SCENE_GAME_RESULT();
    static const std::string& SCENE_CHALLENGE_GAME_RESULT();
    static const std::string& SCENE_LEADERBOARD();
    static const std::string& SCENE_TWO_BRAKKAN_GAME_RESULT();
    static const std::string& SCENE_GAME_CHALLENGE_NOTE_UP();
    static const std::string& SCENE_GAME_CHALLENGE_TARNWICK();
    static const std::string& SCENE_GAME_CHALLENGE_SHOOTING_GAME();
    static const std::string& SCENE_FOOD_GAME_RESULT();
    static const std::string& SCENE_LEVEL_SELECT_CHARACTER_TEST_V2();
    static const std::string& SCENE_GAME_CHARACTER_TEST_V2();

    // Tests only: the names are computed again, from the current versions, at their next use.
    // References handed out earlier stay valid and then read the new names.
    static void ResetSceneNamesForTests();
};
