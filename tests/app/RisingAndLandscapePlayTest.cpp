// The rising-note and landscape modes played headless: each plays in its own scene and the bot
// hits every note on its line; a generated touch file plays the same notes to the same score
// at 30, 60 and 240 frames a second, every touch reaching its note; and the rising landscape
// mode, whose scene this build does not have, is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "app/TouchFileGenerator.h"
#include "engine/audio/Mixer.h"
#include "engine/core/ProcessReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "frame/core/GameSettings.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

class RisingAndLandscapePlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FreshProcess();
    }
    void TearDown() override {
        FreshProcess();
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        EngineTest::TearDown();
    }
    // Everything a run left behind goes, as between two runs of the program.
    static void FreshProcess() {
        engine::PlayerPrefs::DiscardAndClose();
        engine::ProcessReset::RunAll();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        LevelController::ins = nullptr;
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    }
    static app::HeadlessPlayOptions Options(const std::string& mode) {
        app::HeadlessPlayOptions options;
        options.songId = "sunrise";
        options.mode = mode;
        return options;
    }
};

struct ModeCase {
    const char* mode;
    const char* scene;
};

const ModeCase kModes[] = {
    {"FreePlayNoteUp", "GameDownToUp"},
    {"StoryModeNoteUp", "GameDownToUp"},
    {"FreePlayLandscape", "GameLandscape"},
};

TEST_F(RisingAndLandscapePlayTest, TheBotHitsEveryNoteOnTheLineInTheModesOwnScene) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        FreshProcess();
        app::HeadlessPlayOptions options = Options(c.mode);
        options.bot = true;
        const app::HeadlessPlaySummary s = app::RunHeadlessPlay(options);
        ASSERT_EQ(s.exitCode, 0) << s.error;
        EXPECT_EQ(s.scene, c.scene);
        EXPECT_TRUE(s.songEnded);
        EXPECT_EQ(s.outcome, "WIN");
        EXPECT_GT(s.playerBoxes, 0);
        EXPECT_EQ(s.perfect, s.playerBoxes);
        EXPECT_EQ(s.miss, 0);
    }
}

TEST_F(RisingAndLandscapePlayTest, ATouchFilePlaysTheSameNotesAtEveryFrameRate) {
    for (const char* mode : {"FreePlayNoteUp", "FreePlayLandscape"}) {
        SCOPED_TRACE(mode);
        FreshProcess();
        // Late by 20 ms: the touches fall between frames, and are still PERFECT.
        const app::GeneratedTouches made = app::GenerateTouchesForChart(Options(mode), 20.0);
        ASSERT_EQ(made.exitCode, 0) << made.error;
        ASSERT_FALSE(made.script.events().empty());
        std::vector<app::HeadlessPlaySummary> runs;
        for (int fps : {30, 60, 240}) {
            FreshProcess();
            app::HeadlessPlayOptions options = Options(mode);
            options.touches = made.script;
            options.framesPerSecond = fps;
            runs.push_back(app::RunHeadlessPlay(options));
            const app::HeadlessPlaySummary& s = runs.back();
            ASSERT_EQ(s.exitCode, 0) << fps << " fps: " << s.error;
            EXPECT_EQ(s.outcome, "WIN") << fps << " fps";
            // Every touch lands on its note: on the player's own lanes, where the play takes it.
            EXPECT_GT(s.playerBoxes, 0);
            EXPECT_EQ(s.perfect, s.playerBoxes) << fps << " fps: " << s.notes.dump();
            EXPECT_EQ(s.touchEventsDelivered, s.touchEvents) << fps << " fps";
        }
        for (std::size_t i = 1; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].notes, runs[0].notes) << "run " << i;
            EXPECT_EQ(runs[i].score, runs[0].score) << "run " << i;
        }
        EXPECT_GT(runs[0].score, 0);
    }
}

TEST_F(RisingAndLandscapePlayTest, TheRisingLandscapeModeIsRefusedWithItsSceneNamed) {
    app::HeadlessPlayOptions options = Options("FreePlayNoteUpLandscape");
    options.bot = true;
    const app::HeadlessPlaySummary s = app::RunHeadlessPlay(options);
    EXPECT_EQ(s.exitCode, 2);
    EXPECT_NE(s.error.find("plays in the scene 'GameDownToUpLandscape', which this build does not have yet"),
              std::string::npos)
        << s.error;
    EXPECT_FALSE(s.songEnded);
}

}  // namespace
