#pragma once
// ListCharacterController: the character list of the character-test selection screen. The
// screen's controller asks it to load when the screen starts. The list is built once per
// screen; until the character configuration and its entries exist, loading builds no entries
// and only records that the list was asked for.
#include "engine/core/Component.h"

class ListCharacterController : public engine::Component {
public:
    // The list was built.
    bool isLoaded = false;

    // Builds the list once; later calls do nothing.
    void LoadListCharacter();
};
