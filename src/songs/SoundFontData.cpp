/*
 * Turns a clip and its JSON region list into a lookup from a note's key to a region. The
 * constructor parses, filters, averages and sorts; SetLevel then compares averageKey with a
 * chart's average to set offsetKey. FindRegionForKey does not add offsetKey itself, so the key
 * passed in must already be shifted. The lookup's fallback steps rely on the ascending key order
 * the constructor leaves.
 */
#include "songs/SoundFontData.h"

#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/JsonFields.h"
#include "songs/LevelData.h"

SoundFontData::SoundFontData(std::shared_ptr<engine::AudioClip> clip, std::shared_ptr<engine::TextAsset> regions,
                             int sampleRate)
    : SfzClip(std::move(clip)), SfzTextAsset(std::move(regions)), soundSampleRate(sampleRate) {
    if (!SfzTextAsset) return;
    // With exceptions off, malformed text gives a discarded value, which is no array, so it ends
    // in the empty-list branch below.
    const nlohmann::json root = nlohmann::json::parse(SfzTextAsset->text, nullptr, false);
    if (root.is_array()) {
        for (const nlohmann::json& element : root) {
            if (!element.is_object()) continue;
            SFZItem region;
            try {
                from_json(element, region);
            } catch (const std::exception& e) {
                GameLog::LogError("SoundFontData: a region of ", SfzTextAsset->name, " cannot be read: ", e.what());
                continue;
            }
            // -1 stands for no key. The filters below drop only regions without a key, so this
            // range also fits the final list; with no keyed region it stays at 128 and 0.
            if (region.key != -1) {
                minKey = std::min(minKey, region.key);
                maxKey = std::max(maxKey, region.key);
            }
            Items.push_back(std::move(region));
        }
    }
    // A region with neither a key nor a key centre says nothing about pitch.
    std::erase_if(Items, [](const SFZItem& r) { return r.pitch_keycenter == 0 && r.key == -1; });
    // Explicit keys win over key centres.
    if (std::any_of(Items.begin(), Items.end(), [](const SFZItem& r) { return r.key != -1; }))
        std::erase_if(Items, [](const SFZItem& r) { return r.key == -1; });
    long long sum = 0;
    for (const SFZItem& r : Items) sum += r.GetKeyCenter();
    averageKey = Items.empty() ? 0 : static_cast<int>(sum / static_cast<long long>(Items.size()));
    if (Items.empty()) {
        GameLog::Log("ERROR SOUNDFONT ", SfzClip ? SfzClip->name() : std::string());
        return;
    }
    // Truncation can give 0 too: centres 0 and 1 average to 0.
    if (averageKey == 0) averageKey = Items.front().GetKeyCenter();
    GameLog::Log("Sfz item count ", Items.size(), " average key ", averageKey);
    // Stable, so regions sharing a key keep their order in the text, and the lookup takes the
    // earliest.
    std::stable_sort(Items.begin(), Items.end(), [](const SFZItem& a, const SFZItem& b) { return a.key < b.key; });
}

void SoundFontData::SetLevel(const LevelData& level) { SetLevel(level.averageHeroMidi); }

void SoundFontData::SetLevel(int averageChartKey) {
    // C++ integer division truncates toward zero, as the shift asks.
    offsetKey = (averageKey - averageChartKey) / 12 * 12;
}

const SFZItem* SoundFontData::FindRegionForKey(int key) const {
    if (Items.empty()) return nullptr;
    for (const SFZItem& region : Items)
        if (region.key == key) return &region;
    for (const SFZItem& region : Items)
        if (region.lokey <= key && key <= region.hikey) return &region;
    // With keys 48, 60 and 72 and no range holding 65, this picks 72; 80 falls through to the last
    // region.
    for (const SFZItem& region : Items)
        if (region.key >= key) return &region;
    return key < Items.front().key ? &Items.front() : &Items.back();
}

void to_json(nlohmann::json& j, const SoundFontData& font) {
    j = nlohmann::json::object();
    JsonFields::Write(j, "offsetKey", font.offsetKey);
    JsonFields::Write(j, "averageKey", font.averageKey);
    JsonFields::Write(j, "minKey", font.minKey);
    JsonFields::Write(j, "maxKey", font.maxKey);
    JsonFields::Write(j, "soundSampleRate", font.soundSampleRate);
    JsonFields::Write(j, "Items", font.Items);
}

void from_json(const nlohmann::json& j, SoundFontData& font) {
    JsonFields::Read(j, "offsetKey", font.offsetKey);
    JsonFields::Read(j, "averageKey", font.averageKey);
    JsonFields::Read(j, "minKey", font.minKey);
    JsonFields::Read(j, "maxKey", font.maxKey);
    JsonFields::Read(j, "soundSampleRate", font.soundSampleRate);
    JsonFields::Read(j, "Items", font.Items);
}
