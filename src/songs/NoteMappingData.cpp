/*
 * Finds the mapping rule or note tile that applies to a note. Rules and templates share one
 * matching test, and each search stops at its first hit, so an earlier entry hides later ones.
 */
#include "songs/NoteMappingData.h"

#include "engine/core/GameObject.h"

bool NoteMappingData::Matches(int entryId, const std::string& entryTag, int entryNoteType, int id,
                              const std::string& tag, bool playerSide) {
    if (entryId != ID_FOR_ALL_NOTE && entryId != id) return false;
    if (entryTag != tag) return false;
    // A player's note accepts entry types 0 and 2, an opponent's note 0 and 1.
    return entryNoteType == 0 || entryNoteType == (playerSide ? 2 : 1);
}

std::shared_ptr<NoteMappingItem> NoteMappingData::FindNoteMappingItem(int id, const std::string& tag,
                                                                      bool playerSide) const {
    for (const auto* items : {&listRuntime, &list})
        for (const auto& item : *items)
            if (item && Matches(item->id, item->tag, item->noteType, id, tag, playerSide)) return item;
    return nullptr;
}

// The result points into listNoteTemplate, so adding or removing templates can leave it dangling.
const NoteMappingTemplate* NoteMappingData::FindNoteTemplate(int id, const std::string& tag, bool playerSide) const {
    for (const auto& entry : listNoteTemplate)
        if (Matches(entry.id, entry.tag, entry.noteType, id, tag, playerSide)) return &entry;
    return nullptr;
}

engine::GameObject* NoteMappingData::GetNoteObject(int id, const std::string& tag, bool playerSide,
                                                   bool longNote) const {
    const NoteMappingTemplate* entry = FindNoteTemplate(id, tag, playerSide);
    return entry ? entry->GetTemplate(longNote) : nullptr;
}

// Compares ids alone, ignoring tag and side. An ID_FOR_ALL_NOTE rule is not a wildcard here: with
// only such a rule, id 5 stays 5.
int NoteMappingData::GetMappedNoteId(int id) const {
    for (const auto* items : {&listRuntime, &list})
        for (const auto& item : *items)
            if (item && item->id == id) return item->mappingId;
    return id;
}
