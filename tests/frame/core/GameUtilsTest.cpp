/*
 * Checks the small helpers for texts, comparisons, enum descriptions, JSON and cache paths. The
 * helpers that turn a value into a result run as plain tests without any setup. The cache path
 * tests write folders to disk and read the log, so they run on the engine fixture and its data
 * folder. Several cases pass values outside an enumeration to pin the fallback.
 */
#include "frame/core/GameUtils.h"

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "frame/stores/StoredDate.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

TEST(GameUtilsTest, ToOrdinalSuffixes) {
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
        {21, "21th"}, {22, "22th"}, {101, "101th"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(GameUtils::ToOrdinal(n), text);
}

// Caught by hand because the message is checked as well as the type. An exception of another type
// escapes the catch, and the test framework reports it as a failure.
TEST(GameUtilsTest, ToOrdinalFailsBelowOne) {
    for (int n : {0, -3}) {
        try {
            GameUtils::ToOrdinal(n);
            // Reached only when the call returned normally.
            ADD_FAILURE() << "no failure for " << n;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "number " + std::to_string(n) + " is invalid order");
        }
    }
}

// Both orderings are strict, so 2 against 2 is false for MORE_THAN and for LESS_THAN.
TEST(GameUtilsTest, CompareByKind) {
    EXPECT_TRUE(GameUtils::Compare(ComparisonKind::MORE_THAN, 3, 2));
    EXPECT_FALSE(GameUtils::Compare(ComparisonKind::MORE_THAN, 2, 2));
    EXPECT_TRUE(GameUtils::Compare(ComparisonKind::LESS_THAN, 1, 2));
    EXPECT_FALSE(GameUtils::Compare(ComparisonKind::LESS_THAN, 2, 2));
    EXPECT_TRUE(GameUtils::Compare(ComparisonKind::EQUALS, 2.5f, 2.5f));
    EXPECT_FALSE(GameUtils::Compare(ComparisonKind::EQUALS, 2.5f, 2.4f));
    // A kind outside the enumeration compares for equality.
    EXPECT_TRUE(GameUtils::Compare(static_cast<ComparisonKind>(7), 4, 4));
    EXPECT_FALSE(GameUtils::Compare(static_cast<ComparisonKind>(7), 5.0f, 4.0f));
}

TEST(GameUtilsTest, ComparisonTexts) {
    // The second > is the symbol itself, standing between the opening and closing tag.
    EXPECT_EQ(GameUtils::ComparisonSymbolText(ComparisonKind::MORE_THAN, "red"), "<color=red>></color>");
    // Without a colour the tags are left out altogether.
    EXPECT_EQ(GameUtils::ComparisonSymbolText(ComparisonKind::MORE_THAN, ""), ">");
    EXPECT_EQ(GameUtils::ComparisonSymbolText(ComparisonKind::LESS_THAN, ""), "<");
    EXPECT_EQ(GameUtils::ComparisonSymbolText(ComparisonKind::EQUALS, "#00FF00"), "<color=#00FF00>=</color>");
    EXPECT_EQ(GameUtils::ComparisonWords(ComparisonKind::LESS_THAN), "less than");
    EXPECT_EQ(GameUtils::ComparisonWords(ComparisonKind::MORE_THAN), "more than");
    EXPECT_EQ(GameUtils::ComparisonWords(ComparisonKind::EQUALS), "equal");
}

TEST(GameUtilsTest, SanitizeFileNameKeepsLettersDigitsUnderscoreAndDot) {
    EXPECT_EQ(GameUtils::SanitizeFileName("my song (live).mp3"), "mysonglive.mp3");
    // Separators go but dots stay, so the leading .. survives as part of one plain name.
    EXPECT_EQ(GameUtils::SanitizeFileName("../a/b\\c:d_e.png"), "..abcd_e.png");
    // Letters means ASCII letters: the accented ones are dropped, and only n and g remain before
    // the dot.
    EXPECT_EQ(GameUtils::SanitizeFileName("Đường.ogg"), "ng.ogg");
    EXPECT_EQ(GameUtils::SanitizeFileName(""), "");
    // Long texts are fine too (a file name taken from a downloaded address).
    EXPECT_EQ(GameUtils::SanitizeFileName(std::string(100000, '%') + "x"), "x");
}

TEST(GameUtilsTest, DifficultySuffixes) {
    EXPECT_EQ(GameUtils::GetDifficultySuffix(Difficulty::easy), "-easy");
    EXPECT_EQ(GameUtils::GetDifficultySuffix(Difficulty::normal), "");
    EXPECT_EQ(GameUtils::GetDifficultySuffix(Difficulty::hard), "-hard");
    EXPECT_EQ(GameUtils::GetDifficultySuffix(Difficulty::hell), "-hell");
    // An unknown difficulty gets the same empty suffix as normal.
    EXPECT_EQ(GameUtils::GetDifficultySuffix(static_cast<Difficulty>(9)), "");
}

TEST(GameUtilsTest, DurationTextUnderAndOverOneDay) {
    using namespace std::chrono_literals;
    EXPECT_EQ(GameUtils::DurationText(0s), "00:00:00");
    // 3725 is 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(GameUtils::DurationText(3725s), "01:02:05");
    EXPECT_EQ(GameUtils::DurationText(86399s), "23:59:59");
    // The day part appears from exactly 86400 seconds, one second after the case above.
    EXPECT_EQ(GameUtils::DurationText(86400s), "01d - 00:00:00");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    EXPECT_EQ(GameUtils::DurationText(90061s), "01d - 01:01:01");
    // Parts of a second are cut off, not rounded: 1.5 seconds shows as 1.
    EXPECT_EQ(GameUtils::DurationText(1500ms), "00:00:01");
}

TEST(GameUtilsTest, DateTextGeneralForm) {
    // Month comes before day, and each part is padded to two digits.
    EXPECT_EQ(GameUtils::DateText(StoredDate::Make(2024, 3, 5, 7, 8, 9)), "03/05/2024 07:08:09");
    EXPECT_EQ(GameUtils::DateText(StoredDate::Make(1999, 12, 31, 23, 59, 59)), "12/31/1999 23:59:59");
}

enum class Medal { Gold, Silver, Bronze };
// Found through the namespace of its argument, so it has to stay in the same namespace as Medal.
// Bronze and unknown values return null, which the helper must turn into an empty text.
const char* EnumDescription(Medal medal) {
    switch (medal) {
        case Medal::Gold: return "Gold medal";
        case Medal::Silver: return "Silver medal";
        default: return nullptr;
    }
}
// Has no EnumDescription overload; the helper must still compile for it and give an empty text.
enum class Plain { A };

TEST(GameUtilsTest, GetEnumDescriptionReadsDeclaredTexts) {
    EXPECT_EQ(GameUtils::GetEnumDescription(Medal::Gold), "Gold medal");
    EXPECT_EQ(GameUtils::GetEnumDescription(Medal::Silver), "Silver medal");
    EXPECT_EQ(GameUtils::GetEnumDescription(Medal::Bronze), "");
    EXPECT_EQ(GameUtils::GetEnumDescription(static_cast<Medal>(42)), "");
    EXPECT_EQ(GameUtils::GetEnumDescription(Plain::A), "");
}

struct RequestBody {
    std::string id;
    int score = 0;
};
// nlohmann::json finds this by its name and argument type, so neither may change.
void to_json(nlohmann::json& j, const RequestBody& body) { j = {{"id", body.id}, {"score", body.score}}; }

TEST(GameUtilsTest, ToJsonIsIndentedAndReadsBack) {
    const std::string text = GameUtils::ToJson(RequestBody{"song-1", 1200});
    // The line break and four spaces prove the indented form.
    EXPECT_NE(text.find("\n    \"id\": \"song-1\""), std::string::npos) << text;
    const auto back = nlohmann::json::parse(text);
    EXPECT_EQ(back.at("id"), "song-1");
    EXPECT_EQ(back.at("score"), 1200);
}

class CachePathTest : public testsupport::EngineTest {};

TEST_F(CachePathTest, BuildsCleanedPathAndCreatesItsFolder) {
    engine::LogCapture log;
    const std::string path =
        GameUtils::GetCachePathForUrl("https://CDN.Example.com:8080/banners/summer sale (1).png?v=2#top", "CloudBannerImage");
    // The host is lowered and loses its port; query and fragment are dropped. In the path the
    // space, brackets and dot go, so "summer sale (1).png" becomes summersale1png. The double
    // slash comes from joining with a path that starts with one.
    const std::string expected = dataDir() + "/CloudBannerImage/cdn.example.com//banners/summersale1png";
    EXPECT_EQ(path, expected);
    // The file system reads repeated slashes as one, so the folder is checked with a single slash.
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "/CloudBannerImage/cdn.example.com/banners"));
    EXPECT_TRUE(log.Contains("Creat folder for file " + expected));
}

TEST_F(CachePathTest, DotsInThePathCannotClimbOutOfTheCache) {
    const std::string path = GameUtils::GetCachePathForUrl("http://host.example/../../etc/passwd", "Cache");
    // Removing the dots from /../../etc/passwd leaves ///etc/passwd, and the joining slash makes
    // four.
    EXPECT_EQ(path, dataDir() + "/Cache/host.example////etc/passwd");
}

TEST_F(CachePathTest, BadAddressOrFolderGivesEmptyText) {
    engine::LogCapture log;
    EXPECT_EQ(GameUtils::GetCachePathForUrl("not an address", "Cache"), "");
    EXPECT_EQ(GameUtils::GetCachePathForUrl("", "Cache"), "");
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);

    // The cache folder's place is taken by a file: the folder cannot be created.
    ASSERT_TRUE(engine::Application::WriteFileAtomic(dataDir() + "/Blocked", "x"));
    // A failed folder creation is reported as an empty path, just like a bad address.
    EXPECT_EQ(GameUtils::GetCachePathForUrl("https://example.com/a/b.png", "Blocked"), "");
}

}  // namespace
