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
// Brings `summary` to the figures of the live ball-hopping play (tiles by side, opponent tiles
// sung, platforms placed and moving, the ball's landings): every figure set again, the landings
// it already holds for the same ball kept and the new ones added. False, and `summary` left as
// it is, when no such play is in the scene.
bool UpdateHopSummary(nlohmann::json& summary);
// A stamp of those figures: it changes whenever one of them does and with every new scene
// manager, and is 0 when no such play is in the scene, so that a caller taking the figures
// every frame builds them again only when they changed.
std::uint64_t HopSummaryStamp();
}  // namespace Tarnwick
