#pragma once
// SelectedCharacter: a chosen character resource with the role it plays.
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"

#include "gameplay/stage/CharacterResource.h"

class SelectedCharacter {
public:
    std::shared_ptr<CharacterResource> resource = EmptyCharacterResource::Default();
    CharacterRole role = CharacterRole::Hero;

    SelectedCharacter() = default;
    SelectedCharacter(std::shared_ptr<CharacterResource> r, CharacterRole characterRole)
        : resource(r ? std::move(r) : EmptyCharacterResource::Default()), role(characterRole) {}

    bool IsVoiceEnabled() const { return resource->IsVoiceEnabled(); }
    // Loads the character. With the default choice it yields no LoadedObjectResult, so the
    // stage's own character serves.
    engine::Routine Load(engine::Component* /*controller*/) { co_return; }
};
