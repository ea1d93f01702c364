// Whole headless plays judged against the song clock: a generated 20-minute chart played by
// its generated touches is every note PERFECT, nothing thinned, nothing left over; the
// tutorial with its first note tapped 400 ms late loses that one note alone, at any frame rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <sstream>
#include <string>

#include "app/HeadlessPlay.h"
#include "app/LongChart.h"
#include "app/TouchFileGenerator.h"
#include "app/TouchScript.h"
#include "engine/platform/Application.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/ProcessReset.h"
#include "frame/core/GameSettings.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class SongClockPlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        engine::Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
    static void FreshProcess() {
        engine::PlayerPrefs::DiscardAndClose();
        engine::ProcessReset::RunAll();
        LevelController::ins = nullptr;
    }
    // The touches that play a song's player notes on time, as a loaded script.
    app::TouchScript OnTimeTouches(const app::HeadlessPlayOptions& options, double offsetMs = 0.0) {
        const app::GeneratedTouches made = app::GenerateTouchesForChart(options, offsetMs);
        EXPECT_EQ(made.exitCode, 0) << made.error;
        FreshProcess();
        return Load(made.script.ToText());
    }
    app::TouchScript Load(const std::string& text) {
        const std::string path = dataDir() + "/play.touches";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return app::TouchScript::Load(path);
    }
};

// Far into a long song (the old per-frame sums drifted off the music from about 12 minutes
// on): the touches on time are all PERFECT and the play ends with every note judged.
TEST_F(SongClockPlayTest, ATwentyMinuteChartPlayedOnTimeIsEveryNotePerfect) {
    testsupport::TempDir assets;
    fs::copy(engine::Application::streamingAssetsPath(), assets.path(), fs::copy_options::recursive);
    app::LongChartOptions chart;
    chart.seconds = 20 * 60.0;
    chart.notes = 10000;
    ASSERT_EQ(app::AddLongChart(assets.path(), chart), "");
    engine::Application::SetStreamingAssetsPath(assets.path());

    app::HeadlessPlayOptions options;
    options.songId = chart.id;
    const app::TouchScript touches = OnTimeTouches(options);
    ASSERT_TRUE(touches.ok()) << touches.error();
    // The fresh process after the touches were made starts from the packaged folder again.
    engine::Application::SetStreamingAssetsPath(assets.path());
    options.touches = touches;
    options.framesPerSecond = 60;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_TRUE(summary.songEnded);
    EXPECT_FALSE(summary.gameOver);
    EXPECT_EQ(summary.notesThinned, 0);
    EXPECT_EQ(static_cast<size_t>(summary.playerBoxes) * 2, touches.events().size());
    EXPECT_EQ(summary.perfect, summary.playerBoxes);
    EXPECT_EQ(summary.miss, 0);
    ASSERT_EQ(summary.notes.size(), static_cast<size_t>(summary.playerBoxes)) << "every player tile judged";
    int late = 0;
    for (const auto& note : summary.notes)
        if (note.at("judgement") != "PERFECT" && late++ < 5)
            ADD_FAILURE() << "note at " << note.at("start") << " s: " << note.at("judgement");
}

class LateTapTest : public SongClockPlayTest, public ::testing::WithParamInterface<int> {};

// A tap 400 ms late finds its tile already past the line: no tile is hit, the tap costs
// nothing more, and the tile is missed once.
TEST_P(LateTapTest, ATapTooLateMissesItsNoteOnce) {
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    const app::TouchScript onTime = OnTimeTouches(options);
    ASSERT_TRUE(onTime.ok()) << onTime.error();
    // The first note's down and up, 400 ms later.
    std::istringstream in(onTime.ToText());
    std::ostringstream out;
    std::string line;
    int firstFinger = -1;
    bool upMoved = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double time = 0;
        int finger = 0;
        std::string kind, where;
        if (line.empty() || line[0] == '#' || !(fields >> time >> finger >> kind >> where)) {
            out << line << '\n';
            continue;
        }
        if (kind == "down" && firstFinger < 0) firstFinger = finger, time += 0.4;
        else if (kind == "up" && finger == firstFinger && !upMoved) upMoved = true, time += 0.4;
        out << std::fixed << time << ' ' << finger << ' ' << kind << ' ' << where << '\n';
    }
    ASSERT_TRUE(upMoved);
    const app::TouchScript late = Load(out.str());
    ASSERT_TRUE(late.ok()) << late.error();
    options.touches = late;
    options.framesPerSecond = GetParam();
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_EQ(summary.miss, 1);
    EXPECT_EQ(summary.perfect, summary.playerBoxes - 1);
    // Every player note but one perfect, as a percent to two decimals.
    ASSERT_GT(summary.playerBoxes, 1);
    const double n = summary.playerBoxes;
    EXPECT_NEAR(summary.accuracy, std::round(10000.0 * (n - 1) / n) / 100.0, 0.005);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LateTapTest, ::testing::Values(30, 60, 240),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
