#pragma once
// Breaking a text into lines and measuring them in a font at a size. Explicit line breaks
// always start a line; with a width limit, lines also wrap at spaces, between Japanese,
// Korean and Chinese characters (which have no spaces), and inside a word that is wider than
// the limit on its own. Sizes are in pixels of the font at that size (one pixel per point).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"

namespace engine {

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0;       // the widest line
    float height = 0;      // every line at the font's line distance times the spacing
    float lineHeight = 0;
};

class TextLayout {
public:
    // `maxWidth` <= 0: no wrapping. A missing font yields the lines with zero sizes.
    static TextLayoutResult Layout(const std::string& fontName, int fontSize, const std::string& plainText,
                                   float maxWidth = 0, float lineSpacing = 1);
    // Width of one line of text in a font; 0 without a font.
    static float Width(Fonts::Handle font, const std::string& line);
    // Decodes the UTF-8 code point at i and moves i past it; malformed bytes read as U+FFFD.
    static std::uint32_t NextCodePoint(const std::string& s, size_t& i);
};

}  // namespace engine
