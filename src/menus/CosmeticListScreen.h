#pragma once
// The cosmetic selection lists of mode select: note themes (with the colour picker), stages,
// songs, health bars, touch effects, combo texts and start count-downs. Each list is a page of
// the selection view's panel with its own title bar and back button; the song cells' skin
// buttons open them through the view.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class SelectCharacterViewUI;

// Builds the seven lists under the view's object, hidden, and sets the view's list fields.
// While a list is open the objects of `hideWhileOpen` are hidden.
void BuildCosmeticLists(SelectCharacterViewUI* view, const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen);
