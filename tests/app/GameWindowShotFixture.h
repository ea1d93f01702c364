#pragma once
// The base of window screenshot tests that run the game's own scenes: the game's registrations
// (the scenes bring their own cameras), the settings back to their defaults afterwards, and the
// way a player of a second launch reaches mode select (home, its tap, the login bonus calendar
// closed by its button).
#include <gtest/gtest.h>

#include <string>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "menus/HomeController.h"
#include "support/WindowShot.h"

namespace scenetest {

class GameWindowShotTest : public testsupport::WindowShotTest {
protected:
    void SetUp() override {
        WindowShotTest::SetUp();
        engine::Object::Destroy(camera->gameObject());
        app::RegisterAll();
    }
    void TearDown() override {
        WindowShotTest::TearDown();
        GameSettings::ResetToDefaults();
    }

    // True once mode select ("ModeSelect4") is the active scene with the calendar closed.
    bool EnterModeSelect() {
        PlayerProgressStore::SetGamePlayCount(1);
        engine::SceneManager::LoadScene(app::StartSceneName());
        HomeController* home = nullptr;
        for (int i = 0; i < 600 && !(home && home->isBootFinished); ++i) {
            Frames(1);
            home = engine::FindObjectOfType<HomeController>();
        }
        if (!home || !home->isBootFinished) return false;
        home->EnterGame();
        RunFor(1.0);
        if (engine::GameObject* close = engine::GameObject::Find("LoginBonusCloseButton")) {
            close->GetComponent<engine::Button>()->Click();
            Frames(1);
        }
        return engine::SceneManager::GetActiveScene().name == "ModeSelect4";
    }
    // Clicks the active button of that name; a test failure when there is none.
    static void Press(const std::string& name) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == name) return b->Click();
        ADD_FAILURE() << "no button " << name;
    }
};

}  // namespace scenetest
