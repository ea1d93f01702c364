/*
 * Answers questions about a stage's voices and timing, with fallbacks for unset data, and keeps
 * the characters' places in step with the level state.
 */
#include "gameplay/MapData.h"

#include "frame/GameSettings.h"
#include "engine/Transform.h"
#include "songs/LevelController.h"
#include "songs/NoteMappingData.h"

namespace {

// An unset character counts as not singing, so callers need no null check.
bool SingsWithVoice(const engine::Ref<Character>& character) {
    const Character* c = character.get();
    return c && c->IsVoiceEnabled();
}

}  // namespace

void MapData::Start() {
    // The mapping data is held by shared pointer and can outlive this stage, so entries left in
    // its runtime list could carry over into another play.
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

void MapData::SwapCharacter() {
    const LevelController* level = LevelController::ins;
    // Without a level state the normal places are wanted, so a swapped stage changes back.
    const bool wanted = level && level->isSwapCharacter;
    // Makes repeated calls harmless: a second exchange would undo the first.
    if (wanted == charactersSwapped) return;
    Character* me = myPlayer.get();
    Character* op = opPlayer.get();
    if (me && op) {
        // Copied before the next line overwrites it.
        const engine::Vector3 mine = me->transform()->localPosition();
        me->transform()->setLocalPosition(op->transform()->localPosition());
        op->transform()->setLocalPosition(mine);
    }
    charactersSwapped = wanted;
}
