// Audio sources on the headless clock: positions, pitch, seeking, looping, ends, pauses,
// schedules, one-shots and play on awake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs audio sources against a mixer whose null device advances with the engine's frames, so
// playback time is exact and nothing waits on real time. Each test builds a source through the
// fixture, changes its state, steps the game with Frames at 60 frames a second and reads the
// position back in seconds or samples. The mixer is one shared instance, so it is reset before
// each test. Expected values are frame counts divided by 60, times the pitch where one is set.
class AudioSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reset also puts a null device back in place, which is what lets Frames alone drive the
        // position.
        Mixer::Get().Reset();
    }

    // The frame count is seconds times rate, truncated to a whole frame: 0.5 s at 44100 Hz gives
    // 22050 frames.
    static std::shared_ptr<AudioClip> Silence(double seconds, int rate = 44100, int channels = 1) {
        return AudioClip::Create("silence", static_cast<int>(seconds * rate), channels, rate);
    }

    // The source is already on an active object when it gets its clip, so play on awake does not
    // start it; a test has to call Play itself.
    AudioSource* NewSource(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
};

struct ClockCase {
    int clipRate;
    int deviceRate;
    float pitch;
    // Position in the clip after ten seconds of game time. It depends on pitch alone: neither the
    // clip's rate nor the device's may shift it.
    double expectedSeconds;
};

TEST_F(AudioSourceTest, PositionFollowsTheFixedClockTimesPitch) {
    const ClockCase cases[] = {
        {44100, 48000, 1.0f, 10.0}, {48000, 48000, 1.0f, 10.0}, {22050, 44100, 1.0f, 10.0},
        {44100, 48000, 1.5f, 15.0}, {48000, 48000, 0.5f, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " Hz clip, " << c.deviceRate << " Hz device, pitch " << c.pitch);
        // Clears the speaker of the previous case, so each case has just one source.
        World::Get().Reset();
        Mixer::Get().Reset();
        // Has to follow the mixer's Reset, which replaces the device. With only a rate given, this
        // device moves with the game's frames instead of waiting for Pull.
        Mixer::Get().SetDevice(std::make_unique<NullAudioDevice>(c.deviceRate));
        // Thirty seconds is longer than the furthest case, 15 s at pitch 1.5, so no case reaches
        // the clip's end.
        auto* s = NewSource(Silence(30, c.clipRate));
        s->setPitch(c.pitch);
        s->Play();
        Frames(600);  // 10 s at 60 fps
        EXPECT_NEAR(s->timeAsDouble(), c.expectedSeconds, 1e-6);
        // Samples count in the clip's own rate: 15 s of a 44100 Hz clip is sample 661500, even on
        // a 48000 Hz device.
        EXPECT_EQ(s->timeSamples(), static_cast<int>(c.expectedSeconds * c.clipRate));
        EXPECT_TRUE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowTheMusicButListenerPauseHoldsIt) {
    auto* s = NewSource(Silence(30));
    s->Play();
    // With game time frozen, sixty frames must still move the song by a full second.
    Time::setTimeScale(0);
    Frames(60);
    EXPECT_NEAR(s->time(), 1.0, 1e-6);

    AudioListener::setPause(true);
    Frames(60);
    EXPECT_NEAR(s->time(), 1.0, 1e-6);
    AudioListener::setPause(false);
    Frames(30);
    EXPECT_NEAR(s->time(), 1.5, 1e-6);
}

TEST_F(AudioSourceTest, ChangingPitchMidwayKeepsThePositionSoFar) {
    auto* s = NewSource(Silence(30));
    s->Play();
    Frames(60);
    s->setPitch(1.5f);
    Frames(120);
    // One second at pitch 1 plus two at 1.5 makes 4.0. Applying the new pitch to the whole run
    // would give 4.5 instead.
    EXPECT_NEAR(s->timeAsDouble(), 1.0 + 2.0 * 1.5, 1e-6);
}

TEST_F(AudioSourceTest, SeekLandsOnTheSample) {
    auto* s = NewSource(Silence(10));
    s->setTime(2.5);
    // 2.5 s times 44100 is exactly sample 110250.
    EXPECT_EQ(s->timeSamples(), 110250);
    s->setTimeSamples(12345);
    EXPECT_DOUBLE_EQ(s->timeAsDouble(), 12345.0 / 44100);
    s->Play();
    Frames(60);
    EXPECT_EQ(s->timeSamples(), 12345 + 44100);
    // Seeking while playing moves on from the new place.
    s->setTime(7.0);
    Frames(30);
    EXPECT_EQ(s->timeSamples(), 7 * 44100 + 22050);
    // Positions outside the clip are clamped to it.
    s->setTime(-3);
    EXPECT_EQ(s->timeSamples(), 0);
}

TEST_F(AudioSourceTest, LoopWrapsToTheStart) {
    auto* s = NewSource(Silence(1.0));
    s->setLoop(true);
    s->Play();
    Frames(90);  // 1.5 s on a 1 s clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->timeAsDouble(), 0.5, 1e-6);
    Frames(150);  // 4.0 s in all
    // Four seconds is a whole number of loops, so the wrap must give 0; a position left just short
    // of 1.0 would fail here.
    EXPECT_NEAR(s->timeAsDouble(), 0.0, 1e-6);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, NonLoopingSourceStopsAtItsEnd) {
    auto* s = NewSource(Silence(1.0));
    s->Play();
    Frames(59);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 59.0 / 60, 1e-6);
    Frames(1);  // exactly at the end
    EXPECT_FALSE(s->isPlaying());
    // The end rewinds as well as stops, so the position reads 0 and not the clip's length of
    // 44100.
    EXPECT_EQ(s->timeSamples(), 0);
    // Playing again starts from the beginning.
    s->Play();
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5, 1e-6);
}

TEST_F(AudioSourceTest, PauseKeepsThePosition) {
    auto* s = NewSource(Silence(5));
    s->Play();
    Frames(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(60);
    EXPECT_NEAR(s->time(), 0.5, 1e-6);
    s->UnPause();
    Frames(30);
    EXPECT_NEAR(s->time(), 1.0, 1e-6);
    // Play after Pause goes on from there too; Stop rewinds.
    s->Pause();
    s->Play();
    Frames(6);
    EXPECT_NEAR(s->time(), 1.1, 1e-6);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, ScheduledStartAndEndFollowTheAudioClock) {
    auto* s = NewSource(Silence(10));
    const double now = AudioSettings::dspTime();
    s->PlayScheduled(now + 0.5);
    EXPECT_TRUE(s->isPlaying());  // waiting counts as playing
    Frames(30);
    // Thirty frames are the 0.5 s of waiting, so the clip is only now at its first sample.
    EXPECT_EQ(s->timeSamples(), 0);
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5, 1e-6);

    s->SetScheduledEndTime(AudioSettings::dspTime() + 0.25);
    // 0.25 s is fifteen frames: the source still plays after fourteen and ends on the next.
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());

    // An end already past stops at once.
    s->Play();
    s->SetScheduledEndTime(AudioSettings::dspTime() - 1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysOnTopWithoutMovingTheClip) {
    auto* s = NewSource(Silence(5));
    s->PlayOneShot(Silence(0.5), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    // timeSamples follows the source's own clip, which was never started, although the one-shot
    // makes isPlaying true.
    EXPECT_EQ(s->timeSamples(), 0);
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 0);

    // Stop cuts one-shots too.
    s->PlayOneShot(Silence(0.5));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // Capturing starts before the call, so that the warning about the null clip is counted.
    LogCapture log;
    s->PlayOneShot(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    GameObject* go = GameObject::Create("Music");
    // Inactive before the source is added, so the clip is in place by the time activation triggers
    // play on awake.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->setClip(Silence(5));
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Frames(30);
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());

    auto* quiet = GameObject::Create("Quiet")->AddComponent<AudioSource>();
    quiet->playOnAwake = false;
    quiet->setClip(Silence(5));
    quiet->setEnabled(false);
    // The clip is set by now, so only the cleared playOnAwake keeps this enable from starting it.
    quiet->setEnabled(true);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, SettingAnotherClipStopsAndRewinds) {
    auto* s = NewSource(Silence(5));
    s->Play();
    Frames(30);
    s->setClip(Silence(3));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 0);
    s->setClip(nullptr);
    // Play without a clip does nothing and leaves the position at 0.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyedSourceGoesSilent) {
    auto* s = NewSource(Silence(5));
    s->Play();
    EXPECT_EQ(Mixer::Get().playingChannelCount(), 1);
    Object::Destroy(s->gameObject());
    // The source is not touched after this frame; the mixer's channel count shows whether its
    // voice is gone.
    Frames(1);
    EXPECT_EQ(Mixer::Get().playingChannelCount(), 0);
}

TEST_F(AudioSourceTest, PrefabSourceLoadsItsClipAndPlaysOnAwake) {
    testsupport::TempDir assets;
    Application::SetStreamingAssetsPath(assets.path());
    std::filesystem::create_directories(assets / "Audio");
    ASSERT_TRUE(AudioClip::WriteWav(assets / "Audio/theme.wav", *Silence(2)));
    // The clip is named without its extension, and the loaded clip's name is the bare "theme".
    std::ofstream(assets / "Speaker.prefab") << R"({ "name": "Speaker", "components": [
        { "type": "AudioSource", "clip": { "resource": "Audio/theme" }, "loop": true, "volume": 0.4, "pitch": 1.5 } ] })";

    auto prefab = Resources::Load<Prefab>("Speaker");
    ASSERT_NE(prefab, nullptr);
    auto* s = Instantiate(*prefab)->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name(), "theme");
    EXPECT_TRUE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_TRUE(s->isPlaying());
    Frames(60);
    // One second at pitch 1.5 stays inside the two-second clip, so looping does not affect this
    // value.
    EXPECT_NEAR(s->time(), 1.5, 1e-6);
    Application::SetStreamingAssetsPath("");
}

}  // namespace
