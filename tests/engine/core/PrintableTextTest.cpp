/*
 * Checks how Debug::Printable makes text fit for a log: control characters, backslashes and bytes
 * that are not valid UTF-8 come out as visible escapes, while other characters pass unchanged.
 * Text over a limit, 100 characters unless given, is cut and ends in "...".
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using engine::Debug;

TEST(PrintableTextTest, ControlCharactersAreEscapedAndPlainTextStays) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"tutorial", "tutorial"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"back\\slash", "back\\\\slash"},
        {"del\x7f", "del\\x7f"},
        {"Đường ✓ 🎵", "Đường ✓ 🎵"},
        {"c1\xc2\x9b" "31m", "c1\\u009b31m"},                // the one-byte CSI of terminals
        {"bad\xff\xc3", "bad\\xff\\xc3"},                   // not UTF-8, cut sequence at the end
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                // a UTF-16 surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(Debug::Printable(c.in), c.out) << c.in;
}

TEST(PrintableTextTest, LongTextsAreCutAtCharactersNotBytes) {
    EXPECT_EQ(Debug::Printable(std::string(100, 'a')), std::string(100, 'a'));
    EXPECT_EQ(Debug::Printable(std::string(101, 'a')), std::string(100, 'a') + "...");
    std::string wide;
    // Each of these takes two bytes in UTF-8, so a cut by bytes would keep only 50 of them.
    for (int i = 0; i < 150; ++i) wide += "é";
    std::string cut;
    for (int i = 0; i < 100; ++i) cut += "é";
    EXPECT_EQ(Debug::Printable(wide), cut + "...");
    // The limit counts characters of the input: three are kept, though their escapes fill twelve
    // places.
    EXPECT_EQ(Debug::Printable(std::string(5000, '\x1b'), 3), "\\x1b\\x1b\\x1b...");
}
