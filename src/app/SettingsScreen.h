#pragma once
// The demo's settings screen: the packaged template "Prefabs/SettingsScreen" with the buttons
// that open and close its parts wired (close, click test, song check, language list, debug
// section, support screen, rate prompt). Made once per scene and shown again on later calls.
#include "engine/core/GameObject.h"

namespace app {

// Shows the scene's settings screen, making it first when needed; null when the template
// cannot be built.
engine::GameObject* OpenSettingsScreen();

}  // namespace app
