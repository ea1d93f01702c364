// The playback clock: a device line fitted from jittery callbacks, latency, the note delay,
// song times before the start, and the exact headless line of the null device.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kBuffer = 1024;  // about 21.3 ms a callback

class PlaybackClockTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Mixer::Get().Reset();
        clock().Reset();
    }
    void TearDown() override {
        clock().Reset();
        Mixer::Get().Reset();
        EngineTest::TearDown();
    }
    static PlaybackClock& clock() { return PlaybackClock::Get(); }

    // A song that started at device frame `startFrame` at pitch 1.
    static PlaybackClock::SourceSnapshot Running(int64_t mixedFrame, int64_t startFrame) {
        PlaybackClock::SourceSnapshot s;
        s.mixedFrame = mixedFrame;
        s.position = static_cast<double>(mixedFrame - startFrame) / kRate;
        s.secondsPerFrame = 1.0 / kRate;
        s.running = true;
        return s;
    }
};

// The device takes frames at exactly 48 kHz; its callbacks are recorded up to 3 ms early or
// late. The song time read between callbacks never goes back and stays within 1 ms of the
// true position once the fit has a full window (about 1.3 s).
TEST_F(PlaybackClockTest, JitteryCallbacksGiveASteadyPositionWithinOneMillisecond) {
    clock().ConfigureDevice(kRate, kBuffer, 0);
    const double latency = static_cast<double>(kBuffer) / kRate;
    const double deviceStart = 0.5;  // game-clock moment at which frame 0 is handed over
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-0.003, 0.003);

    double last = -1e9;
    double worst = 0;
    int64_t handed = 0;
    for (int cb = 0; cb < 400; ++cb) {
        handed += kBuffer;
        const double ideal = deviceStart + static_cast<double>(handed) / kRate;
        clock().RecordCallback(handed, ideal + jitter(rng));
        // The song started with the device; frames mixed so far are `handed`.
        clock().SetSong(Running(handed, 0));
        // Eight readings spread over the time until the next callback.
        for (int k = 0; k < 8; ++k) {
            const double now = ideal + (k / 8.0) * kBuffer / kRate;
            const double t = clock().SongTimeNow(now);
            EXPECT_GE(t, last) << "callback " << cb << ", reading " << k;
            last = t;
            const double truth = now - deviceStart - latency;
            if (cb >= 64) worst = std::max(worst, std::abs(t - truth));
        }
    }
    EXPECT_LT(worst, 0.001);
}

TEST_F(PlaybackClockTest, OutputLatencyIsTheBufferPlusWhatTheDeviceReports) {
    struct Case {
        int buffer, reported;
        double expected;
    };
    const Case cases[] = {{1024, 0, 1024.0 / kRate}, {1024, 480, 1504.0 / kRate}, {0, 0, 0.0}, {512, -5, 512.0 / kRate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer " << c.buffer << ", reported " << c.reported);
        clock().ConfigureDevice(kRate, c.buffer, c.reported);
        EXPECT_DOUBLE_EQ(clock().outputLatency(), c.expected);
        // The heard frame at a callback is the handed total less the latency.
        clock().RecordCallback(96000, 3.0);
        EXPECT_NEAR(clock().HeardFrameAt(3.0), 96000 - c.expected * kRate, 1e-6);
    }
}

TEST_F(PlaybackClockTest, AStalledDeviceDoesNotRunOnPastWhatItWasHanded) {
    clock().ConfigureDevice(kRate, kBuffer, 0);
    clock().RecordCallback(48000, 1.0);
    EXPECT_DOUBLE_EQ(clock().HeardFrameAt(5.0), 48000.0);
}

TEST_F(PlaybackClockTest, MomentsBeforeTheStartAreNegativeSongTimes) {
    clock().ConfigureDevice(kRate, 0, 0);
    clock().RecordExact(48000, 1.0);
    // Started at device frame 47760: 5 ms before the frame heard now.
    clock().SetSong(Running(48000, 47760));
    EXPECT_NEAR(clock().SongTimeAt(1.0), 0.005, 1e-9);
    EXPECT_NEAR(clock().SongTimeAt(0.990), -0.005, 1e-9);
    // A start scheduled ahead: the song time until then is negative.
    PlaybackClock::SourceSnapshot waiting;
    waiting.mixedFrame = 48000;
    waiting.startFrame = 48480;
    waiting.secondsPerFrame = 1.0 / kRate;
    waiting.running = true;
    clock().SetSong(waiting);
    EXPECT_NEAR(clock().SongTimeAt(1.0), -0.010, 1e-9);
}

// An exact record stands only until the next record or device: a callback recorded after it,
// or a device configured anew, is what the next reading of a moment is built on.
TEST_F(PlaybackClockTest, AReadingFollowsTheLatestRecordNotAnEarlierExactOne) {
    const struct {
        const char* after;
        std::function<void()> record;
        double heardAt3;  // the frame heard at game clock 3.0 s
    } cases[] = {
        {"nothing", [] {}, 48000.0},  // the exact record does not run past what was mixed
        {"a callback", [] { clock().RecordCallback(96000, 3.0); }, 96000.0},
        // No record at all: the song's own mixed frame is taken as heard.
        {"a new device", [] { clock().ConfigureDevice(kRate, kBuffer, 0); }, 60000.0},
        {"another exact record", [] { clock().RecordExact(120000, 3.0); }, 120000.0},
    };
    for (const auto& c : cases) {
        clock().ConfigureDevice(kRate, 0, 0);
        clock().RecordExact(48000, 1.0);
        clock().SetSong(Running(60000, 0));
        EXPECT_DOUBLE_EQ(clock().HeardFrameAt(1.0), 48000.0) << c.after;
        c.record();
        EXPECT_DOUBLE_EQ(clock().HeardFrameAt(3.0), c.heardAt3) << c.after;
        EXPECT_NEAR(clock().SongTimeAt(3.0), c.heardAt3 / kRate, 1e-9) << c.after;
    }
}

TEST_F(PlaybackClockTest, TheNoteDelayIsSubtractedFromEverySongTime) {
    clock().ConfigureDevice(kRate, 0, 0);
    clock().RecordExact(96000, 2.0);
    clock().SetSong(Running(96000, 0));
    clock().SetNoteDelay("bluetooth", 0.120);
    EXPECT_EQ(clock().outputName(), "bluetooth");
    EXPECT_NEAR(clock().SongTimeAt(2.0), 2.0 - 0.120, 1e-9);
    EXPECT_NEAR(clock().SongTimeNow(2.0), 2.0 - 0.120, 1e-9);
    // Paused: the held position, less the delay.
    PlaybackClock::SourceSnapshot paused = Running(96000, 0);
    paused.running = false;
    clock().SetSong(paused);
    EXPECT_NEAR(clock().SongTimeAt(9.0), 2.0 - 0.120, 1e-9);
}

// Headless the clock is the null device's: the song time now is the mixed position to the
// sample, and an earlier moment is that much earlier in the song.
TEST_F(PlaybackClockTest, HeadlessTheSongTimeIsTheMixedPositionExactly) {
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->setClip(AudioClip::Create("silence", 44100 * 30, 1, 44100));
    source->Play();
    Frames(600);
    const double mixed = source->timeAsDouble();
    EXPECT_DOUBLE_EQ(clock().SongTime(*source), mixed);
    const double now = Time::state().unscaledTime;
    EXPECT_NEAR(clock().SongTimeAt(now - 0.007), mixed - 0.007, 1e-9);
    source->setPitch(1.5f);
    Frames(60);
    EXPECT_DOUBLE_EQ(clock().SongTime(*source), source->timeAsDouble());
    source->Pause();
    Frames(10);
    EXPECT_DOUBLE_EQ(clock().SongTime(*source), source->timeAsDouble());
}

// Many reads within one frame see one time; frames pulled by hand between them, a new record
// of the clock, or a reset mixer are seen at the next read, not hidden by the earlier one.
TEST_F(PlaybackClockTest, HeadlessReadsWithinAFrameFollowEveryChangeMadeBetweenThem) {
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->setClip(AudioClip::Create("silence", 48000 * 30, 1, 48000));
    source->Play();
    Frames(60);
    const double first = clock().SongTime(*source);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(clock().SongTime(*source), first);
    EXPECT_NEAR(first, 1.0, 1e-9);
    // 4,800 frames pulled by hand at the same moment: a tenth of a second more.
    NullAudioDevice* device = Mixer::Get().nullDevice();
    ASSERT_NE(device, nullptr);
    device->Pull(4800);
    EXPECT_DOUBLE_EQ(clock().SongTime(*source), source->timeAsDouble());
    EXPECT_NEAR(clock().SongTime(*source), 1.1, 1e-9);
    // Another record made meanwhile (a device's callback) is replaced by the next sync.
    clock().RecordCallback(0, Time::state().unscaledTime - 5.0);
    EXPECT_DOUBLE_EQ(clock().SongTime(*source), source->timeAsDouble());
    Frames(1);
    EXPECT_DOUBLE_EQ(clock().SongTime(*source), source->timeAsDouble());
    EXPECT_NEAR(clock().SongTime(*source), 1.1 + 1.0 / 60.0, 1e-9);
}

// Within one frame a read after any change of the source, the listener or the note delay
// answers the changed time, not the time read before it.
TEST_F(PlaybackClockTest, ReadsWithinAFrameAnswerEveryChangeOfTheSourceAtOnce) {
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->setClip(AudioClip::Create("silence", 48000 * 30, 1, 48000));
    source->Play();
    Frames(60);
    EXPECT_NEAR(clock().SongTime(*source), 1.0, 1e-9);
    const struct {
        const char* change;
        std::function<void()> make;
        double expected;
    } cases[] = {
        {"seek", [&] { source->setTime(5.0); }, 5.0},
        {"note delay", [&] { clock().SetNoteDelay("test", 0.25); }, 4.75},
        {"pause", [&] { source->Pause(); }, 4.75},
        {"seek while paused", [&] { source->setTime(2.0); }, 1.75},
        {"no delay", [&] { clock().SetNoteDelay("test", 0); }, 2.0},
        {"listener held", [&] { source->UnPause(); Mixer::Get().setListenerPaused(true); source->setTime(3.0); }, 3.0},
        {"stop", [&] { Mixer::Get().setListenerPaused(false); source->Stop(); }, 0.0},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_NEAR(clock().SongTime(*source), c.expected, 1e-9) << c.change;
        EXPECT_DOUBLE_EQ(clock().SongTime(*source), clock().SongTime(*source)) << c.change;
    }
    // Another source read at the same moment answers its own time.
    auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    other->setClip(AudioClip::Create("silence", 48000 * 30, 1, 48000));
    other->Play();
    other->setTime(7.0);
    EXPECT_NEAR(clock().SongTime(*other), 7.0, 1e-9);
    EXPECT_NEAR(clock().SongTime(*source), 0.0, 1e-9);
}

}  // namespace
