#include "app/GameScenes.h"

#include "engine/SceneManager.h"

namespace app {

const std::string& StartSceneName() {
    static const std::string name = "Start";
    return name;
}

void RegisterGameScenes() {
    // The start scene is empty until the home screen exists.
    engine::SceneManager::RegisterScene(StartSceneName(), [](const engine::Scene&) {});
}

}  // namespace app
