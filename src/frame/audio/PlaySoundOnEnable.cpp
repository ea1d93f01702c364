/*
 * Plays the clip list at once or from a delayed routine, sorting clips by length.
 */
#include "frame/audio/PlaySoundOnEnable.h"

#include "engine/core/Object.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/DelayedAction.h"

void PlaySoundOnEnable::OnEnable() {
    if (timeDelay <= 0) {
        PlayAll();
        return;
    }
    // The callback tests this reference, not a bare this, so a destroyed component is not used.
    engine::Ref<PlaySoundOnEnable> self(this);
    StartCoroutine(DelayedAction::DelayCall(timeDelay, [self] {
        if (self) self->PlayAll();
    }));
}

void PlaySoundOnEnable::PlayAll() {
    AudioManager2* audio = AudioManager2::Instance();
    for (auto& clip : listAudioClip) {
        if (!clip) continue;
        // The test is strict: a clip of exactly 10 seconds plays as an effect.
        if (clip->length() > MUSIC_MIN_LENGTH)
            audio->PlayBGMusic(clip, false);
        else
            audio->PlaySFX(clip, "");
    }
}
