#pragma once
// NoteMappingData: a stage's note mapping asset: the rules that change the notes of any chart
// played on the stage, and the note tiles for tagged notes.
//
// An entry (rule or template) matches a note when its id is ID_FOR_ALL_NOTE or the note's id,
// its tag equals the note's tag exactly, and its noteType is 0 (any side), 2 for a player's note
// or 1 for an opponent's note.
#include <memory>
#include <string>
#include <vector>

#include "songs/NoteMappingItem.h"
#include "songs/NoteMappingTemplate.h"

namespace engine {
class GameObject;
}

class NoteMappingData {
public:
    // An entry id that matches every note id.
    static constexpr int ID_FOR_ALL_NOTE = -2;

    std::vector<std::shared_ptr<NoteMappingItem>> list;
    // Player notes with ids 4 to 7 become the opponent's, and the other way round.
    bool isConvertHeroToOpId4_7 = false;
    bool isConvertOpToHeroId4_7 = false;
    // Milliseconds added to the player's note delay on this stage.
    float dataOffsetTime = 0.0f;
    // Rules added during play; emptied when the stage starts.
    std::vector<std::shared_ptr<NoteMappingItem>> listRuntime;
    std::vector<NoteMappingTemplate> listNoteTemplate;

    // The first matching rule added during play, else the first matching stored rule; none
    // when no rule matches. playerSide is the note's mustHitSection.
    std::shared_ptr<NoteMappingItem> FindNoteMappingItem(int id, const std::string& tag, bool playerSide) const;
    // The first matching note template; none when no template matches.
    const NoteMappingTemplate* FindNoteTemplate(int id, const std::string& tag, bool playerSide) const;
    // The tile of the matching template for a short or a long note; none without a template.
    engine::GameObject* GetNoteObject(int id, const std::string& tag, bool playerSide, bool longNote) const;
    // The mappingId of the first rule (run-time rules first) whose id equals id; id itself when
    // there is none.
    int GetMappedNoteId(int id) const;

    static bool Matches(int entryId, const std::string& entryTag, int entryNoteType, int id, const std::string& tag,
                        bool playerSide);
};
