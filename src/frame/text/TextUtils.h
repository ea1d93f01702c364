#pragma once
// Text helpers shared by the screens and the song list: e-mail check, score numbers and
// the Vietnamese accent folding used when songs are searched and sorted.
#include <string>
#include <vector>

class TextUtils {
public:
    // Longest address accepted; longer texts are rejected without being scanned (no real
    // address is longer).
    static constexpr std::size_t kMaxEmailLength = 254;

    // True when the whole text is an address: dot-separated runs of a-z 0-9 and
    // !#$%&'*+/=?^_`{|}~- , an at sign, then dotted labels (letters, digits, inner hyphens).
    // Letter case is ignored.
    static bool IsValidEmail(const std::string& text);

    // "{0:#,###0}": rounded to a whole number (halves away from zero), thousands
    // separated by commas, at least one digit.
    static std::string FormatNumber(double value);

    // Replaces accented Vietnamese letters (lower and upper case) by their plain letters.
    static std::string RemoveDiacritics(const std::string& text);

    // Splits at every separator, keeping empty parts; an empty text gives one empty part.
    static std::vector<std::string> Split(const std::string& text, char separator);
};
