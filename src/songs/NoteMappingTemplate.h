#pragma once
// NoteMappingTemplate: the note tiles a stage gives to notes of a given id, tag and side.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class NoteMappingTemplate {
public:
    int id = 0;
    std::string tag;
    // Object templates of the short and the long tile ("template" in the stage data).
    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::GameObject> templateLong;
    // The short tile serves long notes too.
    bool isShortNoteOnly = false;
    // 0 any side, 1 the opponent's notes, 2 the player's notes.
    int noteType = 0;

    // The short tile unless the note is long and the template has a long tile of its own.
    engine::GameObject* GetTemplate(bool longNote) const {
        return (isShortNoteOnly || !longNote) ? template_.get() : templateLong.get();
    }
};
