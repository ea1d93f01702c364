#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/JsonText.h"

using engine::JsonText;
using nlohmann::json;

namespace {

// Equal values of the same kinds all the way down: nlohmann's own == takes 1, 1u and 1.0 for
// one another, which would hide an integer read as a float.
::testing::AssertionResult SameValue(const json& a, const json& b, const std::string& where = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << where << ": kinds differ, " << a.type_name() << " against " << b.type_name() << " (" << a.dump()
               << " / " << b.dump() << ")";
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": member counts differ";
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end()) return ::testing::AssertionFailure() << where << ": no member " << it.key();
            if (auto r = SameValue(*it, *other, where + "." + it.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": lengths differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = SameValue(a[i], b[i], where + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Bit for bit: -0.0 against 0.0 counts as a difference.
        const double x = a.get<double>(), y = b.get<double>();
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

// What the quick reader makes of a text must be what the library makes of it: the same value
// when both read it, and never a value for a text the library refuses.
::testing::AssertionResult AgreesWithLibrary(const std::string& text) {
    const json library = json::parse(text, nullptr, false);
    json quick;
    const bool read = JsonText::TryQuickParse(text, quick);
    if (read && library.is_discarded())
        return ::testing::AssertionFailure() << "read a text the library refuses: " << text;
    if (read)
        if (auto r = SameValue(quick, library); !r) return r << " in " << text;
    // Listing an object's members: only for an object the library reads, each member's text
    // reading on its own to that member's value (a repeated key: the later one).
    std::vector<std::pair<std::string, std::string_view>> members;
    if (JsonText::TryQuickMembers(text, members)) {
        if (library.is_discarded() || !library.is_object())
            return ::testing::AssertionFailure() << "listed members of a text that is no object: " << text;
        json rebuilt = json::object();
        for (const auto& [key, valueText] : members) {
            const json value = json::parse(valueText.begin(), valueText.end(), nullptr, false);
            if (value.is_discarded()) return ::testing::AssertionFailure() << "a member's text does not read: " << text;
            rebuilt[key] = value;
        }
        if (auto r = SameValue(rebuilt, library); !r) return r << " (members) in " << text;
    } else if (read && quick.is_object()) {
        return ::testing::AssertionFailure() << "an object read whole but its members not listed: " << text;
    }
    const json viaParse = JsonText::Parse(text);
    if (library.is_discarded() != viaParse.is_discarded())
        return ::testing::AssertionFailure() << "Parse and the library disagree on " << text;
    if (!library.is_discarded())
        if (auto r = SameValue(viaParse, library); !r) return r << " in " << text;
    return ::testing::AssertionSuccess();
}

TEST(JsonTextTest, ReadsWellFormedTextsAsTheLibraryDoes) {
    // Each text is valid JSON the quick reader must read itself (not hand to the library).
    const std::vector<std::string> texts = {
        "{}", "[]", " \t\r\n{ } ", "null", "true", "false", "0", "-0", "7", "-7", "\"\"",
        "18446744073709551615", "-9223372036854775808", "9223372036854775808",
        "1.5", "-0.0", "1e2", "1E+2", "2.5e-3", "0.1", "1.7976931348623157e308", "123456789.123456789",
        R"({"a":1,"b":[1,2.0,"x",null,true,false,{}],"c":{"d":{"e":[[]]}}})",
        R"({"dup":1,"dup":"second"})", R"({"dup":{"x":1},"dup":[2]})",
        R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u4e2d\ud83d\ude00", "\u0000mid"])",
        "[\"Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t\", \"\xC3\xA9\", \"\xF0\x9F\x8E\xB5\", \"\xEF\xBF\xBF\"]",
        R"({"key with spaces":  [ 1 , 2 ] , "":0})",
    };
    for (const auto& text : texts) {
        json quick;
        EXPECT_TRUE(JsonText::TryQuickParse(text, quick)) << text;
        EXPECT_TRUE(AgreesWithLibrary(text));
    }
    // The later of two repeated keys wins, a whole object replacing the earlier array or value.
    EXPECT_EQ(JsonText::Parse(R"({"dup":{"x":1},"dup":[2]})").at("dup"), json::array({2}));
}

TEST(JsonTextTest, RefusesWhatTheLibraryRefusesWithItsMessage) {
    const std::vector<std::string> texts = {
        "", "   ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]", "01", "-", "1.", ".5", "1e",
        "+1", "tru", "nul", "falsey", "[true false]", "\"unterminated", "\"tab\there\"", "\"bad \\x escape\"",
        "\"\\u12G4\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xE0\x80\xAF\"", "\"\x80\"", "\"\xC3\"", "1e400", "-1e400", "{} {}", "[]x",
        "// comment\n{}", "{\"a\":1}\n/* c */", "\xEF\xBB", "NaN", "[Infinity]",
    };
    for (const auto& text : texts) {
        EXPECT_TRUE(json::parse(text, nullptr, false).is_discarded()) << "the case itself is valid: " << text;
        EXPECT_TRUE(AgreesWithLibrary(text));
        EXPECT_TRUE(JsonText::Parse(text).is_discarded()) << text;
        // The throwing form throws the library's own error (a parse or range error), message and all.
        std::string libraryMessage, ourMessage;
        try {
            (void)json::parse(text);
        } catch (const json::exception& e) {
            libraryMessage = e.what();
        }
        try {
            (void)JsonText::ParseOrThrow(text);
        } catch (const json::exception& e) {
            ourMessage = e.what();
        }
        EXPECT_FALSE(ourMessage.empty()) << text;
        EXPECT_EQ(ourMessage, libraryMessage) << text;
    }
}

TEST(JsonTextTest, EdgesTheQuickReaderLeavesToTheLibraryStillReadTheSame) {
    // A byte-order mark, deep nesting, integers past 64 bits, numbers that underflow and a zero
    // byte (where the library stops reading) are handed on; the result is the library's all
    // the same.
    std::string deep(600, '[');
    deep += std::string(600, ']');
    const std::vector<std::string> texts = {
        "\xEF\xBB\xBF{\"a\":1}", deep, "18446744073709551616", "-9223372036854775809",
        "123456789012345678901234567890", "1e-400", "4.9e-324", "[1e-320]",
        std::string("{}\0", 3), std::string("[1]\0[2", 6),
    };
    for (const auto& text : texts) {
        EXPECT_FALSE(json::parse(text, nullptr, false).is_discarded()) << text;
        EXPECT_TRUE(AgreesWithLibrary(text));
    }
}

// Random documents, and random damage to them (a byte changed, dropped, doubled or cut off):
// whatever comes out, the quick reader agrees with the library.
TEST(JsonTextTest, RandomTextsAndTheirDamageAgreeWithTheLibrary) {
    std::mt19937 rng(20261231);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* pieces[] = {"\"\\u00e9\"", "\"\xC3\xA9t\xC3\xA9\"", "\"a\\nb\"", "\"\\ud83c\\udfb5\"", "\"\""};
    std::function<std::string(int)> value = [&](int depth) -> std::string {
        switch (depth > 4 ? pick(5) : pick(8)) {
            case 0: return std::to_string(static_cast<long long>(rng()) - (1LL << 31));
            case 1: {
                std::ostringstream s;
                s.precision(1 + pick(17));
                s << std::ldexp(static_cast<double>(rng()) - 2e9, pick(200) - 100);
                return s.str();
            }
            case 2: return pieces[pick(5)];
            case 3: return pick(2) ? "true" : (pick(2) ? "false" : "null");
            case 4: return "\"k" + std::to_string(pick(5)) + "\"";
            case 5:
            case 6: {
                std::string s = "{";
                for (int i = 0, n = pick(5); i < n; ++i)
                    s += (i ? "," : "") + std::string(pick(2) ? " " : "") + "\"k" + std::to_string(pick(4)) +
                         "\":" + value(depth + 1);
                return s + "}";
            }
            default: {
                std::string s = "[";
                for (int i = 0, n = pick(5); i < n; ++i) s += (i ? ",\n" : "") + value(depth + 1);
                return s + "]";
            }
        }
    };
    const char damage[] = "{}[]\",:\\ -+.eE0119ntfu\x80\xC3\xED\x01";
    int readWhole = 0;
    for (int round = 0; round < 600; ++round) {
        const std::string text = value(0);
        json quick;
        if (JsonText::TryQuickParse(text, quick)) ++readWhole;
        ASSERT_TRUE(AgreesWithLibrary(text));
        for (int d = 0; d < 4; ++d) {
            std::string bad = text;
            const auto at = static_cast<std::size_t>(pick(static_cast<int>(bad.size())));
            switch (pick(4)) {
                case 0: bad[at] = damage[pick(static_cast<int>(sizeof damage) - 1)]; break;
                case 1: bad.erase(at, 1); break;
                case 2: bad.insert(at, 1, bad[at]); break;
                default: bad.resize(at); break;
            }
            ASSERT_TRUE(AgreesWithLibrary(bad));
        }
    }
    // Nearly every generated document reads without the library (only number edge cases,
    // such as an underflowing float, may go to it).
    EXPECT_GT(readWhole, 550);
}

// Every JSON text the game ships reads quickly, to the library's value.
TEST(JsonTextTest, EveryShippedDocumentReadsQuicklyToTheLibrarysValue) {
    namespace fs = std::filesystem;
    int documents = 0;
    for (const auto& entry : fs::recursive_directory_iterator(FOURLANE_SOURCE_ASSETS_DIR)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".json" && ext != ".prefab")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        const json library = json::parse(text, nullptr, false);
        if (library.is_discarded()) continue;  // a deliberately broken sample
        json quick;
        ASSERT_TRUE(JsonText::TryQuickParse(text, quick)) << entry.path();
        ASSERT_TRUE(SameValue(quick, library)) << entry.path();
        ++documents;
    }
    EXPECT_GT(documents, 50);
}

}  // namespace
