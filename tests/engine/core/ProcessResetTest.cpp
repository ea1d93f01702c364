// The process reset path: registered functions run in order, a throwing one is logged and
// the rest still run, a second registration under a name replaces the first.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/core/Log.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/ProcessReset.h"
#include "engine/platform/Screen.h"
#include "engine/animation/Tween.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ProcessResetTest : public testsupport::EngineTest {};

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

TEST_F(ProcessResetTest, AThrowingResetIsLoggedAndTheOthersStillRun) {
    Calls().clear();
    ProcessReset::Register("test first", [] { Calls().push_back("first"); });
    ProcessReset::Register("test thrower", [] { throw std::runtime_error("stuck"); });
    ProcessReset::Register("test last", [] { Calls().push_back("last"); });
    LogCapture log;
    ProcessReset::RunAll();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(log.Contains("Reset of test thrower")) << "the failure names the reset";

    // Registering again under a name replaces the function; nothing runs twice.
    const int before = ProcessReset::count();
    ProcessReset::Register("test thrower", [] { Calls().push_back("mended"); });
    EXPECT_EQ(ProcessReset::count(), before);
    Calls().clear();
    ProcessReset::RunAll();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first", "mended", "last"}));
    for (const char* name : {"test first", "test thrower", "test last"}) ProcessReset::Register(name, [] {});
}

TEST_F(ProcessResetTest, TheEnginesOwnStateGoesBackToStartUp) {
    GameObject::Create("left over");
    Screen::SetSize(100, 200);
    Application::SetStreamingAssetsPath("/nowhere");
    Application::Quit();
    PlaybackClock::Get().SetNoteDelay("bluetooth", 0.4);
    AudioOutput::SetDevices({{AudioOutput::TYPE_BLUETOOTH_A2DP, "headset", true}});
    Application::SetMobilePlatform(true);
    Haptics::SetHapticsActive(false);
    float moved = 0;
    Tween::FromTo([&moved](float v) { moved = v; }, 0, 1, 10);
    ASSERT_EQ(Tween::ActiveCount(), 1);
    ProcessReset::RunAll();
    EXPECT_EQ(Tween::ActiveCount(), 0) << "a tween of the last test would step into this one";
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_TRUE(Haptics::hapticsActive());
    EXPECT_EQ(World::Get().objectCount(), 0);
    EXPECT_NE(Screen::width(), 100);
    EXPECT_NE(Application::streamingAssetsPath(), "/nowhere");
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(PlaybackClock::Get().noteDelay(), 0.0);
    EXPECT_EQ(PlaybackClock::Get().outputName(), "");
    ASSERT_EQ(AudioOutput::GetDevices(AudioOutput::GET_DEVICES_OUTPUTS).size(), 1u);
    EXPECT_EQ(AudioOutput::GetDevices(AudioOutput::GET_DEVICES_OUTPUTS)[0].type, AudioOutput::TYPE_BUILTIN_SPEAKER)
        << "a Bluetooth headset of the last test would add its latency to every music time";
}

// The scene builders go with the reset: a builder registered by one run (here holding a
// local of it) must not build a scene of the next; whoever needs the scene registers it again.
TEST_F(ProcessResetTest, SceneBuildersOfARunAreForgotten) {
    int builds = 0;
    SceneManager::RegisterScene("FromTheLastRun", [&builds](const Scene&) { ++builds; });
    ASSERT_TRUE(SceneManager::HasScene("FromTheLastRun"));
    ProcessReset::RunAll();
    EXPECT_FALSE(SceneManager::HasScene("FromTheLastRun"));
    LogCapture log;
    SceneManager::LoadScene("FromTheLastRun");
    World::Get().Step(1.0 / 60);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "an unknown scene, as in a fresh process";

    SceneManager::RegisterScene("FromTheLastRun", [&builds](const Scene&) { ++builds; });
    SceneManager::LoadScene("FromTheLastRun");
    World::Get().Step(1.0 / 60);
    EXPECT_EQ(builds, 1);
}

// Loaded resources go with the reset: the next run reads its own asset folder afresh.
TEST_F(ProcessResetTest, LoadedResourcesAreReadAgainAfterTheReset) {
    const testsupport::TempDir assets;
    const auto write = [&](const char* text) { std::ofstream(assets / "note.txt") << text; };
    write("first run");
    Application::SetStreamingAssetsPath(assets.path());
    ASSERT_EQ(Resources::Load<TextAsset>("note")->text, "first run");
    write("second run");
    ProcessReset::RunAll();
    Application::SetStreamingAssetsPath(assets.path());
    ASSERT_NE(Resources::Load<TextAsset>("note"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("note")->text, "second run");
}

}  // namespace
