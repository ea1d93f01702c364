/*
 * Runs the shared scene start before the overridable panel step, which skips an unset panel.
 */
#include "gameplay/GameResultSceneController.h"

void GameResultSceneController::Start() {
    SceneController::Start();
    ShowGameResult();
}

void GameResultSceneController::ShowGameResult() {
    if (engine::GameObject* panel = resultPanel.get()) panel->SetActive(true);
}
