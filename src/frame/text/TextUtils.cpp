/*
 * Checks e-mail addresses, formats numbers, folds Vietnamese accents and splits text, with static
 * functions that keep no state. The e-mail check cuts the text at its first at sign and gives both
 * halves to DottedPieces, each with its own character rule. The accent folding walks the kFolds
 * table and lets ReplaceAll rewrite a copy of the text, one listed letter at a time. All of it
 * works on bytes, so an accented letter is matched as a byte sequence.
 */
#include "frame/text/TextUtils.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Accented letter, its upper case, and the plain letter in both cases. Applied in this
// order, each entry lower case first; no replacement produces a letter of a later entry.
struct Fold {
    const char* lower;
    const char* upper;
    const char* plainLower;
    const char* plainUpper;
};

constexpr Fold kFolds[] = {
    {"á", "Á", "a", "A"}, {"à", "À", "a", "A"}, {"ả", "Ả", "a", "A"}, {"ã", "Ã", "a", "A"},
    {"ạ", "Ạ", "a", "A"}, {"â", "Â", "a", "A"}, {"ấ", "Ấ", "a", "A"}, {"ầ", "Ầ", "a", "A"},
    {"ẩ", "Ẩ", "a", "A"}, {"ẫ", "Ẫ", "a", "A"}, {"ậ", "Ậ", "a", "A"}, {"ă", "Ă", "a", "A"},
    {"ắ", "Ắ", "a", "A"}, {"ằ", "Ằ", "a", "A"}, {"ẳ", "Ẳ", "a", "A"}, {"ẵ", "Ẵ", "a", "A"},
    {"ặ", "Ặ", "a", "A"},
    {"đ", "Đ", "d", "D"},
    {"é", "É", "e", "E"}, {"è", "È", "e", "E"}, {"ẻ", "Ẻ", "e", "E"}, {"ẽ", "Ẽ", "e", "E"},
    {"ẹ", "Ẹ", "e", "E"}, {"ê", "Ê", "e", "E"}, {"ế", "Ế", "e", "E"}, {"ề", "Ề", "e", "E"},
    {"ể", "Ể", "e", "E"}, {"ễ", "Ễ", "e", "E"}, {"ệ", "Ệ", "e", "E"},
    {"í", "Í", "i", "I"}, {"ì", "Ì", "i", "I"}, {"ỉ", "Ỉ", "i", "I"}, {"ĩ", "Ĩ", "i", "I"},
    {"ị", "Ị", "i", "I"},
    {"ó", "Ó", "o", "O"}, {"ò", "Ò", "o", "O"}, {"ỏ", "Ỏ", "o", "O"}, {"õ", "Õ", "o", "O"},
    {"ọ", "Ọ", "o", "O"}, {"ô", "Ô", "o", "O"}, {"ố", "Ố", "o", "O"}, {"ồ", "Ồ", "o", "O"},
    {"ổ", "Ổ", "o", "O"}, {"ỗ", "Ỗ", "o", "O"}, {"ộ", "Ộ", "o", "O"}, {"ơ", "Ơ", "o", "O"},
    {"ớ", "Ớ", "o", "O"}, {"ờ", "Ờ", "o", "O"}, {"ở", "Ở", "o", "O"}, {"ỡ", "Ỡ", "o", "O"},
    {"ợ", "Ợ", "o", "O"},
    {"ú", "Ú", "u", "U"}, {"ù", "Ù", "u", "U"}, {"ủ", "Ủ", "u", "U"}, {"ũ", "Ũ", "u", "U"},
    {"ụ", "Ụ", "u", "U"}, {"ư", "Ư", "u", "U"}, {"ứ", "Ứ", "u", "U"}, {"ừ", "Ừ", "u", "U"},
    {"ử", "Ử", "u", "U"}, {"ữ", "Ữ", "u", "U"}, {"ự", "Ự", "u", "U"},
    {"ý", "Ý", "y", "Y"}, {"ỳ", "Ỳ", "y", "Y"}, {"ỷ", "Ỷ", "y", "Y"}, {"ỹ", "Ỹ", "y", "Y"},
    {"ỵ", "Ỵ", "y", "Y"},
};

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: it would be found at each position and the loop would
// not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string::size_type pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

// Plain range tests do not depend on the locale and accept negative char values, which
// std::isalnum does not. The bytes of accented letters fail here.
bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Splits at every dot and checks each piece; an empty piece (two dots, a dot at an end) fails.
template <class PieceCheck>
bool DottedPieces(std::string_view text, PieceCheck check, std::size_t& pieces) {
    pieces = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // Without a further dot the count is npos, which takes the rest. For "a.bc" the pieces are
        // "a" and "bc". After a trailing dot `start` equals the text's length, where substr still
        // gives an empty view, so "a." fails.
        const std::string_view piece = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (piece.empty() || !check(piece)) return false;
        ++pieces;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

}  // namespace

bool TextUtils::IsValidEmail(const std::string& text) {
    if (text.empty() || text.size() > kMaxEmailLength) return false;
    // One linear pass per part instead of a regular expression, whose engine recurses per
    // character and needs stack in proportion to the text.
    const std::size_t at = text.find('@');
    if (at == std::string::npos) return false;
    const std::string_view whole(text);
    static constexpr std::string_view kLocalSigns = "!#$%&'*+/=?^_`{|}~-";
    std::size_t pieces = 0;
    const bool localOk = DottedPieces(
        whole.substr(0, at),
        [](std::string_view atom) {
            for (const char c : atom)
                if (!IsAsciiAlnum(c) && kLocalSigns.find(c) == std::string_view::npos) return false;
            return true;
        },
        pieces);
    if (!localOk) return false;
    // A second at sign falls into this half and fails the label check. front() and back() are
    // valid because DottedPieces rejects an empty piece before it calls the check.
    const bool domainOk = DottedPieces(
        whole.substr(at + 1),
        [](std::string_view label) {
            if (!IsAsciiAlnum(label.front()) || !IsAsciiAlnum(label.back())) return false;
            for (const char c : label)
                if (!IsAsciiAlnum(c) && c != '-') return false;
            return true;
        },
        pieces);
    return domainOk && pieces >= 2;
}

std::string TextUtils::FormatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // std::round rounds halves away from zero, as the number pattern does; the rounded
    // value is a whole number, so "%.0f" prints it exactly.
    double rounded = std::round(value);
    if (rounded == 0.0) rounded = 0.0;  // no "-0" for small negative values
    // The largest double has 309 digits before the point, so the text and its terminator fit.
    char digits[400];
    // The sign is left out here and put back below, so that the grouping counts digits only.
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));

    const std::string plain(digits);
    std::string grouped;
    grouped.reserve(plain.size() + plain.size() / 3 + 1);
    if (rounded < 0) grouped.push_back('-');
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: "1234567" gets one at i = 1
        // (6 left) and one at i = 4 (3 left), giving "1,234,567". The test i > 0 keeps "123" from
        // starting with a comma.
        if (i > 0 && (plain.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(plain[i]);
    }
    return grouped;
}

std::string TextUtils::RemoveDiacritics(const std::string& text) {
    std::string result = text;
    // Text without listed letters passes through unchanged; "Đường" becomes "Duong".
    for (const Fold& fold : kFolds) {
        ReplaceAll(result, fold.lower, fold.plainLower);
        ReplaceAll(result, fold.upper, fold.plainUpper);
    }
    return result;
}

std::vector<std::string> TextUtils::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string::npos) {
            // The rest after the last separator is a part too, even when empty: "a,,b" gives "a",
            // "" and "b", and "a," gives "a" and "".
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
