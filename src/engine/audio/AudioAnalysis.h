#pragma once
// AudioAnalysis: listens to an audio source while it plays and raises, each frame, a beat
// event for every beat aubio's tempo tracker finds in the samples played since the last
// frame, and a spectrum event with the magnitudes of the last window (spectrumBins values, low
// to high frequency). A seek back or a new clip starts the tracking again. Without libaubio the
// beat event never fires (logged once); the spectrum still comes.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioAnalysis : public Component {
public:
    static constexpr int WindowSize = 1024;
    static constexpr int HopSize = 512;

    Ref<AudioSource> source;
    int spectrumBins = 64;
    // The song time (seconds) of each beat found.
    Event<float> onBeat;
    Event<const std::vector<float>&> onSpectrum;

    AudioAnalysis() = default;
    // A copy listens to the same source and starts its own tracking.
    AudioAnalysis(const AudioAnalysis& other)
        : Component(other), source(other.source), spectrumBins(other.spectrumBins) {}
    ~AudioAnalysis() override;
    void Update() override;
    void OnDestroy() override;

    // The magnitudes of `bins` frequency bands of a window of mono samples (a plain DFT over
    // the lower half of the window's spectrum, scaled by the window length).
    static std::vector<float> Spectrum(const std::vector<float>& window, int bins);

private:
    struct Tracker;
    void Reset();
    std::shared_ptr<Tracker> tracker_;
    std::shared_ptr<AudioClip> clip_;
    long long nextFrame_ = 0;
    std::vector<float> window_;
};

}  // namespace engine
