#pragma once
// CharacterResource: a character that can be chosen for a role, by its id. Its voice switch is
// kept under "CharacterVoice" + id and is on until the player turns it off.
// EmptyCharacterResource::Default is the shared empty resource (no id).
#include <memory>
#include <string>

enum class CharacterRole { Hero = 0, Opponent = 1, Partner = 2 };

class CharacterResource {
public:
    static constexpr const char* VOICE_KEY_PREFIX = "CharacterVoice";

    std::string id;

    CharacterResource() = default;
    CharacterResource(std::string characterId) : id(std::move(characterId)) {}
    virtual ~CharacterResource() = default;

    bool IsVoiceEnabled() const;
    void SetVoiceEnabled(bool enabled) const;
};

class EmptyCharacterResource : public CharacterResource {
public:
    static const std::shared_ptr<CharacterResource>& Default();
};
