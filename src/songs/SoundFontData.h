#pragma once
// SoundFontData: a character's parsed voice font: the clip holding every sample one after the
// other, the list of its regions (read from a JSON array of region records), the octave shift
// that brings a chart's notes near the voice's range, and the region lookup for a note's key.
//
// Building from a clip and a region list: every element of the array becomes a region (absent
// members keep their defaults); regions that say nothing about pitch (no key and no key centre)
// are dropped; when any region gives a key, the ones without a key are dropped too. averageKey
// is the mean key centre (integer division; the first region's centre when the mean is 0).
// With no region left the game log gets "ERROR SOUNDFONT " + the clip's name and the list stays
// empty, so every note finds no region and stays silent. Otherwise the regions are sorted by
// key. A text that is not a JSON array reads as no regions; an element that cannot be read is
// logged and left out.
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "songs/SFZItem.h"

namespace engine {
class AudioClip;
struct TextAsset;
}  // namespace engine
class LevelData;

class SoundFontData {
public:
    std::vector<SFZItem> Items;
    // Mean key centre of the regions.
    int averageKey = 0;
    // Smallest and largest given key.
    int minKey = 128;
    int maxKey = 0;
    // Added to a note's MIDI key before the region lookup: whole octaves.
    int offsetKey = 0;
    std::shared_ptr<engine::AudioClip> SfzClip;
    std::shared_ptr<engine::TextAsset> SfzTextAsset;
    int soundSampleRate = 48000;

    SoundFontData() = default;
    SoundFontData(std::shared_ptr<engine::AudioClip> clip, std::shared_ptr<engine::TextAsset> regions,
                  int sampleRate = 48000);

    // offsetKey = (averageKey - the chart's averageHeroMidi) / 12 * 12, truncated toward zero,
    // so a note moves by whole octaves and keeps its pitch class.
    void SetLevel(const LevelData& level);
    void SetLevel(int averageChartKey);

    // In list order: the first region whose key is the key; else the first whose lokey..hikey
    // range holds it; else the first whose key is at least the key; else the first region when
    // the key lies below the first region's key and the last region otherwise. None for a font
    // without regions.
    const SFZItem* FindRegionForKey(int key) const;
};

void to_json(nlohmann::json& j, const SoundFontData& font);
void from_json(const nlohmann::json& j, SoundFontData& font);
