#include "songs/SoundFontData.h"

#include <nlohmann/json.hpp>

#include "frame/core/JsonFields.h"

const SFZItem* SoundFontData::FindRegionForKey(int key) const {
    if (Items.empty()) return nullptr;
    for (const SFZItem& region : Items)
        if (region.key == key) return &region;
    for (const SFZItem& region : Items)
        if (region.lokey <= key && key <= region.hikey) return &region;
    for (const SFZItem& region : Items)
        if (region.key >= key) return &region;
    return key < Items.front().key ? &Items.front() : &Items.back();
}

void to_json(nlohmann::json& j, const SoundFontData& font) {
    j = nlohmann::json::object();
    JsonFields::Write(j, "offsetKey", font.offsetKey);
    JsonFields::Write(j, "Items", font.Items);
}

void from_json(const nlohmann::json& j, SoundFontData& font) {
    JsonFields::Read(j, "offsetKey", font.offsetKey);
    JsonFields::Read(j, "Items", font.Items);
}
