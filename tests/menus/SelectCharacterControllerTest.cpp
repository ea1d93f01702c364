/*
 * Checks that activating the screen switches the level state to the character test mode, makes its
 * list load and leaves the loading overlay hidden.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/SceneLoading.h"
#include "menus/ListCharacterController.h"
#include "menus/SelectCharacterController.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class SelectCharacterControllerTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        // The static pointer lives on between tests, so it is cleared once the base teardown is
        // done.
        LevelController::ins = nullptr;
    }
};

TEST_F(SelectCharacterControllerTest, StartEntersCharacterTestHidesTheOverlayAndLoadsTheList) {
    LevelController::ins = nullptr;
    auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
    SceneLoading::Instance()->StartLoading();
    auto* list = GameObject::Create("List")->AddComponent<ListCharacterController>();
    GameObject* root = GameObject::Create("Screen");
    // Kept inactive until the list is assigned, because the screen's start-up code runs after
    // activation and needs the field.
    root->SetActive(false);
    auto* screen = root->AddComponent<SelectCharacterController>();
    screen->listCharacterController = list;
    root->SetActive(true);
    Frames(30);
    EXPECT_EQ(level->gameMode, GameMode::CharacterTest);
    EXPECT_TRUE(list->isLoaded);
    EXPECT_FALSE(SceneLoading::Current()->bg->activeSelf());
}

}  // namespace
