#pragma once
// RecommendAdjustLatencyDialog: the end-of-song dialogue that recommends calibrating the note
// delay (a Bluetooth output was found). Its yes button opens the settings screen with the
// latency calibration over the game, moves the dialogue on one line and leaves only its
// continue button.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "gameplay/screens/Dialog.h"

class RecommendAdjustLatencyDialog : public Dialog {
public:
    engine::Ref<engine::GameObject> buttonYes;
    engine::Ref<engine::GameObject> buttonNo;
    engine::Ref<engine::GameObject> buttonContinue;

    // Without the settings screen or the calibration in the scene the dialogue ends.
    void OnClickYes();
};

// Its field loader ("RecommendAdjustLatencyDialog": the dialogue's fields and the three buttons).
void RegisterRecommendAdjustLatencyDialogType();
