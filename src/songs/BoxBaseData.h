#pragma once
// BoxBaseData: one note of a chart. The lane is note_id mod 4; mustHitSection marks the player's
// notes. The run-time flags record what the play has done with the note.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "songs/NoteMappingItem.h"
#include "songs/NoteTimingRecord.h"

class BoxBaseData {
public:
    int note_id = 0;
    bool mustHitSection = false;
    bool gfSection = false;
    // Empty for a plain note.
    std::string note_tag;
    // Seconds; 0 for a tap.
    float length = 0.0f;
    // Seconds.
    float start_time = 0.0f;
    // -1: no tempo change at this note.
    int bpm = -1;
    int midi = 0;
    // Handed out for spawning.
    bool isGenerate = false;
    bool isPlayed = false;
    // Not to be spawned.
    bool isSkip = false;
    // Changed by a mapping rule, or flagged by the voice preparation.
    bool isMapped = false;
    // The player's / the opponent's character sings it.
    bool isHeroVoice = false;
    bool isOpVoice = false;
    // The mapping rule applied to the note; shared with copies.
    std::shared_ptr<NoteMappingItem> mappingItem;
    std::string voiceDebugInfo;
    // Added by the note tile to the drawing order of its sprites.
    int offsetSortingOrder = 0;
    // The compact chart's sub-notes of this note ("notes" and "extra_notes"); none when the
    // note has neither list. Shared with copies.
    std::shared_ptr<const NoteTimingRecords> timingRecords;

    BoxBaseData() = default;
    // Copies every field, the debug text included.
    BoxBaseData(const BoxBaseData& other) = default;
    BoxBaseData& operator=(const BoxBaseData& other) = default;

    float end_time() const { return start_time + length; }
    bool IsLongNote() const { return length > 0.0f; }
};

// The field names are the keys; the mapping rule is written as a nested object (null for none).
void to_json(nlohmann::json& j, const BoxBaseData& note);
void from_json(const nlohmann::json& j, BoxBaseData& note);
