#pragma once
// NoteMappingData: a stage's note mapping asset: the rules that change the notes of any chart
// played on the stage, and the note tiles for tagged notes.
#include <memory>
#include <vector>

#include "gameplay/NoteMappingItem.h"
#include "gameplay/NoteMappingTemplate.h"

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
};
