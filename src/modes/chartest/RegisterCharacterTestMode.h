#pragma once
// The character test mode: the simulator scenes "GameCharTestSimulator" (CharacterTest) and
// "GameCharTestSimulatorV2" (CharacterTestV2), their component types and the play figures the
// headless run reports. Called from RegisterModes; registering again before the next process
// reset does nothing.
#include <nlohmann/json.hpp>

class GameController;

void RegisterCharacterTestMode();
// The mode's component types alone (tests that build templates).
void RegisterCharacterTestTypes();

// Builds the first and the second simulator scene's objects; returns the game controller.
GameController* BuildCharacterTestScene();
GameController* BuildCharacterTestSceneV2();

namespace CharacterTest {
// The figures of the live simulator play: the test character's id, the notes sounded in its
// voice and the chart's jumps to notes still on their way, and, for a play that could not start
// and went back to its song list, why ("leftForSongList"); null when no such play runs.
nlohmann::json TestSummary();
}  // namespace CharacterTest
