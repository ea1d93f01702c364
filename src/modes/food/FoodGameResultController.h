#pragma once
// FoodGameResultController: the food run's result scene ("GameResultFood"). It shows the result
// panel and nothing more: the run feeds no activities to the progress systems.
#include "progression/GameResultSceneController.h"

class FoodGameResultController : public GameResultSceneController {
public:
    void ShowGameResult() override;
};
