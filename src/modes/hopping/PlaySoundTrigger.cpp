/*
 * Hands each clip that is set to the shared audio manager; without a manager nothing plays.
 */
#include "modes/hopping/PlaySoundTrigger.h"

#include "frame/audio/AudioManager2.h"

namespace Tarnwick {

void PlaySoundTrigger::Trigger() {
    AudioManager2* audio = AudioManager2::Instance();
    if (!audio) return;
    for (const auto& clip : listAudioClip)
        if (clip) audio->PlaySFX(clip, "");
}

}  // namespace Tarnwick
