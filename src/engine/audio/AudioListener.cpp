/*
 * Forwards the listener's volume and pause to the single Mixer, so the settings belong to no
 * component instance and hold whether or not a listener exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"
#include "engine/scene/Prefab.h"

namespace engine {

namespace {
const bool registered = [] {
    ComponentRegistry::Register<AudioListener>("AudioListener");
    return true;
}();
}  // namespace

float AudioListener::volume() { return Mixer::Get().listenerVolume(); }

void AudioListener::setVolume(float volume) { Mixer::Get().setListenerVolume(volume); }

bool AudioListener::pause() { return Mixer::Get().listenerPaused(); }

// The pause takes effect in MixHeld, which holds back channels that do not ignore it.
void AudioListener::setPause(bool paused) {
    (void)registered;
    Mixer::Get().setListenerPaused(paused);
}

}  // namespace engine
