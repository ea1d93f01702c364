// The program's registration: every folder registered in layer order with no clash, a second
// call harmless, the scenes back after a process reset, and a clash between two folders (a
// scene name or a component type taken twice) refused at start with the names in the message.
#include "app/GameRegistration.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/core/ProcessReset.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/stage/MapData.h"
#include "support/EngineFixture.h"

namespace {

using engine::FeatureRegistry;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneManager;

std::vector<std::string> GameSceneNames() {
    return {SceneController::SCENE_HOME(), SceneController::SCENE_MODE_SELECT(), SceneController::SCENE_GAME(),
            SceneController::SCENE_GAME() + ToString(GameMode::EventMode), SceneController::SCENE_GAME_RESULT()};
}

class GameRegistrationTest : public testsupport::EngineTest {};

TEST_F(GameRegistrationTest, EveryFolderRegistersWithoutAClashAndASecondCallChangesNothing) {
    LogCapture log;
    ASSERT_TRUE(app::RegisterAll());
    EXPECT_TRUE(app::RegisterAll());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
    for (const std::string& name : GameSceneNames()) EXPECT_TRUE(SceneManager::HasScene(name)) << name;
    // Types of each folder, lowest to highest.
    for (const char* type : {"CommonPopup", "SettingController", "DataEventHandler", "MapData", "HealthBar", "BoxBase",
                             "Dialog", "DebugList", "SettingMusicDelayController", "ObjectEnableController",
                             "TwoBrakkanHealthBar"})
        EXPECT_NE(engine::ComponentRegistry::Find(type), nullptr) << type;
}

TEST_F(GameRegistrationTest, AfterTheProcessResetTheScenesAreRegisteredAgain) {
    ASSERT_TRUE(app::RegisterAll());
    engine::ProcessReset::RunAll();
    for (const std::string& name : GameSceneNames()) EXPECT_FALSE(SceneManager::HasScene(name)) << name;
    LogCapture log;
    ASSERT_TRUE(app::RegisterAll());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const std::string& name : GameSceneNames()) EXPECT_TRUE(SceneManager::HasScene(name)) << name;
}

TEST_F(GameRegistrationTest, ASceneNameAnotherFolderTookFailsTheRegistrationNamingBoth) {
    // A folder that registers before the menus and claims the home scene's name.
    ASSERT_TRUE(FeatureRegistry::Begin("a new mode family"));
    ASSERT_TRUE(FeatureRegistry::Scene(SceneController::SCENE_HOME(), [](const engine::Scene&) {}));
    LogCapture log;
    EXPECT_FALSE(app::RegisterAll());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene '" + SceneController::SCENE_HOME() +
                                                  "' is registered twice: by a new mode family and again by menus"));
    // The other folders' registrations went on.
    EXPECT_TRUE(SceneManager::HasScene(SceneController::SCENE_GAME()));
}

TEST_F(GameRegistrationTest, AFieldLoaderAnotherFolderRegisteredIsRefusedNamingTheTypeAndTheFolder) {
    ASSERT_TRUE(app::RegisterAll());
    LogCapture log;
    ASSERT_TRUE(FeatureRegistry::Begin("a new mode family"));
    EXPECT_FALSE(FeatureRegistry::Component<MapData>("MapData"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Component type 'MapData' has its field loader registered twice: by "
                                              "gameplay and again by a new mode family"));
    EXPECT_FALSE(FeatureRegistry::Problems().empty());
}

}  // namespace
