#pragma once
// InGameDebugController: the in-game debug panel. Each button forwards to the live game
// controller (the scene's GameStatic's play) whose debug command of the same purpose it calls;
// without a live game controller a button does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"

class GameController;

class InGameDebugController : public engine::Component {
public:
    // The song index for DebugNextGame.
    engine::Ref<engine::InputField> inputFieldNextGameIndex;

    // The text field read as a whole number; nothing when it holds none.
    void DebugNextGame();
    void DebugChangeCharacter();
    // Swaps the characters, then redraws the health bar at once.
    void DebugSwapCharacter();
    // Ends the song now.
    void DebugEndGame();
    void DebugSkipTime(int seconds);
    void DebugFreePlayGame();
    void DebugLandscapeGame();
    void DebugNoteUpGame();
    void DebugTwoBrakkanGame();
    void DebugShootingGame();
    void DebugGameOver();

    // The live game controller; none outside a play.
    static GameController* Game();
};
