#pragma once
// Reading the fields of the command line's text files (touch files, input scripts): a field is
// a number only when the whole of it is one.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace app {

// A whole field as a finite number; "inf", "nan", hex and trailing characters are refused.
inline bool ReadNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A whole field as a whole number in int's range.
inline bool ReadWhole(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace app
