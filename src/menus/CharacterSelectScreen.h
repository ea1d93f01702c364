#pragma once
// The character selection panel of mode select: a tab per role (player, partner, opponent), each
// a character list over its collection with its strip of cells, its preview, its name and
// buttons, and a back button. The song cells' character buttons open it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class SelectCharacterViewUI;

namespace engine {
class Transform;
}

// Builds the panel under `parent`, hidden. While a list is open the objects of `hideWhileOpen`
// are hidden (so the figure shows on the screen's own background).
SelectCharacterViewUI* BuildCharacterSelectionPanel(engine::Transform* parent,
                                                    const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen);
