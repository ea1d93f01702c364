#pragma once
// CharacterDialog: marks the object of a story dialogue's speaker; dialogue_pos names where
// that speaker's lines show. The story dialogue looks it up on the current speaker.
#include <string>

#include "engine/core/Component.h"

class CharacterDialog : public engine::Component {
public:
    std::string dialogue_pos;
};
