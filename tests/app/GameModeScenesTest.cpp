// Every game mode: its record, its name read back to its value, and the scene it plays in
// registered by the program, or listed here with the reason it has none yet. A mode whose
// scene comes must leave the list, so the list always says what is still missing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/GameRegistration.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameModeInfo.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

// The modes whose game scene the program does not build yet, and why.
const std::map<GameMode, std::string> kNoSceneYet = {
    {GameMode::FreePlayNoteUpLandscape, "rising notes have no landscape layout yet"},
};

class GameModeScenesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAll();
        LevelController::ins = &level_;
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        EngineTest::TearDown();
    }
    LevelController level_;
};

TEST_F(GameModeScenesTest, EveryModeHasItsRecordANameAndASceneOrAReason) {
    EXPECT_TRUE(GameModeInfo::CheckAtStart().empty());
    for (int value = 0; value < GameModeCount; ++value) {
        const auto mode = static_cast<GameMode>(value);
        const std::string name = ToString(mode);
        SCOPED_TRACE(name);
        EXPECT_EQ(GameModeFromString(name), mode);
        ASSERT_NE(GameModeInfo::Find(mode), nullptr);

        // The scene a play of the mode loads, as the song screens ask for it.
        level_.gameMode = mode;
        const std::string scene = LevelController::GetSceneGameName();
        EXPECT_FALSE(scene.empty());
        const auto missing = kNoSceneYet.find(mode);
        if (missing == kNoSceneYet.end())
            EXPECT_TRUE(engine::SceneManager::HasScene(scene)) << "no scene " << scene;
        else
            EXPECT_FALSE(engine::SceneManager::HasScene(scene))
                << "the scene " << scene << " is there now: take the mode off the list (" << missing->second << ")";
    }
}

}  // namespace
