/*
 * Drives one mixer channel per source. Setters store a value in the component, for getters that
 * need no lock, and write it to the channel under the mixer's mutex, where mixing reads it. Calls
 * that change the channel sync the mixer first, then lock, then note the change. That note makes
 * the cached reading behind isPlaying and playbackSnapshot stale.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSettings.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Prefab.h"

namespace engine {

namespace {

// Brings the mixer up to the clock, then holds its lock.
// The mixer synced and locked, for a call that may change the channel.
std::unique_lock<std::mutex> Locked() {
    Mixer& m = Mixer::Get();
    // Syncing first mixes the frames up to now with the old settings, so a change applies from the
    // current frame on.
    m.Sync();
    std::unique_lock<std::mutex> lock(m.mutex());
    // Noted under the lock even when the caller then changes nothing; the cost is one fresh
    // reading.
    m.NoteChange();
    return lock;
}

// The same for a call that only reads the channel.
std::unique_lock<std::mutex> LockedToRead() {
    Mixer& m = Mixer::Get();
    m.Sync();
    return std::unique_lock<std::mutex>(m.mutex());
}

const bool registered = [] {
    // Keys missing from the JSON keep the source's current values; a missing or null clip leaves
    // it without one.
    ComponentRegistry::Register<AudioSource>("AudioSource", [](AudioSource& s, const nlohmann::json& j,
                                                               PrefabContext& ctx) {
        if (auto it = j.find("clip"); it != j.end() && !it->is_null()) s.setClip(ctx.LoadResource<AudioClip>(*it));
        s.setVolume(j.value("volume", s.volume()));
        s.setPitch(j.value("pitch", s.pitch()));
        s.setLoop(j.value("loop", s.loop()));
        s.setMute(j.value("mute", s.mute()));
        s.setIgnoreListenerPause(j.value("ignoreListenerPause", s.ignoreListenerPause()));
        s.playOnAwake = j.value("playOnAwake", s.playOnAwake);
    });
    return true;
}();

}  // namespace

AudioSource::AudioSource() : channel_(Mixer::Get().CreateChannel()) { (void)registered; }

// The copy gets a channel of its own, so the two play independently. It goes through the setters
// because they also write each value to the new channel.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), playOnAwake(other.playOnAwake), channel_(Mixer::Get().CreateChannel()) {
    // A copy has the same clip and settings; it is not playing.
    setVolume(other.volume_);
    setPitch(other.pitch_);
    setLoop(other.loop_);
    setMute(other.mute_);
    setIgnoreListenerPause(other.ignoreListenerPause_);
    setClip(other.clip_);
    setOutputAudioMixerGroup(other.group_);
}

std::shared_ptr<AudioMixerGroup> AudioSource::outputAudioMixerGroup() const { return group_; }

void AudioSource::setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    auto lock = Locked();
    channel_->group = group_;
}

// The mixer holds the channel weakly: dropping it here silences the source.
AudioSource::~AudioSource() {
    // The mixer's live list holds plain pointers, so the channel must leave it before the memory
    // is freed.
    if (channel_) Mixer::Get().ReleaseChannel(*channel_);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again returns here, so playback goes on undisturbed.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // Any decoding happens before the lock, so it does not hold up the mix.
    Mixer::Get().PrepareClip(clip_.get());
    auto lock = Locked();
    Mixer::Get().AssignClip(*channel_, clip_);
}

void AudioSource::Play() {
    Mixer::Get().PrepareClip(clip_.get());
    auto lock = Locked();
    AudioChannel& ch = *channel_;
    ch.paused = false;
    ch.scheduledStart = ch.scheduledEnd = -1;
    // Pick up samples replaced since the clip was assigned; the position stays.
    if (clip_) Mixer::TakeSamples(ch.main, *clip_);
    ch.playing = ch.main.playable();
    // Must follow the setting of playing: KeepLive passes over a channel that is not sounding, and
    // MixHeld visits only live ones.
    Mixer::Get().KeepLive(ch);
}

void AudioSource::PlayDelayed(float delay) {
    // A negative or non-finite delay counts as 0, which plays at once.
    PlayScheduled(AudioSettings::dspTime() + std::max(0.0f, std::isfinite(delay) ? delay : 0.0f));
}

void AudioSource::PlayScheduled(double dspTime) {
    Play();
    // Taken only after Play has returned, since Play locks the same non-recursive mutex.
    std::lock_guard lock(Mixer::Get().mutex());
    Mixer& m = Mixer::Get();
    m.NoteChange();
    const int64_t start = m.FramesForDspTime(dspTime);
    // -1 means no schedule. At 48000 Hz a dspTime of 2.0 is frame 96000; with the mixer at 95000
    // the clip waits 1000 frames.
    channel_->scheduledStart = start > m.currentFrame() ? start : -1;
}

void AudioSource::SetScheduledStartTime(double dspTime) {
    auto lock = Locked();
    Mixer& m = Mixer::Get();
    AudioChannel& ch = *channel_;
    if (!ch.playing || ch.scheduledStart < 0) return;
    const int64_t start = m.FramesForDspTime(dspTime);
    ch.scheduledStart = start > m.currentFrame() ? start : -1;
}

void AudioSource::SetScheduledEndTime(double dspTime) {
    auto lock = Locked();
    Mixer& m = Mixer::Get();
    AudioChannel& ch = *channel_;
    if (!ch.playing) return;
    const int64_t end = m.FramesForDspTime(dspTime);
    if (end <= m.currentFrame())
        ch.StopMain();
    else
        ch.scheduledEnd = end;
}

void AudioSource::Pause() {
    auto lock = Locked();
    channel_->paused = true;
}

void AudioSource::UnPause() {
    auto lock = Locked();
    channel_->paused = false;
}

void AudioSource::Stop() {
    auto lock = Locked();
    channel_->StopMain();
    // A pause left set would also silence later one-shots, because MixChannel skips a paused
    // channel entirely.
    channel_->paused = false;
    channel_->oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    // Zero frames is also how MixChannel marks a finished one-shot, so an empty clip is turned
    // away here.
    if (!clip || !clip->hasData() || clip->frameCount() == 0) {
        Debug::LogWarning("PlayOneShot was called with a null or empty AudioClip on " + ToString());
        return;
    }
    Mixer::Get().PrepareClip(clip.get());
    auto lock = Locked();
    AudioVoice v;
    Mixer::TakeSamples(v, *clip);
    v.channels = clip->channels();
    v.frequency = clip->frequency();
    v.frames = clip->frameCount();
    // Needs v.frequency set first. A 44100 Hz clip on 48000 Hz output at pitch 1 steps 0.91875
    // clip frames per output frame; setPitch later updates voices already sounding.
    v.step = Mixer::Get().StepFor(v, channel_->pitch);
    // There is no upper limit: a scale above 1 amplifies, and the final mix is clamped to -1..1.
    v.gain = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    channel_->oneShots.push_back(std::move(v));
    Mixer::Get().KeepLive(*channel_);
}

const AudioSource::Reading& AudioSource::Read() const {
    Mixer& m = Mixer::Get();
    m.Sync();
    // Compared only after Sync, which may advance the clock and so outdate the kept reading.
    if (reading_.valid && reading_.clockChanges == m.clockChanges() && reading_.stateChanges == m.stateChanges())
        return reading_;
    return TakeReading();
}

const AudioSource::Reading& AudioSource::TakeReading() const {
    Mixer& m = Mixer::Get();
    // Without a device thread every mixer call runs on this thread: nothing to lock against.
    std::unique_lock<std::mutex> lock(m.mutex(), std::defer_lock);
    if (m.shared()) lock.lock();
    // The counts are taken under the same lock as the state, so a later change moves a count and
    // retires this reading.
    reading_.clockChanges = m.clockChanges();
    reading_.stateChanges = m.stateChanges();
    const AudioChannel& ch = *channel_;
    reading_.playing = ch.isPlaying();
    PlaybackClock::SourceSnapshot& s = reading_.snapshot;
    s = {};
    s.mixedFrame = m.currentFrame();
    const AudioVoice& v = ch.main;
    if (v.frequency > 0) {
        s.position = std::clamp(v.position(), 0.0, static_cast<double>(v.frames)) / v.frequency;
        // The clip's own rate cancels out: at pitch 1.5 on 48000 Hz output this is 1.5 / 48000 s,
        // whatever the clip.
        s.secondsPerFrame = v.step / v.frequency;
        const bool held = m.listenerPausedLocked() && !ch.ignoreListenerPause;
        s.running = ch.playing && !ch.paused && !held && v.playable();
        // Set only while the start is still ahead of the mixed frame; otherwise the snapshot's
        // default stands.
        if (s.running && ch.scheduledStart > s.mixedFrame) s.startFrame = ch.scheduledStart;
    }
    reading_.valid = true;
    return reading_;
}

bool AudioSource::isPlaying() const { return Read().playing; }

double AudioSource::timeAsDouble() const {
    auto lock = LockedToRead();
    const AudioVoice& v = channel_->main;
    if (v.frequency <= 0) return 0;
    return std::clamp(v.position(), 0.0, static_cast<double>(v.frames)) / v.frequency;
}

void AudioSource::setTime(double seconds) {
    auto lock = Locked();
    AudioVoice& v = channel_->main;
    if (v.frequency <= 0) return;
    double frame = std::isfinite(seconds) ? seconds * v.frequency : 0.0;
    // The end itself is allowed: the next mix of a playing source then stops the clip, or wraps to
    // 0 when looping.
    v.Reanchor(std::clamp(frame, 0.0, static_cast<double>(v.frames)));
}

PlaybackClock::SourceSnapshot AudioSource::playbackSnapshot() const { return Read().snapshot; }

int AudioSource::timeSamples() const {
    auto lock = LockedToRead();
    const AudioVoice& v = channel_->main;
    // The small allowance keeps a position that is a whole frame in exact arithmetic from
    // reading one frame short after a non-integral step.
    return static_cast<int>(std::clamp<double>(std::floor(v.position() + 1e-6), 0.0, static_cast<double>(v.frames)));
}

void AudioSource::setTimeSamples(int samples) {
    auto lock = Locked();
    AudioVoice& v = channel_->main;
    v.Reanchor(static_cast<double>(std::clamp<int64_t>(samples, 0, v.frames)));
}

void AudioSource::setVolume(float volume) {
    // std::clamp passes NaN through, so it is refused here and the old volume stays.
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    auto lock = Locked();
    channel_->volume = volume_;
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    auto lock = Locked();
    // ApplyPitch re-anchors the voices before changing their step. Position is anchor + since *
    // step, so after 48000 frames at step 1 a bare change to 1.5 would jump from 48000 to 72000.
    Mixer::Get().ApplyPitch(*channel_, pitch_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    auto lock = Locked();
    channel_->loop = loop;
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    auto lock = Locked();
    channel_->mute = mute;
}

void AudioSource::setIgnoreListenerPause(bool on) {
    ignoreListenerPause_ = on;
    auto lock = Locked();
    channel_->ignoreListenerPause = on;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

// Stop rewinds, so a source enabled again with playOnAwake starts over instead of resuming.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
