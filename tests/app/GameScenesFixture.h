#pragma once
// Test base for the program's scenes: the game's scenes registered on the fresh process state
// of the engine fixture, and the ways in that the scene tests share (booting at home, tapping
// a button by name, opening the game scene for the packaged tutorial).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "frame/core/GameMode.h"
#include "menus/HomeController.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

namespace scenetest {

class GameScenesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterAll();
    }

    // Starts the program's first scene and runs until the home boot has finished (nullptr when
    // it has not after 600 frames, ten seconds).
    HomeController* StartAtHome() {
        engine::SceneManager::LoadScene(app::StartSceneName());
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            HomeController* home = engine::FindObjectOfType<HomeController>();
            if (home && home->isBootFinished) return home;
        }
        return nullptr;
    }

    static engine::Button* FindButton(const std::string& name) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    // Clicks the button of that name; a test failure when there is none.
    static void Click(const std::string& name) {
        if (engine::Button* b = FindButton(name))
            b->Click();
        else
            ADD_FAILURE() << "no button " << name;
    }

    // The login bonus calendar opens by itself on the first mode-select visit of a fresh
    // profile and covers the screen: closed by its button, as a player would.
    void CloseLoginBonus() {
        if (!engine::GameObject::Find("LoginBonusCloseButton")) return;
        Click("LoginBonusCloseButton");
        Frames(1);
    }

    // Prepares free play of the tutorial on a new level state (`configure` sets it up first) and
    // loads the game scene; its controller after two frames, nullptr when there is none.
    GameController* OpenTutorialGame(const std::function<void(LevelController&)>& configure = {}) {
        auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
        if (configure) configure(*level);
        level->PrepareStartGame(GameMode::FreePlay, Song::TutorialId, false);
        engine::SceneManager::LoadScene(SceneController::SCENE_GAME());
        Frames(2);
        return GameController::THIS.get();
    }
    // Runs the game scene's loading sequence (over a few frames, at most 120); whether it finished.
    bool FinishLoading(const GameController& game) {
        for (int frame = 0; frame < 120 && !game.isGameLoaded; ++frame) Frames(1);
        return game.isGameLoaded;
    }
};

}  // namespace scenetest
