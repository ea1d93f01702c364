// The ball-hopping mode played headless: the summary names its scene and gives the track's and
// the feed's figures, the same at every frame rate; a chart that does not read fails the run.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "app/HeadlessPlay.h"
#include "app/TouchFileGenerator.h"
#include "engine/audio/Mixer.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "support/EngineFixture.h"

namespace {

class HoppingHeadlessTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }
};

TEST_F(HoppingHeadlessTest, TheOpponentSingsEveryTileAndTheTrackIsLaidAtEveryFrameRate) {
    nlohmann::json first;
    for (int fps : {30, 60, 240}) {
        SCOPED_TRACE(fps);
        engine::Mixer::Get().Reset();
        LevelController::ins = nullptr;
        app::HeadlessPlayOptions options;
        options.songId = "sunrise";
        options.mode = "TarnwickFreePlay";
        options.bot = true;
        options.seed = 7;
        options.framesPerSecond = fps;
        int tiles = -1;
        options.onChartLoaded = [&](GameController& game) {
            auto* music = game.musicController.get();
            auto* data = music ? dynamic_cast<Tarnwick::TarnwickLevelData*>(music->levelData.get()) : nullptr;
            tiles = data ? data->Size() : -1;
            return true;
        };
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        const nlohmann::json j = nlohmann::json::parse(summary.ToJson().dump());
        EXPECT_EQ(j.at("scene"), "TarnwickGame");
        ASSERT_TRUE(j.contains("hopping"));
        const nlohmann::json& hop = j.at("hopping");
        EXPECT_GT(hop.at("tilesOpponent").get<int>(), 0);
        EXPECT_GT(hop.at("tilesPlayer").get<int>(), 0);
        EXPECT_EQ(hop.at("tilesPlayer").get<int>() + hop.at("tilesOpponent").get<int>(), tiles);
        EXPECT_EQ(hop.at("opponentTilesSung"), hop.at("tilesOpponent"));
        // The bot's ball lands on every platform it reaches: it came to the first platform, to
        // one more per landing, and hops to the last; the track laid ahead counts apart.
        EXPECT_EQ(j.at("outcome"), "WIN");
        EXPECT_EQ(hop.at("missedLandings").get<int>(), 0);
        EXPECT_GT(hop.at("landings").get<int>(), 0);
        EXPECT_EQ(hop.at("landings").get<int>(), hop.at("platformsPlaced").get<int>() - 2);
        EXPECT_GT(hop.at("platformsLaid").get<int>(), hop.at("platformsPlaced").get<int>());
        EXPECT_EQ(hop.at("notes").size(), hop.at("landings").get<std::size_t>());
        EXPECT_GT(hop.at("ballSpeed").get<float>(), 0.0f);
        EXPECT_TRUE(j.at("songEnded").get<bool>());
        if (first.is_null()) first = hop;
        else EXPECT_EQ(hop, first) << "the same figures at every frame rate";
    }
}

TEST_F(HoppingHeadlessTest, ATouchFileSteersTheBallAlikeAtEveryFrameRateAndNoInputMisses) {
    app::HeadlessPlayOptions options;
    options.songId = "sunrise";
    options.mode = "TarnwickFreePlay";
    options.seed = 7;
    const app::GeneratedTouches made = app::GenerateTouchesForChart(options, 0.0);
    ASSERT_EQ(made.exitCode, 0) << made.error;
    ASSERT_GT(made.script.events().size(), 2u);
    // Every platform of the track comes in the same order at every frame rate, each landed on
    // or missed with the same judgement (swinging platforms included) and the same score.
    nlohmann::json first;
    for (int fps : {30, 60, 240}) {
        SCOPED_TRACE(fps);
        engine::Mixer::Get().Reset();
        LevelController::ins = nullptr;
        app::HeadlessPlayOptions play = options;
        play.touches = made.script;
        play.framesPerSecond = fps;
        const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(play);
        ASSERT_EQ(summary.exitCode, 0) << summary.error;
        const nlohmann::json j = nlohmann::json::parse(summary.ToJson().dump());
        const nlohmann::json& hop = j.at("hopping");
        EXPECT_GT(hop.at("landings").get<int>(), hop.at("missedLandings").get<int>()) << "the drag follows the lanes";
        EXPECT_GT(hop.at("platformsMoving").get<int>(), 0) << "the track swings somewhere";
        const nlohmann::json figures = {{"notes", hop.at("notes")}, {"score", j.at("score")}};
        if (first.is_null()) first = figures;
        else EXPECT_EQ(figures, first);
    }
    // Nobody steering: the ball runs straight on and misses the platforms off its lane.
    engine::Mixer::Get().Reset();
    LevelController::ins = nullptr;
    const app::HeadlessPlaySummary idle = app::RunHeadlessPlay(options);
    ASSERT_EQ(idle.exitCode, 0) << idle.error;
    EXPECT_GT(nlohmann::json::parse(idle.ToJson().dump()).at("hopping").at("missedLandings").get<int>(), 0);
}

TEST_F(HoppingHeadlessTest, OtherModesReportNoHoppingFigures) {
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.bot = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_FALSE(summary.ToJson().contains("hopping"));
}

}  // namespace

namespace {

TEST_F(HoppingHeadlessTest, AChartThatDoesNotReadFailsTheRun) {
    // A downloaded chart of the song, cut short: it is found before the packaged one.
    std::ofstream(engine::Application::persistentDataPath() + "/tutorial.json")
        << R"({"song":{"notes":[{"mustHitSection":true,"sectionNotes":[[1000,0,0]]}],)";
    app::HeadlessPlayOptions options;
    options.songId = "tutorial";
    options.mode = "TarnwickFreePlay";
    options.bot = true;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_NE(summary.error.find("the chart could not be read"), std::string::npos) << summary.error;
    EXPECT_FALSE(summary.songEnded);
}

}  // namespace
