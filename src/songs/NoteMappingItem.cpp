/*
 * Rewrites a note in place by one mapping rule and converts rules to and from JSON. Apply does not
 * test whether the rule matches, so the caller has to pick the rule first.
 */
#include "songs/NoteMappingItem.h"

#include <nlohmann/json.hpp>

#include "frame/core/JsonFields.h"
#include "songs/BoxBaseData.h"

BoxBaseData& NoteMappingItem::Apply(BoxBaseData& note) const {
    if (mappingId != ANY_ID) note.note_id = mappingId;
    // The tag is replaced unconditionally, so an empty mappingTag clears the note's tag.
    note.note_tag = mappingTag;
    if (mappingNoteType == -1) {
        // A dropped note is only flagged; its id and tag have been rewritten by now, and its side
        // stays.
        note.isSkip = true;
    } else if (mappingNoteType == 2) {
        note.mustHitSection = true;
    } else if (mappingNoteType == 1) {
        note.mustHitSection = false;
    }
    note.isMapped = true;
    // For an item no shared_ptr owns, lock() gives null instead of throwing as shared_from_this()
    // would, and the note gets its own copy.
    std::shared_ptr<const NoteMappingItem> self = weak_from_this().lock();
    note.mappingItem = self ? std::const_pointer_cast<NoteMappingItem>(self) : std::make_shared<NoteMappingItem>(*this);
    return note;
}

void to_json(nlohmann::json& j, const NoteMappingItem& item) {
    j = nlohmann::json::object();
    JsonFields::Write(j, "id", item.id);
    JsonFields::Write(j, "mappingId", item.mappingId);
    JsonFields::Write(j, "tag", item.tag);
    JsonFields::Write(j, "mappingTag", item.mappingTag);
    JsonFields::Write(j, "noteType", item.noteType);
    JsonFields::Write(j, "mappingNoteType", item.mappingNoteType);
}

void from_json(const nlohmann::json& j, NoteMappingItem& item) {
    JsonFields::Read(j, "id", item.id);
    JsonFields::Read(j, "mappingId", item.mappingId);
    JsonFields::Read(j, "tag", item.tag);
    JsonFields::Read(j, "mappingTag", item.mappingTag);
    JsonFields::Read(j, "noteType", item.noteType);
    JsonFields::Read(j, "mappingNoteType", item.mappingNoteType);
}
