#pragma once
// SelectCharacterController: the screen of the character-test song selection.
#include "engine/core/Object.h"
#include "frame/scenes/SceneController.h"
#include "menus/ListCharacterController.h"

class SelectCharacterController : public SceneController {
public:
    // Set in the scene.
    engine::Ref<ListCharacterController> listCharacterController;

    SelectCharacterController();

    // Base start, then character-test mode, the loading overlay goes and the list loads.
    void Start() override;
    // Leaves event mode and goes back to mode select.
    void OnBackButtonClick();
};
