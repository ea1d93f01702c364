// Two different headless plays run one after the other in one process, with the process reset
// between them, sum up exactly as the same plays do in two fresh runs of the program: nothing
// the first play left behind (caches, registries, statics) reaches the second.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "gameplay/controller/GameController.h"
#include "support/EngineFixture.h"
#include "support/RunCommand.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Play {
    const char* song;
    const char* difficulty;
    const char* mode;
    bool bot;
};

constexpr unsigned kSeed = 7;

// The summary without the keys that measure the machine.
nlohmann::json PlayFigures(nlohmann::json summary) {
    for (const std::string& key : app::HeadlessPlaySummary::WallTimeKeys()) summary.erase(key);
    return summary;
}

class TwoPlaysInOneProcessTest : public testsupport::EngineTest {
protected:
    // The play as a fresh run of the program, in a fresh data folder.
    nlohmann::json FreshProcess(const Play& play, const std::string& name) {
        std::string command = Quoted(FOURLANE_BINARY) + " --headless --json --seed " + std::to_string(kSeed) +
                              " --song " + play.song + " --difficulty " + play.difficulty + " --mode " + play.mode +
                              (play.bot ? " --bot" : "") + " --data-dir " + Quoted(dir_ / (name + "-data")) + " 2>" +
                              Quoted(dir_ / (name + ".err"));
        const testsupport::CommandRun run = testsupport::RunCommand(command);
        const std::string& out = run.output;
        EXPECT_EQ(run.code, 0) << testsupport::ReadFile(dir_ / (name + ".err"));
        const nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
        EXPECT_TRUE(summary.is_object()) << out;
        return PlayFigures(summary);
    }

    // The play in this process, from the state the process reset leaves.
    static nlohmann::json InProcess(const Play& play) {
        app::HeadlessPlayOptions options;
        options.songId = play.song;
        options.difficulty = play.difficulty;
        options.mode = play.mode;
        options.bot = play.bot;
        options.seed = kSeed;
        return PlayFigures(app::RunHeadlessPlay(options).ToJson());
    }

    testsupport::TempDir dir_;
};

// Pairs that differ in song, chart, mode and player, in both orders.
TEST_F(TwoPlaysInOneProcessTest, EachPlaySumsUpAsInAFreshProcess) {
    const std::vector<std::pair<Play, Play>> pairs = {
        {{"tutorial", "normal", "FreePlay", true}, {"sunrise", "hard", "FreePlay", true}},
        {{"finale", "easy", "StoryMode", true}, {"pulse", "normal", "FreePlay", false}},
    };
    int n = 0;
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(std::string(first.song) + " then " + second.song);
        const nlohmann::json expectedFirst = FreshProcess(first, "run" + std::to_string(n++));
        const nlohmann::json expectedSecond = FreshProcess(second, "run" + std::to_string(n++));
        ASSERT_NE(expectedFirst.value("notesInChart", 0), expectedSecond.value("notesInChart", 0))
            << "the two plays must be told apart by their figures";

        const nlohmann::json gotFirst = InProcess(first);
        // What a new process starts from: every process-wide state reset, a new data folder.
        TearDown();
        SetUp();
        const nlohmann::json gotSecond = InProcess(second);
        EXPECT_EQ(gotFirst, expectedFirst);
        EXPECT_EQ(gotSecond, expectedSecond);
        TearDown();
        SetUp();
    }
}

// A first play stopped as soon as its chart was read leaves its game scene running; the reset
// takes it all away, and the next play is a fresh one.
TEST_F(TwoPlaysInOneProcessTest, APlayStoppedHalfwayLeavesNothingForTheNext) {
    const Play second{"sunrise", "hard", "FreePlay", true};
    const nlohmann::json expected = FreshProcess(second, "after-stop");
    app::HeadlessPlayOptions first;
    first.songId = "tutorial";
    first.bot = true;
    first.onChartLoaded = [](GameController&) { return false; };
    ASSERT_EQ(app::RunHeadlessPlay(first).exitCode, 0);
    ASSERT_NE(GameController::THIS.get(), nullptr) << "the stopped play is still there";
    TearDown();
    SetUp();
    EXPECT_EQ(InProcess(second), expected);
}

}  // namespace
