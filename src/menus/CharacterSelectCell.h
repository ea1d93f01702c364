#pragma once
// CharacterSelectCell: a cell of a selection list of items (characters, songs whose music is
// reused): the item's id, its picture and description, and the list that owns it. The list
// keeps the cells' selected and locked marks (UpdateStateCell).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class CharacterSelectCell;

// The list a selection cell belongs to.
class CharacterSelectCellList {
public:
    virtual ~CharacterSelectCellList() = default;
    // Shows the cell's state (selected, locked) as the list keeps it.
    virtual void UpdateStateCell(CharacterSelectCell* cell) = 0;
};

class CharacterSelectCell : public engine::Component {
public:
    // The item's id.
    std::string characterModel;
    std::string description;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> descriptionText;
    // The owning list; may be none.
    CharacterSelectCellList* list = nullptr;
};
