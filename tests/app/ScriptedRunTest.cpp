// The program run with an input script and screenshots, headless: a song's picture with its
// tiles and health bar, a script refused before anything runs, a picture that cannot be written
// and a script cut short by the end of the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameRegistration.h"
#include "frame/core/DNBSettings.h"
#include "app/InputScript.h"
#include "gameplay/GameScenes.h"
#include "app/InputScriptPlayer.h"
#include "app/RunFrontEnd.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using Outcome = testsupport::CommandRun;

// The program with `args` in the folder `cwd`, output and errors together.
Outcome RunGame(const std::string& cwd, const std::string& args) {
    return testsupport::RunCommand("cd '" + cwd + "' && " + FOURLANE_BINARY + " " + args + " 2>&1");
}

class ScriptedRunTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir_;
    std::string Script(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }
    std::string Data(const std::string& name) const { return " --data-dir " + dir_ / name; }
};

bool Near(engine::Color32 p, engine::Color c, int tolerance = 10) {
    auto near = [&](std::uint8_t v, float f) { return std::abs(v - static_cast<int>(std::lround(f * 255))) <= tolerance; };
    return near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
}

TEST_F(ScriptedRunTest, AHeadlessHoppingScreenshotShowsTheBallOverTheThemedRoad) {
    const std::string png = dir_ / "hop.png";
    const Outcome run = RunGame(dir_.path(), "--headless --song sunrise --mode TarnwickFreePlay --bot --screenshot " + png +
                                                 " --frames 400" + Data("hop"));
    ASSERT_EQ(run.code, 0) << run.output;
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(testsupport::ReadFile(png)));
    ASSERT_EQ(picture.width(), 540);
    // The road under the ball in one of the themes a scene starts with (never the first).
    const engine::Color32 road = picture.GetPixel(270, picture.height() - 40);
    const auto& themes = DNBSettings::themeColors();
    bool themed = false;
    for (std::size_t i = 1; i < themes.size(); ++i) themed = themed || Near(road, themes[i]);
    EXPECT_TRUE(themed) << int(road.r) << " " << int(road.g) << " " << int(road.b);
    EXPECT_FALSE(Near(road, themes[0]));
    // The ball: a disc of its own colour above the road, in the middle of the screen.
    int ball = 0;
    for (int y = 160; y < 700; ++y)
        for (int x = 100; x < 440; ++x) ball += Near(picture.GetPixel(x, y), engine::Color{1.0f, 245 / 255.0f, 250 / 255.0f});
    EXPECT_GT(ball, 300);
}

TEST_F(ScriptedRunTest, AHeadlessSongsScreenshotShowsItsTilesAndTheHealthBar) {
    const std::string png = dir_ / "play.png";
    const Outcome run = RunGame(dir_.path(), "--headless --song sunrise --bot --screenshot " + png + " --frames 900" +
                                                 Data("song"));
    ASSERT_EQ(run.code, 0) << run.output;
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(testsupport::ReadFile(png)));
    ASSERT_EQ(picture.width(), 540);
    ASSERT_EQ(picture.height(), 960);
    // The health bar: centred, its middle kBarY below the top, both sides' colours along it.
    using namespace healthbarlayout;
    const int barRow = static_cast<int>(-kBarY);
    int player = 0, opponent = 0;
    for (int x = 270 - static_cast<int>(kBarSize.x / 2) + 2; x < 270 + static_cast<int>(kBarSize.x / 2) - 2; ++x) {
        const engine::Color32 p = picture.GetPixel(x, barRow - 4);
        player += Near(p, kPlayerColor);
        opponent += Near(p, kOpponentColor);
    }
    EXPECT_GT(player, 20);
    EXPECT_GT(opponent, 20);
    // Tiles: filled squares of the lanes' colours between the bar and the tap line, far from the
    // dark background.
    int bright = 0;
    for (int y = 150; y < 760; ++y)
        for (int x = 0; x < 540; ++x) {
            const engine::Color32 p = picture.GetPixel(x, y);
            if (p.r + p.g + p.b > 200) ++bright;
        }
    EXPECT_GT(bright, 2000);
}

TEST_F(ScriptedRunTest, AScriptThatDoesNotReadIsRefusedBeforeAnythingRuns) {
    const std::string script = Script("walk.txt", "# walk\n1 tap 10,10\n\n2 jump 5,5\n");
    const Outcome run = RunGame(dir_.path(), "--headless --input " + script + Data("refused"));
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find(script + ":4: unknown verb 'jump'"), std::string::npos) << run.output;
    // Nothing ran: no frame, and no data folder content.
    EXPECT_EQ(run.output.find("ran "), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir_ / "refused/prefs.db")) << run.output;
}

// The folder takes files when the script is read and is a plain file when the picture is due:
// the run goes on and the picture is named at its end.
TEST_F(ScriptedRunTest, APictureThatCannotBeWrittenIsNamedAtTheEndOfTheRun) {
    const std::string folder = dir_ / "pictures";
    fs::create_directories(folder);
    const app::InputScript script =
        app::InputScript::Parse("0.1 shot " + folder + "/late.png\n0.2 shot " + dir_ / "fine.png" + "\n", "walk.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    fs::remove_all(folder);
    std::ofstream(folder) << "in the folder's place";
    app::RegisterAll();
    engine::SceneManager::LoadScene(app::StartSceneName());
    app::InputScriptPlayer player(script);
    player.Install();
    app::HeadlessFrontEnd frontEnd(60, 540, 960);
    const app::ScriptedFrames run = app::RunScriptedFrames(frontEnd, &player, -1, true);
    EXPECT_EQ(run.frames, 12);  // until the frame that hands over the last event (0.2 s)
    ASSERT_EQ(run.failedShots.size(), 1u);
    EXPECT_EQ(run.failedShots[0].rfind(folder + "/late.png: ", 0), 0u) << run.failedShots[0];
    EXPECT_TRUE(fs::exists(dir_ / "fine.png"));
}

TEST_F(ScriptedRunTest, AScriptLongerThanTheRunIsCutWithAWarningNamingItsFirstLostEvent) {
    const std::string script = Script("long.txt", "0.1 tap 270,480\n# later\n5 key escape\n6 quit\n");
    const Outcome run = RunGame(dir_.path(), "--headless --frames 30 --input " + script + Data("cut"));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("fourlane: warning: " + script +
                              ":3: key at 5.000 s was not delivered: the run ended at 0.500 s"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ran 30 frames headless"), std::string::npos) << run.output;
    // A song's run is cut the same way when its play ends first (the touch file keeps its own
    // count in the summary).
    const Outcome song = RunGame(dir_.path(), "--headless --song tutorial --bot --frames 60 --input " + script +
                                                  Data("song-cut"));
    EXPECT_EQ(song.code, 0) << song.output;
    EXPECT_NE(song.output.find(script + ":3: key at 5.000 s was not delivered"), std::string::npos) << song.output;
}

}  // namespace
