// The game's own window options, run as the program itself: the screenshot of the home
// screen, the window size, and the mistakes on the command line or in the surroundings that
// end the run with a usage error instead of a window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "support/EngineFixture.h"
#include "support/RunCommand.h"

namespace {

using Outcome = testsupport::CommandRun;

// Runs the game with `args` (and `env` before it, as in "env -u DISPLAY"), output and errors
// together.
Outcome RunGame(const std::string& args, const std::string& env = "") {
    return testsupport::RunCommand((env.empty() ? "" : "env " + env + " ") + FOURLANE_BINARY + " " + args + " 2>&1");
}

class CommandLineTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir_;
    std::string DataDir() const { return "--data-dir " + dir_ / "data"; }
};

TEST_F(CommandLineTest, ScreenshotOfTheHomeScreenAfter120Frames) {
    const std::string png = dir_ / "home.png";
    const Outcome run = RunGame("--screenshot " + png + " --frames 120 " + DataDir());
    ASSERT_EQ(run.code, 0) << run.output;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // The home screen: the camera's background and a white label on it, not one flat colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 4)
        for (int x = 0; x < rgba->w; x += 4)
            colours.insert(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4));
    EXPECT_GT(colours.size(), 2u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST_F(CommandLineTest, WindowSizeSetsTheScreenshotsSize) {
    const std::string png = dir_ / "small.png";
    const Outcome run = RunGame("--window-size 300x500 --screenshot " + png + " --frames 2 " + DataDir());
    ASSERT_EQ(run.code, 0) << run.output;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 300);
    EXPECT_EQ(shot->h, 500);
    SDL_FreeSurface(shot);
}

TEST_F(CommandLineTest, BadOptionsAndNoDisplayEndWithAUsageError) {
    const std::string png = dir_ / "never.png";
    struct Case {
        std::string args, env;
    };
    const Case cases[] = {
        {"--window-size 0x960", ""},          {"--window-size 540", ""},
        {"--window-size 540x", ""},           {"--window-size x960", ""},
        {"--window-size -540x960", ""},       {"--window-size 540x960x2", ""},
        {"--window-size wide", ""},           {"--window-size", ""},
        {"--audio-buffer 0", ""},             {"--audio-buffer 99999", ""},
        {"--audio-buffer many", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        const Outcome run = RunGame(c.args + " " + DataDir(), c.env);
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find("fourlane: "), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::fopen(png.c_str(), "rb"));
}

// A screenshot no longer needs the window: headless, without a display or with one that cannot
// be reached, the frame is drawn off screen by the same renderer.
TEST_F(CommandLineTest, AScreenshotWithoutTheWindowIsDrawnOffScreen) {
    struct Case {
        std::string args, env;
    };
    const Case cases[] = {
        {"--headless", ""},
        {"", "-u DISPLAY -u WAYLAND_DISPLAY"},
        {"", "DISPLAY=:31999"},  // a display nobody serves: the window cannot open
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        const std::string png = dir_ / ("off-screen" + std::to_string(++n) + ".png");
        const Outcome run = RunGame(c.args + " --screenshot " + png + " --frames 30 " + DataDir(), c.env);
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find("headless"), std::string::npos) << run.output;
        SDL_Surface* shot = IMG_Load(png.c_str());
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        EXPECT_EQ(shot->w, 540);
        EXPECT_EQ(shot->h, 960);
        SDL_FreeSurface(shot);
    }
}

// --song in the window: the song plays there in real time through the game and result scenes,
// and the summary has the keys of the headless play's, with the bot's judgements.
TEST_F(CommandLineTest, ASongPlaysInTheWindowAndSumsUpAsHeadless) {
    // The summary is the one line of the output that is a JSON object (the phases go with it).
    auto summary = [&](const std::string& args, const std::string& name) {
        const Outcome run = RunGame(args + " --song sunrise --bot --json --data-dir " + dir_ / name,
                                    "SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(run.code, 0) << run.output;
        const std::size_t at = run.output.find("\n{");
        const std::string json = at == std::string::npos ? "" : run.output.substr(at + 1, run.output.find('\n', at + 1) - at - 1);
        return std::make_pair(json, run.output);
    };
    const auto [window, phases] = summary("", "window");
    const auto [headless, ignored] = summary("--headless", "headless");
    EXPECT_NE(phases.find("result: handed to the scene"), std::string::npos) << phases;
    std::set<std::string> windowKeys, headlessKeys;
    auto keys = [](const std::string& json, std::set<std::string>& out) {
        // The summary is one flat JSON object; its top-level keys are the quoted names before ":".
        int depth = 0;
        for (std::size_t i = 0; i < json.size(); ++i) {
            const char c = json[i];
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            if (c == '"' && depth == 1) {
                const std::size_t end = json.find('"', i + 1);
                if (end == std::string::npos) break;
                if (end + 1 < json.size() && json[end + 1] == ':') out.insert(json.substr(i + 1, end - i - 1));
                i = end;
            }
        }
    };
    keys(window, windowKeys);
    keys(headless, headlessKeys);
    EXPECT_FALSE(windowKeys.empty()) << window;
    EXPECT_EQ(windowKeys, headlessKeys);
    for (const char* field : {"\"outcome\":\"WIN\"", "\"miss\":0", "\"good\":0", "\"input\":\"bot\""})
        EXPECT_NE(window.find(field), std::string::npos) << field << " in " << window;
    const std::size_t perfect = headless.find("\"perfect\":");
    ASSERT_NE(perfect, std::string::npos);
    const std::string count = headless.substr(perfect, headless.find(',', perfect) - perfect);
    EXPECT_NE(window.find(count), std::string::npos) << count << " in " << window;
}

// A touch file plays in the window at its song-time moments: the judgements are the headless
// play's, however the window's frames fall.
TEST_F(CommandLineTest, ATouchFilePlaysInTheWindowAsHeadless) {
    const std::string touches = dir_ / "tutorial.touches";
    const std::string made = std::string(TOUCH_FILE_BINARY) + " --song tutorial --offset-ms -20 --out " + touches;
    ASSERT_EQ(std::system((made + " >/dev/null 2>&1").c_str()), 0);
    auto notes = [&](const std::string& args, const std::string& name) {
        const Outcome run = RunGame(args + " --song tutorial --touches " + touches + " --json --data-dir " + dir_ / name,
                                    "SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(run.code, 0) << run.output;
        const std::size_t at = run.output.find("\"notes\":[");
        return at == std::string::npos ? std::string() : run.output.substr(at, run.output.find(']', at) - at);
    };
    const std::string window = notes("", "window"), headless = notes("--headless", "headless");
    EXPECT_FALSE(headless.empty());
    EXPECT_EQ(window, headless);
    EXPECT_EQ(window.find("MISS"), std::string::npos) << window;
}

TEST_F(CommandLineTest, WithoutADisplayTheGamePlaysHeadless) {
    const Outcome run = RunGame("--frames 5 " + DataDir(), "-u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("no display found; running headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 5 frames headless"), std::string::npos) << run.output;
}

}  // namespace
