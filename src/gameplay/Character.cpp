/*
 * Passes each sung note to the shared piano sound controller on one of four lanes, so note id 6
 * goes to lane 2.
 */
#include "gameplay/Character.h"

#include "songs/BoxBaseData.h"
#include "songs/PianoSoundController.h"

void Character::InitSoundFont(LevelData& /*voiceChart*/, bool force) { forceVoice = force; }

void Character::Sing(const BoxBaseData& note) {
    PianoSoundController::Instance()->PlaySound(note, this, note.note_id % 4);
}
