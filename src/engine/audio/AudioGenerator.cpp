/*
 * Builds clips by computing sine samples into a float buffer and handing it to AudioClip::Create.
 * Lengths go from seconds to whole frames through FramesFor, and loudness is shaped frame by frame
 * so that sounds do not begin or end abruptly. The methods are static and keep nothing between
 * calls. A sample rate or channel count of zero or less gives an empty clip before any division by
 * the rate.
 */
#include "engine/audio/AudioGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Rounds to the nearest frame: 0.03 s at 44100 Hz is 1323. Zero, negative and NaN seconds all fail
// the test and give 0.
int64_t FramesFor(double seconds, int rate) {
    return seconds > 0 ? static_cast<int64_t>(std::llround(seconds * rate)) : 0;
}

// Linear fade factor for frame i of n with `fade` frames at each edge.
float Edge(int64_t i, int64_t n, int64_t fade) {
    if (fade <= 0) return 1.0f;
    float in = i < fade ? static_cast<float>(i) / fade : 1.0f;
    // The first and last frames are exactly 0: with n = 5 and fade = 2 the factors are 0, 0.5, 1,
    // 0.5, 0.
    float out = n - 1 - i < fade ? static_cast<float>(n - 1 - i) / fade : 1.0f;
    return std::max(0.0f, std::min(in, out));
}

}  // namespace

// Dividing by 12.0 keeps the fraction, so keys within an octave differ; key 81 gives 880 Hz.
double AudioGenerator::MidiToFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

std::shared_ptr<AudioClip> AudioGenerator::Tone(const std::string& name, double frequency, double seconds,
                                                int sampleRate, float amplitude, int channels, double fadeSeconds) {
    if (sampleRate <= 0 || channels <= 0) return AudioClip::Create(name, 0, channels, sampleRate);
    const int64_t n = FramesFor(seconds, sampleRate);
    // Half the tone at most, so the two fades never overlap: 4 ms at 44100 Hz is 176 frames, which
    // caps the fade at 88.
    const int64_t fade = std::min(FramesFor(fadeSeconds, sampleRate), n / 2);
    std::vector<float> pcm(static_cast<size_t>(n * channels));
    const double w = 2 * std::numbers::pi * frequency / sampleRate;
    for (int64_t i = 0; i < n; ++i) {
        float s = amplitude * static_cast<float>(std::sin(w * static_cast<double>(i))) * Edge(i, n, fade);
        for (int c = 0; c < channels; ++c) pcm[static_cast<size_t>(i * channels + c)] = s;
    }
    return AudioClip::Create(name, std::move(pcm), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioGenerator::Sequence(const std::string& name, const std::vector<Note>& notes,
                                                    double seconds, int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0) return AudioClip::Create(name, 0, channels, sampleRate);
    const int64_t total = FramesFor(seconds, sampleRate);
    std::vector<float> mono(static_cast<size_t>(total), 0.0f);
    const int64_t attack = FramesFor(0.005, sampleRate);
    const int64_t release = FramesFor(0.03, sampleRate);
    for (const Note& note : notes) {
        const int64_t first = FramesFor(note.start, sampleRate);
        const int64_t len = FramesFor(note.duration, sampleRate);
        // The sign of start is tested on the note itself, because FramesFor has already turned a
        // negative start into frame 0.
        if (note.start < 0 || first >= total || len <= 0) continue;
        const double w = 2 * std::numbers::pi * note.frequency / sampleRate;
        // Only the loop is cut at the clip's end; the release below still counts from the note's
        // full len.
        const int64_t end = std::min(total, first + len);
        for (int64_t i = first; i < end; ++i) {
            const int64_t k = i - first;
            float env = 1.0f;
            if (k < attack) env = static_cast<float>(k) / attack;
            // A note too short for both ramps takes the lower one and never reaches full level. At
            // 48000 Hz a 10 ms note has 480 frames against a release of 1440, so its envelope
            // peaks at about 0.28.
            if (len - 1 - k < release) env = std::min(env, static_cast<float>(len - 1 - k) / release);
            const double t = static_cast<double>(k);
            const float s = static_cast<float>(0.8 * std::sin(w * t) + 0.2 * std::sin(2 * w * t));
            mono[static_cast<size_t>(i)] += note.amplitude * env * s;
        }
    }
    std::vector<float> pcm(static_cast<size_t>(total * channels));
    for (int64_t i = 0; i < total; ++i) {
        // Overlapping notes can add up past 1. Clamping waits until all are summed, so the result
        // does not hinge on the order of the notes.
        const float s = std::clamp(mono[static_cast<size_t>(i)], -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) pcm[static_cast<size_t>(i * channels + c)] = s;
    }
    return AudioClip::Create(name, std::move(pcm), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioGenerator::Click(const std::string& name, double frequency, double seconds,
                                                 int sampleRate, float amplitude) {
    if (sampleRate <= 0) return AudioClip::Create(name, 0, 1, sampleRate);
    const int64_t n = FramesFor(seconds, sampleRate);
    std::vector<float> pcm(static_cast<size_t>(n));
    const double w = 2 * std::numbers::pi * frequency / sampleRate;
    // The decay is tied to the length, not to time: halfway through, any click is at e^-2.5, about
    // 0.08 of its amplitude.
    const double decay = n > 0 ? 5.0 / static_cast<double>(n) : 0;  // about -43 dB at the end
    for (int64_t i = 0; i < n; ++i)
        pcm[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(w * static_cast<double>(i)) * std::exp(-decay * static_cast<double>(i)));
    return AudioClip::Create(name, std::move(pcm), 1, sampleRate);
}

}  // namespace engine
