#pragma once
// Numbers in the texts of chart and stage events, read with a point as the decimal separator
// whatever the device's language: blanks around the number, a sign, digit-group commas before
// the point and an exponent are accepted; anything else is not a number.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eventnumbers {

// The text as a number; none for an empty text or one that is not a number.
std::optional<float> Parse(const std::string& text);
// The text as a number, or the fallback when it is empty or not a number.
float FloatOr(const std::string& text, float fallback);
// The text split at every occurrence of the separator (empty parts kept).
std::vector<std::string> Split(const std::string& text, char separator);
std::string Trim(const std::string& text);
// A shake spec "duration,strength": each of the first two comma parts trimmed and read as a
// number; a missing, empty or unreadable part counts as 0.
std::pair<float, float> ShakeSpec(const std::string& text);

}  // namespace eventnumbers
