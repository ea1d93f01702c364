#pragma once
// GameResultSceneController: the result scene's controller. When its scene starts it runs the
// virtual step ShowGameResult, whose base shows the result panel; a mode's result controller
// replaces the step with its own panel.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/scenes/SceneController.h"

class GameResultSceneController : public SceneController {
public:
    // The standard result panel, shown by the base step.
    engine::Ref<engine::GameObject> resultPanel;

    void Start() override;
    virtual void ShowGameResult();
};
