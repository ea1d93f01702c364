#pragma once
// ExitGamePopup: the exit confirmation of the back key (Escape in the window). When created it
// binds its yes button to quitting the application and its no button to Hide; every frame in
// which the back key went down it shows gShow. Keep the component on an object that stays
// active: gShow is the part that shows and hides.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class ExitGamePopup : public engine::Component {
public:
    static constexpr const char* BackKey = "escape";

    engine::Ref<engine::Button> btnYes;
    engine::Ref<engine::Button> btnNo;
    engine::Ref<engine::GameObject> gShow;

    void Awake() override;
    void Update() override;
    void Show();
    void Hide();
    // The yes button's action.
    void Quit();
};
