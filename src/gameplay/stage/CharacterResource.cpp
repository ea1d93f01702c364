#include "gameplay/stage/CharacterResource.h"

#include "engine/PlayerPrefs.h"

bool CharacterResource::IsVoiceEnabled() const {
    return engine::PlayerPrefs::GetInt(VOICE_KEY_PREFIX + id, 1) != 0;
}

void CharacterResource::SetVoiceEnabled(bool enabled) const {
    engine::PlayerPrefs::SetInt(VOICE_KEY_PREFIX + id, enabled ? 1 : 0);
}

const std::shared_ptr<CharacterResource>& EmptyCharacterResource::Default() {
    static const std::shared_ptr<CharacterResource> empty = std::make_shared<EmptyCharacterResource>();
    return empty;
}
