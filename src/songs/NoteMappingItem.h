#pragma once
// NoteMappingItem: one rule of a stage's note mapping: notes that match its id, tag and side get
// another id, tag or side, or are dropped. Notes keep a shared reference to the rule that changed
// them.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

class BoxBaseData;

class NoteMappingItem : public std::enable_shared_from_this<NoteMappingItem> {
public:
    // Matches every note id (as `id`) / keeps the note's id (as `mappingId`).
    static constexpr int ANY_ID = -2;

    int id = 0;
    int mappingId = 0;
    std::string tag;
    std::string mappingTag;
    // 0 any side, 1 the opponent's notes, 2 the player's notes.
    int noteType = 0;
    // -1 drop the note, 1 make it the opponent's, 2 make it the player's, other values keep it.
    int mappingNoteType = 0;

    NoteMappingItem() = default;
    NoteMappingItem(const NoteMappingItem& other) = default;
    NoteMappingItem& operator=(const NoteMappingItem& other) = default;

    // Changes the note by this rule and marks it mapped; returns the same note. The note refers
    // to this item when the item is shared, else to a copy of it.
    BoxBaseData& Apply(BoxBaseData& note) const;
};

void to_json(nlohmann::json& j, const NoteMappingItem& item);
void from_json(const nlohmann::json& j, NoteMappingItem& item);
