#pragma once
// ObjectEnableByGameModeCondition: holds while the level state's current game mode is one of
// `gameModes` (or, with `notInMode`, while it is none of them). With no level state the mode
// counts as outside the list.
#include <vector>

#include "frame/core/GameMode.h"
#include "progression/BaseObjectEnableCondition.h"

class ObjectEnableByGameModeCondition : public BaseObjectEnableCondition {
public:
    std::vector<GameMode> gameModes;
    bool notInMode = false;

    bool IsEnabled() const override;
};
