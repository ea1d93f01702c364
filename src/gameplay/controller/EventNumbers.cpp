/*
 * Turns the text fields of chart and stage events into numbers without consulting the locale.
 * Parse does the strict reading by trimming, taking off the sign, dropping group commas and
 * handing the rest to std::from_chars. FloatOr replaces a failed parse with a fallback, and
 * ShakeSpec combines Split with FloatOr, so malformed text never throws here.
 */
#include "gameplay/controller/EventNumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace eventnumbers {

std::string Trim(const std::string& text) {
    // The casts to unsigned char are needed because std::isspace is undefined for negative char
    // values, which bytes of non-ASCII text can be.
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::optional<float> Parse(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    // Digit-group commas are allowed in the whole part only, each between digits.
    const std::size_t point = t.find_first_of(".eE");
    std::string plain;
    plain.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        // For "1,234.5" the point is at index 5, so the comma at index 1 is dropped and 1234.5
        // results. A decimal comma is read as grouping too: "1,5" gives 15.
        if (t[i] == ',' && (point == std::string::npos || i < point)) {
            if (i == 0 || i + 1 >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i - 1])) ||
                !std::isdigit(static_cast<unsigned char>(t[i + 1])))
                return std::nullopt;
            continue;
        }
        plain.push_back(t[i]);
    }
    // The one allowed sign is already gone, so "--5" stops here. So do "inf" and "nan", which
    // from_chars would accept.
    if (plain.empty() || !(std::isdigit(static_cast<unsigned char>(plain[0])) || plain[0] == '.')) return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars stops at the first character it cannot use, so the end check rejects "12abc" and
    // "1.2,3"; "1e99" fails as out of range.
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

float FloatOr(const std::string& text, float fallback) {
    const std::optional<float> value = Parse(text);
    return value ? *value : fallback;
}

// Yields at least one part: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

std::pair<float, float> ShakeSpec(const std::string& text) {
    const std::vector<std::string> parts = Split(text, ',');
    const float duration = parts.size() > 0 ? FloatOr(parts[0], 0.0f) : 0.0f;
    const float strength = parts.size() > 1 ? FloatOr(parts[1], 0.0f) : 0.0f;
    return {duration, strength};
}

}  // namespace eventnumbers
