#pragma once
// SceneLoading: the scene-change overlay. A background and a content panel with a percentage
// label (or a custom text) and a random picture. Shown before a scene activates and hidden by
// the next screen; created once on demand from the "SceneLoadingCanvas" template and kept
// across scene loads.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"

class SceneLoading : public engine::Component {
public:
    static constexpr const char* TemplateResource = "SceneLoadingCanvas";
    static constexpr const char* HideLogLine = "On hide sceneloading";
    static constexpr const char* percentSuffix = "%";
    static constexpr std::array<int, 18> progressSteps = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};

    // The instance; built from the template (or a plain built-in overlay when the template is
    // missing) and marked to survive scene loads when there is none.
    static SceneLoading* Instance();
    // The instance if one exists, without creating one.
    static SceneLoading* Current() { return instance_.get(); }

    // Percentage back to 0, panels on, a random picture.
    void StartLoading();
    // Writes the text into the label with the current language's font; does not show anything.
    void ShowCustomLoadingText(const std::string& text);
    // Percentage to 100 and the panels go off after animTime.
    void EndLoading();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Set in the template.
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> content;
    engine::Event<> onHide;
    float animTime = 0.2f;
    engine::Ref<engine::Image> loadingImage;
    std::vector<std::shared_ptr<engine::Sprite>> loadingSprites;

    int progressPercent = 0;
    bool isCustomText = false;
    std::string defaultFont;

private:
    engine::Routine HideRoutine();
    void WritePercent();
    static SceneLoading* Create();

    static inline engine::Ref<SceneLoading> instance_;
};
