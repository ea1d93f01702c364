// Decoding clips from files and memory, writing WAV files, and loading through Resources.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AudioClipTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;

    void TearDown() override {
        Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
    }

    // Writes a clip with libsndfile in any container it supports (FLAC, OGG Vorbis, ...).
    static bool WriteWithSndfile(const std::string& path, const AudioClip& clip, int format) {
        SF_INFO info{};
        info.channels = clip.channels();
        info.samplerate = clip.frequency();
        info.format = format;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!f) return false;
        sf_count_t n = sf_writef_float(f, clip.data()->data(), clip.frameCount());
        sf_close(f);
        return n == clip.frameCount();
    }

    static bool HaveLame() { return std::system("command -v lame >/dev/null 2>&1") == 0; }
};

struct DecodeCase {
    const char* file;
    int format;  // 0: AudioClip::WriteWav
    int rate;
    int channels;
    double seconds;
};

TEST_F(AudioClipTest, DecodedFileHasTheLengthWritten) {
    const DecodeCase cases[] = {
        {"tone.wav", 0, 44100, 1, 1.234},
        {"stereo.wav", 0, 48000, 2, 0.5},
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 2.0},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto tone = AudioGenerator::Tone("tone", 440, c.seconds, c.rate, 0.5f, c.channels);
        const std::string path = dir / c.file;
        ASSERT_TRUE(c.format == 0 ? AudioClip::WriteWav(path, *tone) : WriteWithSndfile(path, *tone, c.format));

        auto clip = AudioClip::LoadFromFile(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), c.seconds, 0.001);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->name(), fs::path(c.file).stem().string());
        // The middle of the tone survives the round trip.
        const int64_t mid = clip->frameCount() / 2;
        float got = 0, want = 0;
        ASSERT_TRUE(clip->GetData(&got, 1, mid));
        ASSERT_TRUE(tone->GetData(&want, 1, mid));
        EXPECT_NEAR(got, want, 0.05);
    }
}

TEST_F(AudioClipTest, FloatWavKeepsSamplesExactly) {
    auto clip = AudioClip::Create("ramp", {0.0f, 0.125f, -0.5f, 0.999f, -1.0f, 0.333f}, 2, 22050);
    const std::string path = dir / "ramp.wav";
    ASSERT_TRUE(AudioClip::WriteWav(path, *clip, true));
    auto back = AudioClip::LoadFromFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->samples(), 3);
    EXPECT_EQ(*back->data(), *clip->data());
}

TEST_F(AudioClipTest, Mp3FromLameDecodesToTheLengthWritten) {
    if (!HaveLame()) GTEST_SKIP() << "lame is not installed";
    auto tone = AudioGenerator::Tone("song", 330, 2.345, 44100, 0.5f, 2);
    const std::string wav = dir / "song.wav";
    const std::string mp3 = dir / "song.mp3";
    ASSERT_TRUE(AudioClip::WriteWav(wav, *tone));
    ASSERT_EQ(std::system(("lame --quiet -b 128 '" + wav + "' '" + mp3 + "'").c_str()), 0);

    auto clip = AudioClip::LoadFromFile(mp3);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 2.345, 0.001);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->name(), "song");

    // Downloaded bytes without a file name are recognised as MPEG audio.
    auto fromMemory = AudioClip::LoadFromMemory(testsupport::ReadFile(mp3), "download");
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->frameCount(), clip->frameCount());
}

TEST_F(AudioClipTest, MissingOrUndecodableFileGivesNullAndAnError) {
    std::ofstream(dir / "text.wav") << "this is not a sound file";
    std::ofstream(dir / "text.mp3") << "this is not a sound file either, only words and more words";
    std::ofstream(dir / "empty.ogg");
    fs::create_directories(dir / "folder.wav");
    for (const char* name : {"missing.wav", "text.wav", "text.mp3", "empty.ogg", "folder.wav"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadFromFile(dir / name), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, name));
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadFromMemory("garbage bytes", "junk"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "junk"));
}

TEST_F(AudioClipTest, ResourcesLoadClipsByPathWithoutExtension) {
    Application::SetStreamingAssetsPath(dir.path());
    fs::create_directories(dir / "Audio");
    ASSERT_TRUE(AudioClip::WriteWav(dir / "Audio/click.wav", *AudioGenerator::Click("click")));

    auto clip = Resources::Load<AudioClip>("Audio/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_NEAR(clip->length(), 0.03, 0.001);
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/click"), clip);  // cached

    LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/none"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioClipTest, UnloadKeepsTheFormatAndDropsTheSamples) {
    auto clip = AudioGenerator::Tone("t", 440, 1.0, 8000);
    auto held = clip->data();
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->hasData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    float x;
    EXPECT_FALSE(clip->GetData(&x, 1, 0));
    // Whoever still holds the block (a playing voice) keeps valid samples.
    EXPECT_EQ(held->size(), 8000u);
}

}  // namespace

namespace {

TEST_F(AudioClipTest, KeptDecodedFilesAreSharedUntilTheFileChanges) {
    const std::string path = dir / "kept.wav";
    ASSERT_TRUE(AudioClip::WriteWav(path, *AudioGenerator::Tone("tone", 440, 0.5, 22050, 0.5f, 2), true));
    const auto samplesOf = [](const std::shared_ptr<AudioClip>& clip) { return clip ? clip->data().get() : nullptr; };

    // Off (the default): every load decodes.
    const auto plain1 = AudioClip::LoadFromFile(path), plain2 = AudioClip::LoadFromFile(path);
    ASSERT_TRUE(plain1 && plain2);
    EXPECT_NE(samplesOf(plain1), samplesOf(plain2));

    AudioClip::KeepDecodedFiles(true);
    const auto first = AudioClip::LoadFromFile(path), second = AudioClip::LoadFromFile(path);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "each load is a clip of its own";
    EXPECT_EQ(samplesOf(first), samplesOf(second));
    EXPECT_EQ(second->name(), "kept");
    EXPECT_EQ(second->channels(), 2);
    EXPECT_EQ(second->frequency(), 22050);
    EXPECT_EQ(second->frameCount(), first->frameCount());
    // Unloading one clip (as a music player does when its play ends) leaves the kept samples.
    first->UnloadAudioData();
    const auto third = AudioClip::LoadFromFile(path);
    ASSERT_TRUE(third && third->hasData());
    EXPECT_EQ(samplesOf(third), samplesOf(second));

    // A file written again (another length) is decoded again.
    ASSERT_TRUE(AudioClip::WriteWav(path, *AudioGenerator::Tone("tone", 440, 0.25, 22050, 0.5f, 2), true));
    const auto rewritten = AudioClip::LoadFromFile(path);
    ASSERT_TRUE(rewritten);
    EXPECT_NE(samplesOf(rewritten), samplesOf(second));
    EXPECT_NEAR(rewritten->length(), 0.25, 1e-3);

    // Turned off, it forgets what it kept.
    AudioClip::KeepDecodedFiles(false);
    EXPECT_NE(samplesOf(AudioClip::LoadFromFile(path)), samplesOf(rewritten));
}

}  // namespace

namespace {

// A clip from a file knows its format and length from the header and decodes only when its
// samples are read: the null device plays it to its end without decoding, a render decodes it.
TEST_F(AudioClipTest, FilesAreDecodedOnlyWhenTheirSamplesAreRead) {
    const auto tone = AudioGenerator::Tone("tone", 440, 1.5, 22050, 0.5f, 2);
    const std::string path = dir / "lazy.wav";
    ASSERT_TRUE(AudioClip::WriteWav(path, *tone, true));
    auto clip = AudioClip::LoadFromFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isDecoded());
    EXPECT_TRUE(clip->hasData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(clip->frameCount(), tone->frameCount());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);

    // Headless: the source plays to the clip's end on the clip's declared length alone.
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->setClip(clip);
    source->Play();
    Frames(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->timeAsDouble(), 1.0, 1e-6);
    Frames(40);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(clip->isDecoded());

    // Reading the samples decodes them, exactly as written.
    ASSERT_TRUE(clip->data());
    EXPECT_TRUE(clip->isDecoded());
    EXPECT_EQ(*clip->data(), *tone->data());

    // A pull of the null device renders, so it decodes what it plays.
    auto other = AudioClip::LoadFromFile(path);
    ASSERT_TRUE(other);
    auto* nullDevice = Mixer::Get().nullDevice();
    ASSERT_NE(nullDevice, nullptr);
    nullDevice->setFollowClock(false);
    auto* speaker = GameObject::Create("Other")->AddComponent<AudioSource>();
    speaker->setClip(other);
    speaker->Play();
    EXPECT_FALSE(other->isDecoded());
    const std::vector<float> mixed = nullDevice->Pull(256);
    EXPECT_TRUE(other->isDecoded());
    float loudest = 0;
    for (float v : mixed) loudest = std::max(loudest, std::fabs(v));
    EXPECT_GT(loudest, 0.1f);
    nullDevice->setFollowClock(true);
}

// The MP3 header gives the exact length the decoder then produces (gapless, scanned frames).
TEST_F(AudioClipTest, Mp3LengthFromTheHeaderIsTheDecodedLength) {
    for (const char* song : {"finale", "tutorial"}) {
        SCOPED_TRACE(song);
        const std::string path = std::string(FOURLANE_SOURCE_ASSETS_DIR) + "/MusicData/" + song + ".mp3";
        auto clip = AudioClip::LoadFromFile(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->isDecoded());
        const int64_t declared = clip->frameCount();
        ASSERT_TRUE(clip->data());
        EXPECT_EQ(static_cast<int64_t>(clip->data()->size()), declared * clip->channels());
        auto fromMemory = AudioClip::LoadFromMemory(testsupport::ReadFile(path), "download");
        ASSERT_NE(fromMemory, nullptr);
        EXPECT_EQ(fromMemory->frameCount(), declared);
    }
}

// A file that gives fewer samples than its header declared (here: replaced by a shorter one
// after the load) plays silence to the declared end and says so once.
TEST_F(AudioClipTest, AShortDecodePlaysSilenceToTheDeclaredEndAndLogsOnce) {
    const std::string path = dir / "short.wav";
    ASSERT_TRUE(AudioClip::WriteWav(path, *AudioGenerator::Tone("tone", 440, 1.0, 8000, 0.5f, 1), true));
    auto clip = AudioClip::LoadFromFile(path);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->frameCount(), 8000);
    const auto half = AudioGenerator::Tone("tone", 440, 0.5, 8000, 0.5f, 1);
    ASSERT_TRUE(AudioClip::WriteWav(path, *half, true));
    LogCapture log;
    ASSERT_TRUE(clip->data());
    EXPECT_EQ(clip->frameCount(), 8000);
    ASSERT_EQ(clip->data()->size(), 8000u);
    for (int i = 0; i < 4000; ++i) ASSERT_EQ((*clip->data())[i], (*half->data())[i]) << i;
    for (int i = 4000; i < 8000; ++i) ASSERT_EQ((*clip->data())[i], 0.0f) << i;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "short.wav' decodes to 0.500 s of its 1.000 s"));
    float x = 1;
    EXPECT_TRUE(clip->GetData(&x, 1, 7999));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    // A file that is gone by then is all silence, logged once too.
    auto gone = AudioClip::LoadFromFile(path);
    ASSERT_TRUE(gone);
    fs::remove(path);
    LogCapture again;
    ASSERT_TRUE(gone->data());
    EXPECT_EQ(gone->data()->size(), 4000u);
    EXPECT_EQ(again.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(again.Contains(LogLevel::Warning, "short.wav"));
}

}  // namespace
