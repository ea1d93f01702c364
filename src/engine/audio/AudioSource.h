#pragma once
// A component that plays audio clips through the mixer.
//
// Position: `time` (seconds) and `timeSamples` (clip frames) are exact to the sample and
// move with the frames the audio device has taken: headless that is the unscaled game clock,
// so after 600 frames at 60 fps a source started at frame 0 is at 10.000 s; pitch 1.5 moves
// it 1.5 times as fast. The position can be read and set at any time, playing or not.
//
// Playing:
//   Play        plays from the current position: 0 after Stop or the clip's end, the kept
//               position after Pause, a position set by `setTime`. Clears any schedule.
//   Pause       holds the clip and its one-shots where they are; UnPause (or Play) goes on.
//   Stop        stops the clip and its one-shots and rewinds to 0.
//   PlayOneShot plays a clip once on top, at volume x volumeScale, following this source's
//               volume, pitch and mute; it does not change the position or the clip.
//   PlayScheduled / SetScheduledStartTime / SetScheduledEndTime take audio clock times
//               (AudioSettings::dspTime); an end time already past stops the clip at once.
// `isPlaying` is true while the clip plays (or waits for its scheduled start) or a one-shot
// sounds, and false while paused. A clip that is not looping stops at its end and rewinds.
// Setting a different clip stops the source. With `playOnAwake` (on by default) a source
// that has a clip starts playing whenever it becomes enabled; disabling stops it.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/audio/PlaybackClock.h"

namespace engine {

struct AudioChannel;

class AudioSource : public Component {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);

    void Play();
    // Plays after `delay` seconds of the audio clock.
    void PlayDelayed(float delay);
    // Plays when the audio clock reaches `dspTime`.
    void PlayScheduled(double dspTime);
    // Moves the start of a scheduled play; ignored when the source is not waiting to start.
    void SetScheduledStartTime(double dspTime);
    // Stops the clip when the audio clock reaches `dspTime`.
    void SetScheduledEndTime(double dspTime);
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    bool isPlaying() const;

    // Play position in seconds of the clip (0 without a clip). Setting clamps to the clip.
    float time() const { return static_cast<float>(timeAsDouble()); }
    double timeAsDouble() const;
    void setTime(double seconds);
    // Play position in clip frames.
    int timeSamples() const;
    // Position, speed and running state at the last mixed frame, read in one lock: what the
    // playback clock builds the song line from.
    PlaybackClock::SourceSnapshot playbackSnapshot() const;
    void setTimeSamples(int samples);

    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // playback rate, 0..3
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // Keeps playing while AudioListener::pause is set (menus' sounds during a paused play).
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool on);

    bool playOnAwake = true;

    // The mixer group this source plays through; null plays straight to the output.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup() const;
    void setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // What the source reads as, taken under the mixer's lock (or with no device thread) with
    // the mixer's change counts of that moment. Every change of a channel, of the listener or of the audio clock
    // moves one of the counts, so while both stand the source still reads the same and no
    // lock is taken (the play asks whether its music runs and where it is every frame).
    struct Reading {
        bool valid = false;
        std::uint64_t clockChanges = 0, stateChanges = 0;
        bool playing = false;
        PlaybackClock::SourceSnapshot snapshot;
    };
    // Syncs the mixer and answers the current reading, taking a new one when anything changed.
    const Reading& Read() const;
    // Takes a new reading (locked when a device mixes on a thread of its own).
    [[gnu::noinline]] const Reading& TakeReading() const;

    mutable Reading reading_;
    std::shared_ptr<AudioChannel> channel_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;
    std::shared_ptr<AudioMixerGroup> group_;
};

}  // namespace engine
