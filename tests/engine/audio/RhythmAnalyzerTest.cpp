// The aubio analyser: onsets and beats of a generated click track, the result handed over on
// the main thread only, failures and stopping a running analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/RhythmAnalyzer.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using namespace engine;

namespace {

// Stereo clicks (20 ms bursts of a 1 kHz tone) every `interval` seconds for `seconds`.
std::shared_ptr<AudioClip> ClickTrack(float interval, float seconds, int rate = 44100) {
    const int frames = static_cast<int>(seconds * rate);
    std::vector<float> pcm(static_cast<std::size_t>(frames) * 2, 0.0f);
    for (float t = 0.5f; t < seconds - 0.1f; t += interval) {
        const int start = static_cast<int>(t * rate);
        for (int i = 0; i < rate / 50 && start + i < frames; ++i) {
            const float v = 0.8f * std::sin(2.0f * 3.14159265f * 1000.0f * i / rate);
            pcm[static_cast<std::size_t>(start + i) * 2] = v;
            pcm[static_cast<std::size_t>(start + i) * 2 + 1] = v;
        }
    }
    return AudioClip::Create("clicks", std::move(pcm), 2, rate);
}

class RhythmAnalyzerTest : public testsupport::EngineTest {};

TEST_F(RhythmAnalyzerTest, ClicksAreFoundNearTheirTimesAndTheTempoFollowsThem) {
    auto* analyzer = GameObject::Create("Analyzer")->AddComponent<RhythmAnalyzer>();
    auto result = analyzer->Analyze(ClickTrack(0.5f, 8.0f), 5.0f);
    ASSERT_TRUE(result);
    EXPECT_FALSE(analyzer->isDone());
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return analyzer->isDone(); }));
    EXPECT_FALSE(analyzer->failed());
    // Clicks at 0.5, 1.0, ... 7.5 s: fifteen of them.
    ASSERT_GE(result->onsets.size(), 13u);
    ASSERT_LE(result->onsets.size(), 17u);
    for (const RhythmOnset& onset : result->onsets) {
        const float nearest = std::round(onset.time * 2.0f) / 2.0f;
        EXPECT_NEAR(onset.time, nearest, 0.05f) << onset.time;
    }
    // 120 beats a minute (or a multiple the tracker may settle on).
    ASSERT_GT(result->bpm, 0.0f);
    const float ratio = result->bpm / 120.0f;
    EXPECT_NEAR(ratio, std::round(ratio) > 0 ? std::round(ratio) : 0.5f, 0.1f) << result->bpm;
    EXPECT_FALSE(result->beats.empty());
}

TEST_F(RhythmAnalyzerTest, TheGapArgumentMergesCloseOnsets) {
    auto* analyzer = GameObject::Create("Analyzer")->AddComponent<RhythmAnalyzer>();
    // Clicks 100 ms apart: a 50 ms gap keeps them apart, a 300 ms gap (30.0) merges them.
    auto fine = analyzer->Analyze(ClickTrack(0.1f, 3.0f), 5.0f);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return analyzer->isDone(); }));
    const std::size_t fineCount = fine->onsets.size();
    auto coarse = analyzer->Analyze(ClickTrack(0.1f, 3.0f), 30.0f);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return analyzer->isDone(); }));
    EXPECT_GT(fineCount, 2 * coarse->onsets.size());
    for (std::size_t i = 1; i < coarse->onsets.size(); ++i)
        EXPECT_GE(coarse->onsets[i].time - coarse->onsets[i - 1].time, 0.29f);
}

TEST_F(RhythmAnalyzerTest, AClipWithoutSamplesFailsWithItsReason) {
    auto* analyzer = GameObject::Create("Analyzer")->AddComponent<RhythmAnalyzer>();
    LogCapture log;
    auto result = analyzer->Analyze(nullptr, 5.0f);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return analyzer->isDone(); }));
    EXPECT_TRUE(analyzer->failed());
    EXPECT_EQ(analyzer->error(), "the clip has no samples");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RhythmAnalyzer: the clip has no samples"));
    EXPECT_TRUE(result->onsets.empty());
}

// Points the analyses at another shared object for one test.
class LibraryPathScope {
public:
    explicit LibraryPathScope(std::string path) : saved_(RhythmAnalyzer::libraryPath()) {
        RhythmAnalyzer::setLibraryPath(std::move(path));
    }
    ~LibraryPathScope() { RhythmAnalyzer::setLibraryPath(saved_); }

private:
    std::string saved_;
};

TEST_F(RhythmAnalyzerTest, WithoutLibaubioTheAnalysisFailsWithTheLoadersReason) {
    testsupport::TempDir dir;
    const std::string missing = dir / "libaubio.so.5";
    auto* analyzer = GameObject::Create("Analyzer")->AddComponent<RhythmAnalyzer>();
    LogCapture log;
    {
        LibraryPathScope scope(missing);
        auto result = analyzer->Analyze(ClickTrack(0.5f, 2.0f), 5.0f);
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return analyzer->isDone(); }));
        EXPECT_TRUE(analyzer->failed());
        // dlerror's text names the file it could not open.
        EXPECT_EQ(analyzer->error().rfind("beat analysis needs libaubio: ", 0), 0u) << analyzer->error();
        EXPECT_NE(analyzer->error().find(missing), std::string::npos) << analyzer->error();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "RhythmAnalyzer: beat analysis needs libaubio: "));
        EXPECT_TRUE(result->onsets.empty());
        // Asked again, it fails alike.
        analyzer->Analyze(ClickTrack(0.5f, 2.0f), 5.0f);
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return analyzer->isDone(); }));
        EXPECT_TRUE(analyzer->failed());
    }
    // The build's library serves the next analysis.
    auto result = analyzer->Analyze(ClickTrack(0.5f, 2.0f), 5.0f);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return analyzer->isDone(); }));
    EXPECT_FALSE(analyzer->failed()) << analyzer->error();
    EXPECT_FALSE(result->onsets.empty());
}

TEST_F(RhythmAnalyzerTest, DestroyingStopsARunningAnalysis) {
    auto* go = GameObject::Create("Analyzer");
    auto* analyzer = go->AddComponent<RhythmAnalyzer>();
    analyzer->Analyze(ClickTrack(0.5f, 120.0f), 5.0f);
    Object::Destroy(go);
    Frames(1);
    // A new analysis on a new component still works.
    auto* other = GameObject::Create("Other")->AddComponent<RhythmAnalyzer>();
    auto result = other->Analyze(ClickTrack(0.5f, 2.0f), 5.0f);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return other->isDone(); }));
    EXPECT_FALSE(other->failed());
}

}  // namespace
