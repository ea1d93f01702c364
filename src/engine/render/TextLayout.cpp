/*
 * Splits text at '\n' into paragraphs, fills lines greedily up to a pixel limit and measures the
 * result with SDL_ttf. Layout picks one font for the whole text, and when wrapping cuts a
 * paragraph into tokens that it adds to the current line until the measured width passes the
 * limit. NextCodePoint drives both the tokenizer and the splitting of overlong words, so no cut
 * falls inside a well-formed UTF-8 sequence.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {

// Scripts written without spaces: a line may break before any of their characters.
bool BreaksAnywhere(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

enum class TokenKind { Word, Space };

struct Token {
    std::string text;
    TokenKind kind;
};

// Words, runs of spaces, and single characters of the scripts that break anywhere.
std::vector<Token> Tokenize(const std::string& paragraph) {
    std::vector<Token> tokens;
    bool lastJoins = false;  // whether the next piece of the same kind may join the last token
    for (size_t i = 0; i < paragraph.size();) {
        const size_t start = i;
        const std::uint32_t cp = TextLayout::NextCodePoint(paragraph, i);
        const TokenKind kind = cp == ' ' || cp == '\t' ? TokenKind::Space : TokenKind::Word;
        const bool alone = BreaksAnywhere(cp);
        const std::string piece = paragraph.substr(start, i - start);
        // The false start value of lastJoins also keeps back() off an empty vector. "ab", two
        // spaces, U+6F22 and "c" give four tokens: the "c" may not join the character before it,
        // although both are Words.
        if (lastJoins && !alone && tokens.back().kind == kind)
            tokens.back().text += piece;
        else
            tokens.push_back({piece, kind});
        lastJoins = !alone;
    }
    return tokens;
}

}  // namespace

// The caller must pass i < s.size(). Each call moves i by at least one byte, which the loops over
// a string rely on to end.
std::uint32_t TextLayout::NextCodePoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For E3 81 82, extra is 2 and the mask
    // 0x0F, so cp goes 0x3, 0xC1, 0x3042.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) >> 6) != 0x2) {
            // Skips the lead byte and the continuation bytes accepted so far, but not the byte
            // that broke the sequence, which is decoded afresh by the next call.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

float TextLayout::Width(Fonts::Handle font, const std::string& line) {
    if (!font || line.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

TextLayoutResult TextLayout::Layout(const std::string& fontName, int fontSize, const std::string& plainText,
                                    float maxWidth, float lineSpacing) {
    TextLayoutResult out;
    if (plainText.empty()) return out;
    Fonts::Handle font = Fonts::ForText(fontName, fontSize, plainText);
    const bool wrap = maxWidth > 0 && font;
    // Takes a copy, so callers clear their own line afterwards. Trailing blanks go before
    // measuring and do not count towards the width.
    auto finish = [&](std::string line) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        out.lines.push_back({line, Width(font, line)});
    };

    size_t start = 0;
    while (true) {
        const size_t end = plainText.find('\n', start);
        std::string paragraph = plainText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (!wrap) {
            finish(paragraph);
        } else {
            std::string line;
            for (const Token& token : Tokenize(paragraph)) {
                // Measures the joined string instead of adding token widths, since kerning can
                // make the two differ.
                if (Width(font, line + token.text) <= maxWidth) {
                    line += token.text;
                    continue;
                }
                if (token.kind == TokenKind::Space) {  // the break swallows the spaces
                    finish(line);
                    line.clear();
                    continue;
                }
                if (!line.empty()) finish(line);
                line.clear();
                if (Width(font, token.text) <= maxWidth) {
                    line = token.text;
                    continue;
                }
                // A word wider than the limit breaks between characters (at least one per line).
                for (size_t i = 0; i < token.text.size();) {
                    const size_t from = i;
                    NextCodePoint(token.text, i);
                    const std::string ch = token.text.substr(from, i - from);
                    if (!line.empty() && Width(font, line + ch) > maxWidth) {
                        finish(line);
                        line.clear();
                    }
                    line += ch;
                }
            }
            // Emits what is left over; an empty paragraph thus still yields an empty line, and
            // "a\n" gives two lines.
            finish(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }

    // With a line skip of 20, spacing 1.5 and three lines, lineHeight is 30 and height 90.
    if (font) out.lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing;
    for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

}  // namespace engine
