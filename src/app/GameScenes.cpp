#include "app/GameScenes.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"

namespace app {

const std::string& StartSceneName() {
    static const std::string name = "Start";
    return name;
}

void RegisterGameScenes() {
    // The start scene shows the title until the home screen exists.
    engine::SceneManager::RegisterScene(StartSceneName(), [](const engine::Scene&) {
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        engine::GameObject* title = engine::GameObject::Create("Title");
        auto* rt = title->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {480, 80};
        auto* text = title->AddComponent<engine::Text>();
        text->text = "fourlane";
    });
}

}  // namespace app
