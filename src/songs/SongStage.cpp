/*
 * Answers questions about a stage's voices and timing, with a fallback where an optional part is
 * absent.
 */
#include "songs/SongStage.h"

#include "frame/core/GameSettings.h"
#include "songs/NoteMappingData.h"

namespace {

// A missing character counts as one that does not sing.
bool SingsWithVoice(const IVoiceSinger* singer) { return singer && singer->IsVoiceEnabled(); }

}  // namespace

float SongStage::DataOffsetTime() const { return noteMappingData ? noteMappingData->dataOffsetTime : 0.0f; }

bool SongStage::HasVoicePlayer() const {
    return voiceData && (SingsWithVoice(MySinger()) || SingsWithVoice(OpSinger()));
}

bool SongStage::HasBothVoicePlayer() const {
    return voiceData && SingsWithVoice(MySinger()) && SingsWithVoice(OpSinger());
}

// A margin of 0.5 is used as it is; 0 or the initial -1 gives the settings' value.
float SongStage::VoiceBpmBefore() const {
    return voiceBpmDeltaBefore > 0.0f ? voiceBpmDeltaBefore : GameSettings::VOICE_BEFORE_DEFAULT;
}

float SongStage::VoiceBpmAfter() const {
    return voiceBpmDeltaAfter > 0.0f ? voiceBpmDeltaAfter : GameSettings::VOICE_AFTER_DEFAULT;
}
