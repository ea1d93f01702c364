#pragma once
// The landscape mode's registrations: its game scene "GameLandscape" (FreePlayLandscape plays
// in it). The mode record itself is among the built-in ones. Registers once per process reset
// (src/modes/RegisterModes.cpp calls it).
void RegisterLandscapeMode();
// Builds the landscape game scene (for tests that build it without the registry).
void BuildLandscapeGameScene();

namespace landscapelayout {
// The centres in x of the first and the second tap area (world units; the camera shows about
// 17.8 units across a 16:9 screen).
inline constexpr float kFirstAreaX = -4.5f;
inline constexpr float kSecondAreaX = 4.5f;
}  // namespace landscapelayout
