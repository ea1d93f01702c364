/*
 * Answers audio clock and sample rate queries from the shared Mixer, calling Sync before reading
 * the time.
 */
#include "engine/AudioSettings.h"

#include "engine/Mixer.h"

namespace engine {

double AudioSettings::dspTime() {
    Mixer& m = Mixer::Get();
    m.Sync();
    return m.dspTime();
}

int AudioSettings::outputSampleRate() { return Mixer::Get().sampleRate(); }

}  // namespace engine
