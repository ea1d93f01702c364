// Numbers from outside data that do not fit their field: each is refused like a value of the
// wrong kind (the default kept, one line naming the field), never wrapped or converted with
// undefined behaviour.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "frame/core/JsonFields.h"
#include "songs/Song.h"

namespace {

using nlohmann::json;

// The fixed underlying type makes the enum 16 bits wide, narrower than the int next to it in the
// tests.
enum class Small : std::int16_t { A = 1 };

// The numbers no int holds, as JSON text ("NaN" is not JSON: it arrives as a text).
const char* const kBadForInt[] = {"1e10", "-1e10", "1.5e41", "99999999999", "2.5", "\"NaN\"", "-2147483649",
                                  "2147483648"};

// Convert refuses a value by throwing type_error, which becomes false here. Other exceptions pass
// through, parse errors among them, so the text must be valid JSON.
template <class T>
bool Converts(const std::string& text, T& field) {
    try {
        JsonFields::Convert(json::parse(text), field);
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

TEST(OutsideNumbersTest, NumbersThatDoNotFitAreAValueOfTheWrongKind) {
    for (const char* text : kBadForInt) {
        int i = 7;
        EXPECT_FALSE(Converts(text, i)) << text;
        EXPECT_EQ(i, 7) << text;
        Small e = Small::A;
        EXPECT_FALSE(Converts(text, e)) << text;
        // The 3 in front of the bad number converts well, so a list filled in place would end up
        // holding it. The old content {1} must survive whole.
        std::vector<int> list{1};
        EXPECT_FALSE(Converts(std::string("[3, ") + text + "]", list)) << text;
        EXPECT_EQ(list, std::vector<int>{1}) << text;
    }
    struct Fits {
        const char* text;
        long long value;
    };
    // Both ends of int fit, and so does a number written as a double if it has no fraction: 3.0
    // passes where 2.5 is refused. A boolean counts as 0 or 1.
    for (const Fits& c : {Fits{"2147483647", 2147483647}, Fits{"-2147483648", -2147483648LL}, Fits{"3.0", 3},
                          Fits{"-0.0", 0}, Fits{"true", 1}}) {
        int i = 7;
        EXPECT_TRUE(Converts(c.text, i)) << c.text;
        EXPECT_EQ(i, c.value) << c.text;
    }
    unsigned u = 5;
    EXPECT_FALSE(Converts("-1", u));
    EXPECT_FALSE(Converts("4294967296", u));
    EXPECT_TRUE(Converts("4294967295", u));
    EXPECT_EQ(u, 4294967295u);
    std::int64_t big = 0;
    // This is 2^63, one more than a signed 64-bit integer holds; 9.3e18 is past the same limit but
    // arrives as a double.
    EXPECT_FALSE(Converts("9223372036854775808", big));
    EXPECT_FALSE(Converts("9.3e18", big));
    EXPECT_TRUE(Converts("99999999999", big));
    EXPECT_EQ(big, 99999999999LL);
    float f = 1;
    // The largest float is about 3.4e38. A double holds 1.5e41 easily, so the same text is
    // accepted below.
    EXPECT_FALSE(Converts("1.5e41", f));
    EXPECT_TRUE(Converts("2.5", f));
    EXPECT_EQ(f, 2.5f);
    double d = 1;
    EXPECT_TRUE(Converts("1.5e41", d));
    EXPECT_EQ(d, 1.5e41);
}

TEST(OutsideNumbersTest, CatalogueSongsKeepTheDefaultAndNameTheField) {
    for (const char* text : kBadForInt) {
        SCOPED_TRACE(text);
        // Created anew for each text, so the count below sees the lines of this one load.
        engine::LogCapture log;
        const Song song =
            json::parse(std::string(R"({"id":"a","numCoinUnlock":)") + text + R"(,"numCoinBonusEasy":3})").get<Song>();
        EXPECT_EQ(song.id, "a");
        // Compared with a fresh Song and not with a number, so the test still holds if the default
        // changes.
        EXPECT_EQ(song.numCoinUnlock, Song{}.numCoinUnlock);
        EXPECT_EQ(song.numCoinBonusEasy, 3);  // the other fields still load
        // Counted, not just searched for, because a second line naming the field would be wrong as
        // well.
        int naming = 0;
        for (const auto& line : log.lines()) naming += line.text.find("numCoinUnlock") != std::string::npos ? 1 : 0;
        EXPECT_EQ(naming, 1);
    }
}

TEST(OutsideNumbersTest, PrefabFieldsKeepTheirDefault) {
    for (const char* text : kBadForInt) {
        SCOPED_TRACE(text);
        // The same number goes into an int field and into the first part of a vector, since what
        // int refuses may still fit a float.
        const json j = json::parse(std::string(R"({"count":)") + text + R"(,"size":[)" + text + R"(,1],"scale":)" +
                                   text + "}");
        int count = 4;
        engine::fields::Read(j, "count", count);
        EXPECT_EQ(count, 4);
        engine::Vector2 size{2, 2};
        engine::fields::ReadVector2(j, "size", size);
        // The text "NaN" is no number and 1.5e41 is too large for a float, so x keeps 2. The rest,
        // such as 2.5 or 1e10, fail for int alone.
        if (std::string(text) != "\"NaN\"" && std::string(text) != "1.5e41") {
            // Fits a float: read as a float.
            EXPECT_NE(size.x, 2.0f);
        } else {
            EXPECT_EQ(size.x, 2.0f);
        }
    }
}

}  // namespace
