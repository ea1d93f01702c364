/*
 * Parses JSON with a recursive-descent reader that makes one pass over the text and gives up with
 * false at anything it will not take. Parse and ParseOrThrow then run the library's parser over
 * the same text from its start, so nothing half-built survives. QuickReader's methods share one
 * cursor and, on success, leave it just behind what they consumed. Value picks the method by the
 * first byte, and Object and Array call Value again for what they hold. The Build and Keep
 * template flags select between building the result and only checking the text.
 */
#include "engine/scene/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

// Plain string bytes (printable ASCII other than the quote and the backslash) and the four
// whitespace bytes JSON allows between tokens.
struct ByteTables {
    // Bytes of 0x80 and more, control bytes, the quote and the backslash stay false, so a run of
    // plain bytes stops at each of them. 0x7F counts as plain, since JSON bans only bytes below
    // 0x20 from strings.
    bool plain[256] = {};
    bool space[256] = {};
    constexpr ByteTables() {
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
        space[' '] = space['\n'] = space['\r'] = space['\t'] = true;
    }
};
constexpr ByteTables kBytes;

// One reader serves one text: the cursor is not rewound after a failure. The text need not end in
// a null byte, so the cursor is compared with end before a new byte is read.
class QuickReader {
public:
    QuickReader(const char* begin, const char* end, const JsonText::QuickOptions& options)
        : p(begin), end(end), maxDepth(options.maxDepth), renameKey(options.renameKey) {}

    bool Document(json& out) {
        SkipSpace();
        // A byte-order mark (and anything unusual up front) is the library's to judge.
        if (p == end || static_cast<unsigned char>(*p) == 0xEF) return false;
        if (!Value<true>(out, 0)) return false;
        SkipSpace();
        return p == end;
    }

    // A whole text that is one object: checks it all and lists its members in order, each
    // key with the text of its value.
    bool Members(std::vector<std::pair<std::string, std::string_view>>& members) {
        SkipSpace();
        if (p == end || *p != '{') return false;
        ++p;
        SkipSpace();
        json none;
        if (p != end && *p == '}') {
            ++p;
        } else {
            for (;;) {
                if (p == end || *p != '"') return false;
                std::string key;
                if (!String<true>(key)) return false;
                SkipSpace();
                if (p == end || *p != ':') return false;
                ++p;
                SkipSpace();
                const char* valueStart = p;
                // Depth 1 counts the outer object, so the nesting limit falls at the same place as
                // in Document. The view starts behind the spaces after the colon and ends with the
                // value: {"a" : 12 } lists a with the text 12.
                if (!Value<false>(none, 1)) return false;
                members.emplace_back(std::move(key), std::string_view(valueStart, static_cast<std::size_t>(p - valueStart)));
                bool more = false;
                if (!Next('}', more)) return false;
                if (!more) break;
            }
        }
        SkipSpace();
        return p == end;
    }

private:
    const char* p;
    const char* end;
    // Nesting deeper than this goes to the library's parser, which keeps its own stack.
    int maxDepth;
    // Null leaves keys as they are. Object applies it when building; Members and CheckObject do
    // not.
    void (*renameKey)(std::string&);

    void SkipSpace() {
        while (p != end && kBytes.space[static_cast<unsigned char>(*p)]) ++p;
    }

    // Steps over printable ASCII other than the quote and the backslash.
    void SkipPlain() {
        while (p != end && kBytes.plain[static_cast<unsigned char>(*p)]) ++p;
    }

    // What follows the word is not looked at here: for truex the caller meets the x where a comma,
    // a bracket or the end is due, and refuses it.
    bool Literal(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(end - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != word[i]) return false;
        p += n;
        return true;
    }

    // Reads one value into out; with Build false it only checks the value, leaving out alone.
    template <bool Build>
    bool Value(json& out, int depth) {
        if (p == end) return false;
        switch (*p) {
            // The depth counts the containers open around the value, and a container adds itself:
            // with maxDepth 256, 256 nested arrays are read and one more is refused.
            case '{': return Object<Build>(out, depth + 1);
            case '[': return Array<Build>(out, depth + 1);
            case '"': {
                std::string s;
                if (!String<Build>(s)) return false;
                if constexpr (Build) out = std::move(s);
                return true;
            }
            case 't':
                if (!Literal("true", 4)) return false;
                if constexpr (Build) out = true;
                return true;
            case 'f':
                if (!Literal("false", 5)) return false;
                if constexpr (Build) out = false;
                return true;
            case 'n':
                if (!Literal("null", 4)) return false;
                if constexpr (Build) out = nullptr;
                return true;
            default:
                if constexpr (Build) {
                    return Number(out);
                } else {
                    json number;  // checked as it would be read: a float must be finite
                    return Number(number);
                }
        }
    }

    // After a member or an element: a comma goes on to the next one (`more` set), the closing
    // bracket ends the container (`more` cleared); anything else is not well-formed.
    bool Next(char close, bool& more) {
        SkipSpace();
        if (p == end) return false;
        more = *p == ',';
        if (!more && *p != close) return false;
        ++p;
        // After a comma another item is due, so [1,] fails: Value finds the closing bracket where
        // a number would start, and Number refuses it.
        if (more) SkipSpace();
        return true;
    }

    template <bool Build>
    bool Object(json& out, int depth) {
        if constexpr (!Build) return CheckObject(depth);
        if (depth > maxDepth) return false;
        ++p;  // '{'
        out = json::object();
        // Members are built straight in the map, with no temporary copy. The reference holds
        // because only values below out are written until this returns.
        auto& object = *out.get_ptr<json::object_t*>();
        SkipSpace();
        if (p != end && *p == '}') {
            ++p;
            return true;
        }
        std::string key;
        for (;;) {
            if (p == end || *p != '"') return false;
            // String appends, and try_emplace leaves the key unmoved when it is already present,
            // so the buffer is emptied for each member.
            key.clear();
            if (!String<true>(key)) return false;
            // Renaming comes after escapes are decoded and before the lookup, so two keys renamed
            // alike share one slot and the later value stays.
            if (renameKey) renameKey(key);
            SkipSpace();
            if (p == end || *p != ':') return false;
            ++p;
            SkipSpace();
            // A repeated key takes the later value, as the library's reader does.
            auto slot = object.try_emplace(std::move(key));
            if (!Value<true>(slot.first->second, depth)) return false;
            bool more = false;
            if (!Next('}', more)) return false;
            if (!more) return true;
        }
    }

    // An object checked only; its keys are checked as strings, not kept.
    bool CheckObject(int depth) {
        if (depth > maxDepth) return false;
        ++p;  // '{'
        SkipSpace();
        if (p != end && *p == '}') {
            ++p;
            return true;
        }
        std::string unused;
        json none;
        for (;;) {
            if (p == end || *p != '"') return false;
            if (!String<false>(unused)) return false;
            SkipSpace();
            if (p == end || *p != ':') return false;
            ++p;
            SkipSpace();
            if (!Value<false>(none, depth)) return false;
            bool more = false;
            if (!Next('}', more)) return false;
            if (!more) return true;
        }
    }

    template <bool Build>
    bool Array(json& out, int depth) {
        if (depth > maxDepth) return false;
        ++p;  // '['
        json none;
        json::array_t* array = nullptr;
        if constexpr (Build) {
            out = json::array();
            array = out.get_ptr<json::array_t*>();
        }
        SkipSpace();
        if (p != end && *p == ']') {
            ++p;
            return true;
        }
        for (;;) {
            if constexpr (Build) {
                // A null element is added first and then filled in place. The reference from
                // back() stays valid, since nested calls add to their own arrays and not to this
                // one.
                array->emplace_back();
                if (!Value<true>(array->back(), depth)) return false;
            } else {
                if (!Value<false>(none, depth)) return false;
            }
            bool more = false;
            if (!Next(']', more)) return false;
            if (!more) return true;
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads four hex digits, the high one first: 00E9 gives 0xE9. The cursor and out stay
    // untouched unless all four are valid.
    bool Hex4(unsigned& out) {
        if (end - p < 4) return false;
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p[i]);
            if (h < 0) return false;
            v = (v << 4) | static_cast<unsigned>(h);
        }
        p += 4;
        out = v;
        return true;
    }

    // Takes a code point of up to 0x10FFFF that is no surrogate, which Escape has made sure of.
    // 0xE9 lies below 0x800 and becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
    static void AppendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    static bool InRange(const char* q, unsigned char lo, unsigned char hi) {
        const auto c = static_cast<unsigned char>(*q);
        return c >= lo && c <= hi;
    }

    // Steps over one well-formed UTF-8 sequence (no overlong forms, no surrogates, at most
    // U+10FFFF) starting at a byte of 0x80 or more.
    bool SkipUtf8() {
        const auto lead = static_cast<unsigned char>(*p);
        int tail = 0;
        // lo and hi bound the second byte, where the special cases show. After E0 it must be at
        // least A0 and after F0 at least 90, or the form is overlong; after ED at most 9F, or it
        // is a surrogate; after F4 at most 8F, or it passes U+10FFFF. So ED A0 80, which would be
        // U+D800, is refused.
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            tail = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            tail = 2;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            tail = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The lead and its tail need tail + 1 bytes: with 2 bytes left, a three-byte sequence is
        // refused before a byte past the end is read.
        if (end - p <= tail) return false;
        if (!InRange(p + 1, lo, hi)) return false;
        for (int i = 2; i <= tail; ++i)
            if (!InRange(p + i, 0x80, 0xBF)) return false;
        p += tail + 1;
        return true;
    }

    bool Escape(std::string& s) {
        ++p;  // '\\'
        if (p == end) return false;
        const char c = *p++;
        switch (c) {
            case '"': s.push_back('"'); return true;
            case '\\': s.push_back('\\'); return true;
            case '/': s.push_back('/'); return true;
            case 'b': s.push_back('\b'); return true;
            case 'f': s.push_back('\f'); return true;
            case 'n': s.push_back('\n'); return true;
            case 'r': s.push_back('\r'); return true;
            case 't': s.push_back('\t'); return true;
            case 'u': break;
            default: return false;
        }
        unsigned cp = 0;
        if (!Hex4(cp)) return false;
        // A low surrogate may only come second in a pair, so one met first is refused.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
            p += 2;
            unsigned low = 0;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(s, cp);
        return true;
    }

    // Reads a string into s; with Keep false it only checks it.
    template <bool Keep>
    bool String(std::string& s) {
        ++p;  // opening quote
        for (;;) {
            // Printable ASCII and whole UTF-8 sequences are copied as they stand, a run at a time.
            const char* run = p;
            for (;;) {
                SkipPlain();
                if (p == end || static_cast<unsigned char>(*p) < 0x80) break;
                if (!SkipUtf8()) return false;
            }
            if constexpr (Keep) s.append(run, static_cast<std::size_t>(p - run));
            if (p == end) return false;
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return true;
            }
            if (c != '\\') return false;  // a control character
            if constexpr (Keep) {
                if (!Escape(s)) return false;
            } else {
                // Escape needs somewhere to write; clearing the scratch string keeps it from
                // growing over a long text.
                s.clear();
                if (!Escape(s)) return false;
            }
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool Number(json& out) {
        const char* start = p;
        bool negative = false;
        if (*p == '-') {
            negative = true;
            ++p;
        }
        if (p == end || !Digit(*p)) return false;
        // A leading zero stands alone: for 01 the reader takes 0, and the 1 left over makes the
        // caller fail.
        if (*p == '0') {
            ++p;
        } else {
            while (p != end && Digit(*p)) ++p;
        }
        bool whole = true;
        if (p != end && *p == '.') {
            whole = false;
            ++p;
            if (p == end || !Digit(*p)) return false;
            while (p != end && Digit(*p)) ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (p == end || !Digit(*p)) return false;
            while (p != end && Digit(*p)) ++p;
        }
        // A whole number is an unsigned or signed integer when it fits, as the library keeps
        // it; one that does not fit, and any other number, is left to the library.
        if (whole) {
            // The sign picks the type, so 5 is unsigned and -5 signed. 18446744073709551615 still
            // fits; one more is out of range for from_chars and goes to the library.
            if (negative) {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, p, v);
                if (r.ec != std::errc() || r.ptr != p) return false;
                out = v;
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, p, v);
                if (r.ec != std::errc() || r.ptr != p) return false;
                out = v;
            }
            return true;
        }
        // A dot or an exponent makes a double even of a whole value, so 1.0 and 1e2 stay floating
        // point. from_chars ignores the locale, and 1e400 is refused here as out of range.
        double v = 0;
        const auto r = std::from_chars(start, p, v);
        if (r.ec != std::errc() || r.ptr != p || !std::isfinite(v)) return false;
        out = v;
        return true;
    }
};

}  // namespace

bool JsonText::TryQuickParse(std::string_view text, nlohmann::json& out) {
    return TryQuickParse(text, out, QuickOptions{});
}

bool JsonText::TryQuickParse(std::string_view text, nlohmann::json& out, const QuickOptions& options) {
    QuickReader reader(text.data(), text.data() + text.size(), options);
    return reader.Document(out);
}

// The views in members point into text, which must outlive them. On failure the list may hold the
// members read before the bad spot, so use it only on true.
bool JsonText::TryQuickMembers(std::string_view text, std::vector<std::pair<std::string, std::string_view>>& members) {
    members.clear();
    QuickReader reader(text.data(), text.data() + text.size(), QuickOptions{});
    return reader.Members(members);
}

nlohmann::json JsonText::Parse(std::string_view text) {
    nlohmann::json out;
    if (TryQuickParse(text, out)) return out;
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

nlohmann::json JsonText::ParseOrThrow(std::string_view text) {
    nlohmann::json out;
    if (TryQuickParse(text, out)) return out;
    return nlohmann::json::parse(text.begin(), text.end());
}

}  // namespace engine
