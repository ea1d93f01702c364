#include "gameplay/MapData.h"

#include "frame/GameSettings.h"
#include "songs/NoteMappingData.h"

namespace {

bool SingsWithVoice(const engine::Ref<Character>& character) {
    const Character* c = character.get();
    return c && c->IsVoiceEnabled();
}

}  // namespace

void MapData::Start() {
    if (noteMappingData) noteMappingData->listRuntime.clear();
}

float MapData::DataOffsetTime() const { return noteMappingData ? noteMappingData->dataOffsetTime : 0.0f; }

bool MapData::HasVoicePlayer() const {
    return voiceData && (SingsWithVoice(myPlayer) || SingsWithVoice(opPlayer));
}

bool MapData::HasBothVoicePlayer() const {
    return voiceData && SingsWithVoice(myPlayer) && SingsWithVoice(opPlayer);
}

float MapData::VoiceBpmBefore() const {
    return voiceBpmDeltaBefore > 0.0f ? voiceBpmDeltaBefore : GameSettings::VOICE_BEFORE_DEFAULT;
}

float MapData::VoiceBpmAfter() const {
    return voiceBpmDeltaAfter > 0.0f ? voiceBpmDeltaAfter : GameSettings::VOICE_AFTER_DEFAULT;
}
