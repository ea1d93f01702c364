// The ball-hopping beat recorder: the beats heard while a song plays are written down and
// saved under the song's id; a song id that is no plain file name saves nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioAnalysis.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "frame/stores/BinaryFileStore.h"
#include "modes/hopping/DNBGenerateDataController.h"
#include "support/EngineFixture.h"

using namespace engine;
using Tarnwick::DNBGenerateDataController;

namespace {

// Builds a mono clip of silence with a click every half second, so the beat times are known
// beforehand. Each click is a 1000 Hz sine lasting rate / 50 samples, which is 882 samples or 20
// ms at 44100.
std::shared_ptr<AudioClip> ClickTrack(float seconds, int rate = 44100) {
    const int frames = static_cast<int>(seconds * rate);
    std::vector<float> pcm(static_cast<std::size_t>(frames), 0.0f);
    // The first click is at 0.5 s and the last lies more than 0.1 s before the end, leaving room
    // for its 20 ms. For 8 seconds that gives 15 clicks, from 0.5 to 7.5. A step of 0.5 is exact
    // in a float, so the times do not drift.
    for (float t = 0.5f; t < seconds - 0.1f; t += 0.5f) {
        const int start = static_cast<int>(t * rate);
        for (int i = 0; i < rate / 50 && start + i < frames; ++i)
            pcm[static_cast<std::size_t>(start + i)] = 0.8f * std::sin(6.2831853f * 1000.0f * i / rate);
    }
    return AudioClip::Create("clicks", std::move(pcm), 1, rate);
}

class BeatRecorderTest : public testsupport::EngineTest {
protected:
    // Puts source, analysis and recorder on one object and wires them by hand. The closing frame
    // runs only after every field is set, so the recorder's first frame already sees its source,
    // analyser and song id.
    DNBGenerateDataController* Recorder(const std::string& id) {
        Mixer::Get().Reset();
        auto* object = GameObject::Create("Recorder");
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->setClip(ClickTrack(8.0f));
        auto* analysis = object->AddComponent<AudioAnalysis>();
        analysis->source = source;
        auto* recorder = object->AddComponent<DNBGenerateDataController>();
        recorder->audioSource = source;
        recorder->analyzer = analysis;
        recorder->songID = id;
        Frames(1);
        return recorder;
    }
};

TEST_F(BeatRecorderTest, BeatsHeardArePutDownAndSavedUnderTheSongId) {
    DNBGenerateDataController* recorder = Recorder("song-7");
    recorder->StartGenerateData();
    EXPECT_TRUE(recorder->isPlaying);
    EXPECT_TRUE(recorder->audioSource->isPlaying());
    // Six seconds stay inside the 8 second clip, so the source is still playing when the recording
    // is finished and its stop below comes from FinishGenerateData, not from the clip running out.
    RunFor(6.0);
    EXPECT_NEAR(recorder->currentTime, 6.0f, 0.05f);
    EXPECT_FALSE(recorder->spectrumLines.empty());
    EXPECT_FLOAT_EQ(recorder->spectrumLines[3].first.x, 3.0f);
    recorder->FinishGenerateData();
    EXPECT_FALSE(recorder->isPlaying);
    EXPECT_FALSE(recorder->audioSource->isPlaying());
    // Clicks from 0.5 to 5.5 make eleven chances, of which six must be heard. The gaps below must
    // lie between 0.43 and 0.57, so a click missed between two others (gap near 1.0) or one
    // counted twice (gap near 0) fails.
    ASSERT_GE(recorder->listNotes.size(), 6u);
    for (std::size_t i = 1; i < recorder->listNotes.size(); ++i)
        EXPECT_NEAR(recorder->listNotes[i] - recorder->listNotes[i - 1], 0.5f, 0.07f);
    const auto saved = BinaryFileStore::Instance().Load<std::vector<float>>(std::string("song-7"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, recorder->listNotes);

    // A new recording starts empty; the clock stands while not recording.
    const float stopped = recorder->currentTime;
    RunFor(0.5);
    EXPECT_FLOAT_EQ(recorder->currentTime, stopped);
    recorder->StartGenerateData();
    EXPECT_TRUE(recorder->listNotes.empty());
    EXPECT_FLOAT_EQ(recorder->currentTime, 0.0f);
}

TEST_F(BeatRecorderTest, ASongIdThatLeavesTheFolderSavesNothingAndKeepsTheBeats) {
    DNBGenerateDataController* recorder = Recorder("../outside");
    recorder->StartGenerateData();
    // Three seconds cover several clicks, so the list has beats to keep when the save is refused.
    RunFor(3.0);
    recorder->FinishGenerateData();
    EXPECT_FALSE(recorder->listNotes.empty());
    EXPECT_FALSE(recorder->isPlaying);
    EXPECT_FALSE(BinaryFileStore::Instance().Load<std::vector<float>>(std::string("../outside")));
}

}  // namespace
