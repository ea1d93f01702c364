/*
 * Tables of inputs and expected texts pin down number and duration formatting, whole-text lookup
 * without regard to case, diacritic folding and email checking. The number rows run through both
 * TextUtils and UIFormat, so the two formatters have to agree on each of them. Checks inside the
 * loops print their input on failure, which tells the rows apart. The long-email test repeats its
 * checks on a small stack, so recursion that grows with the text would show up there.
 */
#include "frame/text/TextUtils.h"
#include "support/SmallStack.h"
#include "frame/ui/UIFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NumberCase {
    double value;
    const char* text;
};

TEST(TextUtilsTest, FormatNumberRoundsAndGroupsThousands) {
    // Halves round away from zero: 0.5 gives 1 and -1234.5 gives -1,235, where rounding to even
    // would give -1,234. -0.4 rounds to zero and must lose its sign. The last row is too large for
    // a 32-bit integer.
    const std::vector<NumberCase> cases = {
        {1200.4, "1,200"}, {0, "0"},          {999, "999"},         {1000, "1,000"},
        {1234567.5, "1,234,568"},             {0.5, "1"},           {-1234.5, "-1,235"},
        {-0.4, "0"},       {12345678901.0, "12,345,678,901"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtils::FormatNumber(c.value), c.text) << c.value;
        EXPECT_EQ(UIFormat::FormatNumber(c.value), c.text) << c.value;
    }
}

struct DurationCase {
    int seconds;
    const char* words;
    const char* clock;
};

TEST(UIFormatTest, DurationTextsInWordsAndClockForm) {
    // Units that are zero are left out, but seconds are always written, so 3605 is "1h 5sec" and
    // "1:05". Minutes and seconds have two digits in clock form; hours and days are not padded.
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    const std::vector<DurationCase> cases = {
        {0, "0sec", "00"},
        {5, "5sec", "05"},
        {59, "59sec", "59"},
        {60, "1m 0sec", "01:00"},
        {65, "1m 5sec", "01:05"},
        {754, "12m 34sec", "12:34"},
        {3600, "1h 0sec", "1:00"},
        {3605, "1h 5sec", "1:05"},
        {3725, "1h 2m 5sec", "1:02:05"},
        {86400, "1d 0sec", "1:00"},
        {90061, "1d 1h 1m 1sec", "1:1:01:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIFormat::FormatDurationWords(c.seconds), c.words) << c.seconds;
        EXPECT_EQ(UIFormat::FormatDurationClock(c.seconds), c.clock) << c.seconds;
    }
}

TEST(UIFormatTest, ContainsIgnoreCaseComparesWholeTexts) {
    const std::vector<std::string> texts = {"FreePlay", "StoryMode"};
    EXPECT_TRUE(UIFormat::ContainsIgnoreCase(texts, "freeplay"));
    EXPECT_TRUE(UIFormat::ContainsIgnoreCase(texts, "STORYMODE"));
    // "Story" is only the start of an entry, so a prefix or substring search would wrongly find
    // it.
    EXPECT_FALSE(UIFormat::ContainsIgnoreCase(texts, "Story"));
    EXPECT_FALSE(UIFormat::ContainsIgnoreCase({}, "FreePlay"));
}

TEST(TextUtilsTest, RemoveDiacriticsFoldsVietnameseLettersInBothCases) {
    // Đ has no Unicode decomposition into D and a mark, so stripping combining marks alone would
    // leave it unchanged.
    EXPECT_EQ(TextUtils::RemoveDiacritics("Đường"), "Duong");
    EXPECT_EQ(TextUtils::RemoveDiacritics("Tiếng Việt"), "Tieng Viet");
    EXPECT_EQ(TextUtils::RemoveDiacritics("ẮNG ỢT ĐÃ ỸÝ"), "ANG OT DA YY");
    EXPECT_EQ(TextUtils::RemoveDiacritics("àáảãạ ăắằẳẵặ âấầẩẫậ"), "aaaaa aaaaaa aaaaaa");
    EXPECT_EQ(TextUtils::RemoveDiacritics("ưứừửữự ơớờởỡợ"), "uuuuuu oooooo");
    // Letters outside the table and plain text stay as they are.
    EXPECT_EQ(TextUtils::RemoveDiacritics("Señor ü Ł"), "Señor ü Ł");
    EXPECT_EQ(TextUtils::RemoveDiacritics("Plain Song 2"), "Plain Song 2");
    EXPECT_EQ(TextUtils::RemoveDiacritics(""), "");
}

TEST(TextUtilsTest, IsValidEmailAcceptsAddresses) {
    for (const char* address : {
             "player@example.com",
             "First.Last+tag@Sub.Example.CO",
             "a!#$%&'*+/=?^_`{|}~-@x.io",
             "user@my-host.example.org",
             "x@1.2",
         }) {
        EXPECT_TRUE(TextUtils::IsValidEmail(address)) << address;
    }
}

TEST(TextUtilsTest, IsValidEmailRejectsNonAddresses) {
    // A host needs a dot, and its labels may not be empty or have a hyphen at either end.
    // Surrounding white space is not trimmed, so a final newline is enough to refuse an address.
    for (const char* text : {
             "", "plain", "a@b", "@example.com", "a@", "a..b@x.com", ".a@x.com", "a.@x.com",
             "a@-x.com", "a@x-.com", "a@x.com.", "a@x..com", "a b@x.com", "a@@x.com",
             "user@exa_mple.com", " player@example.com", "player@example.com\n",
         }) {
        EXPECT_FALSE(TextUtils::IsValidEmail(text)) << text;
    }
}

TEST(TextUtilsTest, IsValidEmailHandlesLongTexts) {
    // "@example.com" has 12 characters, so this text is exactly kMaxEmailLength long and the next
    // check goes one over.
    const std::string longest = std::string(TextUtils::kMaxEmailLength - 12, 'a') + "@example.com";
    EXPECT_TRUE(TextUtils::IsValidEmail(longest));
    EXPECT_FALSE(TextUtils::IsValidEmail("a" + longest));
    EXPECT_FALSE(TextUtils::IsValidEmail(std::string(100000, 'a') + "@example.com"));
    // The longest texts it checks need no stack in proportion to their length.
    const std::string dotted = [] {
        std::string t;
        while (t.size() < TextUtils::kMaxEmailLength - 14) t += "a.";
        // The loop leaves kMaxEmailLength - 14 or - 13 characters, depending on parity; these 13
        // bring the total to the limit or one below. The leading "a" keeps the local part from
        // ending in a dot.
        return t + "a@example.com";
    }();
    const std::string longHost = "a@" + std::string(TextUtils::kMaxEmailLength - 6, 'b') + ".com";
    testsupport::RunWithSmallStack([&] {
        EXPECT_TRUE(TextUtils::IsValidEmail(longest));
        EXPECT_TRUE(TextUtils::IsValidEmail(dotted));
        EXPECT_TRUE(TextUtils::IsValidEmail(longHost));
        // This text is exactly at the limit, so its length does not refuse it: the empty host
        // does.
        EXPECT_FALSE(TextUtils::IsValidEmail(std::string(TextUtils::kMaxEmailLength - 1, '-') + "@"));
    }, 64 * 1024);
}

}  // namespace
