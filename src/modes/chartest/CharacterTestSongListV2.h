#pragma once
// The song list of the second character test ("LevelSelectCharTestSimulatorV2", reached by
// mode select's "Character test 2"): a row per song of the mode's list that has a vocal track
// (the mode sings only the vocal), each a CharacterTestSongUIV2 whose play starts
// "GameCharTestSimulatorV2"; the play leaves for this list again. Back (and its key, backspace)
// and Escape go back to mode select; with no song to offer the list goes back there at once
// (logged).
namespace engine {
class Scene;
}

void BuildCharacterTestSongListV2Scene(const engine::Scene&);
