/*
 * Reads clock and rate from the Mixer, syncing before it reads the clock.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/Mixer.h"

namespace engine {

double AudioSettings::dspTime() {
    Mixer& m = Mixer::Get();
    m.Sync();
    return m.dspTime();
}

int AudioSettings::outputSampleRate() { return Mixer::Get().sampleRate(); }

}  // namespace engine
