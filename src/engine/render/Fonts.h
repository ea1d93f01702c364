#pragma once
// The fonts texts are measured and drawn with, by name, opened through SDL2_ttf (no window
// needed). "Arial.ttf", the engine's built-in font, and the empty name are DejaVu Sans; other
// names are looked up as files in the assets' "Fonts" folder and otherwise fall back to the
// built-in font, logged once per name. A text with glyphs the chosen font lacks (Japanese,
// Korean, Chinese) is set in WenQuanYi Micro Hei when that font has them, so no translated
// label shows missing-glyph boxes. When the font file itself is missing it is logged once and
// texts measure zero.
//
// Main thread only: the open fonts are cached without a lock.
#include <string>

struct _TTF_Font;

namespace engine {

class Fonts {
public:
    using Handle = _TTF_Font*;

    static constexpr const char* BuiltinName = "Arial.ttf";
    static constexpr const char* DefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* CjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The file a font name draws with ("" when neither it nor the built-in font exists).
    static std::string ResolveFile(const std::string& name);
    // The open font for a name at a pixel size, or null (logged once per missing file).
    static Handle Get(const std::string& name, int size);
    // The font to set `utf8` in: the named one, unless it lacks glyphs the CJK font has.
    static Handle ForText(const std::string& name, int size, const std::string& utf8);

    // Tests point the two system fonts elsewhere (a missing file, for instance).
    static void SetSystemFontFiles(const std::string& defaultFile, const std::string& cjkFile);
    // Closes every font and forgets what was logged; the system fonts go back to their defaults.
    static void Reset();
};

}  // namespace engine
