#include "engine/audio/NullAudioDevice.h"

#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/core/Time.h"

namespace engine {

NullAudioDevice::NullAudioDevice(int sampleRate, bool followClock)
    : clock_(&PlaybackClock::Get()), sampleRate_(sampleRate > 0 ? sampleRate : 48000), followClock_(followClock) {}

bool NullAudioDevice::Open(Mixer& mixer) {
    mixer_ = &mixer;
    clockSeen_ = false;
    elapsed_ = 0;
    framesTaken_ = 0;
    // No buffer and no latency: what is mixed is heard.
    clock_->ConfigureDevice(sampleRate_, 0, 0);
    return true;
}

void NullAudioDevice::Sync(Mixer& mixer) {
    if (!followClock_) return;
    const double now = Time::state().unscaledTime;
    // Synced already at this moment, nothing mixed and nothing recorded since: the frames due
    // are none and the record would be the same again (sources read the mixer many times a
    // frame, each after a sync).
    if (clockSeen_ && now == lastClock_ && mixer.clockChanges() == recordedMixer_ &&
        clock_->recordChanges() == recordedClock_)
        return;
    CatchUp(mixer, now);
}

void NullAudioDevice::CatchUp(Mixer& mixer, double now) {
    if (!clockSeen_) {
        clockSeen_ = true;
        lastClock_ = now;
        return;
    }
    // The clock went back: the world was reset and its time starts again from zero.
    if (now < lastClock_) lastClock_ = 0;
    elapsed_ += now - lastClock_;
    lastClock_ = now;
    // Frames are counted from the total followed time, so 1/60 s steps never drift.
    const auto target = static_cast<int64_t>(std::llround(elapsed_ * sampleRate_));
    int64_t due = target - framesTaken_;
    framesTaken_ = target;
    // The frames mixed in all, as the last mix left them (read from the mixer when none was due).
    int64_t mixed = -1;
    while (due > 0) {
        const int chunk = static_cast<int>(std::min<int64_t>(due, 1 << 30));
        mixed = mixer.MixOnCallingThread(nullptr, chunk);
        due -= chunk;
    }
    const int64_t frames = mixed >= 0 ? mixed : mixer.dspFrames();
    // Without a device thread (this device is the mixer's) nothing else records meanwhile.
    if (mixer.shared())
        clock_->RecordExact(frames, now);
    else
        clock_->RecordExactWithoutDeviceThread(frames, now);
    recordedMixer_ = mixer.clockChanges();
    recordedClock_ = clock_->recordChanges();
}

std::vector<float> NullAudioDevice::Pull(int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames > 0 ? frames : 0));
    if (mixer_ && frames > 0) mixer_->Mix(out.data(), frames);
    return out;
}

}  // namespace engine
