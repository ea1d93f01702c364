/*
 * Turns a colour name or a hexadecimal form into a Color. Text without a leading '#' is compared
 * with the name table; other text is read digit by digit into one 32-bit value, from which Channel
 * cuts the bytes. Anything unreadable ends in nullopt rather than a default colour.
 */
#include "engine/core/HtmlColor.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The basic colour names of web pages, with the few common extras that configuration authors
// write (grey, cyan, magenta, orange, brown).
constexpr std::array<NamedColor, 21> kNames{{
    {"black", 0x000000},   {"silver", 0xC0C0C0}, {"gray", 0x808080},  {"grey", 0x808080},  {"white", 0xFFFFFF},
    {"maroon", 0x800000},  {"red", 0xFF0000},    {"purple", 0x800080}, {"fuchsia", 0xFF00FF},
    {"magenta", 0xFF00FF}, {"green", 0x008000},  {"lime", 0x00FF00},  {"olive", 0x808000},  {"yellow", 0xFFFF00},
    {"navy", 0x000080},    {"blue", 0x0000FF},   {"teal", 0x008080},  {"aqua", 0x00FFFF},  {"cyan", 0x00FFFF},
    {"orange", 0xFFA500},  {"brown", 0xA52A2A},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 0x7F can be, hence
        // the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Channel(0xFFA500, 8) shifts to 0xFFA5, keeps 0xA5 (165) and gives about 0.647.
float Channel(std::uint32_t value, int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; }

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        for (const NamedColor& named : kNames) {
            if (EqualsIgnoreCase(text, named.name))
                return Color(Channel(named.rgb, 16), Channel(named.rgb, 8), Channel(named.rgb, 0), 1.0f);
        }
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    // Eight digits of four bits fill the 32-bit value exactly, so the shift below loses none.
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    // Adds an opaque alpha byte so that both forms share one layout: "#FF8000" becomes 0xFF8000FF.
    if (digits.size() == 6) value = (value << 8) | 0xFF;
    return Color(Channel(value, 24), Channel(value, 16), Channel(value, 8), Channel(value, 0));
}

}  // namespace engine
