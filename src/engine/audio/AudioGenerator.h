#pragma once
// Generated sounds for tests and the demo content's tools: sine tones, tone sequences in time
// with a chart, and short clicks, as clips ready to play or to write with AudioClip::WriteWav.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioGenerator {
public:
    // One tone of a sequence: from `start` for `duration` seconds.
    struct Note {
        double start = 0;
        double duration = 0.25;
        double frequency = 440;
        float amplitude = 0.3f;
    };

    // A sine tone with `fadeSeconds` of linear fade in and out (0 for none, giving the
    // plain sine; the fades keep the edges free of clicks).
    static std::shared_ptr<AudioClip> Tone(const std::string& name, double frequency, double seconds,
                                           int sampleRate = 44100, float amplitude = 0.5f, int channels = 1,
                                           double fadeSeconds = 0.005);
    // Notes summed over `seconds` of silence; each note is a soft tone (sine with a little of
    // its octave) with a short attack and release. Notes beyond the end are cut there.
    static std::shared_ptr<AudioClip> Sequence(const std::string& name, const std::vector<Note>& notes,
                                               double seconds, int sampleRate = 44100, int channels = 2);
    // A short percussive click (decaying tone), for beats and button sounds.
    static std::shared_ptr<AudioClip> Click(const std::string& name, double frequency = 1000, double seconds = 0.03,
                                            int sampleRate = 44100, float amplitude = 0.6f);
    // Semitones from A4 (MIDI key 69) to hertz: 440 * 2^((key - 69) / 12).
    static double MidiToFrequency(int key);
};

}  // namespace engine
