#pragma once
// SoundFontData: a character's parsed voice font, a list of regions, and the region lookup for
// a note's key.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "songs/SFZItem.h"

class SoundFontData {
public:
    // Added to a note's MIDI key before the region lookup.
    int offsetKey = 0;
    std::vector<SFZItem> Items;

    // In list order: the first region whose key is the key; else the first whose lokey..hikey
    // range holds it; else the first whose key is at least the key; else the first region when
    // the key lies below the first region's key and the last region otherwise. None for a font
    // without regions.
    const SFZItem* FindRegionForKey(int key) const;
};

void to_json(nlohmann::json& j, const SoundFontData& font);
void from_json(const nlohmann::json& j, SoundFontData& font);
