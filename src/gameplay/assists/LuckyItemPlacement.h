#pragma once
// Where the lucky items go on the screen: the right end of the play's health bar, as a world
// point seen through the main camera at a depth of 110, moved right by 0.5 (by 1.5 in the
// landscape layouts, whose bar ends closer to the screen's edge).
#include <optional>

#include "engine/core/Math.h"
#include "frame/core/GameMode.h"

namespace luckyitems {

inline constexpr float BAR_END_DEPTH = 110.0f;

// The two landscape layouts, where lanes change without a sideways move and the items stand
// further right of the bar.
bool IsLandscape(GameMode mode);

// The bar end's world point with the mode's x offset, at the depth the camera gives; none when
// the play has no health bar laid out on the screen or no camera.
std::optional<engine::Vector3> HealthBarEnd(GameMode mode);

}  // namespace luckyitems
