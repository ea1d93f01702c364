#pragma once
// CharacterDataUnitTest: a development check of character objects. On its first frame it
// checks every object of listCharacters in order: each must carry a stage character
// (Character) with its idle clip, its losing and normal icons and its animator. Every finding
// goes to the engine log: a start line per object, then one error line per missing item, each
// starting with the object's name; an object without the component gets one error and no more.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CharacterDataUnitTest : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> listCharacters;

    void Start() override { CheckAllCharacters(); }
    void CheckAllCharacters() const;
    // One object; an empty entry is logged as an error.
    static void CheckCharacter(const engine::GameObject* character);
};
