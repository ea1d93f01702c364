#pragma once
// CharacterResourceCollection: the characters of one role (player, partner or opponent), each
// with an id; the role's prefix goes in front of a character's unlock key. The packaged demo
// lists none.
#include <string>
#include <vector>

#include "gameplay/stage/CharacterResource.h"

class CharacterResourceCollection {
public:
    static constexpr const char* HERO_PREFIX = "";
    static constexpr const char* PARTNER_PREFIX = "PT-";
    static constexpr const char* OP_PREFIX = "OP-";

    std::vector<CharacterResource> characterResources;
    const std::vector<CharacterResource>& Resources() const { return characterResources; }
};
