#pragma once
// SelectMode: the difficulty picker of the mode select screen (the song cells share it). One
// label object per difficulty, in the order easy, normal, hard, hell; exactly the current one is
// shown. Stepping wraps (hell -> easy, easy -> hell); after every step the labels follow, the
// change action runs and a secondary interstitial may show under the ads manager's own pacing.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/core/GameMode.h"

class SelectMode : public engine::Component {
public:
    Difficulty currentDifficultMode = Difficulty::normal;
    // Set in the scene: the label object of each difficulty, in enum order.
    std::vector<engine::Ref<engine::GameObject>> listDifficultMode;
    // Runs after every change and once at start; may be empty.
    std::function<void()> onValueChanged;

    SelectMode();

    // Takes the level state's difficulty, shows its label and runs the change action.
    void Start() override;
    void NextMode();
    void PreviousMode();
    void OnClickCurrentMode() { NextMode(); }
    // Shows the label object of the current difficulty and hides the others.
    void UpdateTextDifficultMode();

private:
    void AfterStep();
};
