/*
 * Starts songs from shooting-mode cells: LoadGameScene gives the level controller the cell's mode
 * before requesting the scene, and BeginPlay hands mode, difficulty and event name to
 * StartPlayWith.
 */
#include "menus/ShottingGameSongUI.h"

#include "frame/scenes/SceneController.h"
#include "menus/SelectMode.h"
#include "songs/LevelController.h"

void ShottingGameSongUI::LoadGameScene() {
    if (LevelController* level = LevelController::ins) level->SetGameMode(gameMode);
    LoadSceneWithProgress(SceneController::SCENE_GAME_SHOTTING_GAME());
}

void ShottingGameSongUI::BeginPlay() {
    // Difficulty falls back from the cell's selector to the level controller, then to normal.
    const LevelController* level = LevelController::ins;
    StartPlayWith(gameMode,
                  selectMode ? selectMode->currentDifficultMode : (level ? level->gameDifficultMode : Difficulty::normal),
                  SHOOTING_PLAY_EVENT);
}
