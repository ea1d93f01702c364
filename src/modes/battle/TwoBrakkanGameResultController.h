#pragma once
// TwoBrakkanGameResultController: the battle result scene's controller. Its show step opens the
// battle result panel with the score pair the battle play left in DataTransaction; it replaces
// the base step, so the standard result panel does not show.
#include "engine/core/Object.h"
#include "progression/GameResultSceneController.h"
#include "modes/battle/TwoBrakkanGameResult.h"

class TwoBrakkanGameResultController : public GameResultSceneController {
public:
    engine::Ref<TwoBrakkanGameResult> twoBrakkanGameResult;
    void ShowGameResult() override;
};
