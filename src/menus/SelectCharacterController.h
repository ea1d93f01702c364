#pragma once
// SelectCharacterController: the screen of the character-test song selection.
#include "frame/SceneController.h"

class SelectCharacterController : public SceneController {
public:
    SelectCharacterController();

    // Base start, then character-test mode and the loading overlay goes.
    void Start() override;
    // Leaves event mode and goes back to mode select.
    void OnBackButtonClick();
};
