#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

// Output frames until the voice reaches the end of its clip (0 when it is there already).
int64_t FramesToEnd(const AudioVoice& v) {
    double remaining = static_cast<double>(v.frames) - v.position();
    if (remaining <= 0) return 0;
    if (v.step <= 0) return kNever;
    double k = std::ceil(remaining / v.step);
    return k >= static_cast<double>(kNever) ? kNever : static_cast<int64_t>(k);
}

// The frame position of output frame `i` of a voice (the same sum as AudioVoice::position).
inline double PositionAt(const AudioVoice& v, int64_t i) { return v.anchor + static_cast<double>(v.since + i) * v.step; }

// Output frames [from, to) of a voice of `Channels` channels whose positions all lie inside the
// clip with a next frame after them: no clamping, no wrap, and the channel count known, so the
// loop stays tight. The sums are the same as Render's, bit for bit.
template <int Channels>
void RenderInside(const AudioVoice& v, float* __restrict out, int64_t from, int64_t to, float gain) {
    const float* __restrict d = v.data->data();
    const double anchor = v.anchor, step = v.step;
    // The output frame counted in a double: exact for any count below 2^53, so the position
    // is the same sum as PositionAt's.
    double k = static_cast<double>(v.since + from);
    for (int64_t i = from; i < to; ++i, k += 1.0) {
        const double pos = anchor + k * step;
        const int64_t i0 = static_cast<int64_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        const float* a = d + i0 * Channels;
        const float* b = a + Channels;
        const float l = a[0] + (b[0] - a[0]) * frac;
        const float r = Channels > 1 ? a[1] + (b[1] - a[1]) * frac : l;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
    }
}

// Adds `count` frames of the voice, from its current position on, to `out`.
void Render(const AudioVoice& v, float* out, int64_t count, float gain, bool loop) {
    const float* d = v.data->data();
    const int ch = v.channels;
    const int64_t last = v.frames - 1;
    int64_t i = 0;
    // The run of frames strictly inside the clip goes through the tight loop. Positions grow
    // with i, so it is a prefix; the estimate is corrected against the very sums used below.
    if ((ch == 1 || ch == 2) && v.step > 0 && PositionAt(v, 0) >= 0) {
        const double room = (static_cast<double>(last) - PositionAt(v, 0)) / v.step;
        int64_t inside = room <= 0 ? 0 : static_cast<int64_t>(std::min(room, static_cast<double>(count)));
        while (inside > 0 && PositionAt(v, inside - 1) >= static_cast<double>(last)) --inside;
        while (inside < count && PositionAt(v, inside) < static_cast<double>(last)) ++inside;
        if (ch == 2)
            RenderInside<2>(v, out, 0, inside, gain);
        else
            RenderInside<1>(v, out, 0, inside, gain);
        i = inside;
    }
    for (; i < count; ++i) {
        double pos = PositionAt(v, i);
        int64_t i0 = static_cast<int64_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        if (i0 > last) {
            i0 = last;
            frac = 0;
        } else if (i0 < 0) {
            i0 = 0;
            frac = 0;
        }
        int64_t i1 = i0 < last ? i0 + 1 : (loop ? 0 : last);
        const float* a = d + i0 * ch;
        const float* b = d + i1 * ch;
        float l = a[0] + (b[0] - a[0]) * frac;
        float r = ch > 1 ? a[1] + (b[1] - a[1]) * frac : l;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
    }
}

}  // namespace

Mixer* Mixer::Create() {
    auto* mixer = new Mixer();
    mixer->RegisterHookIfNeeded();
    return mixer;
}

Mixer::Mixer() {
    device_ = std::make_unique<NullAudioDevice>();
    shared_ = device_->mixesOnItsOwnThread();
    device_->Open(*this);
    sampleRate_ = device_->sampleRate();
    device_->Start();
}

void Mixer::RegisterHookIfNeeded() {
    if (hookRegistered_) return;
    hookRegistered_ = true;
    // Each frame the mixer catches up with the clock even when no source is asked anything,
    // so finished one-shots are released and the audio clock moves on.
    World::Get().AddHook(FramePhase::Update, [] { Mixer::Get().Sync(); });
}

bool Mixer::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Close the old device outside the lock: its callback may be waiting for it.
    if (device_) device_->Close();
    // Locked throughout the change: the new device may start its thread as it opens.
    shared_ = true;
    bool ok = true;
    if (!device || !device->Open(*this)) {
        if (device) Debug::LogError(std::string("Audio: cannot open the ") + device->name() + " audio device; playing silently");
        ok = false;
        device = std::make_unique<NullAudioDevice>(sampleRate_);
        device->Open(*this);
    }
    {
        std::lock_guard lock(mutex_);
        NoteChange();
        const int newRate = device->sampleRate() > 0 ? device->sampleRate() : 48000;
        if (newRate != sampleRate_) {
            // Keep the audio clock and every schedule at the same second, and the voices'
            // speed the same, at the new rate.
            const double ratio = static_cast<double>(newRate) / sampleRate_;
            auto rescale = [ratio](int64_t f) { return f < 0 ? f : static_cast<int64_t>(std::llround(f * ratio)); };
            dspFrames_ = rescale(dspFrames_);
            clockChanges_.fetch_add(1, std::memory_order_acq_rel);
            sampleRate_ = newRate;
            for (auto& w : channels_) {
                auto ch = w.lock();
                if (!ch) continue;
                ch->scheduledStart = rescale(ch->scheduledStart);
                ch->scheduledEnd = rescale(ch->scheduledEnd);
                ch->main.Reanchor(ch->main.position());
                ch->main.step = StepFor(ch->main, ch->pitch);
                for (auto& v : ch->oneShots) {
                    v.Reanchor(v.position());
                    v.step = StepFor(v, ch->pitch);
                }
            }
        }
        device_ = std::move(device);
        shared_ = device_->mixesOnItsOwnThread();
    }
    device_->Start();
    return ok;
}

NullAudioDevice* Mixer::nullDevice() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

int Mixer::sampleRate() const {
    std::lock_guard lock(mutex_);
    return sampleRate_;
}

double Mixer::dspTime() const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(dspFrames_) / sampleRate_;
}

int64_t Mixer::dspFrames() const {
    std::lock_guard lock(mutex_);
    return dspFrames_;
}

int64_t Mixer::FramesForDspTime(double seconds) const {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int64_t>(std::llround(seconds * sampleRate_));
}

float Mixer::listenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

void Mixer::setListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    NoteChange();
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

bool Mixer::listenerPaused() const {
    std::lock_guard lock(mutex_);
    return listenerPaused_;
}

void Mixer::setListenerPaused(bool paused) {
    Sync();
    std::lock_guard lock(mutex_);
    NoteChange();
    listenerPaused_ = paused;
}

std::shared_ptr<AudioChannel> Mixer::CreateChannel() {
    auto ch = std::make_shared<AudioChannel>();
    std::lock_guard lock(mutex_);
    NoteChange();
    ch->order = nextOrder_++;
    std::erase_if(channels_, [](const std::weak_ptr<AudioChannel>& w) { return w.expired(); });
    channels_.push_back(ch);
    return ch;
}

void Mixer::KeepLive(AudioChannel& ch) {
    if (ch.live || !ch.sounding()) return;
    ch.live = true;
    const auto at = std::upper_bound(live_.begin(), live_.end(), ch.order,
                                     [](std::uint64_t order, const AudioChannel* c) { return order < c->order; });
    live_.insert(at, &ch);
}

void Mixer::ReleaseChannel(AudioChannel& ch) {
    std::lock_guard lock(mutex_);
    if (!ch.live) return;
    ch.live = false;
    std::erase(live_, &ch);
}

int Mixer::playingChannelCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& w : channels_)
        if (auto ch = w.lock(); ch && ch->isPlaying()) ++n;
    return n;
}

double Mixer::StepFor(const AudioVoice& v, float pitch) const {
    if (v.frequency <= 0 || sampleRate_ <= 0) return 0;
    return static_cast<double>(pitch) * v.frequency / sampleRate_;
}

void Mixer::PrepareClip(const AudioClip* clip) {
    if (clip && !clip->isDecoded() && !nullDevice()) clip->data();
}

void Mixer::TakeSamples(AudioVoice& v, const AudioClip& clip) {
    v.data = clip.decodedData();
    v.encoded = v.data ? nullptr : clip.encoded();
}

void Mixer::AssignClip(AudioChannel& ch, const std::shared_ptr<AudioClip>& clip) {
    ch.StopMain();
    ch.paused = false;
    AudioVoice v;
    if (clip) {
        TakeSamples(v, *clip);
        v.channels = clip->channels();
        v.frequency = clip->frequency();
        v.frames = clip->frameCount();
    }
    v.step = StepFor(v, ch.pitch);
    ch.main = std::move(v);
}

void Mixer::ApplyPitch(AudioChannel& ch, float pitch) {
    ch.pitch = pitch;
    ch.main.Reanchor(ch.main.position());
    ch.main.step = StepFor(ch.main, pitch);
    for (auto& v : ch.oneShots) {
        v.Reanchor(v.position());
        v.step = StepFor(v, pitch);
    }
}

void Mixer::MixChannel(AudioChannel& ch, float* out, int64_t frames, int64_t dspStart, float listenerGain,
                       bool held) {
    if (ch.paused || held) return;
    const float groupGain = ch.group ? ch.group->GainLocked() : 1.0f;
    const float gain = ch.mute ? 0.0f : ch.volume * listenerGain * groupGain;
    const bool render = out && gain > 0;

    // The source's own clip: waits for a scheduled start, stops at a scheduled end or at the
    // end of the clip, or wraps to the start when looping.
    int64_t done = 0;
    while (ch.playing && done < frames) {
        const int64_t now = dspStart + done;
        if (ch.scheduledStart > now) {
            done += std::min(frames - done, ch.scheduledStart - now);
            continue;
        }
        if (ch.scheduledEnd >= 0 && ch.scheduledEnd <= now) {
            ch.StopMain();
            break;
        }
        AudioVoice& v = ch.main;
        if (!v.playable()) {
            ch.StopMain();
            break;
        }
        int64_t seg = frames - done;
        if (ch.scheduledEnd >= 0) seg = std::min(seg, ch.scheduledEnd - now);
        const int64_t toEnd = FramesToEnd(v);
        const bool reachesEnd = toEnd <= seg;
        if (reachesEnd) seg = toEnd;
        if (render && seg > 0) {
            v.EnsureSamples();
            Render(v, out + 2 * done, seg, gain, ch.loop);
        }
        v.since += seg;
        done += seg;
        if (reachesEnd) {
            if (ch.loop) {
                double wrapped = std::fmod(v.position() - static_cast<double>(v.frames), static_cast<double>(v.frames));
                v.Reanchor(wrapped > 0 ? wrapped : 0);
            } else {
                ch.StopMain();
            }
        }
    }
    if (ch.playing && ch.scheduledEnd >= 0 && ch.scheduledEnd <= dspStart + frames) ch.StopMain();

    // One-shots play once to their end and go.
    for (auto& v : ch.oneShots) {
        if (!v.playable()) {
            v.frames = 0;
            continue;
        }
        const int64_t seg = std::min(frames, FramesToEnd(v));
        if (render && seg > 0) {
            v.EnsureSamples();
            Render(v, out, seg, gain * v.gain, false);
        }
        v.since += seg;
        if (seg < frames || FramesToEnd(v) == 0) v.frames = 0;  // finished
    }
    std::erase_if(ch.oneShots, [](const AudioVoice& v) { return v.frames == 0; });
}

int64_t Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return dspFrames();
    std::lock_guard lock(mutex_);
    return MixHeld(out, frames);
}

int64_t Mixer::MixOnCallingThread(float* out, int frames) {
    if (frames <= 0) return dspFrames();
    if (shared_) return Mix(out, frames);
    return MixHeld(out, frames);
}

int64_t Mixer::MixHeld(float* out, int frames) {
    if (out) std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    // A quiet channel is left as it is by a mix (MixChannel changes nothing of it and adds
    // nothing to the output), so only the live ones are visited; those that went quiet in
    // this mix leave the list until they sound again.
    for (AudioChannel* ch : live_)
        MixChannel(*ch, out, frames, dspFrames_, listenerVolume_, listenerPaused_ && !ch->ignoreListenerPause);
    std::erase_if(live_, [](AudioChannel* ch) {
        if (ch->sounding()) return false;
        ch->live = false;
        return true;
    });
    dspFrames_ += frames;
    clockChanges_.fetch_add(1, std::memory_order_acq_rel);
    if (out)
        for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    return dspFrames_;
}

void Mixer::Reset() {
    SetDevice(std::make_unique<NullAudioDevice>(48000));
    std::lock_guard lock(mutex_);
    NoteChange();
    for (auto& w : channels_) {
        if (auto ch = w.lock()) {
            ch->StopMain();
            ch->paused = false;
            ch->oneShots.clear();
        }
    }
    dspFrames_ = 0;
    clockChanges_.fetch_add(1, std::memory_order_acq_rel);
    listenerVolume_ = 1;
    listenerPaused_ = false;
}

}  // namespace engine
