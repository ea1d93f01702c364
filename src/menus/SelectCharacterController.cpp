/*
 * Puts the level state into character-test mode when the screen starts and fills the character
 * list, and returns to mode select on the back button. The level state, the loading overlay and
 * the list are each skipped when absent.
 */
#include "menus/SelectCharacterController.h"

#include "engine/core/Messages.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneLoading.h"
#include "songs/LevelController.h"

SelectCharacterController::SelectCharacterController() {
    // A static local is initialised once per process, so the message is bound by the first
    // instance built and not again by later ones.
    static const bool registered = [] {
        engine::Messages::Register<SelectCharacterController>("OnBackButtonClick",
                                                              &SelectCharacterController::OnBackButtonClick);
        return true;
    }();
    (void)registered;
}

void SelectCharacterController::Start() {
    SceneController::Start();
    if (LevelController* level = LevelController::ins) level->SetGameMode(GameMode::CharacterTest);
    if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
    if (ListCharacterController* list = listCharacterController.get()) list->LoadListCharacter();
}

void SelectCharacterController::OnBackButtonClick() {
    if (LevelController* level = LevelController::ins) level->QuitEventMode();
    StartCoroutine(LoadSceneWithTransition(SCENE_MODE_SELECT()));
}
