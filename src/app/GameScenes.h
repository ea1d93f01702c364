#pragma once
// Registers every scene of the game with the scene manager.
#include <string>

namespace app {

// The scene the program opens first.
const std::string& StartSceneName();
void RegisterGameScenes();

}  // namespace app
