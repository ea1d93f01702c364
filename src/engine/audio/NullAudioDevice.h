#pragma once
// The headless audio device: no output, but the mixer advances exactly with the game's
// unscaled clock (1/60 s at 48 kHz is 800 frames), so a source's position after 600 frames
// at 60 fps is 10 s. Time scale does not slow the music; AudioListener::pause does.
// Tests can also pull frames by hand and look at the mixed samples.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class PlaybackClock;

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000, bool followClock = true);

    const char* name() const override { return "null"; }
    bool Open(Mixer& mixer) override;
    void Close() override { mixer_ = nullptr; }
    int sampleRate() const override { return sampleRate_; }
    void Sync(Mixer& mixer) override;
    bool mixesOnItsOwnThread() const override { return false; }

    // Mixes `frames` stereo frames the way a device callback would and returns them
    // interleaved (left, right). Sources advance by these frames.
    std::vector<float> Pull(int frames);

    bool followsClock() const { return followClock_; }
    void setFollowClock(bool on) { followClock_ = on; }

private:
    // Mixes the frames due at the unscaled time `now` and records them with the playback clock
    // (the part of Sync that runs once a frame, apart from the check that runs at every read).
    [[gnu::noinline]] void CatchUp(Mixer& mixer, double now);

    Mixer* mixer_ = nullptr;
    PlaybackClock* clock_;  // the playback clock this device records to
    int sampleRate_;
    bool followClock_;
    bool clockSeen_ = false;
    double lastClock_ = 0;     // the unscaled time at the last sync
    double elapsed_ = 0;       // unscaled seconds followed so far
    int64_t framesTaken_ = 0;  // frames mixed for the clock so far
    // The mixer's and the playback clock's change counts just after this device's last
    // record: while both stand and the clock has not moved, a sync would change nothing.
    std::uint64_t recordedMixer_ = ~std::uint64_t{0};
    std::uint64_t recordedClock_ = ~std::uint64_t{0};
};

}  // namespace engine
