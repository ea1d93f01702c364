/*
 * Follows a playing source by reading the clip's own samples up to the playhead, one hop at a
 * time. Update mixes the new hops to mono, keeps the latest window of them, feeds the tempo
 * tracker and then raises the window's spectrum. nextFrame_ marks the first frame not yet read; a
 * changed clip or a playhead behind that mark starts all tracking state afresh. aubio is loaded at
 * run time, and without it the tracker stays idle while the spectrum goes on.
 */
#include "engine/audio/AudioAnalysis.h"

#include <aubio/aubio.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RhythmAnalyzer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// aubio's tempo tracker, looked up once in the library the beat analysis uses.
struct AubioTempo {
    // decltype takes just the type from aubio's header, so these names need no linking against the
    // library.
    decltype(&new_aubio_tempo) newTempo = nullptr;
    decltype(&del_aubio_tempo) delTempo = nullptr;
    decltype(&aubio_tempo_do) tempoDo = nullptr;
    decltype(&aubio_tempo_get_last_s) lastS = nullptr;
    decltype(&aubio_tempo_set_silence) setSilence = nullptr;
    decltype(&new_fvec) newFvec = nullptr;
    decltype(&del_fvec) delFvec = nullptr;
    std::string error;
};

// The outcome of the first call is kept for the process, so a failed load is not tried again. The
// library is never closed, because the pointers lead into its code.
const AubioTempo& OpenTempo() {
    static std::once_flag once;
    static AubioTempo a;
    std::call_once(once, [] {
        const std::string path = RhythmAnalyzer::libraryPath();
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            a.error = "live beat analysis needs libaubio: " + std::string(why ? why : path);
            return;
        }
        const auto find = [&](auto& fn, const char* name) {
            if (!a.error.empty()) return;
            void* symbol = dlsym(handle, name);
            if (!symbol) {
                a.error = "live beat analysis needs libaubio: no " + std::string(name);
                return;
            }
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(symbol);
        };
        find(a.newTempo, "new_aubio_tempo");
        find(a.delTempo, "del_aubio_tempo");
        find(a.tempoDo, "aubio_tempo_do");
        find(a.lastS, "aubio_tempo_get_last_s");
        find(a.setSilence, "aubio_tempo_set_silence");
        find(a.newFvec, "new_fvec");
        find(a.delFvec, "del_fvec");
        if (!a.error.empty()) Debug::LogWarning(a.error);
    });
    return a;
}

}  // namespace

// Owns the aubio objects for one run of tracking. It exists even when aubio is missing, with lib
// and tempo null, which keeps Update from setting it up again every frame.
struct AudioAnalysis::Tracker {
    const AubioTempo* lib = nullptr;
    aubio_tempo_t* tempo = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    int rate = 0;
    // A dither of about -100 dB, as the whole-clip analysis adds: on exact digital silence
    // aubio's detection stalls. A fixed sequence keeps the tracking repeatable.
    std::uint32_t noise = 22222u;
    // The top 24 bits of the generator fit a float exactly and become a value between -0.00001 and
    // 0.00001.
    float Dither() {
        noise = noise * 1664525u + 1013904223u;
        return (static_cast<float>(noise >> 8) / 16777216.0f - 0.5f) * 2e-5f;
    }
    ~Tracker() {
        if (!lib) return;
        if (tempo) lib->delTempo(tempo);
        if (in) lib->delFvec(in);
        if (out) lib->delFvec(out);
    }
};

AudioAnalysis::~AudioAnalysis() = default;

void AudioAnalysis::OnDestroy() { Reset(); }

void AudioAnalysis::Reset() {
    tracker_.reset();
    clip_.reset();
    nextFrame_ = 0;
    window_.clear();
}

// Probes one frequency per band: with 1024 samples and 64 bins these are 4, 12 and so on up to 508
// cycles per window. The cost is bins times samples. A full-scale sine at such a frequency gives
// 0.5. An empty window gives zeros; a bin count of 0 or less gives an empty result.
std::vector<float> AudioAnalysis::Spectrum(const std::vector<float>& window, int bins) {
    std::vector<float> out(bins > 0 ? static_cast<std::size_t>(bins) : 0, 0.0f);
    const std::size_t n = window.size();
    if (n == 0 || bins <= 0) return out;
    const double half = static_cast<double>(n) / 2.0;
    constexpr double kTwoPi = 6.283185307179586;
    for (int b = 0; b < bins; ++b) {
        // The middle frequency of band b of the lower half of the spectrum.
        const double k = (b + 0.5) * half / bins;
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double angle = kTwoPi * k * static_cast<double>(i) / static_cast<double>(n);
            re += window[i] * std::cos(angle);
            im -= window[i] * std::sin(angle);
        }
        out[static_cast<std::size_t>(b)] = static_cast<float>(std::sqrt(re * re + im * im) / static_cast<double>(n));
    }
    return out;
}

void AudioAnalysis::Update() {
    AudioSource* from = source.get();
    // Nothing is reset here, so tracking resumes where it stopped when the same clip plays on.
    if (!from || !from->isPlaying() || !from->clip()) return;
    const std::shared_ptr<AudioClip>& clip = from->clip();
    const long long now = from->timeSamples();
    // The loop below never moves nextFrame_ past the playhead, so a playhead behind it means a
    // step back.
    if (clip != clip_ || now < nextFrame_) {
        Reset();
        clip_ = clip;
        nextFrame_ = now;
    }
    const int channels = std::max(1, clip->channels());
    if (!tracker_) {
        tracker_ = std::make_shared<Tracker>();
        const AubioTempo& lib = OpenTempo();
        if (lib.error.empty() && clip->frequency() > 0) {
            tracker_->lib = &lib;
            tracker_->rate = clip->frequency();
            tracker_->tempo = lib.newTempo("default", WindowSize, HopSize, static_cast<uint_t>(clip->frequency()));
            tracker_->in = lib.newFvec(HopSize);
            tracker_->out = lib.newFvec(2);
            // The silence gate below the dither: short hits followed by silence still count.
            lib.setSilence(tracker_->tempo, -120.0f);
        }
    }
    std::vector<float> frames(static_cast<std::size_t>(HopSize * channels));
    // Only whole hops are read: with the playhead at 1300 and nextFrame_ at 0, two hops are read,
    // nextFrame_ becomes 1024 and 276 frames wait for a later call.
    while (nextFrame_ + HopSize <= now) {
        // A failed read, such as a hop reaching past the clip's end, leaves nextFrame_ as it is.
        if (!clip->GetData(frames.data(), static_cast<int64_t>(frames.size()), nextFrame_)) break;
        std::vector<float> mono(HopSize);
        for (int i = 0; i < HopSize; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += frames[static_cast<std::size_t>(i * channels + c)];
            mono[static_cast<std::size_t>(i)] = sum / static_cast<float>(channels);
        }
        window_.insert(window_.end(), mono.begin(), mono.end());
        if (window_.size() > static_cast<std::size_t>(WindowSize))
            window_.erase(window_.begin(), window_.end() - WindowSize);
        if (tracker_->tempo) {
            // The dither goes to the tracker alone; the spectrum is taken from the plain samples.
            for (int i = 0; i < HopSize; ++i) tracker_->in->data[i] = mono[static_cast<std::size_t>(i)] + tracker_->Dither();
            tracker_->lib->tempoDo(tracker_->tempo, tracker_->in, tracker_->out);
            if (tracker_->out->data[0] != 0) onBeat.Invoke(tracker_->lib->lastS(tracker_->tempo));
        }
        nextFrame_ += HopSize;
    }
    // Raised even when no new hop came in, with the same window as before; the first one needs two
    // hops.
    if (window_.size() == static_cast<std::size_t>(WindowSize)) onSpectrum.Invoke(Spectrum(window_, spectrumBins));
}

}  // namespace engine
