/*
 * Runs PathSafety through tables of accepted and refused strings, first for single names and then
 * for paths with slashes.
 */
#include "frame/core/PathSafety.h"

#include <gtest/gtest.h>

namespace {

TEST(PathSafetyTest, SafeIds) {
    struct Case {
        const char* id;
        bool safe;
    };
    const Case cases[] = {
        {"song_01", true}, {"a.png", true},    {"Week-3.json", true}, {"", false},
        {".", false},      {"..", false},      {"a..b", false},       {"a/b", false},
        {"a\\b", false},   {"with space", false}, {"caf\xC3\xA9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PathSafety::IsSafeId(c.id), c.safe) << c.id;
    // Kept out of the table because a const char* would end at the zero byte and be read as "x",
    // which is a valid id.
    EXPECT_FALSE(PathSafety::IsSafeId(std::string("x\0y", 3)));
}

TEST(PathSafetyTest, SafeRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    };
    // One leading slash and an empty inner segment pass, but the last segment must not be empty.
    const Case cases[] = {
        {"a.png", true},  {"/x.json", true},   {"dir/sub/f.json", true}, {"dir//f", true},
        {"", false},      {"/", false},        {"dir/", false},          {"../x", false},
        {"a/../../b", false}, {"a/./b", false}, {"/..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PathSafety::IsSafeRelativePath(c.path), c.safe) << c.path;
}

}  // namespace
