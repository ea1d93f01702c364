/*
 * Checks for pending destruction before reaching AudioManager2::Instance(), then plays the list's
 * set clips as effects.
 */
#include "frame/audio/PlaySoundOnDisable.h"

#include "engine/core/GameObject.h"
#include "frame/audio/AudioManager2.h"

void PlaySoundOnDisable::OnDisable() {
    if (isPendingDestroy() || gameObject()->isPendingDestroy()) return;
    for (auto& clip : listAudioClip)
        if (clip) AudioManager2::Instance()->PlaySFX(clip, "");
}
