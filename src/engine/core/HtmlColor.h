#pragma once
// Colours written the way web pages write them: "#RRGGBB", "#RRGGBBAA" (hexadecimal digits in
// either case) or one of the common colour names ("red", "navy", ...; any letter case).
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The colour the text names, or nothing when it is no such colour (empty, a short or long hex
// form, a non-hex digit, a missing "#", an unknown name). Channels are the hex bytes over 255;
// the six-digit form is opaque.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
