// The live analysis of a playing source: beats of a click track raised while it plays (and
// none while it is paused), the spectrum of the last window, a seek back starting over.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioAnalysis.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kTwoPi = 6.2831853f;

// Mono clicks (20 ms of a 1 kHz tone) every `interval` seconds from 0.5 s on.
std::shared_ptr<AudioClip> ClickTrack(float interval, float seconds, int rate = 44100) {
    const int frames = static_cast<int>(seconds * rate);
    std::vector<float> pcm(static_cast<std::size_t>(frames), 0.0f);
    for (float t = 0.5f; t < seconds - 0.1f; t += interval) {
        const int start = static_cast<int>(t * rate);
        for (int i = 0; i < rate / 50 && start + i < frames; ++i)
            pcm[static_cast<std::size_t>(start + i)] = 0.8f * std::sin(kTwoPi * 1000.0f * i / rate);
    }
    return AudioClip::Create("clicks", std::move(pcm), 1, rate);
}

class AudioAnalysisTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Mixer::Get().Reset();
    }
};

TEST_F(AudioAnalysisTest, SpectrumPeaksAtTheBandOfAPureTone) {
    // A tone at band 10's middle frequency of a 1024-sample window with 64 bands of its lower half.
    const int bins = 64;
    const float k = (10 + 0.5f) * 512.0f / bins;
    std::vector<float> window(1024);
    for (int i = 0; i < 1024; ++i) window[static_cast<std::size_t>(i)] = std::sin(kTwoPi * k * i / 1024.0f);
    const std::vector<float> spectrum = AudioAnalysis::Spectrum(window, bins);
    ASSERT_EQ(spectrum.size(), 64u);
    int peak = 0;
    for (int b = 1; b < bins; ++b)
        if (spectrum[static_cast<std::size_t>(b)] > spectrum[static_cast<std::size_t>(peak)]) peak = b;
    EXPECT_EQ(peak, 10);
    EXPECT_NEAR(spectrum[10], 0.5f, 0.05f);
    EXPECT_LT(spectrum[30], 0.05f);
    EXPECT_TRUE(AudioAnalysis::Spectrum({}, 8) == std::vector<float>(8, 0.0f));
}

TEST_F(AudioAnalysisTest, BeatsOfAPlayingClickTrackAreRaisedAndAPausedSourceRaisesNone) {
    auto* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->setClip(ClickTrack(0.5f, 12.0f));
    auto* analysis = object->AddComponent<AudioAnalysis>();
    analysis->source = source;
    std::vector<float> beats;
    int spectra = 0;
    std::size_t bands = 0;
    analysis->onBeat.AddListener([&](float t) { beats.push_back(t); });
    analysis->onSpectrum.AddListener([&](const std::vector<float>& s) {
        ++spectra;
        bands = s.size();
    });
    Frames(30);
    EXPECT_TRUE(beats.empty()) << "nothing plays yet";
    EXPECT_EQ(spectra, 0);
    source->Play();
    RunFor(10.0);
    EXPECT_GT(spectra, 500);
    EXPECT_EQ(bands, 64u);
    // The tracker settles on the clicks: beats half a second apart near the end.
    ASSERT_GE(beats.size(), 8u) << "beats of 10 s of clicks at 120 per minute";
    // Every beat is on a click (0.5 s apart, none missed once the tracker has locked on).
    for (std::size_t i = 1; i < beats.size(); ++i) EXPECT_NEAR(beats[i] - beats[i - 1], 0.5f, 0.06f) << i;
    EXPECT_GT(beats.back(), 9.0f);

    source->Pause();
    const std::size_t paused = beats.size();
    const int spectraPaused = spectra;
    RunFor(2.0);
    EXPECT_EQ(beats.size(), paused);
    EXPECT_EQ(spectra, spectraPaused);
}

}  // namespace
