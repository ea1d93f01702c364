#pragma once
// The ball-hopping mode: its scene, component types and the play figures the headless run
// reports. Called from RegisterModes; registering again before the next process reset does
// nothing.
#include <cstdint>

#include <nlohmann/json.hpp>

void RegisterHoppingMode();
// The mode's component types alone (tests that build templates).
void RegisterHoppingTypes();

namespace Tarnwick {
// The figures of the live ball-hopping play (tiles by side, opponent tiles sung, platforms
// placed and moving); null when no such play is in the scene.
nlohmann::json HopSummary();
// A stamp of those figures: it changes whenever one of them does and with every new scene
// manager, and is 0 when no such play is in the scene, so that a caller taking the figures
// every frame builds them again only when they changed.
std::uint64_t HopSummaryStamp();
}  // namespace Tarnwick
