/*
 * OnDisable plays the listed clips as sound effects, skipping empty entries.
 */
#include "frame/PlaySoundOnDisable.h"

#include "engine/GameObject.h"
#include "frame/AudioManager2.h"

void PlaySoundOnDisable::OnDisable() {
    // Returns before any sound when the component or its object is about to be destroyed, so only
    // an ordinary disable is heard.
    if (isPendingDestroy() || gameObject()->isPendingDestroy()) return;
    for (auto& clip : listAudioClip)
        if (clip) AudioManager2::Instance()->PlaySFX(clip, "");
}
