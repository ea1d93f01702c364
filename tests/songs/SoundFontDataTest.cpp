#include "songs/SoundFontData.h"

#include <gtest/gtest.h>

namespace {

SFZItem Region(int key, int lokey, int hikey) {
    SFZItem region;
    region.key = key;
    region.lokey = lokey;
    region.hikey = hikey;
    return region;
}

}  // namespace

TEST(SoundFontDataTest, FindRegionForKeyTriesExactKeyThenRangeThenNextKeyThenTheEnd) {
    SoundFontData font;
    font.Items = {Region(60, 50, 59), Region(70, 61, 65), Region(80, 75, 85), Region(80, 0, 0)};
    const struct {
        int key;
        int index;
    } cases[] = {
        {80, 2},   // the first region with exactly that key
        {76, 2},   // no exact key: the first range that holds it
        {55, 0},
        {68, 1},   // no key, no range: the first key at least as high
        {40, 0},
        {90, 3},   // above every key: the last region
    };
    for (const auto& c : cases) {
        const SFZItem* region = font.FindRegionForKey(c.key);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region, &font.Items[c.index]) << c.key;
    }
}

TEST(SoundFontDataTest, AFontWithoutRegionsFindsNone) {
    EXPECT_EQ(SoundFontData{}.FindRegionForKey(60), nullptr);
}

TEST(SoundFontDataTest, KeyCenterFallsBackToThePitchCenterForAnUnsetKey) {
    SFZItem region;
    region.pitch_keycenter = 62;
    EXPECT_EQ(region.GetKeyCenter(), 62);
    region.key = 48;
    EXPECT_EQ(region.GetKeyCenter(), 48);
}
