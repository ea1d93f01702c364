#pragma once
// SceneNavigation: the steps scene navigation (SceneController) takes in the folders above the
// frame when a scene wakes or a song starts: the level state's (songs), the scene ad's and the
// stage download's (services). Each folder installs its own steps from the file of the class
// that takes them, so they are there whenever that class is part of the program; they are
// plain function pointers, set before anything runs and never reset. A step not installed is
// one of a class this program does not have, and behaves as that class's missing instance
// does (no level state, no ad service, a stage that cannot be downloaded).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "frame/core/GameMode.h"

class Song;

// The level state (LevelController::ins), when there is one.
struct SceneLevelSteps {
    // A scene woke: the level state refreshes its song list when the scene shows one.
    void (*sceneAwake)(const std::string& sceneName) = nullptr;
    // The game scene of the current mode (LevelController::GetSceneGameName).
    std::string (*gameSceneName)() = nullptr;
    void (*setDifficulty)(Difficulty difficulty) = nullptr;
    void (*prepareStartGame)(GameMode mode, const std::string& songId, bool isTryWeek) = nullptr;
    // Returns false without a level state.
    bool (*startGame)(GameMode mode, const std::string& songId, bool isTryWeek) = nullptr;
};

struct SceneNavigation {
    // The level state's steps.
    static inline SceneLevelSteps level;

    // Shows the scene-change ad with its loading screen; false when no ad service runs.
    static inline bool (*showSceneAd)(std::function<void(bool)> onResult, std::function<void()> onClose) = nullptr;

    // The stage download of a song outside the build, and whether its packs are there after.
    static inline engine::Routine (*downloadStage)(std::shared_ptr<Song> song) = nullptr;
    static inline bool (*isStageLoaded)(const Song& song) = nullptr;
};
