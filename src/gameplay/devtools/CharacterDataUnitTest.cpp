/*
 * Walks the listed objects and logs what each lacks; it changes nothing on them.
 */
#include "gameplay/devtools/CharacterDataUnitTest.h"

#include <string>

#include "engine/core/Log.h"
#include "gameplay/stage/Character.h"

void CharacterDataUnitTest::CheckAllCharacters() const {
    for (const engine::Ref<engine::GameObject>& character : listCharacters) CheckCharacter(character.get());
}

void CharacterDataUnitTest::CheckCharacter(const engine::GameObject* character) {
    // Tested before name(), since an empty entry has no object to take a name from.
    if (!character) {
        engine::Debug::LogError("CharacterDataUnitTest: an empty entry in the list of characters");
        return;
    }
    const std::string& name = character->name();
    engine::Debug::Log("START Checking character " + name);
    const Character* c = character->GetComponent<Character>();
    // Without the component there are no fields to read, so the check ends after this one error.
    if (!c) {
        engine::Debug::LogError(name + " :: thieu class Character");
        return;
    }
    // The four tests are independent, so one run reports all the missing items of a character.
    if (!c->idleClip) engine::Debug::LogError(name + " :: Character thieu idleClip");
    if (!c->iconDie) engine::Debug::LogError(name + " :: Character thieu iconDie");
    if (!c->icon) engine::Debug::LogError(name + " :: Character thieu icon");
    if (!c->animator) engine::Debug::LogError(name + " :: Character thieu animator");
}
