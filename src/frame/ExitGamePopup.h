#pragma once
// ExitGamePopup: the exit confirmation of the back key (Escape in the window). When created it
// binds its yes button to quitting the application and its no button to Hide; every frame in
// which the back key went down it shows gShow. Keep the component on an object that stays
// active: gShow is the part that shows and hides.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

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
