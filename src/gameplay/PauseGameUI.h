#pragma once
// PauseGameUI: the pause screen's replay button: back to normal speed, the music stopped and
// the boosts cleared, then the game controller loads the level again behind the loading
// animation.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class PauseGameUI : public engine::Component {
public:
    PauseGameUI();
    void OnBtnReplayClick();

private:
    engine::Routine Replay();
};
