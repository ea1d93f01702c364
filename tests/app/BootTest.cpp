// The boot order: the remote configuration before the level state, in the start scene and in the
// headless play, and a configuration file that reorders the weeks reaching the song list.
#include "app/Boot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameRegistration.h"
#include "app/HeadlessPlay.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "frame/core/GameSettings.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "songs/LevelController.h"
#include "services/RemoteConfigFixture.h"

namespace {

class BootTest : public remoteconfigtest::RemoteConfigFixture {
protected:
    void SetUp() override {
        RemoteConfigFixture::SetUp();
        engine::Mixer::Get().Reset();
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        RemoteConfigFixture::TearDown();
        LevelController::ins = nullptr;
    }
    // What a new run finds: the store reopened from its file, no objects, settings at defaults.
    void Restart() {
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::World::Get().Reset();
        engine::PlayerPrefs::DiscardAndClose();
        GameSettings::ResetToDefaults();
        RemoteConfigService::Reset();
        LevelController::ins = nullptr;
    }
    static app::HeadlessPlaySummary PlayUnknownSong() {
        app::HeadlessPlayOptions options;
        options.songId = "nosuch";
        return app::RunHeadlessPlay(options);
    }
};

TEST_F(BootTest, TheRemoteConfigurationComesFirstAndOnlyOnce) {
    LevelController* level = app::CreateBootObjects();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RemoteConfig::ins);
    RemoteConfig* config = RemoteConfig::ins.get();
    // The level state found the configuration at its creation and listens to it.
    EXPECT_EQ(config->onRemoteConfigLoad.listenerCount(), 1);
    EXPECT_EQ(app::CreateBootObjects(), level);
    EXPECT_EQ(RemoteConfig::ins.get(), config);
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<RemoteConfig>().size(), 1u);
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<LevelController>().size(), 1u);
}

TEST_F(BootTest, TheStartSceneMakesTheBootObjects) {
    app::RegisterAll();
    engine::SceneManager::LoadScene(app::StartSceneName());
    Frames(2);
    ASSERT_TRUE(RemoteConfig::ins);
    EXPECT_TRUE(RemoteConfig::ins->isLoad);
    ASSERT_NE(LevelController::ins, nullptr);
    EXPECT_FALSE(LevelController::ins->listSong.empty());
}

TEST_F(BootTest, AConfigurationFileReordersTheSongListAndIsCachedForTheNextRun) {
    const std::string defaultOrder = "tutorial, sunrise, pulse, drift, echo, finale";
    const std::string reordered = "pulse, drift, tutorial, sunrise, echo, finale";

    app::HeadlessPlaySummary summary = PlayUnknownSong();
    EXPECT_EQ(summary.exitCode, 2);
    EXPECT_NE(summary.error.find("(songs: " + defaultOrder + ")"), std::string::npos) << summary.error;

    Restart();
    WriteConfigFile(R"({"SDWEEKSRT": "213"})");
    summary = PlayUnknownSong();
    EXPECT_EQ(summary.exitCode, 2);
    EXPECT_NE(summary.error.find("(songs: " + reordered + ")"), std::string::npos) << summary.error;

    // The file gone, the cached value keeps the order.
    Restart();
    std::filesystem::remove(dataDir() + "/" + RemoteConfigService::FILE_NAME);
    summary = PlayUnknownSong();
    EXPECT_NE(summary.error.find("(songs: " + reordered + ")"), std::string::npos) << summary.error;
}

TEST_F(BootTest, AConfigurationFileThatIsNoObjectChangesNothingButOneLogLine) {
    WriteConfigFile("[1]");
    engine::LogCapture log;
    const app::HeadlessPlaySummary summary = PlayUnknownSong();
    EXPECT_EQ(summary.exitCode, 2);
    EXPECT_NE(summary.error.find("(songs: tutorial, sunrise, pulse, drift, echo, finale)"), std::string::npos)
        << summary.error;
    EXPECT_EQ(log.CountStartingWith("RemoteConfigService:"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(BootTest, ADefaultDifficultyFromTheFileIsOverriddenByTheChosenOne) {
    // The settling frame resets the difficulty to the configured default before the play picks
    // its own, so the option given wins.
    WriteConfigFile(R"({"DGDMODE": "3"})");
    app::HeadlessPlayOptions options;
    options.songId = "sunrise";
    options.difficulty = "hard";
    options.maxFrames = 1;
    const app::HeadlessPlaySummary summary = app::RunHeadlessPlay(options);
    EXPECT_EQ(GameSettings::DEFAULT_DIFFICULTY, 3);
    ASSERT_NE(LevelController::ins, nullptr);
    EXPECT_EQ(LevelController::ins->gameDifficultMode, Difficulty::hard) << summary.error;
}

}  // namespace
