/*
 * Writes and reads a note as JSON from a shared list of fields, with mappingItem handled apart
 * because it is a pointer that may be null.
 */
#include "songs/BoxBaseData.h"

#include <nlohmann/json.hpp>

#include "frame/core/JsonFields.h"

// Both converters expand this list, so a name added here is written and read under the same key.
#define FOURLANE_NOTE_JSON_FIELDS(X)                                                                               \
    X(note_id) X(mustHitSection) X(gfSection) X(note_tag) X(length) X(start_time) X(bpm) X(midi) X(isGenerate)   \
    X(isPlayed) X(isSkip) X(isMapped) X(isHeroVoice) X(isOpVoice) X(voiceDebugInfo) X(offsetSortingOrder)

void to_json(nlohmann::json& j, const BoxBaseData& note) {
    j = nlohmann::json::object();
#define FOURLANE_WRITE_FIELD(field) JsonFields::Write(j, #field, note.field);
    FOURLANE_NOTE_JSON_FIELDS(FOURLANE_WRITE_FIELD)
#undef FOURLANE_WRITE_FIELD
    j["mappingItem"] = note.mappingItem ? nlohmann::json(*note.mappingItem) : nlohmann::json();
}

void from_json(const nlohmann::json& j, BoxBaseData& note) {
#define FOURLANE_READ_FIELD(field) JsonFields::Read(j, #field, note.field);
    FOURLANE_NOTE_JSON_FIELDS(FOURLANE_READ_FIELD)
#undef FOURLANE_READ_FIELD
    const auto item = j.find("mappingItem");
    // A missing or null key leaves the note's present mappingItem alone; otherwise the note gets
    // its own new object.
    if (item != j.end() && !item->is_null()) note.mappingItem = std::make_shared<NoteMappingItem>(item->get<NoteMappingItem>());
}
