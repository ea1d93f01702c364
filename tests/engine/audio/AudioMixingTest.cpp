// The mixer's output as a device pulls it: sums, gains, resampling, and the SDL device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/platform/SdlGameClock.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioMixingTest : public testsupport::EngineTest {
protected:
    NullAudioDevice* device = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Mixer::Get().Reset();
        // A device that only moves when the test pulls it.
        Mixer::Get().SetDevice(std::make_unique<NullAudioDevice>(48000, false));
        device = Mixer::Get().nullDevice();
    }
    void TearDown() override {
        Mixer::Get().Reset();
        EngineTest::TearDown();
    }

    AudioSource* Playing(std::vector<float> pcm, int channels, int rate = 48000) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->setClip(AudioClip::Create("pcm", std::move(pcm), channels, rate));
        s->Play();
        return s;
    }
};

TEST_F(AudioMixingTest, TwoSourcesAreSummed) {
    Playing({0.25f, 0.25f, 0.25f, 0.25f}, 1);                            // mono: both sides
    Playing({0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.4f, -0.4f}, 2);  // stereo
    auto out = device->Pull(4);
    const float want[] = {0.35f, 0.15f, 0.45f, 0.05f, 0.55f, -0.05f, 0.65f, -0.15f};
    ASSERT_EQ(out.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[i], want[i]) << "sample " << i;
    // Both clips are over: silence follows.
    for (float v : device->Pull(2)) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioMixingTest, VolumeMuteAndListenerScaleTheSum) {
    auto* a = Playing(std::vector<float>(8, 0.5f), 1);
    auto* b = Playing(std::vector<float>(8, 0.2f), 1);
    a->setVolume(0.5f);
    EXPECT_FLOAT_EQ(device->Pull(1)[0], 0.25f + 0.2f);
    b->setMute(true);
    EXPECT_FLOAT_EQ(device->Pull(1)[0], 0.25f);
    AudioListener::setVolume(0.5f);
    EXPECT_FLOAT_EQ(device->Pull(1)[1], 0.125f);
    // A muted source still moves on.
    EXPECT_EQ(b->timeSamples(), 3);
}

TEST_F(AudioMixingTest, OneShotAddsOnTopAtItsVolumeScale) {
    auto* s = Playing(std::vector<float>(8, 0.1f), 1);
    s->PlayOneShot(AudioClip::Create("hit", std::vector<float>(2, 0.4f), 1, 48000), 0.5f);
    auto out = device->Pull(3);
    EXPECT_FLOAT_EQ(out[0], 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
}

TEST_F(AudioMixingTest, AMixerGroupsExposedVolumeScalesTheSourcesRoutedThroughItAndTheGroupsAbove) {
    AudioMixer mixer("Main");
    auto music = mixer.AddGroup("Music");
    mixer.ExposeVolume("Music Volume", music);
    auto* routed = Playing(std::vector<float>(16, 0.5f), 1);
    routed->setOutputAudioMixerGroup(music);
    auto* plain = Playing(std::vector<float>(16, 0.1f), 1);
    struct Case {
        float musicDb, masterDb;
        float want;  // the left sample of one pulled frame
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0.5f + 0.1f},
        {-6.0206f, 0.0f, 0.25f + 0.1f},
        {-80.0f, 0.0f, 0.1f},
        {-200.0f, 0.0f, 0.1f},             // clamped to -80: silent
        {-6.0206f, -6.0206f, 0.125f + 0.1f},  // the master's gain applies on top
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.musicDb);
        ASSERT_TRUE(mixer.SetFloat("Music Volume", k.musicDb));
        ASSERT_TRUE(mixer.master()->setVolumeDb(k.masterDb));
        EXPECT_NEAR(device->Pull(1)[0], k.want, 1e-4f);
    }
    float db = 1;
    ASSERT_TRUE(mixer.GetFloat("Music Volume", db));
    EXPECT_FLOAT_EQ(db, -6.0206f);
    // Unknown names and values that are no number change nothing.
    EXPECT_FALSE(mixer.SetFloat("Sfx Volume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Sfx Volume", db));
    EXPECT_FALSE(mixer.SetFloat("Music Volume", std::nanf("")));
    ASSERT_TRUE(mixer.GetFloat("Music Volume", db));
    EXPECT_FLOAT_EQ(db, -6.0206f);
    EXPECT_EQ(mixer.FindGroup("Music"), music);
    EXPECT_EQ(routed->outputAudioMixerGroup(), music);
    EXPECT_EQ(plain->outputAudioMixerGroup(), nullptr);
}

TEST_F(AudioMixingTest, PulledFramesMoveThePosition) {
    auto* s = Playing(std::vector<float>(48000 * 2, 0.0f), 1);
    device->Pull(4800);
    EXPECT_EQ(s->timeSamples(), 4800);
    s->Pause();
    device->Pull(4800);
    EXPECT_EQ(s->timeSamples(), 4800);
}

TEST_F(AudioMixingTest, SlowerClipIsInterpolatedToTheDeviceRate) {
    Playing({0.0f, 0.4f, 0.8f}, 1, 24000);  // half the device rate: one clip frame per two
    auto out = device->Pull(4);
    const float want[] = {0.0f, 0.2f, 0.4f, 0.6f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[2 * i], want[i], 1e-6) << "frame " << i;
}

// A stereo ramp at half the device rate pulled in blocks that do not divide it: every output
// frame is the interpolated ramp, up to the clip's last frame, then silence.
TEST_F(AudioMixingTest, ResampledStereoFollowsTheClipAcrossBlocksToItsEnd) {
    constexpr int n = 1000;
    std::vector<float> ramp(2 * n);
    for (int i = 0; i < n; ++i) {
        ramp[2 * i] = static_cast<float>(i) / n;
        ramp[2 * i + 1] = -static_cast<float>(i) / n;
    }
    Playing(ramp, 2, 24000);
    std::vector<float> out;
    for (int block = 0; block < 7; ++block) {
        auto part = device->Pull(300);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (int j = 0; j < 2100; ++j) {
        const double pos = j * 0.5;
        const double want = pos < n - 1 ? pos / n : pos < n ? (n - 1.0) / n : 0.0;
        ASSERT_NEAR(out[2 * j], want, 1e-6) << "frame " << j;
        ASSERT_NEAR(out[2 * j + 1], -want, 1e-6) << "frame " << j;
    }
}

TEST_F(AudioMixingTest, LoudSumIsClippedToFullScale) {
    Playing({0.8f}, 1);
    Playing({0.7f}, 1);
    EXPECT_FLOAT_EQ(device->Pull(1)[0], 1.0f);
}

// SDL's dummy driver pulls on a real audio thread: positions follow what it has taken.
// Float sums depend on their order: 0.5 + 1e-8 - 0.5 is 0, 0.5 - 0.5 + 1e-8 is not. The
// sources add up in the order they were made, whatever order they started or restarted in.
TEST_F(AudioMixingTest, SourcesAddUpInTheOrderTheyWereMadeWhateverOrderTheyStart) {
    const float values[] = {0.5f, 1e-8f, -0.5f};
    const float madeOrder = (values[0] + values[1]) + values[2];
    ASSERT_NE(madeOrder, (values[0] + values[2]) + values[1]);  // the fixture shows the fault
    std::vector<AudioSource*> sources;
    for (float v : values) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->setClip(AudioClip::Create("pcm", std::vector<float>(4, v), 1, 48000));
        sources.push_back(s);
    }
    const int startOrders[][3] = {{2, 0, 1}, {1, 2, 0}, {0, 2, 1}};
    for (const auto& order : startOrders) {
        for (int i : order) sources[static_cast<size_t>(i)]->Play();
        const auto out = device->Pull(1);
        EXPECT_EQ(out[0], madeOrder) << "started " << order[0] << order[1] << order[2];
        // All three ended after their four frames; the next round starts them again from 0.
        device->Pull(3);
        for (auto* s : sources) ASSERT_FALSE(s->isPlaying());
    }
}

// Within one moment every change is seen at the next read: a read never answers what the
// source was before a change, and a source that went quiet sounds again when played.
TEST_F(AudioMixingTest, EveryChangeIsSeenByTheNextReadAtTheSameMoment) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->setClip(AudioClip::Create("pcm", std::vector<float>(100, 0.25f), 1, 48000));
    auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    other->setClip(AudioClip::Create("pcm", std::vector<float>(100, 0.5f), 1, 48000));
    const auto oneShot = AudioClip::Create("blip", std::vector<float>(10, 0.125f), 1, 48000);
    const struct {
        const char* change;
        std::function<void()> make;
        bool playing;
        int samples;
        bool running;
    } cases[] = {
        {"play", [&] { s->Play(); }, true, 0, true},
        {"frames pulled", [&] { device->Pull(30); }, true, 30, true},
        {"pause", [&] { s->Pause(); }, false, 30, false},
        {"another source plays", [&] { other->Play(); }, false, 30, false},
        {"unpause", [&] { s->UnPause(); }, true, 30, true},
        {"listener held", [&] { Mixer::Get().setListenerPaused(true); }, true, 30, false},
        {"listener free", [&] { Mixer::Get().setListenerPaused(false); }, true, 30, true},
        {"seek", [&] { s->setTimeSamples(60); }, true, 60, true},
        {"to the end", [&] { device->Pull(40); }, false, 0, false},
        {"one-shot on the quiet source", [&] { s->PlayOneShot(oneShot); }, true, 0, false},
        {"one-shot ends", [&] { device->Pull(10); }, false, 0, false},
        {"played again", [&] { s->Play(); }, true, 0, true},
        {"frames pulled again", [&] { device->Pull(25); }, true, 25, true},
        {"stop", [&] { s->Stop(); }, false, 0, false},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_EQ(s->isPlaying(), c.playing) << c.change;
        EXPECT_EQ(s->timeSamples(), c.samples) << c.change;
        EXPECT_EQ(s->playbackSnapshot().running, c.running) << c.change;
        EXPECT_DOUBLE_EQ(s->playbackSnapshot().position, c.samples / 48000.0) << c.change;
        EXPECT_EQ(s->playbackSnapshot().mixedFrame, Mixer::Get().dspFrames()) << c.change;
    }
}

TEST_F(AudioMixingTest, SdlDeviceAdvancesSourcesFromItsThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto sdl = std::make_unique<SdlAudioDevice>(48000, 512);
    if (!Mixer::Get().SetDevice(std::move(sdl))) GTEST_SKIP() << "no SDL audio driver";
    SdlGameClock::Start(Time::state().unscaledTime);
    auto* s = Playing(std::vector<float>(48000 * 10, 0.1f), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The callbacks feed the playback clock from the audio thread while it is read here.
    double heard = -1e9;
    while (s->timeSamples() < 2048 && std::chrono::steady_clock::now() < deadline) {
        const double t = PlaybackClock::Get().SongTime(*s);
        // Never backwards; each read rebuilds the time from the source's latest snapshot, so two
        // reads of one heard frame may differ in the last bits.
        EXPECT_GE(t, heard - 1e-9);
        heard = t;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(s->timeSamples(), 2048);
    EXPECT_TRUE(s->isPlaying());
    Mixer::Get().Reset();  // closes the SDL device
    EXPECT_NE(Mixer::Get().nullDevice(), nullptr);
}

}  // namespace
