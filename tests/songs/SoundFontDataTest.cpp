/*
 * Checks how SoundFontData picks a region for a key, builds its region list from JSON text, shifts
 * by octaves and reports bad input. The first tests fill Items or a single region by hand, so they
 * see the lookup without parsing or sorting. Most of the later ones go through Build, which wraps
 * the text in an asset and runs the real constructor. These use the engine fixture, which resets
 * process-wide state around each test, and several read the captured log as well as the fields.
 */
#include "songs/SoundFontData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "songs/LevelData.h"
#include "support/EngineFixture.h"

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
    // No range holds its own region's key, so a hit shows which rule made it: 55 can reach index 0
    // only through 50 to 59. Key 80 appears twice to tell the first exact match (index 2) from the
    // last region (index 3).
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
        // Compares addresses, so the result must point into Items; a check on key alone could not
        // tell the two regions with key 80 apart.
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

namespace {

// The clip name matters only to the test that looks for it in the error log.
SoundFontData Build(const std::string& text, const std::string& clipName = "voice") {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = "regions";
    asset->text = text;
    return SoundFontData(engine::AudioClip::Create(clipName, 1, 1, 48000), asset);
}

// Keeps the order of Items, so a comparison also checks sorting, and reads the centre because some
// regions have no key.
std::vector<int> Centres(const SoundFontData& font) {
    std::vector<int> out;
    for (const SFZItem& r : font.Items) out.push_back(r.GetKeyCenter());
    return out;
}

class SoundFontBuildTest : public testsupport::EngineTest {};

// Tied to scope so that the game log goes off again even when a failed ASSERT returns early.
struct GameLogOn {
    GameLogOn() { GameLog::SetEnabled(true); }
    ~GameLogOn() { GameLog::SetEnabled(false); }
};

}  // namespace

TEST_F(SoundFontBuildTest, BuildingCleansSortsAndAveragesTheRegionList) {
    const struct {
        const char* text;
        std::vector<int> centres;
        int averageKey, minKey, maxKey;
    } cases[] = {
        // Keyed regions, read out of order: sorted by key, mean 191 / 3.
        {R"([{"key":67},{"key":60},{"key":64}])", {60, 64, 67}, 63, 60, 67},
        // Only key centres: they stay; no given key leaves minKey and maxKey alone.
        {R"([{"pitch_keycenter":62},{"pitch_keycenter":50}])", {62, 50}, 56, 128, 0},
        // A mix: only keyed regions survive; a region without pitch is dropped anyway.
        {R"([{"pitch_keycenter":40},{"key":70},{"lokey":1,"hikey":9},{"key":62}])", {62, 70}, 66, 62, 70},
        // Centres whose mean is 0 take the first region's centre.
        {R"([{"pitch_keycenter":5},{"pitch_keycenter":-5}])", {5, -5}, 5, 128, 0},
    };
    // Averages are whole numbers: 191 / 3 gives 63. In the mixed row only 70 and 62 count, 132 / 2
    // = 66; with the dropped centre 40 it would be 172 / 3 = 57.
    for (const auto& c : cases) {
        const SoundFontData font = Build(c.text);
        EXPECT_EQ(Centres(font), c.centres) << c.text;
        EXPECT_EQ(font.averageKey, c.averageKey) << c.text;
        EXPECT_EQ(font.minKey, c.minKey) << c.text;
        EXPECT_EQ(font.maxKey, c.maxKey) << c.text;
    }
}

TEST_F(SoundFontBuildTest, UnusedMembersAreReadAndKept) {
    const SoundFontData font = Build(
        R"([{"key":60,"pan":-20,"loop_mode":"loop_continuous","region_label":"ah","tune":7,"sample":"a.wav",)"
        R"("lfo06_wave":1,"lfo06_pitch":2,"lfo06_pitch_oncc129":3,"lfo06_pitch_oncc1":4,"lfo06_freq":"5.5",)"
        R"("amplitude_oncc11":6,"amplitude_curvecc11":8,"offset":100,"end":900,"loop_start":200,"loop_end":800}])");
    // Must stop the test on failure, since the next line indexes the first item.
    ASSERT_EQ(font.Items.size(), 1u);
    const SFZItem& r = font.Items[0];
    EXPECT_EQ(r.pan, -20);
    EXPECT_EQ(r.loop_mode, "loop_continuous");
    EXPECT_EQ(r.region_label, "ah");
    EXPECT_EQ(r.tune, 7);
    EXPECT_EQ(r.sample, "a.wav");
    EXPECT_EQ(std::vector<int>({r.lfo06_wave, r.lfo06_pitch, r.lfo06_pitch_oncc129, r.lfo06_pitch_oncc1}),
              std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(r.lfo06_freq, "5.5");
    EXPECT_EQ(r.amplitude_oncc11, 6);
    EXPECT_EQ(r.amplitude_curvecc11, 8);
    EXPECT_EQ(std::vector<int>({r.offset, r.end, r.loop_start, r.loop_end}), std::vector<int>({100, 900, 200, 800}));
}

TEST_F(SoundFontBuildTest, RegionsWithoutRangesServeTheNextKeyOrTheEnds) {
    // Given out of order on purpose: the lookup takes the first key at least as high, so 50 would
    // get 64 instead of 60 if the list were not sorted.
    const SoundFontData font = Build(R"([{"key":64},{"key":60},{"key":67}])");
    const struct {
        int key, served;
    } cases[] = {{62, 64}, {70, 67}, {50, 60}, {64, 64}};
    for (const auto& c : cases) {
        const SFZItem* region = font.FindRegionForKey(c.key);
        ASSERT_NE(region, nullptr) << c.key;
        EXPECT_EQ(region->key, c.served) << c.key;
    }
}

TEST_F(SoundFontBuildTest, SetLevelShiftsByWholeOctavesTruncatedTowardZero) {
    SoundFontData font;
    font.averageKey = 64;
    const struct {
        int chartAverage, offset;
    } cases[] = {{40, 24}, {70, 0}, {50, 12}, {64, 0}, {90, -24}, {77, -12}};
    // The shift is (averageKey - chartAverage) / 12 * 12 in whole numbers: 64 - 50 = 14 gives 12,
    // and 64 - 70 = -6 gives 0, where rounding down would give -12. One font serves all cases, so
    // each call has to replace the offset, not add to it.
    for (const auto& c : cases) {
        font.SetLevel(c.chartAverage);
        EXPECT_EQ(font.offsetKey, c.offset) << c.chartAverage;
    }
    // The overload taking a chart must agree with the plain number. The loop left the offset at
    // -12, so 24 cannot be a leftover.
    LevelData* chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
    chart->averageHeroMidi = 40;
    font.SetLevel(*chart);
    EXPECT_EQ(font.offsetKey, 24);
}

TEST_F(SoundFontBuildTest, ARegionListWithNothingUsableLogsTheClipAndStaysEmpty) {
    GameLogOn on;
    // In turn: an object instead of a list, text that does not parse, regions with neither key nor
    // centre, an empty list, and a key of the wrong type.
    const char* texts[] = {R"({"key":60})", "not json", R"([{"lokey":1,"hikey":5},{"tune":3}])", "[]",
                           R"([{"key":"sixty"}])"};
    for (const char* text : texts) {
        // A new capture for each text, opened before the font is built because the constructor
        // does the logging.
        engine::LogCapture log;
        const SoundFontData font = Build(text, "hero-voice");
        EXPECT_TRUE(font.Items.empty()) << text;
        EXPECT_EQ(font.FindRegionForKey(60), nullptr) << text;
        EXPECT_TRUE(log.Contains("ERROR SOUNDFONT hero-voice")) << text;
        EXPECT_FALSE(log.Contains("Sfz item count")) << text;
    }
    // The counterpart: a usable list logs its count and mean, (60 + 62) / 2 = 61, and no error.
    engine::LogCapture log;
    const SoundFontData font = Build(R"([{"key":60},{"key":62}])");
    EXPECT_TRUE(log.Contains("Sfz item count 2 average key 61"));
    EXPECT_FALSE(log.Contains("ERROR SOUNDFONT"));
}

// A null asset is not treated like an empty list: "[]" logs an error, while null leaves the fields
// at their start values silently.
TEST_F(SoundFontBuildTest, WithoutARegionListThereIsNothingToBuild) {
    engine::LogCapture log;
    GameLogOn on;
    const SoundFontData font(engine::AudioClip::Create("voice", 1, 1, 48000), nullptr);
    EXPECT_TRUE(font.Items.empty());
    EXPECT_EQ(font.minKey, 128);
    EXPECT_FALSE(log.Contains("ERROR SOUNDFONT"));
}
