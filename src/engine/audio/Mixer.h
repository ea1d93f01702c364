#pragma once
// Our software mixer: every audio source is a channel here, with its clip's voice and any
// one-shot voices, summed into stereo float frames for the audio device.
//
// Positions are kept exact to the sample: a voice remembers the clip position at its last
// anchor (play, seek, pitch change, loop wrap) and the whole number of output frames mixed
// since, so its position is anchor + frames * step with no accumulated rounding. The clip is
// resampled to the device rate by linear interpolation; at equal rates and pitch 1 the
// output carries the clip's samples unchanged.
//
// Threads: a real device mixes on its own thread. Every piece of channel state lives behind
// the mixer's mutex; the sources lock it (after Sync) for every read or change. The null
// device mixes on the main thread, where the sources run, so while it is the device the
// once-a-frame mix and the sources' readings leave the mutex untaken (see shared()).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice;
class AudioMixerGroup;

// A clip being played: its samples, format, and its exact position.
struct AudioVoice {
    // The samples, or null while the clip is still encoded: the null device only counts
    // frames, and the samples are decoded when a mix renders the voice.
    AudioClip::SampleData data;
    std::shared_ptr<AudioClip::Encoded> encoded;
    int channels = 0;
    int frequency = 0;
    int64_t frames = 0;
    double anchor = 0;    // clip frame at the last anchor
    int64_t since = 0;    // output frames mixed since the anchor
    double step = 0;      // clip frames per output frame (pitch * clip rate / device rate)
    float gain = 1;       // one-shot volume scale

    double position() const { return anchor + static_cast<double>(since) * step; }
    void Reanchor(double clipFrame) {
        anchor = clipFrame;
        since = 0;
    }
    bool playable() const { return (data || encoded) && frames > 0 && channels > 0 && frequency > 0; }
    // Decodes the samples if they are not yet (a render needs them).
    void EnsureSamples() {
        if (!data && encoded) data = encoded->Samples();
    }
};

// The mixer-side state of one audio source. Only touched with the mixer's mutex held.
struct AudioChannel {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool ignoreListenerPause = false;

    AudioVoice main;          // the source's clip and its play position
    bool playing = false;     // Play was asked and the clip has not ended
    bool paused = false;      // held by Pause (main voice and one-shots)
    int64_t scheduledStart = -1;  // device frame at which a scheduled play starts, -1: none
    int64_t scheduledEnd = -1;    // device frame at which the clip stops, -1: none
    std::vector<AudioVoice> oneShots;
    // The mixer group the source plays through (its gain scales the channel), or none.
    std::shared_ptr<AudioMixerGroup> group;
    // The mixer's own bookkeeping: the channel's place in creation order, and whether it is
    // in the mixer's list of channels a mix may change.
    std::uint64_t order = 0;
    bool live = false;

    bool isPlaying() const { return !paused && (playing || !oneShots.empty()); }
    // A mix changes nothing of a channel whose clip does not play and that has no one-shots.
    bool sounding() const { return playing || !oneShots.empty(); }
    void StopMain() {
        playing = false;
        scheduledStart = scheduledEnd = -1;
        main.Reanchor(0);
    }
};

class Mixer {
public:
    // The process's mixer (never destroyed, so late destructors can still reach it). Inline:
    // the sources and the clock reach it many times a frame.
    static Mixer& Get() {
        static Mixer* const mixer = Create();
        return *mixer;
    }

    // Replaces the device (the old one is closed first). A device that fails to open is
    // logged and replaced by a null device; returns whether the given one opened. The
    // window front end closes its SDL device at shutdown with SetDevice(nullptr).
    bool SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    // The current device when it is the null device, else null.
    NullAudioDevice* nullDevice();
    int sampleRate() const;

    // Mixes `frames` stereo frames into `out` (2 floats a frame, overwritten); with a null
    // `out` the sources advance without rendering. Called by the device. Answers the device
    // frames mixed in all after this block (dspFrames).
    int64_t Mix(float* out, int frames);
    // The same for a device that mixes on the main thread (the null device): while no device
    // mixes on a thread of its own, every mixer call runs on the main thread and the lock is
    // not taken.
    int64_t MixOnCallingThread(float* out, int frames);
    // Whether a device mixes on a thread of its own, so that channel state is shared between
    // threads and every access takes the mutex. Main thread.
    bool shared() const { return shared_; }
    // Brings the mixer up to date with its device (see AudioDevice::Sync). Main thread.
    void Sync() {
        if (device_) device_->Sync(*this);
    }

    // Seconds of audio the device has taken since start-up: the audio clock.
    double dspTime() const;
    int64_t dspFrames() const;

    // The global listener: output volume and pause of every source that does not ignore it.
    float listenerVolume() const;
    void setListenerVolume(float volume);
    bool listenerPaused() const;
    void setListenerPaused(bool paused);
    // The same with the mutex already held.
    bool listenerPausedLocked() const { return listenerPaused_; }

    // A new channel for a source. The mixer keeps a weak hold: it goes silent when dropped.
    std::shared_ptr<AudioChannel> CreateChannel();
    // With the mutex held: the channel may have started to sound (its clip plays or a one-shot
    // was added), so mixes visit it until it is quiet again.
    void KeepLive(AudioChannel& ch);
    // Takes the mutex: the channel's source is going, mixes no longer visit it.
    void ReleaseChannel(AudioChannel& ch);
    std::mutex& mutex() const { return mutex_; }
    // Number of channels that are playing something (for tests and diagnostics).
    int playingChannelCount() const;

    // Called before a clip goes to a voice, without the mutex: a device that renders gets the
    // samples decoded here, on the caller's thread, rather than on its audio thread; the null
    // device leaves the clip encoded.
    void PrepareClip(const AudioClip* clip);
    // Puts the clip's samples (or its encoded form) in a voice.
    static void TakeSamples(AudioVoice& v, const AudioClip& clip);

    // Operations on a channel, called with the mutex held.
    // Sets the clip of a channel; a different clip stops it and rewinds.
    void AssignClip(AudioChannel& ch, const std::shared_ptr<AudioClip>& clip);
    // Changes the pitch from now on (positions so far stay as mixed).
    void ApplyPitch(AudioChannel& ch, float pitch);
    double StepFor(const AudioVoice& v, float pitch) const;
    // Converts audio clock seconds to device frames.
    int64_t FramesForDspTime(double seconds) const;
    // The device frame being mixed next.
    int64_t currentFrame() const { return dspFrames_; }
    // Counts the changes to the audio clock (frames mixed, a reset, a new rate), readable
    // without the lock: a device that synced at a count knows nothing was mixed since.
    std::uint64_t clockChanges() const { return clockChanges_.load(std::memory_order_acquire); }
    // Counts the changes made to the channels and the listener under the lock (every
    // AudioSource call that may change its channel, a new channel or device, a reset), so a
    // reader knows that a source reads as it did. Whoever changes a channel under the lock
    // calls NoteChange.
    std::uint64_t stateChanges() const { return stateChanges_.load(std::memory_order_acquire); }
    void NoteChange() { stateChanges_.fetch_add(1, std::memory_order_acq_rel); }

    // Back to the start-up state: no channels playing, a fresh null device at 48 kHz, the
    // clock at 0, listener volume 1 and not paused. Tests call it between cases.
    void Reset();

private:
    Mixer();
    // Makes the process's mixer and registers its per-frame sync with the world, once.
    static Mixer* Create();
    // Mix's work, with the channels the caller's alone (the mutex held, or no device thread).
    int64_t MixHeld(float* out, int frames);
    void MixChannel(AudioChannel& ch, float* out, int64_t frames, int64_t dspStart, float listenerGain, bool held);
    void RegisterHookIfNeeded();

    mutable std::mutex mutex_;
    std::unique_ptr<AudioDevice> device_;
    bool shared_ = true;  // main thread only; see shared()
    int sampleRate_ = 48000;
    int64_t dspFrames_ = 0;
    std::atomic<std::uint64_t> clockChanges_{0};  // bumped with every write of dspFrames_
    std::atomic<std::uint64_t> stateChanges_{0};
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    std::vector<std::weak_ptr<AudioChannel>> channels_;
    // The channels a mix may change (every sounding one, and quiet ones until the next mix
    // drops them), in creation order so that rendered sums add up in the same order as over
    // every channel. Each is removed by its source's destructor before it is freed.
    std::vector<AudioChannel*> live_;
    std::uint64_t nextOrder_ = 0;
    bool hookRegistered_ = false;
};

}  // namespace engine
